#pragma once

#include <memory>

#include "teacher/classjournal.h"

// A journal in PostgreSQL, read as a member of the teachers' group: every
// figure is computed by the server. Nothing, with `error` in Russian, when
// the URI is malformed.
std::unique_ptr<ClassJournal> OpenPostgresClassJournal(const QString &uri, QString *error);
