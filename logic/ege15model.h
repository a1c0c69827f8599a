#pragma once

#include "logic/ege15task.h"
#include "logic/exercisemodel.h"

// The graded series of the grade 11 exam's task 15: a right answer one level
// up, a wrong one one down.
class TEge15Model : public TExerciseModel {
    Q_OBJECT
public:
    static constexpr int LevelCount = 10;

    explicit TEge15Model(QObject *parent = nullptr);

    void Pose(RandomSource &random);
    const Ege15Task &Task() const { return task_; }
    QString TaskText() const override { return task_.text; }
    QStringList ExpectedAnswer() const override;

    // The typed answer judged. Text that is no answer is not judged: the
    // verdict's outcome is None and `note` says why.
    const Verdict &Judge(const QString &typed, QString *note);
    void ResetScore() { SetLevel(1); }

protected:
    CheckRecord RecordOf(const Verdict &verdict) const override;

private:
    Ege15Task task_;
    QString typed_;  // the last answer judged
};
