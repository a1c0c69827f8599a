/*
 * Describes the exercise kinds and converts between a kind or level and the settings its tasks are
 * drawn with. One constant table serves lookups both ways, by enum value as an index and by id
 * through a scan. The mode functions come in pairs, settings from a kind or level and back, so
 * numbers changed on one side must be changed on the other.
 */
#include "logic/exercisekinds.h"

#include <QtGlobal>

// InfoOf indexes by the enum's value, so the rows must stand in the enum's order.
const std::array<ExerciseKindInfo, ExerciseKindCount> ExerciseKinds = {{
    {ExerciseKind::Euler7, "euler-7", "Круги Эйлера, 7 класс", 5},
    {ExerciseKind::Euler8, "euler-8", "Круги Эйлера, 8 класс", 5},
    {ExerciseKind::Euler9, "euler-9", "Круги Эйлера, 9 класс", 5},
    {ExerciseKind::Euler10, "euler-10", "Круги Эйлера, 10-11 класс", 5},
    {ExerciseKind::Training, "training", "Тренировка", 3},
    {ExerciseKind::Statements, "statements", "Высказывания", 20},
    {ExerciseKind::Sectors, "sectors", "Таблица секторов", 7},
    {ExerciseKind::Sports, "sports", "Задача на спортивные секции", 2},
    {ExerciseKind::Karnaugh, "karnaugh", "Карты Карно", 12},
    {ExerciseKind::Oge3, "oge-3", "ОГЭ: задание 3", 10},
    {ExerciseKind::Oge8, "oge-8", "ОГЭ: задание 8", 8},
    {ExerciseKind::Ege2, "ege-2", "ЕГЭ: задание 2", 8},
    {ExerciseKind::Ege15, "ege-15", "ЕГЭ: задание 15", 10},
}};

const ExerciseKindInfo &InfoOf(ExerciseKind kind) { return ExerciseKinds[size_t(kind)]; }

QString KindId(ExerciseKind kind) { return QLatin1String(InfoOf(kind).id); }

QString KindTitle(ExerciseKind kind) { return QString::fromUtf8(InfoOf(kind).title); }

// The id must match exactly, case included; an unknown one gives nullopt.
std::optional<ExerciseKind> KindFromId(const QString &id) {
    for (const ExerciseKindInfo &info : ExerciseKinds) {
        if (id == QLatin1String(info.id)) return info.kind;
    }
    return std::nullopt;
}

QString LevelName(ExerciseKind kind, int level) {
    switch (kind) {
        case ExerciseKind::Training: {
            const char *const grades[] = {"8 класс", "9 класс", "10-11 класс"};
            // Levels out of range take the nearest name: 0 reads as 1, 7 as 3.
            return QString::fromUtf8(grades[qBound(1, level, 3) - 1]);
        }
        case ExerciseKind::Sports:
            return level >= 2 ? QStringLiteral("8 класс") : QStringLiteral("7 класс");
        case ExerciseKind::Sectors:
            return QStringLiteral("Задача ") + QString::number(level);
        default:
            return QStringLiteral("Уровень ") + QString::number(level);
    }
}

EulerMode EulerModeOf(ExerciseKind kind) {
    switch (kind) {
        case ExerciseKind::Euler7:
            return {2, 2, 2};
        case ExerciseKind::Euler8:
            return {3, 3, 2};
        case ExerciseKind::Euler10:
            return {3, 6, 4};
        // Euler9, and any kind that is no Euler one.
        default:
            return {3, 6, 2};
    }
}

TrainingMode TrainingModeOf(int level) {
    if (level <= 1) return {3, 2};
    if (level == 2) return {6, 2};
    return {6, 4};
}

int SportsGroupsOf(int level) { return level >= 2 ? 17 : 9; }

// The order of the tests matters: Euler7's {2, 2, 2} would also pass the operand test, so circles
// come first.
ExerciseKind EulerKindOfMode(int circles, int operands, int operators) {
    if (circles == 2) return ExerciseKind::Euler7;
    if (operands <= 3) return ExerciseKind::Euler8;
    if (operators >= 4) return ExerciseKind::Euler10;
    return ExerciseKind::Euler9;
}

// Operators decide first, since {6, 4} also has the six operands of level 2.
int TrainingLevelOfMode(int operands, int operators) {
    if (operators >= 4) return 3;
    return operands >= 6 ? 2 : 1;
}

int SportsLevelOfGroups(int groups) { return groups > 9 ? 2 : 1; }

// Positions 0 to 4 give level 1, 5 to 9 level 2. The last position, 25, would give 6 and is held
// at 5; a wrong answer at position 1 passes -2, which gives 1.
int EulerLevelAt(int position) { return qBound(1, position / 5 + 1, 5); }
