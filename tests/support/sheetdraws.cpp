/*
 * Poses tasks by feeding random picks, or every possible pick, to the exercises' builders.
 * FromBuilders follows one variant's random sequence and formats texts and answers task by task,
 * while Pool walks all picks and maps each text to its expected regions. Both take the Euler
 * ranges from EulerModeOfGrade. In FromBuilders the order and number of draws are part of the
 * result: one draw more, less or swapped changes what follows.
 */
#include "sheetdraws.h"

#include <QSet>
#include <utility>

#include "exercises/eulerseries.h"
#include "exercises/karnaughseries.h"
#include "exercises/sectortables.h"
#include "exercises/sports.h"
#include "exercises/statements.h"
#include "exercises/training.h"
#include "teacher/variantrandom.h"

namespace {

QString EulerAnswer(int circles, const RegionString &sectors) {
    if (circles == 3) return QStringLiteral("X1–X8: ") + sectors;
    // Two circles have four regions, held at places 0, 1, 2 and 7 of the string; the other places
    // are not printed.
    return QStringLiteral("X1–X4: ") + sectors[0] + sectors[1] + sectors[2] + sectors[7];
}

// Splits the 16 cells into four groups of four, one per row of the map.
QString Cells(const RegionString &cells) {
    return QStringLiteral("Клетки: ") + cells.mid(0, 4) + ' ' + cells.mid(4, 4) + ' ' +
           cells.mid(8, 4) + ' ' + cells.mid(12, 4);
}

}  // namespace

Mode EulerModeOfGrade(ExerciseKind kind) {
    switch (kind) {
        case ExerciseKind::Euler7:
            return {2, 2, 2};
        case ExerciseKind::Euler8:
            return {3, 3, 2};
        case ExerciseKind::Euler9:
            return {3, 6, 2};
        // Shared by Euler10 and every kind without a case of its own.
        default:
            return {3, 6, 4};
    }
}

// The tasks share one generator, so task i depends on all the draws before it. A level of 0 or
// less becomes level 1, except for the sectors, which then go through their tasks in turn.
Expected FromBuilders(ExerciseKind kind, int count, int level, int variant) {
    VariantRandom random(variant);
    Expected e;
    QSet<QStringList> posed;
    const int l = level > 0 ? level : 1;
    for (int i = 0; i < count; ++i) {
        QStringList texts, answers;
        switch (kind) {
            case ExerciseKind::Training: {
                // Bounds for levels 1 to 3, so level 1 draws from 3 operands and 2 operators; a
                // higher level would index past the arrays.
                const int operands[] = {3, 6, 6}, operators[] = {2, 2, 4};
                TrainingTask task;
                // First operand, operator, second operand: the sequence matters, as each draw
                // moves the generator on.
                task.first = random.RandomBelow(operands[l - 1]);
                task.op = random.RandomBelow(operators[l - 1]);
                task.second = random.RandomBelow(operands[l - 1]);
                texts << task.Text();
                for (const RegionString &sectors : task.Expected()) {
                    answers << EulerAnswer(3, sectors);
                }
                break;
            }
            case ExerciseKind::Statements: {
                std::array<int, 4> picks;
                for (int &p : picks) p = random.RandomBelow(100);
                const StatementTask task = BuildStatementTask(l, picks);
                texts << task.text;
                // The task number stands only in the answer. In the text it would make every
                // statement differ and hide repeats.
                answers << QStringLiteral("Задание %1: %2")
                               .arg(i + 1)
                               .arg(task.truth ? QStringLiteral("истина") : QStringLiteral("ложь"));
                break;
            }
            case ExerciseKind::Karnaugh: {
                std::array<int, 4> first, second;
                // All four picks of the first set are drawn before any of the second.
                for (int &p : first) p = random.RandomBelow(8);
                for (int &p : second) p = random.RandomBelow(8);
                const auto task = BuildKarnaughTask(KarnaughLevels[size_t(l - 1)], first, second);
                texts << task.text;
                for (const RegionString &cells : task.expected) answers << Cells(cells);
                break;
            }
            case ExerciseKind::Sports: {
                std::array<int, SportsShuffleSteps> shuffle;
                for (int &r : shuffle) r = random.RandomBelow(8);
                RegionCountArray counts;
                for (int &c : counts) c = random.RandomBelow(50);
                // Drawn last, after the shuffle and the counts, and counted from 1, hence the - 1
                // where it picks a mask.
                const int hidden = random.RandomBelow(9) + 1;
                const SportsTask task = BuildSportsTask(l == 1 ? 9 : 17, shuffle, counts, hidden);
                texts << task.story;
                for (int group : task.questions) {
                    answers << GroupDescriptions[size_t(group)] + QStringLiteral(" — ") +
                                   SumRegionCounts(GroupMasks[size_t(group)], counts);
                }
                answers << QStringLiteral("Чему равно Х — ") +
                               SumRegionCounts(GroupMasks[size_t(hidden - 1)], counts);
                break;
            }
            case ExerciseKind::Sectors: {
                // Without a level the seven tasks take turns: i = 0 gives 1, i = 6 gives 7 and i =
                // 7 gives 1 again.
                const int t = level > 0 ? level : i % 7 + 1;
                const SectorTask &task = SectorTasks[size_t(t - 1)];
                RegionCountArray counts;
                for (int &c : counts) c = (random.RandomBelow(20) + 1) * 10;
                // Cleared only after every count has been drawn, so tasks 6 and 7 use up as many
                // draws as the others.
                if (t >= 6) counts[1] = counts[4] = 0;
                // The bound is this task's own number of questions, so the task must be chosen
                // before this draw.
                const int hidden = random.RandomBelow(task.QuestionCount) + 1;
                texts << QStringLiteral("Задача %1").arg(t);
                for (int k = 1; k <= task.QuestionCount; ++k) {
                    texts << SectorQuestionText(task, k, counts, k == hidden);
                }
                answers << QStringLiteral("? = ") +
                               SumRegionCounts(task.Masks[size_t(hidden - 1)], counts);
                break;
            }
            default: {
                const Mode mode = EulerModeOfGrade(kind);
                EulerPicks picks;
                // All the operands come before the operators.
                for (int &a : picks.args) a = random.RandomBelow(mode.operands);
                for (int &o : picks.ops) o = random.RandomBelow(mode.operators);
                const EulerTask task = BuildEulerTask(l, picks);
                texts << task.text;
                answers << EulerAnswer(mode.circles, task.expected);
                break;
            }
        }
        // Compares the complete list of texts, numbers included. The repeat is neither counted nor
        // added: if the third task equals the first, tasks stays 2 and repeat holds the third's
        // texts.
        if (posed.contains(texts)) {
            e.repeat = texts;
            break;
        }
        posed.insert(texts);
        e.texts << texts;
        e.answers << answers;
        ++e.tasks;
    }
    return e;
}

QString Shown(const SheetTask &task) {
    QStringList shown{task.heading, task.text};
    // Only the row's label goes in, so tasks that differ in nothing but other table data read the
    // same.
    for (const SheetTableRow &row : task.table.rows) shown << row.label;
    for (const SheetQuestion &question : task.questions) shown << question.text;
    return shown.join('\n');
}

// Level is used as given and must be at least 1, at most 3 for the training. Picks that yield the
// same text share one entry, the last one inserted.
QHash<QString, QList<RegionString>> Pool(ExerciseKind kind, int level) {
    QHash<QString, QList<RegionString>> pool;
    if (kind == ExerciseKind::Training) {
        const int operands[] = {3, 6, 6}, operators[] = {2, 2, 4};
        for (TrainingTask t; t.first < operands[level - 1]; ++t.first) {
            for (t.op = 0; t.op < operators[level - 1]; ++t.op) {
                for (t.second = 0; t.second < operands[level - 1]; ++t.second) {
                    const auto expected = t.Expected();
                    pool.insert(t.Text(), {expected.begin(), expected.end()});
                }
            }
        }
    } else if (kind <= ExerciseKind::Euler10) {
        // The test above relies on the enum's order, with the Euler kinds standing no later than
        // Euler10.
        const Mode mode = EulerModeOfGrade(kind);
        int picks = 1;
        // Four operands and three operators per task: Euler7 has 2^4 * 2^3 = 128 picks, Euler10
        // 6^4 * 4^3 = 82944.
        for (int i = 0; i < 4; ++i) picks *= mode.operands;
        for (int i = 0; i < 3; ++i) picks *= mode.operators;
        for (int n = 0; n < picks; ++n) {
            EulerPicks p;
            int rest = n;
            // Reads n as a number with one digit per pick, lowest first; exchange hands back the
            // old rest while storing the quotient. For Euler7, n = 21 gives operands 1, 0, 1, 0
            // and leaves 1, so the operators are 1, 0, 0.
            for (int &a : p.args) a = std::exchange(rest, rest / mode.operands) % mode.operands;
            for (int &o : p.ops) o = std::exchange(rest, rest / mode.operators) % mode.operators;
            const EulerTask task = BuildEulerTask(level, p);
            pool.insert(task.text, {task.expected});
        }
    }
    return pool;
}
