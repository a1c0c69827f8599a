#include "worksheet.h"

#include <algorithm>

#include "eulerseries.h"
#include "karnaughseries.h"
#include "sectortables.h"
#include "sports.h"
#include "statements.h"
#include "training.h"
#include "variantrandom.h"

namespace {

// The sector positions a two-circle diagram shows: X only, X and Y, Y only,
// outside; the sector table heads them X1 .. X4.
constexpr int TwoCirclePositions[] = {0, 1, 2, 7};

QString Instruction(ExerciseKind kind) {
    const QString someOperators = QStringLiteral(" Знаки: | — или, && — и.");
    const QString allOperators = QStringLiteral(
        " Знаки: | — или, && — и, -> — следует, == — равносильно; "
        "неX — не X.");
    switch (kind) {
        case ExerciseKind::Euler7:
        case ExerciseKind::Euler8:
            return QStringLiteral("Закрасьте на диаграмме области, которые описывает выражение.") +
                   someOperators;
        case ExerciseKind::Euler9:
            return QStringLiteral("Закрасьте на диаграмме области, которые описывает выражение.") +
                   someOperators + QStringLiteral(" неX — не X.");
        case ExerciseKind::Euler10:
            return QStringLiteral("Закрасьте на диаграмме области, которые описывает выражение.") +
                   allOperators;
        case ExerciseKind::Training:
            return QStringLiteral(
                       "Закрасьте на первой диаграмме первое высказывание, на второй — "
                       "второе, на третьей — всё выражение.") +
                   allOperators;
        case ExerciseKind::Statements:
            return QStringLiteral(
                "Определите, истинно ли высказывание, и обведите «истина» или "
                "«ложь». Знаки: | — или, && — и, не — отрицание.");
        case ExerciseKind::Sectors:
            return QStringLiteral(
                "Впишите в строку каждого запроса 1 под секторами, которые он "
                "охватывает, и 0 под остальными; найдите число вместо «?». "
                "& — и, | — или, не — отрицание.");
        case ExerciseKind::Sports:
            return QStringLiteral(
                "Прочитайте рассказ. Впишите, сколько ребят в каждой группе и "
                "чему равно Х. Диаграмма — для ваших пометок.");
        case ExerciseKind::Karnaugh:
            return QStringLiteral(
                       "Закрасьте клетки, где истинна первая группа, где истинна вторая "
                       "группа и где истинно всё выражение (строки — XY, столбцы — ZW).") +
                   allOperators;
    }
    return {};
}

SheetTask EulerSheetTask(ExerciseKind kind, int level, RandomSource &random) {
    const EulerMode mode = EulerModeOf(kind);
    EulerPicks picks;
    for (int &a : picks.args) a = random.RandomBelow(std::min(mode.operands, EulerOperandCount));
    for (int &o : picks.ops) o = random.RandomBelow(std::min(mode.operators, OperatorTableSize));
    const EulerTask posed = BuildEulerTask(level, picks);

    SheetTask task;
    task.text = posed.text;
    SheetDiagram diagram;
    diagram.shape =
        mode.circles == 2 ? SheetDiagram::Shape::TwoCircles : SheetDiagram::Shape::ThreeCircles;
    diagram.answer = posed.expected;
    task.diagrams << diagram;
    return task;
}

SheetTask TrainingSheetTask(int level, RandomSource &random) {
    const TrainingMode mode = TrainingModeOf(level);
    TrainingTask posed;
    posed.first = random.RandomBelow(std::min(mode.operands, EulerOperandCount));
    posed.op = random.RandomBelow(std::min(mode.operators, OperatorTableSize));
    posed.second = random.RandomBelow(std::min(mode.operands, EulerOperandCount));

    SheetTask task;
    task.text = posed.Text();
    const std::array<RegionString, 3> expected = posed.Expected();
    const char *const captions[] = {"Первое высказывание", "Второе высказывание", "Результат"};
    for (size_t i = 0; i < expected.size(); ++i) {
        SheetDiagram diagram;
        diagram.caption = QString::fromUtf8(captions[i]);
        diagram.answer = expected[i];
        task.diagrams << diagram;
    }
    return task;
}

SheetTask StatementSheetTask(int level, RandomSource &random) {
    std::array<int, 4> statements;
    for (int &s : statements) s = random.RandomBelow(StatementCount);
    const StatementTask posed = BuildStatementTask(level, statements);
    SheetTask task;
    task.text = posed.text;
    task.truthChoice = true;
    task.truth = posed.truth;
    return task;
}

SheetTask KarnaughSheetTask(int level, RandomSource &random) {
    std::array<int, 4> group1, group2;
    for (int &a : group1) a = random.RandomBelow(OperandTableSize);
    for (int &b : group2) b = random.RandomBelow(OperandTableSize);
    const int row = qBound(0, level - 1, KarnaughLevelCount - 1);
    const KarnaughTask posed = BuildKarnaughTask(KarnaughLevels[size_t(row)], group1, group2);

    SheetTask task;
    task.text = posed.text;
    const char *const captions[] = {"1 ГРУППА", "2 ГРУППА", "РЕЗУЛЬТАТ"};
    for (size_t i = 0; i < posed.expected.size(); ++i) {
        SheetDiagram grid;
        grid.shape = SheetDiagram::Shape::Karnaugh;
        grid.caption = QString::fromUtf8(captions[i]);
        grid.answer = posed.expected[i];
        task.diagrams << grid;
    }
    return task;
}

SheetTask SportsSheetTask(int level, RandomSource &random) {
    std::array<int, SportsShuffleSteps> shuffle;
    for (int &r : shuffle) r = random.RandomBelow(8);
    RegionCountArray counts;
    for (int &count : counts) count = random.RandomBelow(50);
    const int hidden = random.RandomBelow(9) + 1;
    const SportsTask posed = BuildSportsTask(SportsGroupsOf(level), shuffle, counts, hidden);

    SheetTask task;
    task.text = posed.story;
    // The circles go by the sections' first letters: the story's X is the hidden number.
    SheetDiagram diagram;
    diagram.names = {QStringLiteral("С"), QStringLiteral("П"), QStringLiteral("Т")};
    task.diagrams << diagram;
    task.note = QStringLiteral("С — спорт, П — программирование, Т — танцы");
    for (int group : posed.questions) {
        task.questions << SheetQuestion{GroupDescriptions[size_t(group)],
                                        SumRegionCounts(GroupMasks[size_t(group)], counts)};
    }
    task.questions << SheetQuestion{
        QStringLiteral("Чему равно Х"),
        SumRegionCounts(GroupMasks[size_t(posed.hiddenSlot - 1)], counts)};
    return task;
}

SheetTask SectorSheetTask(int problem, RandomSource &random) {
    const SectorTask &posed = SectorTasks[size_t(problem - 1)];
    const bool three = posed.HasThirdTerm();
    RegionCountArray counts;
    for (int &count : counts) count = (random.RandomBelow(20) + 1) * 10;
    if (problem == 6 || problem == 7) {
        counts[1] = 0;
        counts[4] = 0;
    }
    const int hidden = random.RandomBelow(posed.QuestionCount) + 1;

    QList<int> positions;
    if (three) {
        for (int p = 0; p < 8; ++p) positions << p;
    } else {
        for (int p : TwoCirclePositions) positions << p;
    }
    auto digits = [&positions](const RegionString &mask) {
        QString shown;
        for (int p : positions) shown += mask[p];
        return shown;
    };

    SheetTask task;
    task.heading = QStringLiteral("Задача ") + QString::number(problem);
    const char *const letters[] = {"X", "Y", "Z"};
    QStringList terms;
    SheetTable &table = task.table;
    for (int i = 0; i < positions.size(); ++i) table.columns << QStringLiteral("X%1").arg(i + 1);
    for (int i = 0; i < (three ? 3 : 2); ++i) {
        terms << QLatin1String(letters[i]) + QStringLiteral(" — ") + posed.Terms[size_t(i)];
        table.rows << SheetTableRow{
            posed.Terms[size_t(i)] + QStringLiteral(" (") + QLatin1String(letters[i]) + ')',
            digits(EulerMasks[size_t(i)]), true};
    }
    task.note = terms.join(QStringLiteral(", "));
    for (int k = 1; k <= posed.QuestionCount; ++k) {
        table.rows << SheetTableRow{SectorQuestionText(posed, k, counts, k == hidden),
                                    digits(posed.Masks[size_t(k - 1)]), false};
    }
    task.questions << SheetQuestion{QStringLiteral("?"),
                                    SumRegionCounts(posed.Masks[size_t(hidden - 1)], counts)};

    SheetDiagram diagram;
    diagram.shape = three ? SheetDiagram::Shape::ThreeCircles : SheetDiagram::Shape::TwoCircles;
    diagram.sectorNames = true;
    task.diagrams << diagram;
    return task;
}

}  // namespace

Worksheet BuildWorksheet(ExerciseKind kind, int count, int level, int variant) {
    Worksheet sheet;
    sheet.kind = kind;
    sheet.level = kind == ExerciseKind::Sectors ? level : std::max(level, 1);
    sheet.variant = variant;
    sheet.instruction = Instruction(kind);

    VariantRandom random(variant);
    for (int i = 0; i < count; ++i) {
        switch (kind) {
            case ExerciseKind::Training:
                sheet.tasks << TrainingSheetTask(sheet.level, random);
                break;
            case ExerciseKind::Statements:
                sheet.tasks << StatementSheetTask(sheet.level, random);
                break;
            case ExerciseKind::Sectors:
                sheet.tasks << SectorSheetTask(level > 0 ? level : i % 7 + 1, random);
                break;
            case ExerciseKind::Sports:
                sheet.tasks << SportsSheetTask(sheet.level, random);
                break;
            case ExerciseKind::Karnaugh:
                sheet.tasks << KarnaughSheetTask(sheet.level, random);
                break;
            default:
                sheet.tasks << EulerSheetTask(kind, sheet.level, random);
                break;
        }
    }
    return sheet;
}

QString DiagramAnswerText(const SheetDiagram &diagram) {
    const RegionString &answer = diagram.answer;
    switch (diagram.shape) {
        case SheetDiagram::Shape::Karnaugh: {
            QStringList rows;
            for (int row = 0; row < 4; ++row) rows << answer.mid(row * 4, 4);
            return QStringLiteral("Клетки: ") + rows.join(' ');
        }
        case SheetDiagram::Shape::TwoCircles: {
            QString digits;
            for (int p : TwoCirclePositions) digits += answer.mid(p, 1);
            return QStringLiteral("X1–X4: ") + digits;
        }
        case SheetDiagram::Shape::ThreeCircles:
            break;
    }
    return QStringLiteral("X1–X8: ") + answer;
}

QString TruthText(bool truth) { return truth ? QStringLiteral("истина") : QStringLiteral("ложь"); }
