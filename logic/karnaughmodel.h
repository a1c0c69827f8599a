#pragma once

#include <array>

#include "logic/exercisemodel.h"
#include "logic/karnaughtask.h"

// The graded series of two-group expressions shaded on three Karnaugh grids
// (group 1, group 2, the result). The level is 0 to 11: a right answer moves
// it one up, a wrong one two down.
class TKarnaughModel : public TExerciseModel {
    Q_OBJECT
public:
    static constexpr int RightStep = 1;
    static constexpr int WrongStep = -2;

    explicit TKarnaughModel(QObject *parent = nullptr);

    // Draws four operands for group 1, then four for group 2, and forms the
    // task of the current level.
    void Pose(RandomSource &random);
    const std::array<int, 4> &Group1() const { return group1_; }
    const std::array<int, 4> &Group2() const { return group2_; }
    const KarnaughTask &Task() const { return task_; }
    QString TaskText() const override { return task_.text; }
    QStringList ExpectedAnswer() const override;

    // The three grids' readings, judged in order: the first wrong grid ends
    // the check, the grids after it are not compared. Nothing to judge
    // before the first task.
    const Verdict &Judge(const std::array<RegionString, 3> &answers);
    void ResetScore() { SetLevel(0); }

protected:
    // Levels numbered from 1, as the caption and a worksheet number them.
    CheckRecord RecordOf(const Verdict &verdict) const override;

private:
    std::array<int, 4> group1_{};
    std::array<int, 4> group2_{};
    KarnaughTask task_;
};
