#pragma once

#include "logic/eulertask.h"
#include "logic/exercisemodel.h"

// The graded series of set expressions over one Euler diagram. The level is
// the series' position, 0 to 25: five positions per expression form, a task
// moves it one on, a wrong answer three back.
class TEulerModel : public TExerciseModel {
    Q_OBJECT
public:
    static constexpr int LastPosition = 25;
    static constexpr int PositionsPerLevel = 5;
    static constexpr int WrongAnswerPenalty = 3;

    explicit TEulerModel(QObject *parent = nullptr);

    // Operands are drawn below operands (at most the six Euler ones),
    // operators below operators (at most four); circles 2 draws two circles.
    void SetMode(int circles, int operands, int operators);
    int CircleCount() const { return circles_; }
    int OperandCount() const { return operands_; }
    int OperatorCount() const { return operators_; }

    // Draws four operands and three operators, always; below the last
    // position they make the task of the position's form, at the last one the
    // task before is posed again. The position moves one on either way.
    void Pose(RandomSource &random);
    // The picks of the last pose, and whether they made a new task.
    const EulerPicks &Picks() const { return picks_; }
    bool PosedAnew() const { return anew_; }
    // The number the last pose showed the pupil: its position plus one.
    int TaskNumber() const { return taskNumber_; }
    const EulerTask &Task() const { return task_; }
    QString TaskText() const override { return task_.text; }
    QStringList ExpectedAnswer() const override;

    // The diagram's reading; nothing to judge before the first task.
    const Verdict &Judge(const RegionString &answer);
    void ResetScore() { SetLevel(0); }

signals:
    void ModeChanged();

protected:
    CheckRecord RecordOf(const Verdict &verdict) const override;

private:
    int circles_ = 0;
    int operands_ = 0;
    int operators_ = 0;
    EulerPicks picks_;
    bool anew_ = false;
    int taskNumber_ = 0;
    EulerTask task_;
};
