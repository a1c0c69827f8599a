#pragma once

#include <QObject>
#include <QStringList>

#include "logic/checkrecord.h"
#include "logic/verdict.h"

class RandomSource;

// What every exercise's model shares: a level (or score) held within its
// range, the open task and the verdict of the last check. A model poses its
// tasks from a random source at its own level and judges the answers it is
// given; it knows no widget, and no other exercise's task.
class TExerciseModel : public QObject {
    Q_OBJECT
public:
    TExerciseModel(int minimumLevel, int maximumLevel, QObject *parent = nullptr);

    int Level() const { return level_; }
    int MinimumLevel() const { return minimum_; }
    int MaximumLevel() const { return maximum_; }
    // Holds the nearest end of the range when given a level outside it.
    void SetLevel(int level);

    // A task was posed since the model was made.
    bool HasTask() const { return posed_; }
    // A task is posed and not judged yet. The graded series judge each task
    // once: their Judge gives no verdict, and moves no level, after that.
    bool AwaitsAnswer() const { return posed_ && !judged_; }
    // The task as the pupil reads it; empty before the first.
    virtual QString TaskText() const = 0;
    // The answer as it would be written down, one entry per part the pupil
    // answers (a diagram's regions, a grid, a truth, a number).
    virtual QStringList ExpectedAnswer() const = 0;

    const Verdict &LastVerdict() const { return verdict_; }
    // The last check as the results log keeps it, made when it was judged, so
    // that a later task or mode leaves it as it was; a check with nothing to
    // judge leaves the one before.
    const CheckRecord &LastRecord() const { return record_; }

signals:
    void LevelChanged(int level);
    // A task was posed (also the same one again).
    void TaskPosed();
    void Judged(const Verdict &verdict);

protected:
    void MarkPosed();
    // Keeps the verdict, moves the level to the verdict's levelAfter (within
    // the range) and tells both; the verdict's levels are filled in here.
    const Verdict &Conclude(Verdict verdict);
    // The record of the task just judged, from its verdict with the levels filled in.
    virtual CheckRecord RecordOf(const Verdict &verdict) const = 0;

private:
    int minimum_;
    int maximum_;
    int level_;
    bool posed_ = false;
    bool judged_ = false;  // the task posed last has a verdict
    Verdict verdict_;
    CheckRecord record_;
};
