#pragma once

#include <QString>
#include <array>
#include <optional>

// The exercises as a teacher names them: on a worksheet, on the command line
// and in the results log. The four Euler modes are told apart by grade.
enum class ExerciseKind {
    Euler7,
    Euler8,
    Euler9,
    Euler10,
    Training,
    Statements,
    Sectors,
    Sports,
    Karnaugh,
    Oge3,   // the grade 9 state exam's task 3: a statement about x
    Oge8,   // the grade 9 state exam's task 8: search queries
    Ege2,   // the grade 11 state exam's task 2: a truth table's fragment
    Ege15,  // the grade 11 state exam's task 15: for which A a formula always holds
};

struct ExerciseKindInfo {
    ExerciseKind kind;
    const char *id;     // command-line name, Latin
    const char *title;  // UTF-8, as printed on a sheet and logged
    int levelCount;     // levels 1..levelCount
};

constexpr int ExerciseKindCount = 13;
extern const std::array<ExerciseKindInfo, ExerciseKindCount> ExerciseKinds;

const ExerciseKindInfo &InfoOf(ExerciseKind kind);
QString KindId(ExerciseKind kind);
QString KindTitle(ExerciseKind kind);
std::optional<ExerciseKind> KindFromId(const QString &id);
// What level L means to a teacher: "Уровень 3", "9 класс", "Задача 2".
QString LevelName(ExerciseKind kind, int level);

// The mode parameters a kind and level set, as the menu sets them.
struct EulerMode {
    int circles, operands, operators;
};
EulerMode EulerModeOf(ExerciseKind kind);
struct TrainingMode {
    int operands, operators;
};
// Levels 1..3: the training of grades 8, 9 and 10-11.
TrainingMode TrainingModeOf(int level);
// Levels 1 and 2: the sports story of grades 7 (9 groups) and 8 (17 groups).
int SportsGroupsOf(int level);

// Back from the mode an exercise runs in to the kind and level it is.
ExerciseKind EulerKindOfMode(int circles, int operands, int operators);
int TrainingLevelOfMode(int operands, int operators);
int SportsLevelOfGroups(int groups);
// The Euler series poses level 1..5 from its bar's position, five positions a level.
int EulerLevelAt(int position);
