/*
 * Keeps one drawn task at a time, which Pose replaces and on which reading, judging and explaining
 * all rely.
 */
#pragma once

#include "logic/ege15task.h"
#include "logic/exammodel.h"

// The graded series of the grade 11 exam's task 15: levels 1..10.
class TEge15Model : public TExamModel {
    Q_OBJECT
public:
    static constexpr int LevelCount = 10;

    explicit TEge15Model(QObject *parent = nullptr);

    void Pose(RandomSource &random);
    const Ege15Task &Task() const { return task_; }
    QString TaskText() const override { return task_.text; }

protected:
    std::optional<Reading> Read(const QString &typed, QString *note) const override;
    QString Answer() const override;

private:
    // Before the first Pose this is a default task: empty text, answer 0.
    Ege15Task task_;
};
