// The exercises' models without a window: each poses from a random source at
// its own level, judges the answers it is given, moves its level and tells
// what it found; none sees another's task.
#include <QSignalSpy>
#include <QTest>

#include "logic/eulermodel.h"
#include "logic/karnaughmodel.h"
#include "logic/sectormodel.h"
#include "logic/sportsmodel.h"
#include "logic/statementmodel.h"
#include "logic/trainingmodel.h"
#include "logicsupport.h"

namespace {

using Outcome = Verdict::Outcome;
// One character per region of a three-circle diagram, '1' meaning marked. The same string serves
// as a blank answer and as a verdict's "no region wrong".
const QString NoSectors = QStringLiteral("00000000");

// The parentheses pick the (count, value) constructor; braces would build a two-element vector of
// count and pick instead.
std::vector<int> Repeat(int pick, int times) { return std::vector<int>(size_t(times), pick); }

// A sports task: the shuffle, the eight sector counts, the hidden number.
std::vector<int> SportsPicks(int shufflePick, const std::vector<int> &counts, int hiddenPick) {
    // The order must follow the order in which TSportsModel::Pose draws, since a scripted source
    // hands out picks strictly one after another: one per shuffle step, then eight counts, then
    // the hidden number.
    std::vector<int> picks = Repeat(shufflePick, SportsShuffleSteps);
    picks.insert(picks.end(), counts.begin(), counts.end());
    picks.push_back(hiddenPick);
    return picks;
}

}  // namespace

// Each test builds its own models and scripts its own random source, so no state passes between
// tests. A script lists picks in the order Pose draws them; Faults() at 0 afterwards shows that
// the model did not ask for more than was written. Expected texts and answers therefore hold only
// while the models keep their drawing order.
class ModelsTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test. QSignalSpy keeps signal arguments as QVariants, which needs
    // their types known to the meta-object system.
    void initTestCase() { qRegisterMetaType<Verdict>(); }

    // Each diagram is judged by itself; the verdict says which regions were wrong.
    void trainingJudgesEachDiagram() {
        TTrainingModel model;
        // Drawn as first operand, operator, second operand: 3 is неX, 1 is &&, 1 is Y.
        ScriptedRandom random({3, 1, 1});
        model.SetMode(6, 4, 3);
        // A mode alone is no task: before Pose there is nothing to judge, so the outcome is None
        // rather than Wrong.
        QCOMPARE(model.Judge({}).outcome, Outcome::None);
        model.Pose(random);
        QCOMPARE(model.TaskText(), QStringLiteral("неX && Y"));
        // One string each for the first operand, the second and the result. неX is 00100111 and Y
        // is 01101100; the regions in both give 00100100.
        QCOMPARE(model.ExpectedAnswer(), (QStringList{"00100111", "01101100", "00100100"}));
        // Attached after the check without a task, so the count of 2 below covers just the right
        // and the wrong answer.
        QSignalSpy judged(&model, &TExerciseModel::Judged);
        const Verdict &right = model.Judge({"00100111", "01101100", "00100100"});
        QCOMPARE(right.outcome, Outcome::Right);
        QCOMPARE(right.wrongRegions, (QList<RegionString>{NoSectors, NoSectors, NoSectors}));
        // Training judges the same task again, unlike the graded series. The second diagram
        // differs from 01101100 in one region, giving 00000010. The third is too short: its 0010
        // agrees with the start of 00100100, and the four missing regions all count as wrong, even
        // where the expected character is 0, giving 00001111.
        const Verdict &wrong = model.Judge({"00100111", "01101110", "0010"});
        QCOMPARE(wrong.outcome, Outcome::Wrong);
        QCOMPARE(wrong.wrongRegions, (QList<RegionString>{NoSectors, "00000010", "00001111"}));
        QCOMPARE(judged.size(), 2);
        QCOMPARE(random.Faults(), 0);
    }

    // Modes beyond the tables draw within them: six operands, four operators.
    void drawsStayWithinTheTables() {
        // Zeros fit any range, so the picks do not matter here; the source records the bound of
        // each draw.
        RecordingRandom random(Repeat(0, 20));
        TTrainingModel training;
        training.SetMode(9, 7, 3);
        training.Pose(random);
        TEulerModel euler;
        // The Euler model takes the circle count first, then operands and operators, while the
        // training model takes its circle count last.
        euler.SetMode(3, 8, 5);
        euler.Pose(random);
        // Training draws operand, operator, operand: 9 and 7 are cut to 6 and 4. Euler draws four
        // operands and then three operators, with 8 and 5 cut to the same bounds.
        QCOMPARE(random.ranges, (std::vector<int>{6, 4, 6, 6, 6, 6, 6, 4, 4, 4}));
    }

    void eulerSeries_data() {
        QTest::addColumn<int>("position");
        // Four operands, then three operators. All seven are drawn whatever the form uses: form 1
        // reads just two operands and one operator, and the rest are filler.
        QTest::addColumn<QList<int>>("picks");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // clang-format off
        QTest::newRow("form 1 at 0") << 0 << QList<int>{0, 1, 0, 0, 1, 0, 0} << "X && Y" << "01001000";
        QTest::newRow("form 1 at 4") << 4 << QList<int>{3, 1, 0, 0, 1, 0, 0} << "неX && Y" << "00100100";
        QTest::newRow("form 2 at 5") << 5 << QList<int>{0, 1, 2, 0, 1, 0, 0} << "(X && Y) | Z" << "01011110";
        // Operands X, Y, Z, неX and operators ->, |, ->. The formula fails only where X and Z hold
        // and Y does not, which is the fourth region, hence the single 0.
        QTest::newRow("form 5 at 24") << 24 << QList<int>{0, 1, 2, 3, 2, 0, 2} << "(X -> Y) | (Z -> неX)" << "11101111";
        // clang-format on
    }
    // The position chooses the form; a task moves it one on, a right answer
    // leaves it, a wrong one takes it three back.
    void eulerSeries() {
        QFETCH(int, position);
        QFETCH(QList<int>, picks);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        TEulerModel model;
        model.SetMode(3, 6, 4);
        model.SetLevel(position);
        ScriptedRandom random(std::vector<int>(picks.begin(), picks.end()));
        model.Pose(random);
        QCOMPARE(random.Faults(), 0);
        QCOMPARE(model.TaskText(), text);
        QCOMPARE(model.ExpectedAnswer(), QStringList{expected});
        // Posing has already moved the level on, so TaskNumber and Level agree here; at the end of
        // the series they part.
        QCOMPARE(model.TaskNumber(), position + 1);
        QCOMPARE(model.Level(), position + 1);
        QVERIFY(model.PosedAnew());
        const Verdict right = model.Judge(expected);
        QCOMPARE(right.outcome, Outcome::Right);
        QCOMPARE((QList<int>{right.levelBefore, right.levelAfter}),
                 (QList<int>{position + 1, position + 1}));
        // The same task posed again, and answered wrong.
        model.SetLevel(position);
        // The first source is used up, so the same task needs a new one with the same picks.
        ScriptedRandom again(std::vector<int>(picks.begin(), picks.end()));
        model.Pose(again);
        const Verdict wrong = model.Judge(NoSectors);
        QCOMPARE(wrong.outcome, Outcome::Wrong);
        // Against a blank answer the wrong regions are exactly the expected ones.
        QCOMPARE(wrong.wrongRegions, QList<RegionString>{expected});
        // Posing moves to position + 1 before the three are taken off: from 4 the level goes to 5
        // and then 2, from 0 it goes to 1 and is held at 0.
        QCOMPARE(wrong.levelAfter, qMax(position + 1 - 3, 0));
        QCOMPARE(model.Level(), wrong.levelAfter);
    }

    // At the last position the task before is posed again, from new picks.
    void eulerSeriesRepeatsAtTheEnd() {
        TEulerModel model;
        model.SetMode(3, 6, 4);
        model.SetLevel(24);
        // Two full sets of seven picks: the first poses form 5, the second is what the repeated
        // Pose draws.
        ScriptedRandom random({0, 1, 2, 3, 2, 0, 2, 1, 1, 1, 1, 1, 1, 1});
        model.Pose(random);
        QCOMPARE(model.Level(), 25);
        model.Pose(random);
        QVERIFY(!model.PosedAnew());
        // The number still counts on to 26 while the level stays at 25, so neither can be derived
        // from the other at the end.
        QCOMPARE(model.TaskNumber(), 26);
        QCOMPARE(model.Level(), 25);
        QCOMPARE(model.TaskText(), QStringLiteral("(X -> Y) | (Z -> неX)"));
        // Picks() holds the newest draw even though the text still shows the earlier task; the
        // picks are consumed although they do not change what is asked.
        QCOMPARE(model.Picks().args, (std::array<int, 4>{1, 1, 1, 1}));
        QCOMPARE(random.Remaining(), size_t(0));
        // Resetting the score moves the level alone; the posed task stays on view.
        model.ResetScore();
        QCOMPARE(model.Level(), 0);
        QCOMPARE(model.TaskText(), QStringLiteral("(X -> Y) | (Z -> неX)"));
    }

    void statementSeries_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<QList<int>>("picks");  // a true statement at the level
        QTest::addColumn<bool>("saysTrue");
        QTest::addColumn<int>("after");
        // A right answer adds one up to the top level of 20; a wrong one takes four off and stops
        // at 1, so 3 goes to 1 and 20 goes to 16.
        QTest::newRow("right at 1") << 1 << QList<int>{0, 1, 2, 3} << true << 2;
        QTest::newRow("right at 20 stays") << 20 << QList<int>{5, 6, 7, 0} << true << 20;
        QTest::newRow("wrong at 3 holds 1") << 3 << QList<int>{0, 1, 2, 3} << false << 1;
        QTest::newRow("wrong at 20") << 20 << QList<int>{5, 6, 7, 0} << false << 16;
    }
    // A true statement judged by the pupil.
    void statementSeries() {
        QFETCH(int, level);
        QFETCH(QList<int>, picks);
        QFETCH(bool, saysTrue);
        TStatementModel model;
        QCOMPARE(model.Level(), 1);
        // An answer before the first task gives no verdict and must leave the starting level
        // untouched.
        QCOMPARE(model.Judge(true).outcome, Outcome::None);
        QCOMPARE(model.Level(), 1);
        model.SetLevel(level);
        ScriptedRandom random(std::vector<int>(picks.begin(), picks.end()));
        model.Pose(random);
        // The expected answer is "1" for a true statement. This guards the data rows: if the picks
        // gave a false one, the right and wrong rows would swap.
        QCOMPARE(model.ExpectedAnswer(), QStringList{"1"});
        const Verdict &verdict = model.Judge(saysTrue);
        QCOMPARE(verdict.outcome, saysTrue ? Outcome::Right : Outcome::Wrong);
        QCOMPARE(verdict.levelBefore, level);
        QTEST(verdict.levelAfter, "after");
        QTEST(model.Level(), "after");
        model.ResetScore();
        QCOMPARE(model.Level(), 1);
        QVERIFY(!model.TaskText().isEmpty());
    }

    // A graded series judges each task once: a second check of the same task
    // gives no verdict and moves no level, until the next task is posed.
    void gradedSeriesJudgeEachTaskOnce_data() {
        // Index into the models array below, and the value the judge and pose lambdas branch on;
        // the three must keep the same order.
        QTest::addColumn<int>("series");
        QTest::newRow("Euler") << 0;
        QTest::newRow("statements") << 1;
        QTest::newRow("Karnaugh") << 2;
    }
    void gradedSeriesJudgeEachTaskOnce() {
        QFETCH(int, series);
        TEulerModel euler;
        TStatementModel statements;
        TKarnaughModel karnaugh;
        TExerciseModel *models[] = {&euler, &statements, &karnaugh};
        TExerciseModel &model = *models[series];
        // Counted from each series' own floor, because statements begin at 1 and the other two at
        // 0.
        model.SetLevel(model.MinimumLevel() + 2);
        // Every pick 0 and a blank answer: a wrong one in each series.
        auto judge = [&]() -> const Verdict & {
            switch (series) {
                case 0:
                    return euler.Judge(QStringLiteral("00000000"));
                case 1:
                    return statements.Judge(false);
                default:
                    return karnaugh.Judge({QString(16, '0'), QString(16, '0'), QString(16, '0')});
            }
        };
        auto pose = [&] {
            // More picks than any of the three draws (seven, four and eight); the surplus is
            // dropped with the source, so each task starts from a fresh script.
            ScriptedRandom random(std::vector<int>(20, 0));
            if (series == 0) euler.Pose(random);
            if (series == 1) statements.Pose(random);
            if (series == 2) karnaugh.Pose(random);
        };
        pose();
        QVERIFY(model.AwaitsAnswer());
        QCOMPARE(judge().outcome, Outcome::Wrong);
        const int after = model.Level();
        QVERIFY(!model.AwaitsAnswer());
        QSignalSpy judged(&model, &TExerciseModel::Judged);
        QCOMPARE(judge().outcome, Outcome::None);
        QCOMPARE(model.Level(), after);
        pose();
        QVERIFY(model.AwaitsAnswer());
        // Any verdict will do: the wrong answer has moved the level, so the same picks need not
        // pose the same task.
        QVERIFY(judge().outcome != Outcome::None);
    }

    void karnaughSeries_data() {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<int>("compared");
        QTest::addColumn<int>("after");
        // Group 1, group 2 and the result, 16 cells each. The result is 1 where group 1 is 0 or
        // group 2 is 1: the inverse of group 1, 1101110100001101, joined with 0011101110010000
        // gives 1111111110011101.
        const QStringList right = {"0010001011110010", "0011101110010000", "1111111110011101"};
        QStringList first = right, second = right, third = right;
        // Each changed cell was a 0, so exactly one cell of that grid becomes wrong. The short
        // result agrees in its four cells and fails by its length alone.
        first[0][0] = QLatin1Char('1');
        second[1][5] = QLatin1Char('1');
        third[2] = QStringLiteral("1111");
        // From level 4 a right check adds one and a wrong one takes two off, whichever grid
        // failed.
        QTest::newRow("right") << right << 3 << 5;
        QTest::newRow("group 1 wrong: nothing after it compared") << first << 1 << 2;
        QTest::newRow("group 2 wrong") << second << 2 << 2;
        QTest::newRow("the result short") << third << 3 << 2;
    }
    // The grids are judged in order and the first wrong one ends the check.
    void karnaughSeries() {
        QFETCH(QStringList, answers);
        QFETCH(int, compared);
        TKarnaughModel model;
        QCOMPARE(model.Judge({}).outcome, Outcome::None);
        model.SetLevel(4);
        // Four picks for each group: 0, 1, 2, 6 read X, Y, Z, W and 3, 2, 1, 7 read неX, Z, Y,
        // неW.
        ScriptedRandom random({0, 1, 2, 6, 3, 2, 1, 7});
        model.Pose(random);
        QCOMPARE(model.TaskText(), QStringLiteral("(X&&Y|Z&&W) -> (неX&&Z|Y&&неW)"));
        const Verdict &verdict = model.Judge({answers[0], answers[1], answers[2]});
        QCOMPARE(verdict.wrongRegions.size(), compared);
        // Three compared grids are not enough for a right verdict: the short result also gets that
        // far.
        QCOMPARE(verdict.IsRight(), compared == 3 && answers == model.ExpectedAnswer());
        // The verdict has entries only for the grids reached, so the loop must stop at compared.
        for (int i = 0; i < compared; ++i) {
            QCOMPARE(verdict.wrongRegions[i],
                     WrongRegions(answers[i], model.ExpectedAnswer()[i], 16));
        }
        QTEST(model.Level(), "after");
    }

    void karnaughLevelHoldsItsRange() {
        TKarnaughModel model;
        model.SetLevel(11);
        // Eight picks for each of the two tasks posed below.
        ScriptedRandom random(Repeat(0, 16));
        model.Pose(random);
        model.Judge(
            {model.ExpectedAnswer()[0], model.ExpectedAnswer()[1], model.ExpectedAnswer()[2]});
        // 11 is the top level: a right answer there adds nothing.
        QCOMPARE(model.Level(), 11);
        model.SetLevel(1);
        model.Pose(random);
        // With a task posed, empty grids are a wrong answer, not None. Two off from level 1 would
        // be -1, so it is held at 0; SetLevel holds negative values the same way.
        QCOMPARE(model.Judge({}).levelAfter, 0);
        model.SetLevel(-3);
        QCOMPARE(model.Level(), 0);
    }

    // The worked example: questions of groups 0 to 3, the dance group's number hidden.
    void sportsQuestions() {
        TSportsModel model;
        QCOMPARE(model.QuestionGroup(4), -1);
        QCOMPARE(model.Judge(4, NoSectors, QString()).outcome, Outcome::None);
        model.SetMode(9);
        // The pick 7 leaves the questions in group order 0 to 3, and the hidden pick 3 chooses the
        // group that question 4 asks about.
        RecordingRandom random(SportsPicks(7, {1, 2, 3, 4, 5, 6, 7, 8}, 3));
        model.Pose(random);
        QCOMPARE(random.Faults(), 0);
        std::vector<int> ranges = Repeat(8, SportsShuffleSteps);
        // The three-argument insert is (position, count, value): eight draws below 50, one per
        // sector.
        ranges.insert(ranges.end(), 8, 50);
        ranges.push_back(9);
        QCOMPARE(random.ranges, ranges);
        QCOMPARE(model.Level(), 5);
        QCOMPARE((QList<int>{model.QuestionGroup(0), model.QuestionGroup(1), model.QuestionGroup(2),
                             model.QuestionGroup(3), model.QuestionGroup(4)}),
                 (QList<int>{0, 1, 2, 3, 3}));
        // The last answer joins the regions and the number with a space. The group covers the
        // fourth to seventh sectors, so 4 + 5 + 6 + 7 = 22.
        QCOMPARE(model.ExpectedAnswer().last(), QStringLiteral("00011110 22"));

        // Correct sectors do not save a wrong number: the answer is Wrong with no region marked,
        // and numberWrong tells the two causes apart. It costs one level, and the right answer
        // after it does not win that back.
        const Verdict &numberWrong = model.Judge(4, "00011110", "21");
        QCOMPARE(numberWrong.outcome, Outcome::Wrong);
        QVERIFY(numberWrong.numberWrong);
        QCOMPARE(numberWrong.wrongRegions, QList<RegionString>{NoSectors});
        QCOMPARE(numberWrong.question, 4);
        QCOMPARE(model.Level(), 4);
        const Verdict &right = model.Judge(4, "00011110", "22");
        QVERIFY(right.IsRight());
        QVERIFY(model.Solved(4));
        QCOMPARE(model.Level(), 4);
        // Four more wrong checks take the level from 4 to 2, not to 0.
        for (int i = 0; i < 4; ++i) model.Judge(0, NoSectors, "0");
        QCOMPARE(model.Level(), 2);

        // A new task restores level 5 and clears the solved marks.
        model.Pose(random);  // the list ran out: every pick faults to 0
        QCOMPARE(model.Level(), 5);
        QVERIFY(!model.Solved(4));
    }

    // One random source, every model posing in turn: each judges its own task
    // right, whatever the others posed after it.
    void noModelSeesAnothersTask() {
        ScriptedRandom random;
        TTrainingModel training;
        TEulerModel euler;
        TStatementModel statements;
        TKarnaughModel karnaugh;
        TSportsModel sports;
        TSectorModel sectors;
        training.SetMode(6, 4, 3);
        euler.SetMode(3, 6, 4);
        sports.SetMode(17);

        random.Push({0, 0, 1});
        training.Pose(random);
        random.Push({0, 1, 0, 0, 1, 0, 0});
        euler.Pose(random);
        random.Push({5, 6, 0, 0});
        statements.Pose(random);
        // Taken before the other models pose, so the comparison below would show a task
        // overwritten through shared state.
        const QStringList trainingAnswer = training.ExpectedAnswer();
        const QStringList eulerAnswer = euler.ExpectedAnswer();

        random.Push({7, 6, 5, 4, 3, 2, 1, 0});
        karnaugh.Pose(random);
        random.Push(SportsPicks(0, Repeat(49, 8), 8));
        sports.Pose(random);
        random.Push({19, 19, 19, 19, 19, 19, 19, 19, 6});
        sectors.Open(7, random);
        QCOMPARE(random.Faults(), 0);

        QCOMPARE(training.ExpectedAnswer(), trainingAnswer);
        QVERIFY(
            training.Judge({trainingAnswer[0], trainingAnswer[1], trainingAnswer[2]}).IsRight());
        QCOMPARE(euler.ExpectedAnswer(), eulerAnswer);
        QVERIFY(euler.Judge(eulerAnswer[0]).IsRight());
        QVERIFY(statements.Judge(false).IsRight());  // false or false
        // Posing moved the Euler level from 0 to 1 and the right answer left it; the statements
        // level rose through its answer. Karnaugh and sports were posed but not judged, so they
        // keep their starting levels.
        QCOMPARE(euler.Level(), 1);
        QCOMPARE(statements.Level(), 2);
        QCOMPARE(karnaugh.Level(), 0);
        QCOMPARE(sports.Level(), 5);
    }

    // Each model starts with no mode and no task, and keeps its own mode and
    // task whatever the others set and posed after it, and whatever mode it
    // is given once its task is posed.
    void eachModelKeepsItsOwnModeAndTask() {
        ScriptedRandom random;
        TTrainingModel training;
        TEulerModel euler;
        TStatementModel statements;
        TSectorModel sectors;
        TSportsModel sports;
        TKarnaughModel karnaugh;
        // Pointers to the common base, as the checks use only what every exercise offers.
        const QList<const TExerciseModel *> all = {&training, &euler,  &statements,
                                                   &sectors,  &sports, &karnaugh};
        for (const TExerciseModel *model : all) {
            QVERIFY(!model->HasTask());
            QVERIFY(model->TaskText().isEmpty());
            QVERIFY(model->ExpectedAnswer().isEmpty());
        }
        QCOMPARE(sectors.CurrentTask(), TSectorModel::NoTask);

        training.SetMode(6, 4, 3);
        euler.SetMode(2, 2, 2);
        sports.SetMode(9);
        QCOMPARE(
            (QList<int>{training.OperandCount(), training.OperatorCount(), training.CircleCount()}),
            (QList<int>{6, 4, 3}));
        QCOMPARE((QList<int>{euler.OperandCount(), euler.OperatorCount(), euler.CircleCount()}),
                 (QList<int>{2, 2, 2}));
        QCOMPARE(sports.GroupCount(), 9);

        // Each task as its model holds it right after posing it.
        QList<QStringList> posed;
        // Stores copies of the text and answers, so later changes in a model cannot reach the
        // snapshot.
        auto note = [&posed](const TExerciseModel &model) {
            posed << (QStringList{model.TaskText()} + model.ExpectedAnswer());
        };
        random.Push({1, 1, 1, 1, 1, 1, 1, 1, 0});
        sectors.Open(2, random);
        note(sectors);
        // In this mode operands and operators are drawn from two each, so each pick has to be 0 or
        // 1.
        random.Push({0, 1, 0, 0, 1, 1, 1});
        euler.Pose(random);
        note(euler);
        std::vector<int> picks(SportsShuffleSteps, 7);
        picks.insert(picks.end(), {1, 2, 3, 4, 5, 6, 7, 8, 3});
        random.Push(picks);
        sports.Pose(random);
        note(sports);
        random.Push({0, 1, 2, 6, 3, 2, 1, 7});
        karnaugh.Pose(random);
        note(karnaugh);
        random.Push({5, 6, 0, 0});
        statements.Pose(random);
        note(statements);
        random.Push({5, 3, 4});
        training.Pose(random);
        note(training);
        QCOMPARE(random.Faults(), 0);

        // The modes change while tasks are posed: a model that worked out its text or answers from
        // the current mode would now differ from the snapshot.
        training.SetMode(3, 2, 3);
        euler.SetMode(3, 6, 4);
        sports.SetMode(17);
        sectors.SetSelectedRow(9);
        // Resuming must keep the open task, its drawn counts and the selected row.
        sectors.Resume();
        QList<QStringList> held;
        // Must list the models in the order they were noted above, because the two lists are
        // compared entry by entry.
        const QList<const TExerciseModel *> inPoseOrder = {&sectors,  &euler,      &sports,
                                                           &karnaugh, &statements, &training};
        for (const TExerciseModel *model : inPoseOrder) {
            held << (QStringList{model->TaskText()} + model->ExpectedAnswer());
        }
        QCOMPARE(held, posed);
        QCOMPARE(euler.TaskText(), QStringLiteral("X && Y"));
        QCOMPARE(
            (std::array<int, 3>{training.Task().first, training.Task().op, training.Task().second}),
            (std::array<int, 3>{5, 3, 4}));
        QCOMPARE(karnaugh.Group1(), (std::array<int, 4>{0, 1, 2, 6}));
        QCOMPARE(karnaugh.Group2(), (std::array<int, 4>{3, 2, 1, 7}));
        QCOMPARE(statements.Picks(), (std::array<int, 4>{5, 6, 0, 0}));
        QCOMPARE(sports.Task().counts, (RegionCountArray{1, 2, 3, 4, 5, 6, 7, 8}));
        // The slot is not the raw pick: the scripted 3 lands on slot 4, the question whose number
        // is hidden.
        QCOMPARE(sports.Task().hiddenSlot, 4);
        // Sector counts are not the raw picks either: each pick of 1 became 20, whereas the sports
        // model keeps its picks as counts.
        QCOMPARE(sectors.Counts(), (RegionCountArray{20, 20, 20, 20, 20, 20, 20, 20}));
        QCOMPARE(sectors.HiddenQuestion(), 1);
        QCOMPARE(sectors.CurrentTask(), 2);
        QCOMPARE(sectors.CircleCount(), 2);  // the Euler series' three circles are its own
        QCOMPARE(sectors.SelectedRow(), 9);
    }
};

// Supplies main() and runs the slots. The moc output is included after it because the Q_OBJECT
// class is declared in this source and not in a header.
QTEST_MAIN(ModelsTest)
#include "tst_models.moc"
