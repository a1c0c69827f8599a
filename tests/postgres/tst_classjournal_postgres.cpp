// The class journal read from a real PostgreSQL as a teacher reads it: the
// fixture's class page, pupil page and hardest tasks against figures counted
// by hand and against the same fixture in a folder, the filters, new rows
// seen by the next Refresh, who may read, and a server that goes away. Run
// inside a throw-away cluster by tests/postgres/withpostgres.sh.
#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QUrl>

#include "classfixture.h"
#include "teacher/classjournal.h"
#include "teacher/classjournalpostgres.h"
#include "teacher/journalsetup.h"
#include "teacher/journalstore.h"

namespace {

const QString Owner = QStringLiteral("journal_owner");
const QString OwnerPassword = QStringLiteral("owner-pw");
const QString Teacher = QStringLiteral("teacher1");
const QString TeacherPassword = QStringLiteral("teacher-secret");
const QString Pupil = QStringLiteral("pupil1");
const QString PupilPassword = QStringLiteral("pupil-secret");
const QString School = QStringLiteral("school");

const QString Ivanov = QStringLiteral("Иванов Пётр");
const QString Petrova = QStringLiteral("Петрова Анна");
const QString Sidorov = QStringLiteral("Сидоров Олег");
const QString A8 = QStringLiteral("8А");
const QString B9 = QStringLiteral("9Б");

QString Host() { return qEnvironmentVariable("PGHOST", QStringLiteral("localhost")); }
QString Port() { return qEnvironmentVariable("PGPORT"); }

QString Uri(const QString &user, const QString &password, const QString &database = School) {
    return QStringLiteral("postgresql://") + QString::fromUtf8(QUrl::toPercentEncoding(user)) +
           u':' + QString::fromUtf8(QUrl::toPercentEncoding(password)) + u'@' + Host() + u':' +
           Port() + u'/' + database;
}

// One statement as the cluster's superuser; the server's words when it fails.
QString AsSuperuser(const QString &database, const QString &sql) {
    static int serial = 0;
    const QString name = QStringLiteral("test-%1").arg(++serial);
    QString failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(Host());
        db.setPort(Port().toInt());
        db.setUserName(qEnvironmentVariable("PGUSER"));
        db.setPassword(qEnvironmentVariable("PGPASSWORD"));
        db.setDatabaseName(database);
        if (!db.open()) {
            failure = db.lastError().text();
        } else {
            QSqlQuery query(db);
            if (!query.exec(sql)) failure = query.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return failure;
}

QDateTime Moscow(int day, int hour, int minute) {
    return QDateTime(QDate(2026, 9, day), QTime(hour, minute), QTimeZone(3 * 3600));
}

// A line of the class page: "8А Иванов Пётр 6/3".
QStringList Totals(const QList<ClassRow> &rows) {
    QStringList lines;
    for (const ClassRow &row : rows) {
        lines << QStringLiteral("%1 %2 %3/%4")
                     .arg(row.schoolClass, row.pupil)
                     .arg(row.total.checks)
                     .arg(row.total.right);
    }
    return lines;
}

// Every figure of a class page, a line per pupil and exercise with a check,
// then the pupil's total; the last check on Moscow's clock.
QStringList Figures(const QList<ClassRow> &rows) {
    const auto line = [](const QString &who, const QString &what, const ExerciseFigures &f) {
        return QStringLiteral("%1: %2 %3/%4 до %5, %6")
            .arg(who, what)
            .arg(f.checks)
            .arg(f.right)
            .arg(f.highestLevel)
            .arg(f.last.toTimeZone(QTimeZone(3 * 3600)).toString(QStringLiteral("dd.MM hh:mm")));
    };
    QStringList lines;
    for (const ClassRow &row : rows) {
        const QString who = row.schoolClass + u' ' + row.pupil;
        for (const ExerciseKindInfo &info : ExerciseKinds) {
            const ExerciseFigures &figures = row.exercises[size_t(info.kind)];
            if (figures.checks > 0 || figures.last.isValid()) {
                lines << line(who, KindTitle(info.kind), figures);
            }
        }
        lines << line(who, QStringLiteral("всего"), row.total);
    }
    return lines;
}

QStringList Tasks(const QList<HardTask> &tasks) {
    QStringList lines;
    for (const HardTask &task : tasks) {
        lines << QStringLiteral("%1 L%2 «%3» %4/%5 «%6»")
                     .arg(KindTitle(task.exercise))
                     .arg(task.level)
                     .arg(task.form)
                     .arg(task.checks)
                     .arg(task.right)
                     .arg(task.example);
    }
    return lines;
}

// Every field of the rows; the ids only when asked, as a folder keeps none.
QStringList Checks(const QList<JournalRow> &rows, bool withIds = true) {
    QStringList lines;
    for (const JournalRow &row : rows) {
        lines << QStringList{withIds ? row.id : QString(),
                             row.time.toUTC().toString(Qt::ISODateWithMs),
                             row.pupil.name,
                             row.pupil.schoolClass,
                             row.pupil.computer,
                             KindTitle(row.exercise),
                             row.variant ? QString::number(*row.variant) : QStringLiteral("-"),
                             QString::number(row.levelBefore),
                             QString::number(row.levelAfter),
                             row.task,
                             row.right ? QStringLiteral("верно") : QStringLiteral("неверно"),
                             row.number}
                     .join(u'|');
    }
    return lines;
}

// Writes rows as the pupil's trainer does, each under the pupil it names.
bool WriteAsPupil(const QList<JournalRow> &rows, QString *error) {
    for (const JournalRow &row : rows) {
        const std::unique_ptr<JournalStore> store =
            MakeJournalStore(Uri(Pupil, PupilPassword), row.pupil, error);
        if (!store || store->Write({row}, error) != 1) return false;
    }
    return true;
}

}  // namespace

class TestClassJournalPostgres : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void classPage();
    void pupilChecks_data();
    void pupilChecks();
    void hardestTasks();
    void filters_data();
    void filters();
    void offers();
    void refused_data();
    void refused();
    void liveUpdate();
    void serverGoesAway();

private:
    std::unique_ptr<ClassJournal> Open(const QString &uri) {
        QString error;
        std::unique_ptr<ClassJournal> journal = OpenClassJournal(uri, &error);
        if (!journal) qWarning("%s", qUtf8Printable(error));
        return journal;
    }

    std::unique_ptr<ClassJournal> journal_;  // the teacher's, read once
    std::unique_ptr<ClassJournal> folder_;   // the same fixture in files
    QTemporaryDir folderDir_;
};

void TestClassJournalPostgres::initTestCase() {
    QVERIFY2(!Port().isEmpty() && qEnvironmentVariableIsSet("PGPASSWORD") &&
                 qEnvironmentVariableIsSet("PGUSER"),
             "no PostgreSQL here: run this test through tests/postgres/withpostgres.sh");
    QVERIFY2(QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")),
             "Qt's PostgreSQL driver is missing: install libqt6sql6-psql");
    for (const QString &sql :
         {QStringLiteral("CREATE ROLE journal_owner LOGIN CREATEROLE PASSWORD 'owner-pw'"),
          QStringLiteral("CREATE DATABASE school OWNER journal_owner"),
          QStringLiteral("CREATE DATABASE bare OWNER journal_owner")}) {
        const QString failure = AsSuperuser(QStringLiteral("postgres"), sql);
        QVERIFY2(failure.isEmpty(), qUtf8Printable(sql + u' ' + failure));
    }
    QString error;
    QString report;
    QVERIFY2(SetUpPostgresJournal(Uri(Owner, OwnerPassword), &error, &report),
             qUtf8Printable(error));
    for (const QString &sql :
         {QStringLiteral("CREATE ROLE pupil1 LOGIN PASSWORD 'pupil-secret' "
                         "IN ROLE logic_trainer_pupils"),
          QStringLiteral("CREATE ROLE teacher1 LOGIN PASSWORD 'teacher-secret' "
                         "IN ROLE logic_trainer_teachers"),
          QStringLiteral("CREATE ROLE outsider LOGIN PASSWORD 'outsider-secret'")}) {
        const QString failure = AsSuperuser(School, sql);
        QVERIFY2(failure.isEmpty(), qUtf8Printable(sql + u' ' + failure));
    }
    QVERIFY2(WriteAsPupil(ClassFixtureRows(), &error), qUtf8Printable(error));

    journal_ = Open(Uri(Teacher, TeacherPassword));
    QVERIFY(journal_);
    bool changed = false;
    QVERIFY2(journal_->Refresh(&changed, &error), qUtf8Printable(error));
    QVERIFY(changed);
    QCOMPARE(journal_->Problems(), QStringList());

    QVERIFY(folderDir_.isValid());
    QVERIFY(WriteClassFixtureFolder(folderDir_.path()));
    folder_ = Open(folderDir_.path());
    QVERIFY(folder_);
    QVERIFY2(folder_->Refresh(&changed, &error), qUtf8Printable(error));
}

void TestClassJournalPostgres::classPage() {
    const QList<ClassRow> page = journal_->ClassPage({});
    const QStringList expected = {
        QStringLiteral("8А Иванов Пётр: Круги Эйлера, 8 класс 4/2 до 3, 01.09 10:03"),
        QStringLiteral("8А Иванов Пётр: Высказывания 2/1 до 2, 02.09 10:01"),
        QStringLiteral("8А Иванов Пётр: всего 6/3 до 3, 02.09 10:01"),
        QStringLiteral("8А Петрова Анна: Круги Эйлера, 8 класс 2/2 до 3, 01.09 10:06"),
        QStringLiteral("8А Петрова Анна: Высказывания 3/1 до 2, 02.09 10:04"),
        QStringLiteral("8А Петрова Анна: всего 5/3 до 3, 02.09 10:04"),
        QStringLiteral("9Б Иванов Пётр: Таблица секторов 1/1 до 2, 03.09 10:05"),
        QStringLiteral("9Б Иванов Пётр: всего 1/1 до 2, 03.09 10:05"),
        QStringLiteral("9Б Сидоров Олег: Карты Карно 3/2 до 6, 03.09 10:02"),
        QStringLiteral("9Б Сидоров Олег: всего 3/2 до 6, 03.09 10:02"),
    };
    QCOMPARE(Figures(page), expected);
    QCOMPARE(Figures(folder_->ClassPage({})), expected);
    QString why;
    QVERIFY2(ClassPageIs(page, FixtureClassCells(), &why), qUtf8Printable(why));
}

void TestClassJournalPostgres::pupilChecks_data() {
    QTest::addColumn<QString>("pupil");
    QTest::addColumn<QString>("schoolClass");
    QTest::addColumn<int>("count");
    QTest::newRow("Иванов, 8А") << Ivanov << A8 << 6;
    QTest::newRow("Иванов, 9Б") << Ivanov << B9 << 1;
    QTest::newRow("Сидоров") << Sidorov << B9 << 3;
    QTest::newRow("Сидоров in another class") << Sidorov << A8 << 0;
    QTest::newRow("nobody") << QStringLiteral("Никто") << A8 << 0;
}

void TestClassJournalPostgres::pupilChecks() {
    QFETCH(QString, pupil);
    QFETCH(QString, schoolClass);
    QFETCH(int, count);
    const QList<JournalRow> checks = journal_->PupilChecks(pupil, schoolClass, {});
    QCOMPARE(checks.size(), count);
    // Every field as the trainer wrote it, in time order, the time as the same instant.
    QList<JournalRow> written;
    for (const JournalRow &row : ClassFixtureRows()) {
        if (row.pupil.name == pupil && row.pupil.schoolClass == schoolClass) written << row;
    }
    QCOMPARE(Checks(checks), Checks(written));
    QCOMPARE(Checks(checks, false), Checks(folder_->PupilChecks(pupil, schoolClass, {}), false));
}

void TestClassJournalPostgres::hardestTasks() {
    QString why;
    QVERIFY2(HardestTasksAre(journal_->HardestTasks({}), FixtureHardestTasks(), &why),
             qUtf8Printable(why));
    QCOMPARE(Tasks(journal_->HardestTasks({})), Tasks(folder_->HardestTasks({})));
}

void TestClassJournalPostgres::filters_data() {
    QTest::addColumn<QString>("schoolClass");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<int>("exercise");  // an ExerciseKind, or -1 for any
    QTest::addColumn<int>("variant");   // -1 for any
    QTest::addColumn<QStringList>("totals");
    const QDate first(2026, 9, 1);
    const QDate second(2026, 9, 2);
    const QDate third(2026, 9, 3);
    const int karnaugh = int(ExerciseKind::Karnaugh);
    const int statements = int(ExerciseKind::Statements);
    const QString ivanov8 = QStringLiteral("8А Иванов Пётр ");
    const QString petrova = QStringLiteral("8А Петрова Анна ");
    const QString ivanov9 = QStringLiteral("9Б Иванов Пётр ");
    const QString sidorov = QStringLiteral("9Б Сидоров Олег ");
    QTest::newRow("none") << QString() << QDate() << QDate() << -1 << -1
                          << QStringList{ivanov8 + "6/3", petrova + "5/3", ivanov9 + "1/1",
                                         sidorov + "3/2"};
    QTest::newRow("class 8А") << A8 << QDate() << QDate() << -1 << -1
                              << QStringList{ivanov8 + "6/3", petrova + "5/3"};
    QTest::newRow("class 7А") << QStringLiteral("7А") << QDate() << QDate() << -1 << -1
                              << QStringList();
    QTest::newRow("2 Sept") << QString() << second << second << -1 << -1
                            << QStringList{ivanov8 + "2/1", petrova + "3/1"};
    QTest::newRow("from 2 Sept") << QString() << second << QDate() << -1 << -1
                                 << QStringList{ivanov8 + "2/1", petrova + "3/1", ivanov9 + "1/1",
                                                sidorov + "3/2"};
    QTest::newRow("to 1 Sept") << QString() << QDate() << first << -1 << -1
                               << QStringList{ivanov8 + "4/2", petrova + "2/2"};
    QTest::newRow("before any") << QString() << QDate() << QDate(2026, 8, 31) << -1 << -1
                                << QStringList();
    QTest::newRow("Karnaugh") << QString() << QDate() << QDate() << karnaugh << -1
                              << QStringList{sidorov + "3/2"};
    QTest::newRow("Statements in 9Б")
        << B9 << QDate() << QDate() << statements << -1 << QStringList();
    QTest::newRow("variant 7") << QString() << QDate() << QDate() << -1 << 7
                               << QStringList{sidorov + "3/2"};
    QTest::newRow("variant 12") << QString() << QDate() << QDate() << -1 << 12
                                << QStringList{ivanov9 + "1/1"};
    QTest::newRow("8А, 2 Sept, Statements, variant 7")
        << A8 << second << second << statements << 7 << QStringList();
    QTest::newRow("9Б, 3 Sept, Karnaugh, variant 7")
        << B9 << third << third << karnaugh << 7 << QStringList{sidorov + "3/2"};
}

void TestClassJournalPostgres::filters() {
    QFETCH(QString, schoolClass);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(int, exercise);
    QFETCH(int, variant);
    QFETCH(QStringList, totals);
    ReportFilter filter;
    filter.schoolClass = schoolClass;
    filter.from = from;
    filter.to = to;
    if (exercise >= 0) filter.exercise = ExerciseKind(exercise);
    if (variant >= 0) filter.variant = variant;

    const QList<ClassRow> page = journal_->ClassPage(filter);
    QCOMPARE(Totals(page), totals);
    QCOMPARE(Figures(page), Figures(folder_->ClassPage(filter)));
    const QList<HardTask> tasks = journal_->HardestTasks(filter);
    QCOMPARE(Tasks(tasks), Tasks(folder_->HardestTasks(filter)));
    int pageChecks = 0;
    for (const ClassRow &row : page) pageChecks += row.total.checks;
    int taskChecks = 0;
    for (const HardTask &task : tasks) taskChecks += task.checks;
    QCOMPARE(taskChecks, pageChecks);
    for (const ClassRow &row : page) {
        const QList<JournalRow> checks = journal_->PupilChecks(row.pupil, row.schoolClass, filter);
        QCOMPARE(checks.size(), qsizetype(row.total.checks));
        for (const JournalRow &check : checks) QVERIFY(filter.Admits(check));
    }
}

void TestClassJournalPostgres::offers() {
    QCOMPARE(journal_->Classes(), (QStringList{A8, B9}));
    QCOMPARE(journal_->Variants(), (QList<int>{7, 12}));
    QCOMPARE(journal_->FirstDate(), QDate(2026, 9, 1));
    QCOMPARE(journal_->LastDate(), QDate(2026, 9, 3));
    QCOMPARE(journal_->WatchedPaths(), QStringList());
    QCOMPARE(journal_->Name(), QStringLiteral("postgresql://teacher1@") + Host() + u':' + Port() +
                                   QStringLiteral("/school"));
}

void TestClassJournalPostgres::refused_data() {
    QTest::addColumn<QString>("uri");
    QTest::addColumn<bool>("opened");  // whether the URI makes a journal to refresh
    QTest::addColumn<QString>("message");
    QTest::newRow("a pupil") << Uri(Pupil, PupilPassword) << true
                             << QStringLiteral(
                                    "у пользователя базы «pupil1» нет права читать журнал: "
                                    "администратор добавляет его в группу "
                                    "logic_trainer_teachers");
    QTest::newRow("an outsider")
        << Uri(QStringLiteral("outsider"), QStringLiteral("outsider-secret")) << true
        << QStringLiteral("у пользователя базы «outsider» нет права читать журнал");
    QTest::newRow("not set up") << Uri(Owner, OwnerPassword, QStringLiteral("bare")) << true
                                << QStringLiteral("журнал в базе не создан");
    QTest::newRow("wrong password") << Uri(Teacher, QStringLiteral("not-the-secret")) << true
                                    << QStringLiteral(
                                           "неверное имя или пароль для базы данных "
                                           "(пользователь «teacher1»)");
    QTest::newRow("no database") << Uri(Teacher, TeacherPassword, QStringLiteral("nosuchdb"))
                                 << true << QStringLiteral("базы данных «nosuchdb» на сервере");
    QTest::newRow("bad port") << QStringLiteral("postgresql://teacher1:secret@localhost:70000/s")
                              << false << QStringLiteral("неверный адрес журнала: порт «70000»");
    QTest::newRow("bad option")
        << QStringLiteral("postgresql://teacher1:secret@localhost/s?options=-c%20role%3Dx") << false
        << QStringLiteral("неверный адрес журнала: параметр «options» не разрешён");
}

void TestClassJournalPostgres::refused() {
    QFETCH(QString, uri);
    QFETCH(bool, opened);
    QFETCH(QString, message);
    QString error;
    std::unique_ptr<ClassJournal> journal = OpenClassJournal(uri, &error);
    QCOMPARE(bool(journal), opened);
    if (journal) {
        QVERIFY(!journal->Name().contains(QStringLiteral("secret")));
        bool changed = true;
        QVERIFY(!journal->Refresh(&changed, &error));
        QVERIFY(!changed);
        // Asked again, it is refused again, and nothing was read meanwhile.
        QString again;
        QVERIFY(!journal->Refresh(&changed, &again));
        QCOMPARE(again, error);
        QCOMPARE(journal->ClassPage({}).size(), 0);
    }
    QVERIFY2(error.startsWith(message), qUtf8Printable(error));
    QVERIFY2(!error.contains(QStringLiteral("secret")), qUtf8Printable(error));
}

void TestClassJournalPostgres::liveUpdate() {
    std::unique_ptr<ClassJournal> journal = Open(Uri(Teacher, TeacherPassword));
    QVERIFY(journal);
    bool changed = false;
    QString error;
    QVERIFY2(journal->Refresh(&changed, &error), qUtf8Printable(error));
    QVERIFY(changed);
    QVERIFY2(journal->Refresh(&changed, &error), qUtf8Printable(error));
    QVERIFY(!changed);

    JournalRow row = ClassFixtureRows().constLast();
    row.id = QStringLiteral("pc-2-4-new");
    row.pupil = {Petrova, A8, QStringLiteral("pc-2")};
    row.time = Moscow(4, 10, 30);
    row.levelBefore = 3;
    row.levelAfter = 4;
    row.variant = 13;
    QVERIFY2(WriteAsPupil({row}, &error), qUtf8Printable(error));
    QVERIFY2(journal->Refresh(&changed, &error), qUtf8Printable(error));
    QVERIFY(changed);
    const QList<ClassRow> page = journal->ClassPage({});
    QCOMPARE(
        Totals(page),
        (QStringList{QStringLiteral("8А Иванов Пётр 6/3"), QStringLiteral("8А Петрова Анна 6/4"),
                     QStringLiteral("9Б Иванов Пётр 1/1"), QStringLiteral("9Б Сидоров Олег 3/2")}));
    const ExerciseFigures &sectors = page[1].exercises[size_t(ExerciseKind::Sectors)];
    QCOMPARE(sectors.highestLevel, 4);
    QCOMPARE(sectors.last, Moscow(4, 10, 30));
    QCOMPARE(journal->LastDate(), QDate(2026, 9, 4));
    QCOMPARE(journal->Variants(), (QList<int>{7, 12, 13}));

    // The same row sent again is kept once: nothing new.
    QVERIFY2(WriteAsPupil({row}, &error), qUtf8Printable(error));
    QVERIFY2(journal->Refresh(&changed, &error), qUtf8Printable(error));
    QVERIFY(!changed);

    // Petrova's row of an exercise, stamped by the server as `serverTime` says.
    const auto insert = [](const QString &id, const QString &exercise, const QString &serverTime) {
        return AsSuperuser(
            School,
            QStringLiteral("INSERT INTO logic_trainer.checks (server_time, id, trainer_time, "
                           "pupil, school_class, computer, exercise, level_before, level_after, "
                           "task, correct, answer) VALUES (%1, '%2', now(), 'Петрова Анна', "
                           "'8А', 'pc-2', '%3', 1, 1, 'Карта 3', false, '')")
                .arg(serverTime, id, exercise));
    };
    const QString unknown = QStringLiteral("записей с неизвестным упражнением, не учтённых: 1");
    // A row of an exercise this program does not know is no page's, and said so.
    QString failure =
        insert(QStringLiteral("unknown-1"), QStringLiteral("Шахматы"), QStringLiteral("now()"));
    QVERIFY2(failure.isEmpty(), qUtf8Printable(failure));
    QVERIFY2(journal->Refresh(&changed, &error), qUtf8Printable(error));
    QVERIFY(changed);
    QCOMPARE(journal->Problems(), QStringList{unknown});
    QCOMPARE(Totals(journal->ClassPage({})), Totals(page));
    QCOMPARE(journal->PupilChecks(Petrova, A8, {}).size(), 6);

    // A transaction that began before the latest row's and ended after it:
    // stamped earlier than the latest, and still new.
    failure = insert(QStringLiteral("late-1"), KindTitle(ExerciseKind::Karnaugh),
                     QStringLiteral("(SELECT max(server_time) - interval '30 minutes' "
                                    "FROM logic_trainer.checks)"));
    QVERIFY2(failure.isEmpty(), qUtf8Printable(failure));
    QVERIFY2(journal->Refresh(&changed, &error), qUtf8Printable(error));
    QVERIFY(changed);
    QCOMPARE(journal->ClassPage({}).at(1).exercises[size_t(ExerciseKind::Karnaugh)].checks, 1);

    // A row hours later: the rows left behind are still counted once.
    failure = insert(QStringLiteral("later-1"), KindTitle(ExerciseKind::Karnaugh),
                     QStringLiteral("now() + interval '3 hours'"));
    QVERIFY2(failure.isEmpty(), qUtf8Printable(failure));
    QVERIFY2(journal->Refresh(&changed, &error), qUtf8Printable(error));
    QVERIFY(changed);
    QCOMPARE(journal->Problems(), QStringList{unknown});
    QCOMPARE(journal->ClassPage({}).at(1).exercises[size_t(ExerciseKind::Karnaugh)].checks, 2);
    QVERIFY2(journal->Refresh(&changed, &error), qUtf8Printable(error));
    QVERIFY(!changed);
    QCOMPARE(journal->Problems(), QStringList{unknown});
    // A journal opened now counts the same.
    std::unique_ptr<ClassJournal> again = Open(Uri(Teacher, TeacherPassword));
    QVERIFY(again);
    QVERIFY2(again->Refresh(&changed, &error), qUtf8Printable(error));
    QCOMPARE(again->Problems(), QStringList{unknown});
}

void TestClassJournalPostgres::serverGoesAway() {
    std::unique_ptr<ClassJournal> journal = Open(Uri(Teacher, TeacherPassword));
    QVERIFY(journal);
    bool changed = false;
    QString error;
    QVERIFY2(journal->Refresh(&changed, &error), qUtf8Printable(error));
    const QStringList before = Figures(journal->ClassPage({}));

    // Its connection cut by the server: the next call opens another at once.
    const QString failure =
        AsSuperuser(School, QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                           "WHERE usename = 'teacher1'"));
    QVERIFY2(failure.isEmpty(), qUtf8Printable(failure));
    QVERIFY2(journal->Refresh(&changed, &error), qUtf8Printable(error));
    QVERIFY(!changed);
    QCOMPARE(Figures(journal->ClassPage({})), before);

    const QString control = QStandardPaths::findExecutable(QStringLiteral("pg_ctlcluster"));
    QVERIFY2(!control.isEmpty(), "pg_ctlcluster is missing (postgresql-common)");
    const QString version = qEnvironmentVariable("PGVERSION", QStringLiteral("15"));
    const auto cluster = [&](const QString &action) {
        return QProcess::execute(control, {version, QStringLiteral("regress"), action});
    };
    QCOMPARE(cluster(QStringLiteral("stop")), 0);
    auto restart = qScopeGuard([&] { cluster(QStringLiteral("start")); });
    QVERIFY(!journal->Refresh(&changed, &error));
    QVERIFY2(error.startsWith(QStringLiteral("сервер базы данных не отвечает")),
             qUtf8Printable(error));
    QVERIFY(!journal->Refresh(&changed, &error));

    restart.dismiss();
    QCOMPARE(cluster(QStringLiteral("start")), 0);
    QVERIFY2(journal->Refresh(&changed, &error), qUtf8Printable(error));
    QVERIFY(!changed);
    QCOMPARE(Figures(journal->ClassPage({})), before);
}

QTEST_GUILESS_MAIN(TestClassJournalPostgres)
#include "tst_classjournal_postgres.moc"
