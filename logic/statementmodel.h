#pragma once

#include <array>

#include "logic/exercisemodel.h"
#include "logic/statementtask.h"

// The graded series of compound statements judged true or false. The level
// runs from 1 to 20: a right verdict moves it one up, a wrong one four down.
class TStatementModel : public TExerciseModel {
    Q_OBJECT
public:
    static constexpr int LevelCount = 20;
    static constexpr int RightStep = 1;
    static constexpr int WrongStep = -4;

    explicit TStatementModel(QObject *parent = nullptr);

    // Draws four statements and joins as many as the level's pattern takes.
    void Pose(RandomSource &random);
    const std::array<int, 4> &Picks() const { return picks_; }
    const StatementTask &Task() const { return task_; }
    QString TaskText() const override { return task_.text; }
    // "1" for a true statement, "0" for a false one.
    QStringList ExpectedAnswer() const override;

    // The pupil's verdict; nothing to judge before the first task.
    const Verdict &Judge(bool saysTrue);
    // Back to level 1; the open task stays.
    void ResetScore() { SetLevel(1); }

protected:
    CheckRecord RecordOf(const Verdict &verdict) const override;

private:
    std::array<int, 4> picks_{};
    StatementTask task_;
    bool saidTrue_ = false;  // the last answer judged
};
