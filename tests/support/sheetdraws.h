#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "logic/exercisekinds.h"
#include "logic/regions.h"
#include "teacher/worksheet.h"

// The tasks of a sheet as the exercises' own builders pose them, drawn here
// anew in the order each tab's task command draws, apart from the sheet's code.

// What the builders pose from a variant, up to the first task that repeats an
// earlier one: the task texts and the key's answers, as the sheet prints them.
struct Expected {
    QStringList texts;
    QStringList answers;
    int tasks = 0;       // the tasks before the first repeat
    QStringList repeat;  // that repeat's texts; empty when none
};
Expected FromBuilders(ExerciseKind kind, int count, int level, int variant);

// The grades' modes as the menu sets them: circles, operands, operators.
struct Mode {
    int circles, operands, operators;
};
Mode EulerModeOfGrade(ExerciseKind kind);

// What a pupil reads of a task, to tell a repeat.
QString Shown(const SheetTask &task);

// Every task a level of the Euler circles or the training poses, its text
// to the sectors of its diagrams, from every pick the window can draw. Empty
// for the other kinds: a level of theirs has thousands of tasks.
QHash<QString, QList<RegionString>> Pool(ExerciseKind kind, int level);
