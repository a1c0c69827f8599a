// The class journal in a real PostgreSQL: its set-up, the pupils' and
// teachers' rights, thirty trainers writing at once, a server that stops and
// comes back, and the words for what goes wrong. Run inside a throw-away
// cluster by tests/postgres/withpostgres.sh (pg_virtualenv), which exports
// PGHOST, PGPORT, PGUSER, PGPASSWORD and PGVERSION; without them it fails.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "teacher/journal.h"
#include "teacher/journalsetup.h"
#include "teacher/postgresstore.h"

namespace {

constexpr int Writers = 30;
constexpr int RowsPerWriter = 200;

const QString Owner = QStringLiteral("journal_owner");
const QString OwnerPassword = QStringLiteral("owner-pw");
const QString Teacher = QStringLiteral("teacher1");
const QString TeacherPassword = QStringLiteral("teacher-pw");
const QString Outsider = QStringLiteral("outsider");
const QString OutsiderPassword = QStringLiteral("outsider-pw");
const QString School = QStringLiteral("school");

QString Pupil(int n) { return QStringLiteral("pupil%1").arg(n, 2, 10, QLatin1Char('0')); }
// The first pupil's password needs every escape a URI has.
QString PupilPassword(int n) {
    return n == 1 ? QStringLiteral("p@ss:wörd/01?#&%") : QStringLiteral("pw-%1").arg(n);
}

QString Host() { return qEnvironmentVariable("PGHOST", QStringLiteral("localhost")); }
QString Port() { return qEnvironmentVariable("PGPORT"); }

QString Uri(const QString &user, const QString &password, const QString &database,
            const QString &server = QString()) {
    return QStringLiteral("postgresql://") + QString::fromUtf8(QUrl::toPercentEncoding(user)) +
           u':' + QString::fromUtf8(QUrl::toPercentEncoding(password)) + u'@' +
           (server.isEmpty() ? Host() + u':' + Port() : server) + u'/' + database;
}

// One statement on a connection of its own: its rows, or the server's SQLSTATE.
struct Answer {
    bool ok = false;
    QString code;
    QString text;
    QList<QVariantList> rows;
};

Answer Sql(const QString &user, const QString &password, const QString &database,
           const QString &sql) {
    static int serial = 0;
    const QString name = QStringLiteral("test-%1").arg(++serial);
    Answer answer;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(Host());
        db.setPort(Port().toInt());
        db.setUserName(user);
        db.setPassword(password);
        db.setDatabaseName(database);
        if (!db.open()) {
            answer.text = db.lastError().text();
        } else {
            QSqlQuery query(db);
            if (query.exec(sql)) {
                answer.ok = true;
                while (query.next()) {
                    QVariantList row;
                    for (int i = 0; i < query.record().count(); ++i) row << query.value(i);
                    answer.rows << row;
                }
            } else {
                answer.code = query.lastError().nativeErrorCode();
                answer.text = query.lastError().text();
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return answer;
}

Answer AsSuperuser(const QString &database, const QString &sql) {
    return Sql(qEnvironmentVariable("PGUSER"), qEnvironmentVariable("PGPASSWORD"), database, sql);
}

JournalRow RowOf(const QString &id, const QString &pupil, int n) {
    JournalRow row;
    row.id = id;
    row.time = QDateTime::currentDateTime().addSecs(-n);
    row.pupil = {pupil, QStringLiteral("9А"), QStringLiteral("kab-12")};
    row.exercise = ExerciseKind::Karnaugh;
    row.variant = n % 2 ? std::optional<int>(4242) : std::nullopt;
    row.levelBefore = 3;
    row.levelAfter = 4;
    row.task = QStringLiteral("карта %1").arg(n);
    row.right = n % 2;
    row.number = QString::number(n);
    return row;
}

// What the set-up made, to compare one run with the next: the version rows,
// the rights, the function's definition and its row's version, the groups.
QString SetUpSnapshot(const QString &database) {
    const Answer answer = AsSuperuser(
        database,
        QStringLiteral(
            "SELECT (SELECT string_agg(version::text || '@' || installed::text, ',') "
            "FROM logic_trainer.schema_version), "
            "(SELECT nspacl::text FROM pg_namespace WHERE nspname = 'logic_trainer'), "
            "(SELECT string_agg(relname || ':' || coalesce(relacl::text, '') || ':' || "
            "xmin::text, ';' ORDER BY relname) FROM pg_class "
            "WHERE relnamespace = 'logic_trainer'::regnamespace), "
            "(SELECT string_agg(pg_get_functiondef(oid) || coalesce(proacl::text, '') || "
            "xmin::text, ';') FROM pg_proc WHERE pronamespace = 'logic_trainer'::regnamespace), "
            "(SELECT string_agg(rolname || rolcanlogin::text, ',' ORDER BY rolname) FROM pg_roles "
            "WHERE rolname LIKE 'logic_trainer%')"));
    if (!answer.ok || answer.rows.size() != 1) return QStringLiteral("failed: ") + answer.text;
    QStringList parts;
    for (const QVariant &value : answer.rows[0]) parts << value.toString();
    return parts.join(u'\n');
}

}  // namespace

class TestJournalPostgres : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void setUpTwiceChangesNothing();
    void setUpNeedsTheOwner();
    void rights_data();
    void rights();
    void resentRowsAreKeptOnce();
    void textArrivesAsWritten();
    void thirtyWritersAtOnce();
    void stoppedServerSpools();
    void problems_data();
    void problems();
    void nameHidesThePassword();
};

void TestJournalPostgres::initTestCase() {
    QVERIFY2(!Port().isEmpty() && qEnvironmentVariableIsSet("PGPASSWORD") &&
                 qEnvironmentVariableIsSet("PGUSER"),
             "no PostgreSQL here: run this test through tests/postgres/withpostgres.sh "
             "(pg_virtualenv exports PGHOST, PGPORT, PGUSER and PGPASSWORD)");
    QVERIFY2(QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")),
             "Qt's PostgreSQL driver is missing: install libqt6sql6-psql");
    const QStringList setUp = {
        QStringLiteral("CREATE ROLE journal_owner LOGIN CREATEROLE PASSWORD 'owner-pw'"),
        QStringLiteral("CREATE DATABASE school OWNER journal_owner"),
        QStringLiteral("CREATE DATABASE school2 OWNER journal_owner"),
    };
    for (const QString &sql : setUp) {
        const Answer answer = AsSuperuser(QStringLiteral("postgres"), sql);
        QVERIFY2(answer.ok, qUtf8Printable(sql + u' ' + answer.text));
    }
    QString error;
    QString report;
    QVERIFY2(SetUpPostgresJournal(Uri(Owner, OwnerPassword, School), &error, &report),
             qUtf8Printable(error));
    // What an administrator does next, as the owner with CREATEROLE.
    QStringList roles;
    for (int n = 1; n <= Writers; ++n) {
        roles << QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2' IN ROLE logic_trainer_pupils")
                     .arg(Pupil(n), PupilPassword(n));
    }
    roles << QStringLiteral(
                 "CREATE ROLE teacher1 LOGIN PASSWORD 'teacher-pw' "
                 "IN ROLE logic_trainer_teachers")
          << QStringLiteral("CREATE ROLE outsider LOGIN PASSWORD 'outsider-pw'");
    for (const QString &sql : roles) {
        const Answer answer = Sql(Owner, OwnerPassword, School, sql);
        QVERIFY2(answer.ok, qUtf8Printable(sql + u' ' + answer.text));
    }
}

void TestJournalPostgres::setUpTwiceChangesNothing() {
    const QString uri = Uri(Owner, OwnerPassword, QStringLiteral("school2"));
    QString error;
    QString report;
    QVERIFY2(SetUpPostgresJournal(uri, &error, &report), qUtf8Printable(error));
    // The groups were made with the first database; the rest is new here.
    QVERIFY2(report.contains(QStringLiteral("таблица logic_trainer.checks: создана")),
             qUtf8Printable(report));
    QVERIFY2(report.contains(QStringLiteral("группа logic_trainer_pupils: уже есть")),
             qUtf8Printable(report));
    QVERIFY2(!report.contains(OwnerPassword), qUtf8Printable(report));
    const QString before = SetUpSnapshot(QStringLiteral("school2"));

    QVERIFY2(SetUpPostgresJournal(uri, &error, &report), qUtf8Printable(error));
    QVERIFY2(report.contains(QStringLiteral("Ничего не изменено")), qUtf8Printable(report));
    QVERIFY2(!report.contains(QStringLiteral(": создана")), qUtf8Printable(report));
    QVERIFY2(report.contains(QStringLiteral("права групп logic_trainer_pupils и "
                                            "logic_trainer_teachers: уже как нужно")),
             qUtf8Printable(report));
    QCOMPARE(SetUpSnapshot(QStringLiteral("school2")), before);

    const Answer versions =
        AsSuperuser(QStringLiteral("school2"),
                    QStringLiteral("SELECT version FROM logic_trainer.schema_version"));
    QVERIFY2(versions.ok, qUtf8Printable(versions.text));
    QCOMPARE(versions.rows.size(), 1);
    QCOMPARE(versions.rows[0][0].toInt(), 1);
}

void TestJournalPostgres::setUpNeedsTheOwner() {
    QString error;
    QString report;
    QVERIFY(!SetUpPostgresJournal(Uri(Outsider, OutsiderPassword, School), &error, &report));
    QVERIFY2(error.contains(QStringLiteral("нет прав создать журнал")), qUtf8Printable(error));
    QVERIFY(!error.contains(OutsiderPassword));
}

void TestJournalPostgres::rights_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("allowed");
    const QString call = QStringLiteral(
        "SELECT logic_trainer.record_check('rights-%1', now(), 'Тест', '9А', 'kab', "
        "'Карты Карно', NULL, 1, 1, 'задание', true, '')");
    const QString pupil = Pupil(2);
    const QString password = PupilPassword(2);
    QTest::newRow("pupil select") << pupil << password
                                  << QStringLiteral("SELECT * FROM logic_trainer.checks") << false;
    QTest::newRow("pupil update") << pupil << password
                                  << QStringLiteral("UPDATE logic_trainer.checks SET pupil = 'x'")
                                  << false;
    QTest::newRow("pupil delete") << pupil << password
                                  << QStringLiteral("DELETE FROM logic_trainer.checks") << false;
    QTest::newRow("pupil truncate")
        << pupil << password << QStringLiteral("TRUNCATE logic_trainer.checks") << false;
    QTest::newRow("pupil insert")
        << pupil << password
        << QStringLiteral(
               "INSERT INTO logic_trainer.checks (id, pupil, school_class, computer, "
               "exercise, level_before, level_after, task, correct, answer) VALUES "
               "('x', 'x', 'x', 'x', 'x', 1, 1, 'x', true, '')")
        << false;
    QTest::newRow("pupil calls the function") << pupil << password << call.arg(1) << true;
    QTest::newRow("teacher select")
        << Teacher << TeacherPassword << QStringLiteral("SELECT count(*) FROM logic_trainer.checks")
        << true;
    QTest::newRow("teacher delete") << Teacher << TeacherPassword
                                    << QStringLiteral("DELETE FROM logic_trainer.checks") << false;
    QTest::newRow("teacher calls the function")
        << Teacher << TeacherPassword << call.arg(2) << false;
    QTest::newRow("outsider calls the function")
        << Outsider << OutsiderPassword << call.arg(3) << false;
    QTest::newRow("outsider select")
        << Outsider << OutsiderPassword << QStringLiteral("SELECT * FROM logic_trainer.checks")
        << false;
}

void TestJournalPostgres::rights() {
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, sql);
    QFETCH(bool, allowed);
    const Answer answer = Sql(user, password, School, sql);
    if (allowed) {
        QVERIFY2(answer.ok, qUtf8Printable(answer.text));
    } else {
        QVERIFY2(!answer.ok, "the statement was allowed");
        QCOMPARE(answer.code, QStringLiteral("42501"));  // insufficient_privilege
    }
}

void TestJournalPostgres::resentRowsAreKeptOnce() {
    QString error;
    std::unique_ptr<JournalStore> store =
        MakePostgresStore(Uri(Pupil(3), PupilPassword(3), School), &error);
    QVERIFY2(store, qUtf8Printable(error));
    QVERIFY2(store->Check(&error), qUtf8Printable(error));
    const QList<JournalRow> rows = {RowOf(QStringLiteral("kept-once-1"), QStringLiteral("Ким"), 1),
                                    RowOf(QStringLiteral("kept-once-2"), QStringLiteral("Ким"), 2),
                                    RowOf(QStringLiteral("kept-once-3"), QStringLiteral("Ким"), 3)};
    QCOMPARE(store->Write(rows, &error), 3);
    // A crash between the write and the spool's truncation sends them again.
    QCOMPARE(store->Write(rows, &error), 3);
    QCOMPARE(store->Write(rows.mid(1), &error), 2);

    const Answer answer = AsSuperuser(
        School, QStringLiteral(
                    "SELECT id, db_user, server_time IS NOT NULL, trainer_time, pupil, "
                    "school_class, computer, exercise, variant, level_before, level_after, task, "
                    "correct, answer FROM logic_trainer.checks WHERE id LIKE 'kept-once-%' "
                    "ORDER BY id"));
    QVERIFY2(answer.ok, qUtf8Printable(answer.text));
    QCOMPARE(answer.rows.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QVariantList &got = answer.rows[i];
        const JournalRow &row = rows[i];
        QCOMPARE(got[0].toString(), row.id);
        QCOMPARE(got[1].toString(), Pupil(3));
        QVERIFY(got[2].toBool());
        QCOMPARE(got[3].toDateTime().toMSecsSinceEpoch(), row.time.toMSecsSinceEpoch());
        QCOMPARE(got[4].toString(), row.pupil.name);
        QCOMPARE(got[5].toString(), row.pupil.schoolClass);
        QCOMPARE(got[6].toString(), row.pupil.computer);
        QCOMPARE(got[7].toString(), KindTitle(row.exercise));
        QCOMPARE(got[8].isNull(), !row.variant.has_value());
        if (row.variant) QCOMPARE(got[8].toInt(), *row.variant);
        QCOMPARE(got[9].toInt(), row.levelBefore);
        QCOMPARE(got[10].toInt(), row.levelAfter);
        QCOMPARE(got[11].toString(), row.task);
        QCOMPARE(got[12].toBool(), row.right);
        QCOMPARE(got[13].toString(), row.number);
    }
}

void TestJournalPostgres::textArrivesAsWritten() {
    QString error;
    std::unique_ptr<JournalStore> store =
        MakePostgresStore(Uri(Pupil(4), PupilPassword(4), School), &error);
    QVERIFY2(store, qUtf8Printable(error));
    JournalRow row = RowOf(QStringLiteral("odd-text"), QStringLiteral("О'Брайен \"Пётр\""), 5);
    row.task = QStringLiteral("'); DROP TABLE logic_trainer.checks; -- \\ $1 ? :name");
    row.number = QStringLiteral("=1+1") + QChar(0) + QStringLiteral("\\'");
    row.pupil.computer = QString();  // a null string is empty text, not NULL
    QCOMPARE(store->Write({row}, &error), 1);
    const Answer answer = AsSuperuser(
        School, QStringLiteral("SELECT pupil, task, answer, computer FROM logic_trainer.checks "
                               "WHERE id = 'odd-text'"));
    QVERIFY2(answer.ok, qUtf8Printable(answer.text));
    QCOMPARE(answer.rows.size(), 1);
    QCOMPARE(answer.rows[0][0].toString(), row.pupil.name);
    QCOMPARE(answer.rows[0][1].toString(), row.task);
    QCOMPARE(answer.rows[0][2].toString(), QStringLiteral("=1+1\\'"));  // the NUL is dropped
    QCOMPARE(answer.rows[0][3].toString(), QString());
}

void TestJournalPostgres::thirtyWritersAtOnce() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int n = 1; n <= Writers; ++n) {
        auto writer = std::make_unique<QProcess>();
        writer->setProgram(QStringLiteral(JOURNAL_WRITER));
        writer->setArguments({Uri(Pupil(n), PupilPassword(n), School),
                              folder.filePath(QStringLiteral("spool-%1").arg(n)),
                              QString::number(RowsPerWriter), QStringLiteral("Писатель %1").arg(n),
                              QStringLiteral("5"), QStringLiteral("400")});
        // Into files: thirty pipes read one after the other could fill and stall a writer.
        writer->setStandardOutputFile(folder.filePath(QStringLiteral("ids-%1").arg(n)));
        writer->setStandardErrorFile(folder.filePath(QStringLiteral("stderr-%1").arg(n)));
        writer->start();
        writers.push_back(std::move(writer));
    }
    QHash<QString, int> writerOf;
    for (int n = 1; n <= Writers; ++n) {
        QProcess &writer = *writers[size_t(n - 1)];
        QVERIFY2(writer.waitForFinished(420000),
                 qUtf8Printable(QStringLiteral("writer %1").arg(n)));
        QFile errors(folder.filePath(QStringLiteral("stderr-%1").arg(n)));
        errors.open(QIODevice::ReadOnly);
        QVERIFY2(writer.exitStatus() == QProcess::NormalExit && writer.exitCode() == 0,
                 qUtf8Printable(QStringLiteral("writer %1: exit %2: %3")
                                    .arg(n)
                                    .arg(writer.exitCode())
                                    .arg(QString::fromUtf8(errors.readAll()))));
        QFile ids(folder.filePath(QStringLiteral("ids-%1").arg(n)));
        QVERIFY(ids.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(ids.readAll()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), RowsPerWriter);
        for (const QString &id : lines) writerOf.insert(id, n);
        // Nothing left in the writer's spool.
        const QFileInfoList spools = QDir(folder.filePath(QStringLiteral("spool-%1").arg(n)))
                                         .entryInfoList({QStringLiteral("*.spool.csv")});
        for (const QFileInfo &spool : spools) QCOMPARE(spool.size(), 0);
    }
    QCOMPARE(writerOf.size(), Writers * RowsPerWriter);

    const Answer answer = AsSuperuser(
        School, QStringLiteral("SELECT id, db_user, pupil, server_time IS NOT NULL FROM "
                               "logic_trainer.checks WHERE pupil LIKE 'Писатель %'"));
    QVERIFY2(answer.ok, qUtf8Printable(answer.text));
    QCOMPARE(answer.rows.size(), Writers * RowsPerWriter);  // none lost, none doubled
    QSet<QString> seen;
    for (const QVariantList &row : answer.rows) {
        const QString id = row[0].toString();
        QVERIFY2(!seen.contains(id), qUtf8Printable(id));
        seen.insert(id);
        QVERIFY2(writerOf.contains(id), qUtf8Printable(id));
        const int n = writerOf.value(id);
        QCOMPARE(row[1].toString(), Pupil(n));  // the server's stamp of the login
        QCOMPARE(row[2].toString(), QStringLiteral("Писатель %1").arg(n));
        QVERIFY(row[3].toBool());
    }
}

void TestJournalPostgres::stoppedServerSpools() {
    const QString control = QStandardPaths::findExecutable(QStringLiteral("pg_ctlcluster"));
    QVERIFY2(!control.isEmpty(), "pg_ctlcluster is missing (postgresql-common)");
    const QString version = qEnvironmentVariable("PGVERSION", QStringLiteral("15"));
    const auto cluster = [&](const QString &action) {
        return QProcess::execute(control, {version, QStringLiteral("regress"), action});
    };

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QString error;
    std::unique_ptr<JournalStore> store =
        MakePostgresStore(Uri(Pupil(5), PupilPassword(5), School), &error);
    QVERIFY2(store, qUtf8Printable(error));
    TJournal journal(std::move(store), folder.path(), 200);
    const PupilIdentity pupil{QStringLiteral("Остановка Сервера"), QStringLiteral("7В"),
                              QStringLiteral("kab-3")};
    QStringList ids;
    const auto post = [&](int n) {
        CheckRecord record;
        record.exercise = ExerciseKind::Statements;
        record.task = QStringLiteral("высказывание %1").arg(n);
        record.right = true;
        const JournalRow row =
            JournalRow::Of(record, pupil, std::nullopt, QDateTime::currentDateTime());
        ids << row.id;
        journal.Post(row);
    };
    post(0);
    QTRY_COMPARE_WITH_TIMEOUT(journal.Waiting(), 0, 20000);

    QCOMPARE(cluster(QStringLiteral("stop")), 0);
    auto restart = qScopeGuard([&] { cluster(QStringLiteral("start")); });
    for (int n = 1; n <= 10; ++n) {
        const qint64 before = QFileInfo(journal.SpoolFile()).size();
        post(n);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(journal.SpoolFile()).size() > before, 10000);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!journal.Problem().isEmpty(), 10000);
    QVERIFY2(journal.Problem().startsWith(QStringLiteral("сервер базы данных не отвечает")),
             qUtf8Printable(journal.Problem()));
    QTRY_COMPARE_WITH_TIMEOUT(journal.Waiting(), 10, 10000);

    restart.dismiss();
    QCOMPARE(cluster(QStringLiteral("start")), 0);
    journal.RetryNow();
    QTRY_COMPARE_WITH_TIMEOUT(journal.Waiting(), 0, 30000);
    QTRY_VERIFY(journal.Problem().isEmpty());
    QVERIFY(!QFile::exists(journal.SpoolFile()));

    const Answer answer =
        AsSuperuser(School, QStringLiteral("SELECT id FROM logic_trainer.checks WHERE pupil = "
                                           "'Остановка Сервера'"));
    QVERIFY2(answer.ok, qUtf8Printable(answer.text));
    QStringList stored;
    for (const QVariantList &row : answer.rows) stored << row[0].toString();
    stored.sort();
    ids.sort();
    QCOMPARE(stored, ids);
}

void TestJournalPostgres::problems_data() {
    QTest::addColumn<QString>("uri");
    QTest::addColumn<bool>("made");  // whether the URI makes a store, to be checked
    QTest::addColumn<QString>("message");
    const QString server = Host() + u':' + Port();
    const QString bad = QStringLiteral("неверный адрес журнала: ");
    QTest::newRow("not postgresql") << QStringLiteral("http://localhost/school") << false
                                    << bad + QStringLiteral("он должен начинаться с postgresql://");
    QTest::newRow("port") << QStringLiteral("postgresql://a:secret@localhost:70000/school") << false
                          << bad + QStringLiteral("порт «70000»");
    QTest::newRow("option") << QStringLiteral(
                                   "postgresql://a:secret@localhost/school?options=-c%20role%3Dx")
                            << false << bad + QStringLiteral("параметр «options» не разрешён");
    QTest::newRow("option in a value")
        << QStringLiteral(
               "postgresql://a:secret@localhost/school?application_name=x%27%20"
               "options%3D%27-c%20role%3Dpostgres")
        << false << bad + QStringLiteral("application_name — до 63");
    QTest::newRow("host list") << QStringLiteral("postgresql://a:secret@h1,h2/school") << false
                               << bad + QStringLiteral("в нём несколько серверов");
    QTest::newRow("sslmode") << QStringLiteral("postgres://a:secret@localhost/school?sslmode=maybe")
                             << false << bad + QStringLiteral("у sslmode значение «maybe»");
    QTest::newRow("timeout") << QStringLiteral(
                                    "postgresql://a:secret@localhost/school?connect_timeout=0")
                             << false << bad + QStringLiteral("connect_timeout");
    QTest::newRow("escape") << QStringLiteral("postgresql://a:secret%zz@localhost/school") << false
                            << bad + QStringLiteral("в пароле неверная %-последовательность");
    QTest::newRow("space") << QStringLiteral("postgresql://a:sec ret@localhost/school") << false
                           << bad + QStringLiteral("в нём пробел");
    QTest::newRow("slash in password")
        << QStringLiteral("postgresql://a:sec/ret@localhost/school") << false
        << bad + QStringLiteral("знак @ стоит после / или ?");
    QTest::newRow("host name") << QStringLiteral("postgresql://a:secret@bad_host!/school") << false
                               << bad + QStringLiteral("неверное имя сервера");
    QTest::newRow("wrong password")
        << Uri(Pupil(6), QStringLiteral("secret"), School) << true
        << QStringLiteral("неверное имя или пароль для базы данных (пользователь «pupil06»)");
    QTest::newRow("unknown user") << Uri(QStringLiteral("nobody"), QStringLiteral("secret"), School)
                                  << true << QStringLiteral("неверное имя или пароль");
    QTest::newRow("unknown host") << Uri(Pupil(6), QStringLiteral("secret"), School,
                                         QStringLiteral("no-such-host.invalid:") + Port())
                                  << true
                                  << QStringLiteral(
                                         "сервер базы данных «no-such-host.invalid» не найден");
    QTest::newRow("server down") << Uri(Pupil(6), QStringLiteral("secret"), School,
                                        QStringLiteral("127.0.0.1:1"))
                                 << true
                                 << QStringLiteral("сервер базы данных не отвечает (127.0.0.1:1)");
    QTest::newRow("no database") << Uri(Pupil(6), PupilPassword(6), QStringLiteral("nosuchdb"))
                                 << true
                                 << QStringLiteral("базы данных «nosuchdb» на сервере «") + server +
                                        QStringLiteral("» нет");
    QTest::newRow("not set up") << Uri(Pupil(6), PupilPassword(6), QStringLiteral("postgres"))
                                << true
                                << QStringLiteral(
                                       "журнал в базе не создан: запустите Project1 "
                                       "--journal-setup");
    QTest::newRow("teacher writes") << Uri(Teacher, TeacherPassword, School) << true
                                    << QStringLiteral(
                                           "у пользователя базы «teacher1» нет права "
                                           "писать в журнал");
    QTest::newRow("outsider writes") << Uri(Outsider, OutsiderPassword, School) << true
                                     << QStringLiteral(
                                            "у пользователя базы «outsider» нет права "
                                            "писать в журнал");
}

void TestJournalPostgres::problems() {
    QFETCH(QString, uri);
    QFETCH(bool, made);
    QFETCH(QString, message);
    QString error;
    std::unique_ptr<JournalStore> store = MakePostgresStore(uri, &error);
    QCOMPARE(bool(store), made);
    if (store) {
        QVERIFY(!store->Check(&error));
        // Writing fails with the same words.
        QString written;
        QCOMPARE(
            store->Write({RowOf(QStringLiteral("never"), QStringLiteral("Никто"), 1)}, &written),
            0);
        QVERIFY2(written.startsWith(message), qUtf8Printable(written));
    }
    QVERIFY2(error.startsWith(message), qUtf8Printable(error));
    for (const QString &password : {QStringLiteral("secret"), QStringLiteral("ret"),
                                    PupilPassword(6), TeacherPassword, OutsiderPassword}) {
        QVERIFY2(!error.contains(password), qUtf8Printable(error));
        if (store) QVERIFY(!store->Name().contains(password));
    }
}

void TestJournalPostgres::nameHidesThePassword() {
    QString error;
    const std::unique_ptr<JournalStore> store = MakePostgresStore(
        QStringLiteral("postgresql://ivanov:p%40ss@db.school.local:5433/journal?sslmode=require"),
        &error);
    QVERIFY2(store, qUtf8Printable(error));
    QCOMPARE(store->Name(),
             QStringLiteral("postgresql://ivanov@db.school.local:5433/journal?sslmode=require"));
    const std::unique_ptr<JournalStore> bare =
        MakePostgresStore(QStringLiteral("postgres://db.school.local"), &error);
    QVERIFY2(bare, qUtf8Printable(error));
    QCOMPARE(bare->Name(), QStringLiteral("postgres://db.school.local"));
}

QTEST_GUILESS_MAIN(TestJournalPostgres)
#include "tst_journal_postgres.moc"
