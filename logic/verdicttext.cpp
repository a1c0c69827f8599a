#include "logic/verdicttext.h"

#include <QStringList>

#include "logic/eulermodel.h"
#include "logic/exammodel.h"
#include "logic/karnaughmodel.h"
#include "logic/oge8model.h"
#include "logic/sectormodel.h"
#include "logic/sportsmodel.h"
#include "logic/statementmodel.h"
#include "logic/trainingmodel.h"

namespace {

int WrongCount(const RegionString &wrong) { return int(wrong.count(QLatin1Char('1'))); }

QString Sectors(int n) {
    return CountedNoun(n, QStringLiteral("сектор"), QStringLiteral("сектора"),
                       QStringLiteral("секторов")) +
           QStringLiteral(" с ошибкой");
}

QString Cells(int n) {
    return CountedNoun(n, QStringLiteral("клетка"), QStringLiteral("клетки"),
                       QStringLiteral("клеток")) +
           QStringLiteral(" с ошибкой");
}

// "Верно", "Неверно: what was wrong", then the level, each part a sentence.
QString Compose(const Verdict &verdict, const QStringList &wrongParts, const QString &level) {
    QString text = verdict.IsRight() ? QStringLiteral("Верно") : QStringLiteral("Неверно");
    if (!wrongParts.isEmpty()) text += QStringLiteral(": ") + wrongParts.join(QStringLiteral(", "));
    if (!level.isEmpty()) text += QStringLiteral(". ") + level;
    return text;
}

// The parts with an error, each as "<count> с ошибкой"; with the window's
// headings of the parts, each also says where.
QStringList WrongParts(const Verdict &verdict, QString (*count)(int),
                       const QStringList &where = {}) {
    const qsizetype parts = where.isEmpty() ? verdict.wrongRegions.size()
                                            : qMin(verdict.wrongRegions.size(), where.size());
    QStringList wrong;
    for (qsizetype i = 0; i < parts; ++i) {
        const int n = WrongCount(verdict.wrongRegions[i]);
        if (n > 0) wrong << (where.isEmpty() ? count(n) : where[i] + QLatin1Char(' ') + count(n));
    }
    return wrong;
}

QString EulerText(const TEulerModel &model) {
    const Verdict &verdict = model.LastVerdict();
    QStringList wrong;
    for (const RegionString &part : verdict.wrongRegions) {
        if (WrongCount(part) > 0) wrong << Sectors(WrongCount(part));
    }
    // The series moves by positions; the next task is numbered as the caption
    // will number it.
    return Compose(verdict, wrong,
                   QStringLiteral("Следующее задание №") + QString::number(verdict.levelAfter + 1));
}

QString TrainingText(const TTrainingModel &model) {
    // The diagrams as the window heads them.
    static const QStringList where = {QStringLiteral("в первом высказывании"),
                                      QStringLiteral("во втором высказывании"),
                                      QStringLiteral("в результате")};
    const Verdict &verdict = model.LastVerdict();
    return Compose(verdict, WrongParts(verdict, Sectors, where), QString());
}

QString KarnaughText(const TKarnaughModel &model) {
    static const QStringList where = {QStringLiteral("в первой карте"),
                                      QStringLiteral("во второй карте"),
                                      QStringLiteral("в третьей карте")};
    const Verdict &verdict = model.LastVerdict();
    const QStringList wrong = WrongParts(verdict, Cells, where);
    // Numbered from 1, as the caption's task number.
    return Compose(verdict, wrong,
                   QStringLiteral("Уровень ") + QString::number(verdict.levelAfter + 1));
}

QString StatementText(const TStatementModel &model) {
    const Verdict &verdict = model.LastVerdict();
    // The truth is said either way: it confirms a right answer as well.
    QString text = verdict.IsRight() ? QStringLiteral("Верно") : QStringLiteral("Неверно");
    text += model.Task().truth ? QStringLiteral(": высказывание истинно")
                               : QStringLiteral(": высказывание ложно");
    return text + QStringLiteral(". Уровень ") + QString::number(verdict.levelAfter);
}

QString SportsText(const TSportsModel &model) {
    const Verdict &verdict = model.LastVerdict();
    QStringList wrong = WrongParts(verdict, Sectors);
    const int group = model.QuestionGroup(verdict.question);
    if (verdict.numberWrong && IsSportsGroup(group)) {
        wrong << QStringLiteral("правильное число ") +
                     SumRegionCounts(GroupMasks[size_t(group)], model.Task().counts);
    }
    // In the words of the tries bar.
    return Compose(verdict, wrong,
                   QStringLiteral("Осталось попыток: ") + QString::number(verdict.levelAfter));
}

// The why in the task's own words (for task 8 of grade 9, which sectors were
// coloured otherwise than the query, never the number itself), then the new
// level: the exam tasks' verdicts.
QString ExamText(const TExerciseModel &model) {
    const Verdict &verdict = model.LastVerdict();
    const QStringList why = verdict.why.isEmpty() ? QStringList{} : QStringList{verdict.why};
    return Compose(verdict, why, QStringLiteral("Уровень ") + QString::number(verdict.levelAfter));
}

}  // namespace

QString CountedNoun(int n, const QString &one, const QString &few, const QString &many) {
    const int lastTwo = n % 100;
    const int last = n % 10;
    const QString &noun = lastTwo >= 11 && lastTwo <= 14 ? many
                          : last == 1                    ? one
                          : last >= 2 && last <= 4       ? few
                                                         : many;
    return QString::number(n) + QLatin1Char(' ') + noun;
}

QString VerdictText(const TExerciseModel &model) {
    const Verdict &verdict = model.LastVerdict();
    if (verdict.outcome == Verdict::Outcome::None) return {};
    if (auto *m = qobject_cast<const TStatementModel *>(&model)) return StatementText(*m);
    if (auto *m = qobject_cast<const TEulerModel *>(&model)) return EulerText(*m);
    if (auto *m = qobject_cast<const TTrainingModel *>(&model)) return TrainingText(*m);
    if (auto *m = qobject_cast<const TKarnaughModel *>(&model)) return KarnaughText(*m);
    if (auto *m = qobject_cast<const TSportsModel *>(&model)) return SportsText(*m);
    if (qobject_cast<const TExamModel *>(&model) || qobject_cast<const TOge8Model *>(&model)) {
        return ExamText(model);
    }
    if (qobject_cast<const TSectorModel *>(&model)) {
        return verdict.IsRight() ? QStringLiteral("Верно") : QStringLiteral("Ответ другой");
    }
    return Compose(verdict, {}, QString());
}
