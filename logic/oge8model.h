#pragma once

#include "logic/exercisemodel.h"
#include "logic/oge8task.h"

// The graded series of the grade 9 exam's task 8: levels 1..8, a right
// answer one up, a wrong one one down.
class TOge8Model : public TExerciseModel {
    Q_OBJECT
public:
    static constexpr int LevelCount = 8;

    explicit TOge8Model(QObject *parent = nullptr);

    void Pose(RandomSource &random);
    const Oge8Task &Task() const { return task_; }
    QString TaskText() const override { return task_.text; }
    QStringList ExpectedAnswer() const override;

    // The typed answer judged, with the sectors the pupil coloured for the
    // asked query (empty when none): a wrong answer's why names the sectors
    // coloured otherwise than the query covers. Text that is no number is
    // not judged: the outcome is None and `note` says why.
    const Verdict &Judge(const QString &typed, const RegionString &coloured, QString *note);
    void ResetScore() { SetLevel(1); }

protected:
    CheckRecord RecordOf(const Verdict &verdict) const override;

private:
    Oge8Task task_;
    QString typed_;
};
