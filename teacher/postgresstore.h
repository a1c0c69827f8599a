#pragma once

#include <QString>
#include <memory>

#include "teacher/journalstore.h"

// The class journal in a PostgreSQL database set up by SetUpPostgresJournal
// (teacher/journalsetup.h): each row goes through the database's insert
// function, as the role the URI names. The URI is a libpq URI,
// postgresql://[user[:password]@]host[:port][/db][?param=value&...] (or
// postgres://), with the parameters sslmode, connect_timeout (default 5 s),
// application_name and sslrootcert. The connection is opened on the thread
// that first writes or checks, and closed when the store goes. Nothing, with
// `error` in Russian, when the URI is malformed.
std::unique_ptr<JournalStore> MakePostgresStore(const QString &uri, QString *error);
