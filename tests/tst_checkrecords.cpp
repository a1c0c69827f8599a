// The record each model gives of its last check, as the results log writes
// it: the exercise as its mode names it, the levels before and after as a
// worksheet numbers them, the task judged, the verdict and the typed number.
#include <QTest>

#include "logic/eulermodel.h"
#include "logic/karnaughmodel.h"
#include "logic/sectormodel.h"
#include "logic/sportsmodel.h"
#include "logic/statementmodel.h"
#include "logic/trainingmodel.h"
#include "logicsupport.h"

namespace {

// The data rows keep their picks in a QList, while the scripted random is built from a vector. The
// copy keeps the order, because the position of a pick decides what it stands for.
std::vector<int> Picks(const QList<int> &picks) { return {picks.begin(), picks.end()}; }

// The right answer with its first region turned over.
RegionString Spoiled(RegionString right) {
    // The string came by value, so the caller's expected answer stays as it was. It must hold at
    // least one region. A leading 1 becomes 0 and anything else becomes 1, so the result differs
    // from the right answer in exactly one place.
    right[0] = right[0] == QLatin1Char('1') ? QLatin1Char('0') : QLatin1Char('1');
    return right;
}

}  // namespace

// Drives the logic models without a window: each case sets a mode, poses a task from scripted
// picks, judges an answer and then reads LastRecord(). Two table-driven tests cover the verdicts
// with their level moves and the typed numbers. The last test checks how long a record lives. The
// models are made anew for each data row, so no record or level passes from one row to the next.
class CheckRecordsTest : public QObject {
    Q_OBJECT

private slots:
    // The level column is what SetLevel takes, while before and after are the numbers expected in
    // the record, and the two scales differ by exercise. Statement and Karnaugh rows leave mode
    // empty because their branches do not read it, and training rows carry a level that is not
    // used.
    void gradedSeries_data() {
        QTest::addColumn<QString>("exercise");
        QTest::addColumn<QList<int>>("mode");
        QTest::addColumn<int>("level");
        QTest::addColumn<QList<int>>("picks");
        QTest::addColumn<bool>("right");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        const QList<int> form1{0, 1, 0, 0, 1, 0, 0}, form2{0, 1, 2, 0, 1, 0, 0};
        const QList<int> falseAt1{5, 6, 0, 0}, trueAt20{5, 6, 7, 0};
        const QList<int> karnaugh{0, 1, 2, 6, 3, 2, 1, 7}, training{0, 0, 1};
        const int euler7 = int(ExerciseKind::Euler7), euler8 = int(ExerciseKind::Euler8);
        const int euler9 = int(ExerciseKind::Euler9), euler10 = int(ExerciseKind::Euler10);
        const int statements = int(ExerciseKind::Statements);
        const int karnaughKind = int(ExerciseKind::Karnaugh);
        const int trainingKind = int(ExerciseKind::Training);
        // clang-format off
        QTest::newRow("euler 7, right at the start") << "euler" << QList<int>{2, 2, 2} << 0 << form1 << true << euler7 << 1 << 1;
        // Euler levels count forms from 0, and the recorded numbers fit form / 5 + 1. Form 4 gives
        // 1 and a right answer leads to form 5, which gives 2; a wrong answer at form 5 goes back
        // to 1. Form 24 gives 5 and has nothing above it.
        QTest::newRow("euler 8, wrong at the start") << "euler" << QList<int>{3, 3, 2} << 0 << form1 << false << euler8 << 1 << 1;
        QTest::newRow("euler 9, right into level 2") << "euler" << QList<int>{3, 6, 2} << 4 << form1 << true << euler9 << 1 << 2;
        QTest::newRow("euler 10, wrong back to level 1") << "euler" << QList<int>{3, 6, 4} << 5 << form2 << false << euler10 << 2 << 1;
        QTest::newRow("euler 10, right at the last form") << "euler" << QList<int>{3, 6, 4} << 24 << form2 << true << euler10 << 5 << 5;
        // Statement levels are recorded as they are set, from 1 to 20. A right answer adds one and
        // a wrong one at 20 takes away four, giving 16; at either end the level is held.
        QTest::newRow("statements right at 1") << "statement" << QList<int>{} << 1 << falseAt1 << true << statements << 1 << 2;
        QTest::newRow("statements wrong at 1, held") << "statement" << QList<int>{} << 1 << falseAt1 << false << statements << 1 << 1;
        QTest::newRow("statements wrong at 20") << "statement" << QList<int>{} << 20 << trueAt20 << false << statements << 20 << 16;
        QTest::newRow("statements right at 20, held") << "statement" << QList<int>{} << 20 << trueAt20 << true << statements << 20 << 20;
        // Karnaugh levels are set from 0 but recorded from 1, so 4 is logged as 5. A wrong answer
        // there drops two, to 3, while at the second level the drop stops at 1. Setting 11 gives
        // the last level, 12.
        QTest::newRow("karnaugh right at the first") << "karnaugh" << QList<int>{} << 0 << karnaugh << true << karnaughKind << 1 << 2;
        QTest::newRow("karnaugh wrong at the second") << "karnaugh" << QList<int>{} << 1 << karnaugh << false << karnaughKind << 2 << 1;
        QTest::newRow("karnaugh wrong at 5") << "karnaugh" << QList<int>{} << 4 << karnaugh << false << karnaughKind << 5 << 3;
        QTest::newRow("karnaugh right at the last, held") << "karnaugh" << QList<int>{} << 11 << karnaugh << true << karnaughKind << 12 << 12;
        // For training the recorded level comes from the mode alone: 3, 2 gives 1, then 6, 2 gives
        // 2 and 6, 4 gives 3. The verdict does not move it, so before and after are equal.
        QTest::newRow("training of grade 8") << "training" << QList<int>{3, 2} << 0 << training << true << trainingKind << 1 << 1;
        QTest::newRow("training of grade 9") << "training" << QList<int>{6, 2} << 0 << training << false << trainingKind << 2 << 2;
        QTest::newRow("training of grades 10-11") << "training" << QList<int>{6, 4} << 0 << training << true << trainingKind << 3 << 3;
        // clang-format on
    }
    // Posed at the level from the picks and answered right or wrong.
    void gradedSeries() {
        QFETCH(QString, exercise);
        QFETCH(QList<int>, mode);
        QFETCH(int, level);
        QFETCH(QList<int>, picks);
        QFETCH(bool, right);
        ScriptedRandom random(Picks(picks));
        QString judged;
        // Stays empty for the region exercises, so the last comparison also proves that they log
        // no typed answer.
        QString said;  // the answer the record keeps, where it is no region
        CheckRecord record;
        if (exercise == QLatin1String("euler")) {
            TEulerModel model;
            model.SetMode(mode[0], mode[1], mode[2]);
            model.SetLevel(level);
            model.Pose(random);
            // The text is taken before Judge, so the record is compared with the task as it was
            // posed and not with anything the check may change.
            judged = model.TaskText();
            const RegionString expected = model.Task().expected;
            model.Judge(right ? expected : Spoiled(expected));
            record = model.LastRecord();
        } else if (exercise == QLatin1String("statement")) {
            TStatementModel model;
            model.SetLevel(level);
            model.Pose(random);
            judged = model.TaskText();
            // Picks the answer that earns the wanted verdict whatever the statement's truth is.
            // With a false statement and right wanted, false == true gives false, so the answer is
            // "ложно"; with wrong wanted it is "истинно".
            const bool saysTrue = model.Task().truth == right;
            said = saysTrue ? QStringLiteral("истинно") : QStringLiteral("ложно");
            model.Judge(saysTrue);
            record = model.LastRecord();
        } else if (exercise == QLatin1String("karnaugh")) {
            TKarnaughModel model;
            model.SetLevel(level);
            model.Pose(random);
            judged = model.TaskText();
            const QStringList expected = model.ExpectedAnswer();
            // One spoiled part of the three is enough for a wrong verdict. Here it is the first
            // part, while the training branch below spoils the third.
            model.Judge({right ? expected[0] : Spoiled(expected[0]), expected[1], expected[2]});
            record = model.LastRecord();
        } else {
            TTrainingModel model;
            model.SetMode(mode[0], mode[1], 3);
            model.Pose(random);
            judged = model.TaskText();
            const QStringList expected = model.ExpectedAnswer();
            model.Judge({expected[0], expected[1], right ? expected[2] : Spoiled(expected[2])});
            record = model.LastRecord();
        }
        QCOMPARE(random.Faults(), 0);
        // Without this, an empty task text would match an empty record and the comparison below
        // would prove nothing.
        QVERIFY(!judged.isEmpty());
        QTEST(int(record.exercise), "kind");
        QTEST(record.levelBefore, "before");
        QTEST(record.levelAfter, "after");
        QCOMPARE(record.task, judged);
        QCOMPARE(record.right, right);
        QCOMPARE(record.number, said);
    }

    // The exercises that ask for a number log it as typed, and the question
    // it answers.
    void typedNumbers_data() {
        QTest::addColumn<QString>("exercise");
        QTest::addColumn<int>("mode");  // sports groups, or the sector problem
        QTest::addColumn<int>("question");
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("task");
        QTest::addColumn<bool>("right");
        const int sports = int(ExerciseKind::Sports), sectors = int(ExerciseKind::Sectors);
        // clang-format off
        QTest::newRow("sports 7, a group right") << "sports" << 9 << 0 << "36" << sports << 1 << "Все ребята в классе" << true;
        // The number column is text, so the leading zero of "021" has to survive into the record.
        // A conversion to int and back would log "21" and fail.
        QTest::newRow("sports 8, the hidden number wrong") << "sports" << 17 << 4 << "021" << sports << 2 << "Чему равно Х: Ребята, которые занимаются танцами" << false;
        // The hidden figure follows from the other three: 120 + 160 - 210 = 70. The next row
        // differs from this one only by a trailing blank, which turns the verdict to wrong and is
        // still logged.
        QTest::newRow("sector problem 1 right") << "sectors" << 1 << 0 << "70" << sectors << 1 << "Задача 1: Новый год=120; Дед мороз=160; Новый год&Дед мороз=?; Новый год|Дед мороз=210" << true;
        QTest::newRow("sector problem 1, a blank too many") << "sectors" << 1 << 0 << "70 " << sectors << 1 << "Задача 1: Новый год=120; Дед мороз=160; Новый год&Дед мороз=?; Новый год|Дед мороз=210" << false;
        // clang-format on
    }
    void typedNumbers() {
        QFETCH(QString, exercise);
        QFETCH(int, mode);
        QFETCH(int, question);
        QFETCH(QString, number);
        CheckRecord record;
        if (exercise == QLatin1String("sports")) {
            TSportsModel model;
            model.SetMode(mode);
            ScriptedRandom random(SportsExample());
            model.Pose(random);
            QCOMPARE(random.Faults(), 0);
            // The group's own mask is passed as the region answer, so the verdict of a row hangs
            // on its number alone.
            model.Judge(question, GroupMasks[size_t(model.QuestionGroup(question))], number);
            record = model.LastRecord();
        } else {
            TSectorModel model;
            // The last pick chooses which figure is hidden, counted from 0: 2 hides the third,
            // which is why the expected task text shows "?" for the intersection.
            ScriptedRandom random({0, 1, 2, 3, 4, 5, 6, 7, 2});
            model.Open(mode, random);
            // Fills the sector table with the right entries, leaving the number to decide the
            // verdict. Questions and sectors count from 1 but masks and their characters from 0,
            // so k = 2, j = 3 reads character 2 of Masks[1].
            for (int k = 1; k <= model.Task().QuestionCount; ++k) {
                for (int j = 1; j <= TSectorModel::SectorCount; ++j)
                    model.SetEntry(k, j, model.Task().Masks[size_t(k - 1)].mid(j - 1, 1));
            }
            model.Judge(number);
            record = model.LastRecord();
        }
        QTEST(int(record.exercise), "kind");
        // Both levels are compared with the same column, since a check in these two exercises does
        // not move the level.
        QTEST(record.levelBefore, "level");
        QTEST(record.levelAfter, "level");
        QTEST(record.task, "task");
        QTEST(record.right, "right");
        QCOMPARE(record.number, number);
    }

    // The record is made at the check: the next task, a new mode or a check
    // with nothing to judge leave it as it was.
    void keptUntilTheNextCheck() {
        TEulerModel model;
        model.SetMode(3, 6, 4);
        QCOMPARE(model.LastRecord().task, QString());
        // Two tasks of seven picks each: the first gives "X && Y", the second "неX && Y".
        ScriptedRandom random({0, 1, 0, 0, 1, 0, 0, 3, 1, 0, 0, 1, 0, 0});
        model.Pose(random);
        model.Judge(model.Task().expected);
        // A copy, not a reference, so that it can still be compared after the model has gone on.
        const CheckRecord checked = model.LastRecord();
        QCOMPARE(checked.task, QStringLiteral("X && Y"));
        QVERIFY(checked.right);

        model.Judge(NoRegions());  // judged already: nothing to judge
        model.Pose(random);
        // The mode changes after the second task is posed, and that task stays in place. The check
        // further down therefore logs the old task under the new mode's exercise, Euler7: the
        // exercise is taken at the check, not at the pose.
        model.SetMode(2, 2, 2);
        QCOMPARE(model.TaskText(), QStringLiteral("неX && Y"));
        const CheckRecord &kept = model.LastRecord();
        QCOMPARE(kept.exercise, ExerciseKind::Euler10);
        QCOMPARE(kept.task, checked.task);
        QCOMPARE((QList<int>{kept.levelBefore, kept.levelAfter}), (QList<int>{1, 1}));
        QVERIFY(kept.right);

        // The second task has not been judged yet, so this check counts and replaces the record.
        // An answer with no region marked is wrong for "неX && Y", which holds somewhere.
        model.Judge(NoRegions());
        QCOMPARE(model.LastRecord().exercise, ExerciseKind::Euler7);
        QCOMPARE(model.LastRecord().task, QStringLiteral("неX && Y"));
        QVERIFY(!model.LastRecord().right);
    }

private:
    static RegionString NoRegions() { return QStringLiteral("00000000"); }
};

QTEST_GUILESS_MAIN(CheckRecordsTest)
#include "tst_checkrecords.moc"
