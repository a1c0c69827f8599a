/*
 * Carries a task from posed to judged: MarkPosed opens it, Conclude closes it and passes the
 * bounded level to SetLevel, which signals real changes only.
 */
#include "logic/exercisemodel.h"

#include <QtGlobal>

TExerciseModel::TExerciseModel(int minimumLevel, int maximumLevel, QObject *parent)
    : QObject(parent), minimum_(minimumLevel), maximum_(maximumLevel), level_(minimumLevel) {}

void TExerciseModel::SetLevel(int level) {
    level = qBound(minimum_, level, maximum_);
    if (level == level_) return;
    level_ = level;
    emit LevelChanged(level_);
}

void TExerciseModel::MarkPosed() {
    posed_ = true;
    judged_ = false;
    emit TaskPosed();
}

const Verdict &TExerciseModel::Conclude(Verdict verdict) {
    const int after = qBound(minimum_, verdict.levelAfter, maximum_);
    verdict.levelBefore = level_;
    verdict.levelAfter = after;
    verdict_ = verdict;
    if (verdict.outcome != Verdict::Outcome::None) judged_ = true;
    // verdict_ and judged_ are set first, so a slot on LevelChanged already reads the new verdict,
    // while LastRecord() still gives the previous check.
    SetLevel(after);
    if (verdict.outcome != Verdict::Outcome::None) record_ = RecordOf(verdict_);
    emit Judged(verdict_);
    return verdict_;
}
