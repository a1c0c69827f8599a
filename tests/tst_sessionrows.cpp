// A pupil's session in the real window, with a results file: one row per
// check, in the order of the checks, each saying what was asked and answered.
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include "app/teacherdesk.h"
#include "logic/statementtask.h"
#include "surface/euler.h"
#include "teacher/journalrow.h"
#include "teacher/variantrandom.h"
#include "teacher/worksheet.h"
#include "teachersupport.h"
#include "testsupport.h"

namespace {

QByteArray Contents(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class SessionRowsTest : public QObject {
    Q_OBJECT

    IsolatedSettings settings_;
    QTemporaryDir dir_;

    QString Fresh(const QString &name) {
        const QString path = dir_.filePath(name);
        QFile::remove(path);
        return path;
    }

private slots:
    void initTestCase() {
        QVERIFY(settings_.isValid());
        QVERIFY(dir_.isValid());
    }

    // A pupil's session in the window, checked right and wrong in every
    // exercise, leaves one row per check.
    void rowsOfAScriptedSession() {
        const QString path = Fresh(QStringLiteral("session.csv"));
        ScriptedForm f;
        f.form->show();
        TTeacherDesk *desk = &f.form->TeacherDesk();
        desk->StartRun(31, path);
        MessageBoxAnswerer answerer;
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
        if (second.contains('0')) ClickSurface(f.Surface(1), SectorPoints[second.indexOf('0')]);
        ClickButton(Button(f, 3));
        // Statements at level 1, answered "ложь" whatever the truth.
        f.Trigger(9);
        ClickButton(Button(f, 5));
        const QString statement = f.Find<QLabel>("Label15")->text();
        ClickButton(Button(f, 10));
        // The sports story: a wrong number for the first question.
        f.Trigger(10);
        const QString group = f.Find<QLabel>("Label21")->text();
        f.Find<QLineEdit>("Edit2")->setText(QStringLiteral("-1"));
        ClickButton(Button(f, 12));
        // A sector table, answered with an empty grid.
        f.Trigger(8);
        f.Find<QListWidget>("ListBox1")->setCurrentRow(2);
        QTest::keyClick(f.Find<QListWidget>("ListBox1"), Qt::Key_Return);
        f.Find<QLineEdit>("Edit1")->setText(QStringLiteral("7"));
        ClickButton(Button(f, 9));

        QTRY_COMPARE_WITH_TIMEOUT(desk->JournalDesk().Journal()->Waiting(), 0, 30000);
        const auto records = ReadCsvStrictly(Contents(path));
        QVERIFY(records);
        QCOMPARE(records->size(), 1 + 5);
        QCOMPARE(records->first(), JournalHeader());
        // Who: a results file asks nobody; the computer is named all the same.
        for (int i = 1; i < records->size(); ++i) {
            QCOMPARE(records->at(i).mid(1, 3), (QStringList{"", "", QSysInfo::machineHostName()}));
        }
        auto row = [&](int i) { return records->at(i).mid(4); };
        QCOMPARE(row(1), (QStringList{"Круги Эйлера, 9 класс", "31", "1", "1", euler.tasks[0].text,
                                      "верно", ""}));
        QCOMPARE(row(2), (QStringList{"Круги Эйлера, 9 класс", "31", "1", "1", euler.tasks[1].text,
                                      "неверно", ""}));
        // The statement drawn after the two Euler tasks' fourteen draws.
        VariantRandom replay(31);
        for (int i = 0; i < 2; ++i) {
            for (int a = 0; a < 4; ++a) replay.RandomBelow(6);
            for (int o = 0; o < 3; ++o) replay.RandomBelow(2);
        }
        std::array<int, 4> picks;
        for (int &p : picks) p = replay.RandomBelow(100);
        const StatementTask posed = BuildStatementTask(1, picks);
        QCOMPARE(statement, posed.text);
        const bool right = !posed.truth;  // answered "ложь"
        QCOMPARE(row(3), (QStringList{"Высказывания", "31", "1", right ? "2" : "1", statement,
                                      right ? "верно" : "неверно", "ложно"}));
        QCOMPARE(row(4), (QStringList{"Задача на спортивные секции", "31", "1", "1", group,
                                      "неверно", "-1"}));
        QCOMPARE(records->at(5).mid(4, 5),
                 (QStringList{"Таблица секторов", "31", "3", "3", records->at(5)[8]}));
        // Every question with its number, the asked one without.
        const QString sectorTask = records->at(5)[8];
        QVERIFY(sectorTask.startsWith(QStringLiteral("Задача 3: ")));
        QCOMPARE(sectorTask.count(QStringLiteral("=?")), 1);
        QVERIFY(sectorTask.contains(QRegularExpression(QStringLiteral("=\\d+"))));
        QCOMPARE(records->at(5).mid(9), (QStringList{"неверно", "7"}));

        // Times in ISO 8601 with the offset from UTC, in the order of the checks.
        static const QRegularExpression iso(
            QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d(Z|[+-]\\d\\d:\\d\\d)$"));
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
        f.random.Push({0, 0, 1});
        f.form->TeacherDesk().StartRun(std::nullopt, path);
        f.Trigger(1);
        ClickButton(Button(f, 6));
        ClickButton(Button(f, 7));
        TJournalDesk &desk = f.form->TeacherDesk().JournalDesk();
        QTRY_COMPARE_WITH_TIMEOUT(desk.Journal()->Waiting(), 0, 30000);
        const auto records = ReadCsvStrictly(Contents(path));
        QVERIFY(records);
        QCOMPARE(records->size(), 2);
        QCOMPARE(records->at(1).mid(4),
                 (QStringList{"Тренировка", "", "1", "1", "X | Y", "неверно", ""}));

        desk.SetJournal(QString());
        ClickButton(Button(f, 6));
        ClickButton(Button(f, 7));
        QCOMPARE(desk.Journal(), nullptr);
        QCOMPARE(ReadCsvStrictly(Contents(path))->size(), 2);
    }
};

QTEST_MAIN(SessionRowsTest)
#include "tst_sessionrows.moc"
