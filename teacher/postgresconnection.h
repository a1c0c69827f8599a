#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QSqlError;

// What the journal's store and its set-up share about PostgreSQL: the names
// in the database, the address taken apart, and the connection's words.
namespace PostgresJournal {

inline const QString Schema = QStringLiteral("logic_trainer");
inline const QString Table = QStringLiteral("logic_trainer.checks");
inline const QString PupilsGroup = QStringLiteral("logic_trainer_pupils");
inline const QString TeachersGroup = QStringLiteral("logic_trainer_teachers");
// The one way a pupil's role writes: SECURITY DEFINER, ON CONFLICT (id) DO NOTHING.
inline const QString Function = QStringLiteral("logic_trainer.record_check");
inline const QString FunctionSignature = QStringLiteral(
    "logic_trainer.record_check(text, timestamptz, text, text, text, text, integer, integer, "
    "integer, text, boolean, text)");
// The schema's version this program writes; the set-up records it.
constexpr int SchemaVersion = 1;
// Seconds libpq waits for a server, unless the URI says connect_timeout.
constexpr int DefaultConnectTimeout = 5;

}  // namespace PostgresJournal

// A libpq URI, postgresql://[user[:password]@]host[:port][/db][?param=value&...]
// (or postgres://), taken apart and checked: only these fields and the
// options of a short list, each value checked, ever reach libpq.
struct PostgresAddress {
    QString host;      // a name, an IP address, a socket folder, or empty: libpq's default
    int port = -1;     // -1: libpq's default
    QString database;  // empty: libpq's default (the user's name)
    QString user;      // empty: libpq's default
    QString password;  // never shown, never logged
    // "key='value'" pairs for QSqlDatabase::setConnectOptions, joined by ';'.
    QString options;
    QString name;  // the URI as given, without its password
};

// Whether a journal's name is a PostgreSQL URI at all (its scheme).
bool IsPostgresUri(const QString &text);
// The address, or nothing with `error` saying in Russian what is wrong (never
// quoting the password).
std::optional<PostgresAddress> ParsePostgresUri(const QString &uri, QString *error);

// Opens a QPSQL connection named `connection` on the calling thread; false,
// with `error` in Russian, when it cannot. The connection stays registered
// either way: ClosePostgres removes it.
bool OpenPostgres(const PostgresAddress &address, const QString &connection, QString *error);
// Closes and removes the connection (any QSqlDatabase or QSqlQuery on it must
// be gone by then).
void ClosePostgres(const QString &connection);

// What went wrong, in Russian, for a teacher: an unknown server, a wrong name
// or password, a server that does not answer, a journal not set up, a role
// without the right; the server's own words only when nothing else fits.
QString DescribePostgresError(const QSqlError &error, const PostgresAddress &address);
// The reasons a reachable database gives no journal: not set up; set up, but
// the address's role may not call the insert function.
QString NotSetUpReason();
QString NoRightReason(const PostgresAddress &address);
// Whether the error is the connection's, not the statement's: worth a new
// connection at once.
bool IsConnectionLost(const QSqlError &error);
