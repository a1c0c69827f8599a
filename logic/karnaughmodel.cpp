/*
 * Poses a two-group expression at the current level, compares three shaded grids with it and hands
 * the outcome and next level to Conclude, which bounds the level.
 */
#include "logic/karnaughmodel.h"

#include "logic/random.h"

TKarnaughModel::TKarnaughModel(QObject *parent)
    : TExerciseModel(0, KarnaughLevelCount - 1, parent) {}

void TKarnaughModel::Pose(RandomSource &random) {
    const KarnaughPicks picks = DrawKarnaughPicks(random);
    group1_ = picks.group1;
    group2_ = picks.group2;
    task_ = BuildKarnaughTask(KarnaughLevels[size_t(Level())], group1_, group2_);
    MarkPosed();
}

QStringList TKarnaughModel::ExpectedAnswer() const {
    if (!HasTask()) return {};
    return {task_.expected[0], task_.expected[1], task_.expected[2]};
}

const Verdict &TKarnaughModel::Judge(const std::array<RegionString, 3> &answers) {
    Verdict verdict;
    // Conclude takes levelAfter as the new level, so with no open task it must equal the current
    // one.
    verdict.levelAfter = Level();
    if (AwaitsAnswer()) {
        bool right = true;
        for (size_t i = 0; i < answers.size() && right; ++i) {
            // One entry per grid compared: if grid 2 is the first wrong one, the list ends with
            // two entries.
            verdict.wrongRegions << WrongRegions(answers[i], task_.expected[i], 16);
            right = !verdict.wrongRegions.last().contains(QLatin1Char('1'));
        }
        verdict.outcome = right ? Verdict::Outcome::Right : Verdict::Outcome::Wrong;
        // May leave the range: a wrong answer at level 1 gives -1, which Conclude raises to 0.
        verdict.levelAfter = Level() + (right ? RightStep : WrongStep);
    }
    return Conclude(verdict);
}

CheckRecord TKarnaughModel::RecordOf(const Verdict &verdict) const {
    return {ExerciseKind::Karnaugh, verdict.levelBefore + 1,
            verdict.levelAfter + 1, task_.text,
            verdict.IsRight(),      QString()};
}
