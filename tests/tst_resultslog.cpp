/*
 * Checks the CSV results log both directly, for its lines, header and rows, and through the
 * trainer's window, where scripted sessions must leave one row per check. The executable has two
 * roles: when an environment variable is set, main appends numbered rows and exits instead of
 * running tests. The test for simultaneous writing starts two such copies of itself on one file.
 * Parent and children build rows with the same function, so the parent can work out each expected
 * row from its tag and number.
 */
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLockFile>
#include <QProcess>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "app/teacherdesk.h"
#include "exercises/statements.h"
#include "surface/euler.h"
#include "teacher/resultslog.h"
#include "teacher/variantrandom.h"
#include "teacher/worksheet.h"
#include "teachersupport.h"
#include "testsupport.h"

namespace {

// Set in a child that appends rows to the file it names, as one trainer would.
const char WriterVariable[] = "RESULTS_LOG_WRITER";
// Tells the children apart: the tag is the first field of each row a child writes.
const char WriterTagVariable[] = "RESULTS_LOG_WRITER_TAG";
// Used by the child's loop and by the parent's counts, which agree because both run the same
// executable.
constexpr int RowsPerWriter = 1000;

// A row that tears visibly if two writers mix: quotes, commas, a line break
// and Cyrillic in every row.
QStringList WriterRow(const QString &tag, int i) {
    // The last field is 200 copies of the tag's first letter, so a foreign piece inside it shows
    // up. The tag must not be empty and must start with a Latin-1 character.
    return {tag, QString::number(i), QStringLiteral("Задание \"%1\", строка\r\nдва").arg(i),
            QString(200, QLatin1Char(tag[0].toLatin1()))};
}

// Stops at the first row that fails and returns 1. The parent reads the exit code and shows what
// was printed to stderr.
int RunWriter() {
    const QString path = qEnvironmentVariable(WriterVariable);
    const QString tag = qEnvironmentVariable(WriterTagVariable);
    const ResultsLog log(path);
    for (int i = 0; i < RowsPerWriter; ++i) {
        QString error;
        if (!log.Append(WriterRow(tag, i), &error)) {
            std::fprintf(stderr, "row %d: %s\n", i, qPrintable(error));
            return 1;
        }
        // A trainer writes one row per check, never one straight after another.
        QThread::msleep(1);
    }
    return 0;
}

// A file that cannot be opened gives the same empty result as an empty one, so callers also check
// the number of records.
QByteArray Contents(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class ResultsLogTest : public QObject {
    Q_OBJECT

    IsolatedSettings settings_;
    // The folder and the files in it are removed when the test object is destroyed.
    QTemporaryDir dir_;

    QString Fresh(const QString &name) {
        const QString path = dir_.filePath(name);
        QFile::remove(path);
        return path;
    }

private slots:
    // If either check fails here, Qt Test runs none of the test functions.
    void initTestCase() {
        QVERIFY(settings_.isValid());
        QVERIFY(dir_.isValid());
    }

    // Each pair works both ways: Line must produce these bytes, and ParseCsv must turn them back
    // into the fields.
    void linesFollowRfc4180_data() {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QByteArray>("line");
        // clang-format off
        QTest::newRow("plain") << QStringList{"a", "b"} << QByteArray("a,b\r\n");
        // Three fields need two commas. Losing the last one would turn the record into two fields.
        QTest::newRow("empty fields") << QStringList{"", "x", ""} << QByteArray(",x,\r\n");
        QTest::newRow("comma") << QStringList{"X | Y, Z"} << QByteArray("\"X | Y, Z\"\r\n");
        QTest::newRow("quotes doubled") << QStringList{"«a» \"b\""} << QByteArray("\"«a» \"\"b\"\"\"\r\n");
        QTest::newRow("line break") << QStringList{"a\nb"} << QByteArray("\"a\nb\"\r\n");
        // A lone carriage return calls for quotes just as a line feed does.
        QTest::newRow("carriage return") << QStringList{"a\rb"} << QByteArray("\"a\rb\"\r\n");
        QTest::newRow("UTF-8") << QStringList{"неX && Y"} << QByteArray("\xd0\xbd\xd0\xb5X && Y\r\n");
        // Outer spaces are part of the field: they are neither trimmed nor a reason for quotes.
        QTest::newRow("spaces kept") << QStringList{" a "} << QByteArray(" a \r\n");
        // clang-format on
    }
    void linesFollowRfc4180() {
        QFETCH(QStringList, fields);
        QFETCH(QByteArray, line);
        QCOMPARE(ResultsLog::Line(fields), line);
        QCOMPARE(ParseCsv(line), std::optional<QList<QStringList>>({fields}));
    }

    void oneHeaderThenARowPerAppend() {
        const QString path = Fresh(QStringLiteral("журнал.csv"));
        const ResultsLog log(path);
        // Two fields are enough here: Append writes the row as given and does not fill it up to
        // the header's eight columns.
        QVERIFY(log.Append({"1", "a,b"}));
        QVERIFY(log.Append({"2", "c"}));
        const auto records = ParseCsv(Contents(path));
        QVERIFY(records);
        QCOMPARE(*records, (QList<QStringList>{ResultsLog::Header(), {"1", "a,b"}, {"2", "c"}}));
        // The names are spelled out because comparing Header() with itself, as above, would not
        // notice a renamed or moved column.
        QCOMPARE(ResultsLog::Header(),
                 (QStringList{"время", "упражнение", "вариант", "уровень до", "уровень после",
                              "задание", "итог", "число ученика"}));
        // The lock is given back: nothing is left beside the log.
        QVERIFY(!QFile::exists(path + QStringLiteral(".lock")));
    }

    // A file whose last line a person left open gets its own end first.
    void aFileLeftMidLineIsEndedFirst() {
        const QString path = Fresh(QStringLiteral("edited.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(ResultsLog::Line(ResultsLog::Header()) + "note");
        // Closing writes out what QFile still buffers, so that Append finds "note" at the end of
        // the file.
        file.close();
        QVERIFY(ResultsLog(path).Append({"row"}));
        QCOMPARE(ParseCsv(Contents(path)),
                 std::optional<QList<QStringList>>({ResultsLog::Header(), {"note"}, {"row"}}));
    }

    void aRowNamesTheCheck() {
        // A fixed offset of 3 * 3600 seconds gives +03:00 on any machine, whatever its own time
        // zone.
        const QDateTime time(QDate(2026, 12, 17), QTime(9, 5, 7), Qt::OffsetFromUTC, 3 * 3600);
        const CheckRecord record{
            ExerciseKind::Sports, 2, 2, QStringLiteral("Чему равно Х: всё"), false,
            QStringLiteral("042")};
        // The pupil's number is carried as text, so "042" keeps its leading zero.
        QCOMPARE(ResultsLog::Row(record, time, 17),
                 (QStringList{"2026-12-17T09:05:07+03:00", "Задача на спортивные секции", "17", "2",
                              "2", "Чему равно Х: всё", "неверно", "042"}));
        // Levels 3 and 4 differ, which shows that the level before the check is written ahead of
        // the level after it. The empty last member becomes an empty field.
        const CheckRecord right{ExerciseKind::Euler10, 3, 4, QStringLiteral("X == Y"), true, {}};
        QCOMPARE(ResultsLog::Row(right, time, std::nullopt).mid(1),
                 (QStringList{"Круги Эйлера, 10-11 класс", "", "3", "4", "X == Y", "верно", ""}));
    }

    // A pupil's session in the window, checked right and wrong in every
    // exercise, leaves one row per check.
    void rowsOfAScriptedSession() {
        const QString path = Fresh(QStringLiteral("session.csv"));
        ScriptedForm f;
        f.form->show();
        TTeacherDesk *desk = &f.form->TeacherDesk();
        // The run and the worksheet below use the same variant, 31, so the worksheet's two tasks
        // foretell what the window will pose.
        desk->StartRun(31, path);
        MessageBoxAnswerer answerer;
        // Logged times have whole seconds. A check made at 07.9 is logged as 07, which would seem
        // earlier than a start at 07.8 without this spare second.
        const QDateTime started = QDateTime::currentDateTime().addSecs(-1);

        // The 9th-grade Euler series: right, then wrong.
        const Worksheet euler = BuildWorksheet(ExerciseKind::Euler9, 2, 1, 31);
        f.Trigger(5);
        ClickButton(Button(f, 4));
        ColourSectors(f.Surface(1), euler.tasks[0].diagrams[0].answer);
        ClickButton(Button(f, 3));
        ClickButton(Button(f, 4));
        // A sector the answer leaves out, or none where it takes them all.
        const RegionString second = euler.tasks[1].diagrams[0].answer;
        // The place of a '0' in the answer is the number of a sector outside it. For an answer of
        // 11011100 the click goes to sector 2. With no '0' nothing is clicked, and the empty
        // answer is wrong.
        if (second.contains('0')) ClickSurface(f.Surface(1), SectorPoints[second.indexOf('0')]);
        ClickButton(Button(f, 3));
        // Statements at level 1, answered "ложь" whatever the truth.
        f.Trigger(9);
        ClickButton(Button(f, 5));
        // Kept for two comparisons below: with the statement worked out by replaying the draws,
        // and with the logged row.
        const QString statement = f.Find<QLabel>("Label15")->text();
        ClickButton(Button(f, 10));
        // The sports story: a wrong number for the first question.
        f.Trigger(10);
        const QString group = f.Find<QLabel>("Label21")->text();
        f.Find<QLineEdit>("Edit2")->setText(QStringLiteral("-1"));
        ClickButton(Button(f, 12));
        // A sector table, answered with an empty grid.
        f.Trigger(8);
        // Rows count from 0, so this picks the third problem, logged below as "Задача 3" with
        // level 3.
        f.Find<QListWidget>("ListBox1")->setCurrentRow(2);
        QTest::keyClick(f.Find<QListWidget>("ListBox1"), Qt::Key_Return);
        f.Find<QLineEdit>("Edit1")->setText(QStringLiteral("7"));
        ClickButton(Button(f, 9));

        const auto records = ParseCsv(Contents(path));
        QVERIFY(records);
        // The header and five checks: two Euler tasks, a statement, the sports story and a sector
        // table.
        QCOMPARE(records->size(), 1 + 5);
        QCOMPARE(records->first(), ResultsLog::Header());
        // Leaves out the time, which is not known in advance and is checked separately at the end.
        auto row = [&](int i) { return records->at(i).mid(1); };
        QCOMPARE(row(1), (QStringList{"Круги Эйлера, 9 класс", "31", "1", "1", euler.tasks[0].text,
                                      "верно", ""}));
        QCOMPARE(row(2), (QStringList{"Круги Эйлера, 9 класс", "31", "1", "1", euler.tasks[1].text,
                                      "неверно", ""}));
        // The statement drawn after the two Euler tasks' fourteen draws.
        VariantRandom replay(31);
        // Each Euler task takes four draws below 6 and three below 2, seven in all. Repeating both
        // tasks brings the generator to where it stood when the statement was drawn, so the order
        // and bounds here must follow the series.
        for (int i = 0; i < 2; ++i) {
            for (int a = 0; a < 4; ++a) replay.RandomBelow(6);
            for (int o = 0; o < 3; ++o) replay.RandomBelow(2);
        }
        std::array<int, 4> picks;
        for (int &p : picks) p = replay.RandomBelow(100);
        const StatementTask posed = BuildStatementTask(1, picks);
        QCOMPARE(statement, posed.text);
        const bool right = !posed.truth;  // answered "ложь"
        // A right answer raises the level from 1 to 2, and a wrong one leaves it at 1.
        QCOMPARE(row(3), (QStringList{"Высказывания", "31", "1", right ? "2" : "1", statement,
                                      right ? "верно" : "неверно", ""}));
        QCOMPARE(row(4), (QStringList{"Задача на спортивные секции", "31", "1", "1", group,
                                      "неверно", "-1"}));
        // The task's text is compared with itself here, only to fill its place. The two checks
        // below test how it begins and ends.
        QCOMPARE(records->at(5).mid(1, 5),
                 (QStringList{"Таблица секторов", "31", "3", "3", records->at(5)[5]}));
        QVERIFY(records->at(5)[5].startsWith(QStringLiteral("Задача 3: ")));
        QVERIFY(records->at(5)[5].endsWith(QStringLiteral("=?")));
        QCOMPARE(records->at(5).mid(6), (QStringList{"неверно", "7"}));

        // Times in ISO 8601 with the offset from UTC, in the order of the checks.
        static const QRegularExpression iso(
            QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d(Z|[+-]\\d\\d:\\d\\d)$"));
        // Each time is compared with the one before it, beginning with the start. Equal times
        // pass, since several checks can fall within one second.
        QDateTime previous = started;
        for (int i = 1; i < records->size(); ++i) {
            const QString time = records->at(i).first();
            QVERIFY2(iso.match(time).hasMatch(), qPrintable(time));
            const QDateTime at = QDateTime::fromString(time, Qt::ISODate);
            QVERIFY(at >= previous);
            previous = at;
        }
        QVERIFY(previous <= QDateTime::currentDateTime().addSecs(1));
    }

    // Without a variant the column stays empty; without a file nothing is written.
    void noVariantNoFile() {
        const QString path = Fresh(QStringLiteral("clock.csv"));
        ScriptedForm f;
        // These three draws make the training task "X | Y", the text expected in the row below.
        f.random.Push({0, 0, 1});
        f.form->TeacherDesk().StartRun(std::nullopt, path);
        f.Trigger(1);
        ClickButton(Button(f, 6));
        ClickButton(Button(f, 7));
        const auto records = ParseCsv(Contents(path));
        QVERIFY(records);
        QCOMPARE(records->size(), 2);
        QCOMPARE(records->at(1).mid(1),
                 (QStringList{"Тренировка", "", "1", "1", "X | Y", "неверно", ""}));

        // Logging is switched off in the middle of the run. The next check must leave the file at
        // two records, the header and the earlier row.
        f.form->TeacherDesk().SetResultsFile(QString());
        ClickButton(Button(f, 7));
        QCOMPARE(ParseCsv(Contents(path))->size(), 2);
    }

    // Two trainers writing to one file at once lose no row and tear none.
    void twoWritersAtOnce() {
        const QString path = Fresh(QStringLiteral("shared.csv"));
        QList<QProcess *> writers;
        for (const char *tag : {"A", "B"}) {
            auto *writer = new QProcess(this);
            // The child gets the parent's whole environment plus two variables, so whatever it
            // needs to start is still there.
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QLatin1String(WriterVariable), path);
            environment.insert(QLatin1String(WriterTagVariable), QLatin1String(tag));
            writer->setProcessEnvironment(environment);
            // Starts this same executable. The variable set above sends its main to RunWriter
            // instead of the tests.
            writer->start(QCoreApplication::applicationFilePath(), {});
            writers << writer;
        }
        for (QProcess *writer : writers) {
            QVERIFY(writer->waitForFinished(300000));
            QCOMPARE(writer->exitStatus(), QProcess::NormalExit);
            // The child's own message, with the number of the failed row, becomes the text of the
            // failure.
            QVERIFY2(writer->exitCode() == 0, writer->readAllStandardError().constData());
            delete writer;
        }
        const auto records = ParseCsv(Contents(path));
        QVERIFY2(records, "the file is no longer RFC 4180: a row was torn");
        QCOMPARE(records->size(), 1 + 2 * RowsPerWriter);
        QCOMPARE(records->first(), ResultsLog::Header());
        // Holds the next number expected for each tag, from 0. The order A0, B0, A1 passes, while
        // A1 ahead of A0 fails, as does a missing or repeated row.
        QMap<QString, int> next;
        bool interleaved = false;
        for (int i = 1; i < records->size(); ++i) {
            const QStringList &record = records->at(i);
            QCOMPARE(record, WriterRow(record.first(), next[record.first()]));
            ++next[record.first()];
            interleaved |= i > 1 && record.first() != records->at(i - 1).first();
        }
        // The loop cannot notice rows missing at the end of one writer's sequence. These counts
        // do.
        QCOMPARE(next.value("A"), RowsPerWriter);
        QCOMPARE(next.value("B"), RowsPerWriter);
        if (!interleaved) qInfo("the two writers happened not to overlap this time");
    }

    // A log that cannot be written never stops the pupil: the check does
    // what it always does, a warning goes to stderr, and no dialog opens.
    void anUnwritableLogLeavesTheWindowWorking_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing folder") << "нет/журнал.csv"
                                        << "нельзя создать файл блокировки рядом с журналом";
        QTest::newRow("a folder") << "folder"
                                  << "это папка";
        QTest::newRow("held by another trainer") << "busy.csv"
                                                 << "файл занят другой программой";
    }
    void anUnwritableLogLeavesTheWindowWorking() {
        QFETCH(QString, file);
        QFETCH(QString, reason);
        const QString path = dir_.filePath(file);
        QDir(dir_.path()).mkpath(QStringLiteral("folder"));
        // Made for each data row but locked only for "busy.csv". It lives until the function ends,
        // so the lock is held through both checks.
        QLockFile other(dir_.filePath(QStringLiteral("busy.csv.lock")));
        if (file == QLatin1String("busy.csv")) QVERIFY(other.tryLock(0));

        ScriptedForm f;
        f.form->show();
        f.form->TeacherDesk().StartRun(8, path);
        f.Trigger(9);
        // A second round shows that the window still works after a failed write, and that the
        // warning comes again.
        for (int task = 1; task <= 2; ++task) {
            // Must be set anew before each check: it covers one message, and the test fails if
            // that warning does not come.
            QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Журнал результатов «") +
                                                          path + QStringLiteral("»: ") + reason));
            ClickButton(Button(f, 5));
            f.Find<QCheckBox>("CheckBox1")->setChecked(true);
            const int before = f.Bar(2);
            ClickButton(Button(f, 10));
            // The bar has to move unless it stood at 1, where it is allowed to stay.
            QVERIFY(f.Bar(2) != before || before == 1);
            QCOMPARE(f.Caption(), QStringLiteral("Высказывания, задание №%1").arg(f.Bar(2)));
            QVERIFY(!QApplication::activeModalWidget());
            // The next round begins with this button, so it must be enabled again after the check.
            QVERIFY(Button(f, 5)->isEnabled());
        }
        // Holds in all three cases: a folder is not a file, and the other two files must not have
        // been created.
        QVERIFY(!QFileInfo(path).isFile());
    }
};

int main(int argc, char **argv) {
    // Decided before QApplication is made, so a writer child needs no display and runs no tests.
    if (qEnvironmentVariableIsSet(WriterVariable)) return RunWriter();
    QApplication app(argc, argv);
    ResultsLogTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_resultslog.moc"
