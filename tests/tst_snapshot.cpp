// The window's shared variables as the models publish them: each field holds
// what the exercise that set it last left there.
#include <QTest>

#include "logic/eulermodel.h"
#include "logic/exercisesnapshot.h"
#include "logic/karnaughmodel.h"
#include "logic/sectormodel.h"
#include "logic/sportsmodel.h"
#include "logic/statementmodel.h"
#include "logic/trainingmodel.h"
#include "logicsupport.h"

namespace {

// Every model, followed by one snapshot, posing from one scripted source.
struct Models {
    ScriptedRandom random;
    TTrainingModel training;
    TEulerModel euler;
    TStatementModel statements;
    TSectorModel sectors;
    TSportsModel sports;
    TKarnaughModel karnaugh;
    TExerciseSnapshot snapshot;
    const ExerciseState &s = snapshot.State();

    Models() {
        snapshot.Follow(training);
        snapshot.Follow(euler);
        snapshot.Follow(statements);
        snapshot.Follow(sectors);
        snapshot.Follow(sports);
        snapshot.Follow(karnaugh);
    }
    QList<int> Args() const { return {s.Arg1, s.Arg2, s.Arg3, s.Arg4}; }
    QList<int> Mode() const { return {s.OperandCount, s.OperatorCount, s.CircleCount}; }
};

}  // namespace

class SnapshotTest : public QObject {
    Q_OBJECT

private slots:
    void startsEmpty() {
        Models m;
        QCOMPARE(m.Mode(), (QList<int>{0, 0, 0}));
        QCOMPARE(m.s.CurrentTask, -1);
        QCOMPARE(m.s.SelectedRow, 4);
        QVERIFY(m.s.ExpressionText.isEmpty());
    }

    // The picks and the texts follow whichever exercise posed last.
    void lastPoseWins() {
        Models m;
        m.euler.SetMode(3, 6, 4);
        m.random.Push({0, 1, 0, 0, 1, 2, 3});
        m.euler.Pose(m.random);
        QCOMPARE(m.Args(), (QList<int>{0, 1, 0, 0}));
        QCOMPARE((QList<int>{m.s.Op1, m.s.Op2, m.s.Op3}), (QList<int>{1, 2, 3}));
        QCOMPARE(m.s.ExpressionText, QStringLiteral("X && Y"));
        QCOMPARE(m.s.Expected1, QStringLiteral("01001000"));

        m.random.Push({0, 1, 2, 6, 3, 2, 1, 7});
        m.karnaugh.Pose(m.random);
        QCOMPARE(m.Args(), (QList<int>{3, 2, 1, 7}));  // group 2, drawn last
        QCOMPARE(m.s.ExpressionText, m.karnaugh.TaskText());
        QCOMPARE((QStringList{m.s.Expected1, m.s.Expected2, m.s.Expected3}),
                 m.karnaugh.ExpectedAnswer());

        m.random.Push({99, 98, 97, 96});
        m.statements.Pose(m.random);
        QCOMPARE(m.Args(), (QList<int>{99, 98, 97, 96}));
        QCOMPARE(m.s.StatementTruth, false);

        m.training.SetMode(6, 4, 3);
        m.random.Push({5, 3, 4});
        m.training.Pose(m.random);
        QCOMPARE(m.Args(), (QList<int>{5, 4, 97, 96}));
        QCOMPARE(m.s.Op1, 3);
        QCOMPARE(m.s.ExpressionText, m.karnaugh.TaskText());  // the training writes no text
    }

    // A task posed again at the end of the Euler series leaves the text and
    // the answer to whoever wrote them last; its picks are written all the same.
    void repeatedEulerTaskKeepsTheText() {
        Models m;
        m.euler.SetMode(3, 6, 4);
        m.euler.SetLevel(25);
        m.random.Push({0, 1, 2, 6, 3, 2, 1, 7, 1, 1, 1, 1, 0, 0, 0});
        m.karnaugh.Pose(m.random);
        m.euler.Pose(m.random);
        QVERIFY(!m.euler.PosedAnew());
        QCOMPARE(m.s.ExpressionText, m.karnaugh.TaskText());
        QCOMPARE(m.Args(), (QList<int>{1, 1, 1, 1}));
    }

    // The circle count follows the mode set last, and a sector task coming
    // back sets its own again.
    void circlesFollowTheLastWriter() {
        Models m;
        m.random.Push({0, 0, 0, 0, 0, 0, 0, 0, 0});
        m.sectors.Open(1, m.random);
        QCOMPARE(m.s.CircleCount, 2);
        QCOMPARE(m.s.CurrentTask, 1);
        QCOMPARE(m.s.Expected1, QStringLiteral("40"));
        m.euler.SetMode(3, 3, 2);
        QCOMPARE(m.Mode(), (QList<int>{3, 2, 3}));
        m.sectors.Resume();
        QCOMPARE(m.s.CircleCount, 2);
        m.sports.SetMode(17);
        QCOMPARE(m.Mode(), (QList<int>{17, 2, 3}));
        m.sectors.SetSelectedRow(9);
        QCOMPARE(m.s.SelectedRow, 9);
        m.sectors.Close();
        QCOMPARE(m.s.CurrentTask, -1);
    }

    // The member counts are the sports story's or the sector task's, whichever came last.
    void countsFollowTheLastWriter() {
        Models m;
        m.sports.SetMode(9);
        std::vector<int> picks(SportsShuffleSteps, 7);
        picks.insert(picks.end(), {1, 2, 3, 4, 5, 6, 7, 8, 3});
        m.random.Push(picks);
        m.sports.Pose(m.random);
        QCOMPARE(m.s.RegionCounts, (RegionCountArray{1, 2, 3, 4, 5, 6, 7, 8}));
        QCOMPARE(m.s.HiddenSlot, 4);
        m.random.Push({1, 1, 1, 1, 1, 1, 1, 1, 0});
        m.sectors.Open(2, m.random);
        QCOMPARE(m.s.RegionCounts, (RegionCountArray{20, 20, 20, 20, 20, 20, 20, 20}));
        QCOMPARE(m.s.Op1, 1);
        QCOMPARE(m.random.Faults(), 0);
    }
};

QTEST_MAIN(SnapshotTest)
#include "tst_snapshot.moc"
