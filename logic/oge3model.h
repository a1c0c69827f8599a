#pragma once

#include "logic/exercisemodel.h"
#include "logic/oge3task.h"

// The graded series of the grade 9 exam's task 3: levels 1..10, a right
// answer one up, a wrong one one down.
class TOge3Model : public TExerciseModel {
    Q_OBJECT
public:
    static constexpr int LevelCount = 10;

    explicit TOge3Model(QObject *parent = nullptr);

    void Pose(RandomSource &random);
    const Oge3Task &Task() const { return task_; }
    QString TaskText() const override { return task_.text; }
    QStringList ExpectedAnswer() const override;

    // The typed answer judged. Text that is no number (ReadNumberAnswer) is
    // not judged: the verdict's outcome is None and `note` says why.
    const Verdict &Judge(const QString &typed, QString *note);
    void ResetScore() { SetLevel(1); }

protected:
    CheckRecord RecordOf(const Verdict &verdict) const override;

private:
    Oge3Task task_;
    QString typed_;  // the last answer judged
};
