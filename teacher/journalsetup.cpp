/*
 * Brings a PostgreSQL database to the state the journal needs, by asking before each step whether
 * its object is there and making only what is not. SetUpPostgresJournal parses the address, opens
 * a connection of its own and hands it to SetUp, which does the work in one transaction. Run wraps
 * Steps, Steps goes through Ensure for each object, then sees to the rights and the version. Along
 * the way the report's lines and the last database error collect in the object, and Report and
 * Fail turn them into text for the administrator.
 */
#include "teacher/journalsetup.h"

#include <QAtomicInt>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include "teacher/postgresconnection.h"

namespace {

using namespace PostgresJournal;

// The primary key is also what ON CONFLICT (version) in Steps relies on.
const QString CreateVersionTable = QStringLiteral(
    "CREATE TABLE logic_trainer.schema_version ("
    " version integer PRIMARY KEY,"
    " installed timestamptz NOT NULL DEFAULT now())");

// The function's INSERT leaves out server_time and db_user, so the defaults fill them and a caller
// cannot choose them. It has to be session_user: inside a SECURITY DEFINER function current_user
// is the function's owner, not the role that logged in. UNIQUE on id is what lets ON CONFLICT (id)
// skip a row sent twice. Only trainer_time and variant may be null, and these are the two
// arguments the function passes on without coalesce.
const QString CreateChecksTable = QStringLiteral(
    "CREATE TABLE logic_trainer.checks ("
    " server_time timestamptz NOT NULL DEFAULT now(),"
    " db_user text NOT NULL DEFAULT session_user,"
    " id text NOT NULL UNIQUE,"
    " trainer_time timestamptz,"
    " pupil text NOT NULL,"
    " school_class text NOT NULL,"
    " computer text NOT NULL,"
    " exercise text NOT NULL,"
    " variant integer,"
    " level_before integer NOT NULL,"
    " level_after integer NOT NULL,"
    " task text NOT NULL,"
    " correct boolean NOT NULL,"
    " answer text NOT NULL)");

// Run directly after CreateChecksTable and only with it: a table that is already there is not
// given the index or the comments.
const QStringList DescribeChecksTable = {
    QStringLiteral("CREATE INDEX checks_server_time ON logic_trainer.checks (server_time)"),
    QStringLiteral("COMMENT ON TABLE logic_trainer.checks IS 'Журнал тренажёра по алгебре "
                   "логики: одна строка — одна проверка ответа ученика'"),
    QStringLiteral("COMMENT ON COLUMN logic_trainer.checks.server_time IS 'время сервера'"),
    QStringLiteral("COMMENT ON COLUMN logic_trainer.checks.db_user IS 'роль, под которой "
                   "тренажёр вошёл в базу'"),
    QStringLiteral("COMMENT ON COLUMN logic_trainer.checks.id IS 'номер записи тренажёра: "
                   "присланная дважды хранится один раз'"),
    QStringLiteral("COMMENT ON COLUMN logic_trainer.checks.trainer_time IS 'время компьютера "
                   "ученика'"),
    QStringLiteral("COMMENT ON COLUMN logic_trainer.checks.correct IS 'верно (true) или "
                   "неверно (false)'"),
    QStringLiteral("COMMENT ON COLUMN logic_trainer.checks.answer IS 'число, которое ввёл "
                   "ученик, где задание его просит'"),
};

// SECURITY DEFINER with a fixed search_path: it runs with the owner's right
// to insert, whatever the caller's path holds, and only inserts.
const QString CreateFunction = QStringLiteral(
    "CREATE FUNCTION logic_trainer.record_check("
    " p_id text, p_trainer_time timestamptz, p_pupil text, p_class text, p_computer text,"
    " p_exercise text, p_variant integer, p_level_before integer, p_level_after integer,"
    " p_task text, p_correct boolean, p_answer text)"
    " RETURNS void"
    " LANGUAGE sql"
    " SECURITY DEFINER"
    " SET search_path = pg_catalog, pg_temp"
    " AS $function$"
    " INSERT INTO logic_trainer.checks (id, trainer_time, pupil, school_class, computer,"
    "  exercise, variant, level_before, level_after, task, correct, answer)"
    " VALUES (p_id, p_trainer_time, coalesce(p_pupil, ''), coalesce(p_class, ''),"
    "  coalesce(p_computer, ''), coalesce(p_exercise, ''), p_variant,"
    "  coalesce(p_level_before, 0), coalesce(p_level_after, 0), coalesce(p_task, ''),"
    "  coalesce(p_correct, false), coalesce(p_answer, ''))"
    " ON CONFLICT (id) DO NOTHING"
    " $function$");

// Whether the groups' rights are as Grants() gives them: pupils only call
// the function, teachers only read, PUBLIC has nothing.
QString RightsAreSet() {
    // PostgreSQL answers true for such a list if the role holds even one right in it, so NOT
    // before the call means that the role holds none of them.
    const QString all =
        QStringLiteral("'SELECT, INSERT, UPDATE, DELETE, TRUNCATE, REFERENCES, TRIGGER'");
    const QString changes =
        QStringLiteral("'INSERT, UPDATE, DELETE, TRUNCATE, REFERENCES, TRIGGER'");
    // The signature goes in as an SQL string, because the privilege functions look the function up
    // by its text.
    const QString function = u'\'' + FunctionSignature + u'\'';
    // PostgreSQL grants EXECUTE on a new function to PUBLIC by default, so after a first creation
    // this check normally fails, and Steps goes on to Grants().
    QStringList conditions = {
        QStringLiteral("has_schema_privilege('logic_trainer_pupils', 'logic_trainer', 'USAGE')"),
        QStringLiteral("has_schema_privilege('logic_trainer_teachers', 'logic_trainer', 'USAGE')"),
        QStringLiteral("NOT has_schema_privilege('public', 'logic_trainer', 'USAGE, CREATE')"),
        QStringLiteral("has_function_privilege('logic_trainer_pupils', ") + function +
            QStringLiteral(", 'EXECUTE')"),
        QStringLiteral("NOT has_function_privilege('public', ") + function +
            QStringLiteral(", 'EXECUTE')"),
        QStringLiteral("NOT has_function_privilege('logic_trainer_teachers', ") + function +
            QStringLiteral(", 'EXECUTE')"),
    };
    // Four conditions for each table: teachers can read it, teachers cannot change it, and neither
    // pupils nor PUBLIC hold any right on it.
    for (const QString &table : {QStringLiteral("'logic_trainer.checks'"),
                                 QStringLiteral("'logic_trainer.schema_version'")}) {
        conditions << QStringLiteral("has_table_privilege('logic_trainer_teachers', ") + table +
                          QStringLiteral(", 'SELECT')")
                   << QStringLiteral("NOT has_table_privilege('logic_trainer_teachers', ") + table +
                          u',' + changes + u')'
                   << QStringLiteral("NOT has_table_privilege('logic_trainer_pupils', ") + table +
                          u',' + all + u')'
                   << QStringLiteral("NOT has_table_privilege('public', ") + table + u',' + all +
                          u')';
    }
    // One SELECT with one boolean. A single condition that fails makes it false, and then the
    // whole list of grants is run.
    return QStringLiteral("SELECT ") + conditions.join(QStringLiteral(" AND "));
}

// The groups' rights, given when they are not as RightsAreSet() wants them:
// a right someone took away comes back, one someone added goes.
QStringList Grants() {
    // Repeating a GRANT or REVOKE that already holds is no error, so the list can run whole when a
    // single right differs. Teachers lose the changing rights by name and keep SELECT, which the
    // next statement makes sure of. Pupils need no right on the tables, since the function inserts
    // with its owner's rights.
    return {
        QStringLiteral("REVOKE ALL ON SCHEMA logic_trainer FROM PUBLIC"),
        QStringLiteral("GRANT USAGE ON SCHEMA logic_trainer TO logic_trainer_pupils, "
                       "logic_trainer_teachers"),
        QStringLiteral("REVOKE ALL ON TABLE logic_trainer.checks, logic_trainer.schema_version "
                       "FROM PUBLIC, logic_trainer_pupils"),
        QStringLiteral("REVOKE INSERT, UPDATE, DELETE, TRUNCATE, REFERENCES, TRIGGER ON TABLE "
                       "logic_trainer.checks, logic_trainer.schema_version FROM "
                       "logic_trainer_teachers"),
        QStringLiteral("GRANT SELECT ON TABLE logic_trainer.checks, logic_trainer.schema_version "
                       "TO logic_trainer_teachers"),
        QStringLiteral("REVOKE ALL ON FUNCTION ") + FunctionSignature +
            QStringLiteral(" FROM PUBLIC, logic_trainer_teachers"),
        QStringLiteral("GRANT EXECUTE ON FUNCTION ") + FunctionSignature +
            QStringLiteral(" TO logic_trainer_pupils"),
    };
}

QString Quoted(const QString &text) { return QStringLiteral("«") + text + QStringLiteral("»"); }

// The server's first line, without its "ERROR:" label.
QString ServerWords(const QSqlError &error) {
    // In "ERROR:  permission denied" the colon is at 5, so the text from 8 on is kept. The limit
    // of 12 leaves alone a colon with two spaces further into the message, and the label may be in
    // the server's language.
    QString line = error.databaseText().trimmed().section(u'\n', 0, 0).trimmed();
    const qsizetype colon = line.indexOf(QStringLiteral(":  "));
    if (colon > 0 && colon < 12) line = line.mid(colon + 3);
    return line;
}

// One set-up on an open connection. The lines and the made_ flag are never reset, so an object
// serves for one Run.
class SetUp {
public:
    SetUp(const QSqlDatabase &db, const PostgresAddress &address) : db_(db), address_(address) {}

    // In PostgreSQL the creation of tables, functions and roles is transactional too, so a
    // rollback takes back whatever Steps had made before it failed. The report is written only
    // after the commit, when what it says is true.
    bool Run(QString *error, QString *report) {
        if (!db_.transaction()) return Fail(db_.lastError(), error);
        if (!Steps(error)) {
            db_.rollback();
            return false;
        }
        if (!db_.commit()) {
            // Taken before the rollback, which is another call on the same connection and could
            // replace the error.
            const QSqlError failure = db_.lastError();
            db_.rollback();
            return Fail(failure, error);
        }
        if (report) *report = Report();
        return true;
    }

private:
    // Returns false with the error filled in and leaves the rollback to Run. The quiet setting and
    // the advisory lock both belong to the transaction and end with it, so nothing has to undo
    // them. The lock keeps out another set-up only if that one asks for the same number.
    bool Steps(QString *error) {
        // Quiet: "already exists, skipping" is no news. One set-up at a time.
        if (!Exec(QStringLiteral("SET LOCAL client_min_messages = warning")) ||
            !Exec(QStringLiteral("SELECT pg_catalog.pg_advisory_xact_lock(7150318)"))) {
            return Fail(failure_, error);
        }
        // to_regclass gives NULL for a missing table, where a plain SELECT from it would raise an
        // error. In PostgreSQL an error makes the rest of the transaction unusable, so the table
        // is looked for before it is read.
        std::optional<QVariant> found =
            Value(QStringLiteral("SELECT pg_catalog.to_regclass('logic_trainer.schema_version') "
                                 "IS NOT NULL"));
        if (!found) return Fail(failure_, error);
        // Zero stands both for no version table and for one without rows.
        int version = 0;
        if (found->toBool()) {
            const std::optional<QVariant> recorded = Value(QStringLiteral(
                "SELECT coalesce(max(version), 0) FROM logic_trainer.schema_version"));
            if (!recorded) return Fail(failure_, error);
            version = recorded->toInt();
        }
        // Tested before anything is made. The server reported no error here, so the message is
        // written directly and not through Fail.
        if (version > SchemaVersion) {
            if (error) {
                *error = QStringLiteral(
                             "журнал в базе создан более новой версией программы "
                             "(версия схемы ") +
                         QString::number(version) + QStringLiteral(", эта программа знает ") +
                         QString::number(SchemaVersion) + QStringLiteral("): обновите программу");
            }
            return false;
        }

        // The order matters: the schema comes before its tables, and the checks table before the
        // function, whose SQL body PostgreSQL by default checks against existing tables when it is
        // created. The groups must be there before rights are asked about or given. The && chain
        // stops at the first failure, with its cause in failure_.
        const bool ok =
            Ensure(QStringLiteral("группа ") + PupilsGroup,
                   QStringLiteral("SELECT count(*) > 0 FROM pg_catalog.pg_roles WHERE rolname = "
                                  "'logic_trainer_pupils'"),
                   {QStringLiteral("CREATE ROLE logic_trainer_pupils NOLOGIN")}) &&
            Ensure(QStringLiteral("группа ") + TeachersGroup,
                   QStringLiteral("SELECT count(*) > 0 FROM pg_catalog.pg_roles WHERE rolname = "
                                  "'logic_trainer_teachers'"),
                   {QStringLiteral("CREATE ROLE logic_trainer_teachers NOLOGIN")}) &&
            Ensure(QStringLiteral("схема ") + Schema,
                   QStringLiteral("SELECT count(*) > 0 FROM pg_catalog.pg_namespace WHERE "
                                  "nspname = 'logic_trainer'"),
                   {QStringLiteral("CREATE SCHEMA logic_trainer")}) &&
            Ensure(QStringLiteral("таблица logic_trainer.schema_version"),
                   QStringLiteral("SELECT pg_catalog.to_regclass('logic_trainer.schema_version') "
                                  "IS NOT NULL"),
                   {CreateVersionTable}) &&
            Ensure(QStringLiteral("таблица ") + Table,
                   QStringLiteral("SELECT pg_catalog.to_regclass('logic_trainer.checks') IS NOT "
                                  "NULL"),
                   QStringList{CreateChecksTable} + DescribeChecksTable) &&
            Ensure(QStringLiteral("функция ") + Function,
                   QStringLiteral("SELECT pg_catalog.to_regprocedure('") + FunctionSignature +
                       QStringLiteral("') IS NOT NULL"),
                   {CreateFunction,
                    QStringLiteral("COMMENT ON FUNCTION ") + FunctionSignature +
                        QStringLiteral(" IS 'Записывает одну проверку; запись с тем же id "
                                       "пропускает'")});
        if (!ok) return Fail(failure_, error);
        // Asked only now, because the privilege functions raise an error for a role, table or
        // function that does not exist.
        const std::optional<QVariant> rightsSet = Value(RightsAreSet());
        if (!rightsSet) return Fail(failure_, error);
        if (!rightsSet->toBool()) {
            for (const QString &grant : Grants()) {
                if (!Exec(grant)) return Fail(failure_, error);
            }
            made_ = true;
        }
        // rightsSet still holds the answer from before the grants, so false here means that they
        // have just been given.
        lines_ << QStringLiteral("права групп ") + PupilsGroup + QStringLiteral(" и ") +
                      TeachersGroup +
                      (rightsSet->toBool() ? QStringLiteral(": уже как нужно")
                                           : QStringLiteral(": выданы"));
        QSqlQuery record(db_);
        record.prepare(
            QStringLiteral("INSERT INTO logic_trainer.schema_version (version) "
                           "VALUES (?) ON CONFLICT (version) DO NOTHING"));
        record.addBindValue(SchemaVersion);
        if (!record.exec()) return Fail(record.lastError(), error);
        // On a conflict no row is inserted and the count is 0, which tells a repeated run from a
        // first one. A row with a lower version stays beside the new one, and max(version) then
        // finds the higher.
        const bool recorded = record.numRowsAffected() > 0;
        lines_ << QStringLiteral("версия схемы ") + QString::number(SchemaVersion) +
                      (recorded ? QStringLiteral(": записана") : QStringLiteral(": уже записана"));
        made_ = made_ || recorded;
        return true;
    }

    // Makes an object with `statements` unless `exists` says it is there.
    bool Ensure(const QString &what, const QString &exists, const QStringList &statements) {
        // `exists` must return one boolean. No value means the query itself failed, which is not
        // the same as an object that is absent.
        const std::optional<QVariant> there = Value(exists);
        if (!there) return false;
        if (there->toBool()) {
            lines_ << what + QStringLiteral(": уже есть");
            return true;
        }
        // Run in the order given, so the CREATE comes first and what refers to the new object
        // follows. The line for the report is added only when all have succeeded.
        for (const QString &statement : statements) {
            if (!Exec(statement)) return false;
        }
        lines_ << what + QStringLiteral(": создана");
        made_ = true;
        return true;
    }

    // Keeps the error in failure_ for the caller to pass to Fail, because the query object is gone
    // by then.
    bool Exec(const QString &sql) {
        QSqlQuery query(db_);
        if (query.exec(sql)) return true;
        failure_ = query.lastError();
        return false;
    }

    // The first column of the first row. The queries used here are aggregates or bare expressions,
    // which return exactly one row, so a false answer still arrives as a value and only a failure
    // gives nothing.
    std::optional<QVariant> Value(const QString &sql) {
        QSqlQuery query(db_);
        if (query.exec(sql) && query.next()) return query.value(0);
        failure_ = query.lastError();
        return std::nullopt;
    }

    // Returns false in every case, so that callers can report and leave in one statement. With no
    // `error` to fill it does nothing more.
    bool Fail(const QSqlError &failure, QString *error) {
        if (!error) return false;
        const QString user =
            address_.user.isEmpty() ? QStringLiteral("по умолчанию") : address_.user;
        // 42501 is PostgreSQL's code for insufficient privilege, and it gets advice on which role
        // to use. Another server code is shown in the server's own words, unless it means a lost
        // connection. That case, and an error without a code, is left to DescribePostgresError.
        if (failure.nativeErrorCode() == QLatin1String("42501")) {
            *error = QStringLiteral("у пользователя базы ") + Quoted(user) +
                     QStringLiteral(
                         " нет прав создать журнал (нужен владелец базы с правом "
                         "CREATEROLE или суперпользователь): ") +
                     ServerWords(failure);
        } else if (!failure.nativeErrorCode().isEmpty() && !IsConnectionLost(failure)) {
            *error = QStringLiteral("создать журнал в базе не удалось: ") + ServerWords(failure);
        } else {
            *error = DescribePostgresError(failure, address_);
        }
        return false;
    }

    // Needs lines_ and made_ complete, so it is called after Steps. A port of -1 is left out: host
    // "db" with port 5433 gives "db:5433", without a port just "db".
    QString Report() const {
        QString server = address_.host.isEmpty() ? QStringLiteral("сервер") : address_.host;
        if (address_.port != -1) server += u':' + QString::number(address_.port);
        const QString database =
            address_.database.isEmpty() ? QStringLiteral("база") : address_.database;
        QStringList text;
        text << QStringLiteral("Журнал в PostgreSQL: ") + address_.name;
        for (const QString &line : lines_) text << QStringLiteral("  ") + line;
        // One object made, the rights given or a version recorded is enough for the first wording.
        text << (made_ ? QStringLiteral("Журнал готов.")
                       : QStringLiteral("Ничего не изменено: журнал уже был готов."));
        text << QStringLiteral(
                    "Дальше администратор базы даёт каждому ученику свою роль в группе ") +
                    PupilsGroup + u':';
        // The role names and passwords in these commands are samples for the administrator to
        // replace; the group names are the real ones.
        text << QStringLiteral("  CREATE ROLE ivanov LOGIN PASSWORD 'пароль' IN ROLE ") +
                    PupilsGroup + u';';
        text << QStringLiteral("учителю — членство в группе ") + TeachersGroup + u':';
        text << QStringLiteral("  GRANT ") + TeachersGroup + QStringLiteral(" TO petrova;");
        text << QStringLiteral("а тренажёр ученика запускается с адресом его роли:");
        text << QStringLiteral("  Project1 --journal postgresql://ivanov:пароль@") + server + u'/' +
                    database;
        return text.join(u'\n') + u'\n';
    }

    QSqlDatabase db_;
    // A reference, so the address must outlive this object; SetUpPostgresJournal holds it for the
    // whole call.
    const PostgresAddress &address_;
    QSqlError failure_;
    QStringList lines_;
    bool made_ = false;
};

}  // namespace

bool SetUpPostgresJournal(const QString &uri, QString *error, QString *report) {
    const std::optional<PostgresAddress> address = ParsePostgresUri(uri, error);
    if (!address) return false;
    // Qt keeps connections by name for the whole process, so each call takes a new one, also when
    // two threads call at once. The counter returns its old value, which makes the first name end
    // in 1.
    static QAtomicInt serial;
    const QString connection =
        QStringLiteral("logic-trainer-setup-") + QString::number(serial.fetchAndAddRelaxed(1) + 1);
    bool ok = false;
    if (OpenPostgres(*address, connection, error)) {
        // The false means that the connection just opened is fetched and not opened again. The
        // handle and the copy inside SetUp both end with this block, because Qt wants no live
        // handle left when a connection is removed.
        QSqlDatabase db = QSqlDatabase::database(connection, false);
        ok = SetUp(db, *address).Run(error, report);
        db.close();
    }
    // Reached after a failed opening as well, so the name is given up on both paths.
    ClosePostgres(connection);
    return ok;
}
