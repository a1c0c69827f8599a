/*
 * Runs the story task: Pose draws it and restores the tries, Judge checks one question at a time,
 * and RecordOf describes the check. Each question leads through QuestionGroup to a group index,
 * and that index picks both the mask and the description. The expected number is summed from the
 * task's counts when needed, not stored.
 */
#include "logic/sportsmodel.h"

#include "logic/exercisekinds.h"
#include "logic/random.h"

TSportsModel::TSportsModel(QObject *parent) : TExerciseModel(2, FullTries, parent) {
    // Before the first task the questions name groups 1 to 4 and no hidden number.
    task_.questions = {1, 2, 3, 4};
}

// Takes effect at the next Pose; the open task keeps its groups. The count starts at 0, so a mode
// must be set before the first Pose.
void TSportsModel::SetMode(int groupCount) {
    groupCount_ = groupCount;
    emit ModeChanged();
}

void TSportsModel::Pose(RandomSource &random) {
    task_ = DrawSportsTask(random, groupCount_);
    solved_.fill(false);
    SetLevel(FullTries);
    MarkPosed();
}

int TSportsModel::QuestionGroup(int question) const {
    if (question < 0 || question >= QuestionCount) return -1;
    if (question < int(task_.questions.size())) return task_.questions[size_t(question)];
    // The story's numbers are groups 0 to 8, in order.
    return HasTask() ? task_.hiddenSlot - 1 : -1;
}

bool TSportsModel::Solved(int question) const {
    return question >= 0 && question < QuestionCount && solved_[size_t(question)];
}

QStringList TSportsModel::ExpectedAnswer() const {
    QStringList answers;
    // Needed because the constructor's placeholder groups would otherwise yield answers before any
    // task is posed.
    if (!HasTask()) return answers;
    for (int question = 0; question < QuestionCount; ++question) {
        const int group = QuestionGroup(question);
        if (!IsSportsGroup(group)) continue;
        const RegionString &mask = GroupMasks[size_t(group)];
        // For group 4 with counts[1] = 12 and counts[4] = 5 this gives "01001000 17".
        answers << mask + QLatin1Char(' ') + SumRegionCounts(mask, task_.counts);
    }
    return answers;
}

const Verdict &TSportsModel::Judge(int question, const RegionString &sectors,
                                   const QString &number) {
    Verdict verdict;
    typed_ = number;
    verdict.question = question;
    verdict.levelAfter = Level();
    const int group = QuestionGroup(question);
    // A question that was never posed has no answer to compare with.
    if (IsSportsGroup(group)) {
        const RegionString &mask = GroupMasks[size_t(group)];
        verdict.wrongRegions << WrongRegions(sectors, mask, 8);
        verdict.numberWrong = number != SumRegionCounts(mask, task_.counts);
        // The reading must be the mask itself, not only agree on eight regions.
        const bool right = sectors == mask && !verdict.numberWrong;
        verdict.outcome = right ? Verdict::Outcome::Right : Verdict::Outcome::Wrong;
        if (right) {
            // A later wrong answer does not clear this; Pose does.
            solved_[size_t(question)] = true;
        } else {
            verdict.levelAfter = Level() - 1;
        }
    }
    return Conclude(verdict);
}

CheckRecord TSportsModel::RecordOf(const Verdict &verdict) const {
    const int level = SportsLevelOfGroups(groupCount_);
    // The prefix tells the last question apart, since the hidden number's group may also be among
    // the four drawn ones.
    const QString asked =
        verdict.question == QuestionCount - 1 ? QStringLiteral("Чему равно Х: ") : QString();
    return {ExerciseKind::Sports,
            level,
            level,
            asked + GroupDescriptions[size_t(QuestionGroup(verdict.question))],
            verdict.IsRight(),
            typed_};
}
