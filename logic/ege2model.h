/*
 * Keeps the current column-order task, against which typed orders are read and judged until Pose
 * draws another.
 */
#pragma once

#include "logic/ege2task.h"
#include "logic/exammodel.h"

// The graded series of the grade 11 exam's task 2: levels 1..8.
class TEge2Model : public TExamModel {
    Q_OBJECT
public:
    // ShapeOf clamps to eight shapes, so a ninth level would draw like level 8.
    static constexpr int LevelCount = 8;

    explicit TEge2Model(QObject *parent = nullptr);

    void Pose(RandomSource &random);
    const Ege2Task &Task() const { return task_; }
    QString TaskText() const override { return task_.text; }

protected:
    std::optional<Reading> Read(const QString &typed, QString *note) const override;
    QString Answer() const override;

private:
    Ege2Task task_;
};
