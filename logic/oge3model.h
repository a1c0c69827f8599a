/*
 * Joins the grade 9 statement tasks to the shared exam model by supplying the drawing, the reading
 * of typed text and the answer.
 */
#pragma once

#include "logic/exammodel.h"
#include "logic/oge3task.h"

// The graded series of the grade 9 exam's task 3: levels 1..10.
class TOge3Model : public TExamModel {
    Q_OBJECT
public:
    // DrawOge3Task clamps to 1..10, so raising this alone adds no harder tasks.
    static constexpr int LevelCount = 10;

    explicit TOge3Model(QObject *parent = nullptr);

    void Pose(RandomSource &random);
    const Oge3Task &Task() const { return task_; }
    QString TaskText() const override { return task_.text; }

protected:
    std::optional<Reading> Read(const QString &typed, QString *note) const override;
    QString Answer() const override;

private:
    Oge3Task task_;
};
