/*
 * Draws a column-order task for the level and compares the typed letters, once normalised by
 * ReadEge2Answer, with the task's one proven order.
 */
#include "logic/ege2model.h"

TEge2Model::TEge2Model(QObject *parent) : TExamModel(ExerciseKind::Ege2, LevelCount, parent) {}

void TEge2Model::Pose(RandomSource &random) {
    task_ = DrawEge2Task(Level(), random);
    MarkPosed();
}

// Kept as read: the letters in lower case, whatever the case typed.
std::optional<TExamModel::Reading> TEge2Model::Read(const QString &typed, QString *note) const {
    const std::optional<QString> order = ReadEge2Answer(typed, task_, note);
    // Nothing is judged here: ReadEge2Answer has already put the reason in its note.
    if (!order) return std::nullopt;
    const bool right = *order == task_.answer;
    return Reading{*order, right, right ? QString() : Ege2Why(task_, *order), false};
}

QString TEge2Model::Answer() const { return task_.answer; }
