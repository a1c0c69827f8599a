/*
 * Draws a task at the current level and judges typed text against its single stored answer.
 */
#include "logic/oge3model.h"

#include "logic/numberanswer.h"

TOge3Model::TOge3Model(QObject *parent) : TExamModel(ExerciseKind::Oge3, LevelCount, parent) {}

void TOge3Model::Pose(RandomSource &random) {
    task_ = DrawOge3Task(Level(), random);
    MarkPosed();
}

std::optional<TExamModel::Reading> TOge3Model::Read(const QString &typed, QString *note) const {
    const std::optional<qint64> number = ReadNumberAnswer(typed, note);
    if (!number) return std::nullopt;
    // Compares numbers, not text: 007 is right for 7, while the Reading keeps the text as typed.
    const bool right = *number == task_.answer;
    return Reading{typed.trimmed(), right, right ? QString() : Oge3Why(task_, *number), true};
}

QString TOge3Model::Answer() const { return QString::number(task_.answer); }
