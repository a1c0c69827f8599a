/*
 * Poses a task drawn for the current level and judges a typed number against the task's stored
 * answer, asking Ege15Why for an explanation when they differ.
 */
#include "logic/ege15model.h"

#include "logic/numberanswer.h"

TEge15Model::TEge15Model(QObject *parent) : TExamModel(ExerciseKind::Ege15, LevelCount, parent) {}

void TEge15Model::Pose(RandomSource &random) {
    task_ = DrawEge15Task(Level(), random);
    MarkPosed();
}

std::optional<TExamModel::Reading> TEge15Model::Read(const QString &typed, QString *note) const {
    const std::optional<qint64> number = ReadNumberAnswer(typed, note);
    // Unreadable input yields no reading at all, which differs from a wrong one.
    if (!number) return std::nullopt;
    const bool right = *number == task_.answer;
    return Reading{typed.trimmed(), right, right ? QString() : Ege15Why(task_, *number), true};
}

QString TEge15Model::Answer() const { return QString::number(task_.answer); }
