#include "logic/ege2model.h"

TEge2Model::TEge2Model(QObject *parent) : TExerciseModel(1, LevelCount, parent) {}

void TEge2Model::Pose(RandomSource &random) {
    task_ = DrawEge2Task(Level(), random);
    MarkPosed();
}

QStringList TEge2Model::ExpectedAnswer() const {
    return HasTask() ? QStringList{task_.answer} : QStringList{};
}

const Verdict &TEge2Model::Judge(const QString &typed, QString *note) {
    QString ignored;
    if (note == nullptr) note = &ignored;
    note->clear();
    Verdict verdict;
    verdict.levelAfter = Level();
    if (!AwaitsAnswer()) return Conclude(verdict);
    // Text that is no order of the letters is refused before it is judged.
    const std::optional<QString> order = ReadEge2Answer(typed, task_, note);
    if (!order) return Conclude(verdict);
    typed_ = *order;
    const bool right = *order == task_.answer;
    verdict.outcome = right ? Verdict::Outcome::Right : Verdict::Outcome::Wrong;
    verdict.levelAfter = Level() + (right ? 1 : -1);
    if (!right) verdict.why = Ege2Why(task_, *order);
    return Conclude(verdict);
}

CheckRecord TEge2Model::RecordOf(const Verdict &verdict) const {
    return {ExerciseKind::Ege2, verdict.levelBefore, verdict.levelAfter,
            task_.text,         verdict.IsRight(),   typed_};
}
