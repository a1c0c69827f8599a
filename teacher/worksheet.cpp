#include "teacher/worksheet.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "logic/eulergeometry.h"
#include "logic/eulertask.h"
#include "logic/karnaughtask.h"
#include "logic/sectortask.h"
#include "logic/sportstask.h"
#include "logic/statementtask.h"
#include "logic/trainingtask.h"
#include "teacher/examsheets.h"
#include "teacher/variantrandom.h"

namespace {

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
        case ExerciseKind::Oge3:
            return QStringLiteral("Запишите ответ — целое число — в строке «Ответ».");
        case ExerciseKind::Oge8:
            return QStringLiteral(
                "Найдите по таблице, сколько страниц найдёт запрос, и запишите ответ — "
                "целое число — в строке «Ответ». Круги Эйлера — для ваших пометок.");
        case ExerciseKind::Ege2:
            return QStringLiteral(
                "Определите, какой переменной соответствует каждый столбец фрагмента, и "
                "запишите буквы переменных в порядке столбцов в строке «Ответ». Знаки: ¬ — не, "
                "∧ — и, ∨ — или, → — следует, ≡ — равносильно.");
        case ExerciseKind::Ege15:
            return QStringLiteral("Запишите ответ — натуральное число — в строке «Ответ».");
    }
    return {};
}

SheetTask EulerSheetTask(ExerciseKind kind, int level, RandomSource &random) {
    const EulerMode mode = EulerModeOf(kind);
    const EulerTask posed =
        BuildEulerTask(level, DrawEulerPicks(random, mode.operands, mode.operators));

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
    const TrainingTask posed = DrawTrainingTask(random, mode.operands, mode.operators);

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
    const StatementTask posed = BuildStatementTask(level, DrawStatementPicks(random));
    SheetTask task;
    task.text = posed.text;
    task.truthChoice = true;
    task.truth = posed.truth;
    return task;
}

SheetTask KarnaughSheetTask(int level, RandomSource &random) {
    const KarnaughPicks picks = DrawKarnaughPicks(random);
    const int row = qBound(0, level - 1, KarnaughLevelCount - 1);
    const KarnaughTask posed =
        BuildKarnaughTask(KarnaughLevels[size_t(row)], picks.group1, picks.group2);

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
    const SportsTask posed = DrawSportsTask(random, SportsGroupsOf(level));
    const RegionCountArray &counts = posed.counts;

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
    const auto [counts, hidden] = DrawSectorNumbers(random, problem);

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

// One task of a kind at a level (for the sector tables, the problem's number).
SheetTask DrawTask(ExerciseKind kind, int level, RandomSource &random) {
    switch (kind) {
        case ExerciseKind::Training:
            return TrainingSheetTask(level, random);
        case ExerciseKind::Statements:
            return StatementSheetTask(level, random);
        case ExerciseKind::Sectors:
            return SectorSheetTask(level, random);
        case ExerciseKind::Sports:
            return SportsSheetTask(level, random);
        case ExerciseKind::Karnaugh:
            return KarnaughSheetTask(level, random);
        case ExerciseKind::Oge3:
        case ExerciseKind::Oge8:
        case ExerciseKind::Ege2:
        case ExerciseKind::Ege15:
            return ExamSheetTask(kind, level, random);
        default:
            return EulerSheetTask(kind, level, random);
    }
}

// Everything of a task the pupil reads: two tasks that read alike are one
// task twice, whatever their hidden numbers.
QString ShownText(const SheetTask &task) {
    QStringList parts{task.heading, task.text, task.note};
    for (const SheetTableRow &row : task.table.rows) {
        parts << row.label << (row.given ? row.digits : QString());
    }
    for (const SheetQueryRow &row : task.queries) parts << row.query << row.pages;
    for (const QStringList &row : task.grid.rows) parts << row.join(QChar(0x1e));
    for (const SheetQuestion &question : task.questions) parts << question.text;
    return parts.join(QChar(0x1f));
}

// Every sequence of draws a task can be posed from, one after another. The
// builders draw the same ranges in the same order whatever came before, so
// the sequences are counted like an odometer's wheels.
class EveryDraw : public RandomSource {
public:
    int RandomBelow(int n) override {
        if (n <= 1) return 0;
        if (at_ == digits_.size()) {
            digits_.push_back(0);
            ranges_.push_back(n);
        }
        ranges_[at_] = n;
        return std::min(digits_[at_++], n - 1);
    }
    // How many sequences there are, up to `most`; known after the first.
    std::int64_t Count(std::int64_t most) const {
        std::int64_t count = 1;
        for (int range : ranges_) count = std::min(count * range, most);
        return count;
    }
    // On to the next sequence; false after the last.
    bool Next() {
        digits_.resize(at_);
        ranges_.resize(at_);
        at_ = 0;
        for (size_t i = 0; i < digits_.size(); ++i) {
            if (++digits_[i] < ranges_[i]) return true;
            digits_[i] = 0;
        }
        return false;
    }

private:
    std::vector<int> digits_, ranges_;
    size_t at_ = 0;
};

// Enough to walk every level of the Euler circles and the training, the
// levels a sheet can use up: 82944 sequences at most, for grades 10-11.
constexpr std::int64_t MostSequencesWalked = 1 << 17;

// How many different tasks a level gives, counted no further than `enough`;
// nothing when that cannot be told.
std::optional<int> DistinctTasks(ExerciseKind kind, int level, int enough) {
    QSet<QString> seen;
    // The exam tasks draw until a draw has an answer: walking their draws
    // would never end, and they have thousands of tasks a level.
    const bool redrawn = kind == ExerciseKind::Oge3 || kind == ExerciseKind::Oge8 ||
                         kind == ExerciseKind::Ege2 || kind == ExerciseKind::Ege15;
    EveryDraw walk;
    if (!redrawn) seen.insert(ShownText(DrawTask(kind, level, walk)));
    if (!redrawn && walk.Count(MostSequencesWalked) < MostSequencesWalked) {
        while (seen.size() < enough && walk.Next()) {
            seen.insert(ShownText(DrawTask(kind, level, walk)));
        }
        return std::min(int(seen.size()), enough);
    }
    // Too many draws to walk, and most of them may change nothing the pupil
    // reads (the sector counts a problem does not ask about); tasks drawn at
    // random find a level's variety soonest.
    VariantRandom sample(VariantRandom::FirstVariant);
    for (int drawn = 0; drawn < 16 * enough; ++drawn) {
        seen.insert(ShownText(DrawTask(kind, level, sample)));
        if (seen.size() >= enough) return enough;
    }
    return std::nullopt;
}

// Only a guard: a level's own count ends the redraws long before.
constexpr int MostRedraws = 10000;

}  // namespace

Worksheet BuildWorksheet(ExerciseKind kind, int count, int level, int variant) {
    Worksheet sheet;
    sheet.kind = kind;
    sheet.level = kind == ExerciseKind::Sectors ? level : std::max(level, 1);
    sheet.variant = variant;
    sheet.instruction = Instruction(kind);

    VariantRandom random(variant);
    // By the level each task is posed at: the sector tables' problems in turn
    // never share a task.
    QHash<int, QSet<QString>> shown;
    QHash<int, int> pools;
    for (int i = 0; i < count; ++i) {
        const int at = kind == ExerciseKind::Sectors && level <= 0 ? i % 7 + 1 : sheet.level;
        QSet<QString> &held = shown[at];
        SheetTask task = DrawTask(kind, at, random);
        QString text = ShownText(task);
        // A task already on the sheet is drawn again, as long as the level has
        // another to give; until then the sheet draws what the window draws.
        for (int redraws = 0; redraws < MostRedraws && held.contains(text); ++redraws) {
            if (!pools.contains(at)) {
                pools.insert(at, DistinctTasks(kind, at, count).value_or(count));
            }
            if (held.size() >= pools.value(at)) break;
            task = DrawTask(kind, at, random);
            text = ShownText(task);
        }
        held.insert(text);
        sheet.tasks << task;
    }
    return sheet;
}

QString SheetTitle(ExerciseKind kind) {
    // The kind's own title names the window's tab, not the menu's entry.
    return kind == ExerciseKind::Sectors ? QStringLiteral("Запросы (массивы)") : KindTitle(kind);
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
