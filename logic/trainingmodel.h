#pragma once

#include <array>

#include "logic/exercisemodel.h"
#include "logic/trainingtask.h"

// The training: one two-operand expression over three Euler diagrams (the
// first operand, the second and the result), judged diagram by diagram. It
// keeps no score.
class TTrainingModel : public TExerciseModel {
    Q_OBJECT
public:
    explicit TTrainingModel(QObject *parent = nullptr);

    // Operands are drawn below operands (at most the six Euler ones),
    // operators below operators (at most four).
    void SetMode(int operands, int operators, int circles);
    int OperandCount() const { return operands_; }
    int OperatorCount() const { return operators_; }
    int CircleCount() const { return circles_; }

    // Draws the first operand, the operator and the second operand, in that order.
    void Pose(RandomSource &random);
    const TrainingTask &Task() const { return task_; }
    QString TaskText() const override;
    QStringList ExpectedAnswer() const override;

    // The three diagrams' readings; nothing to judge before the first task.
    const Verdict &Judge(const std::array<RegionString, 3> &answers);

signals:
    void ModeChanged();

protected:
    // Logged at the level its mode is, before and after: it keeps no score.
    CheckRecord RecordOf(const Verdict &verdict) const override;

private:
    int operands_ = 0;
    int operators_ = 0;
    int circles_ = 0;
    TrainingTask task_;
};
