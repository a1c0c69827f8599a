#pragma once

// A small class journal whose figures the tests count by hand: four pupils
// (two of one name in different classes), three days, two variants, and a
// task form met with different numbers.

#include <QList>
#include <QString>

#include "teacher/classjournal.h"

// The fixture's checks, in time order (Moscow time, 1 to 3 September 2026).
QList<JournalRow> ClassFixtureRows();

// Writes the rows into a journal folder as each pupil's trainer would: one
// file per pupil and computer. Whether all were written.
bool WriteClassFixtureFolder(const QString &folder);

// The fixture's figures, counted by hand.
struct FixtureCell {
    QString pupil;
    QString schoolClass;
    ExerciseKind exercise;
    int checks;
    int right;
    int highestLevel;
    QString last;  // "2026-09-01T10:03:00+03:00", compared as an instant
};
// Every exercise a pupil did, in the class page's order (class, then name).
QList<FixtureCell> FixtureClassCells();
// The exercise page of the whole fixture, hardest first.
QList<HardTask> FixtureHardestTasks();

// Whether a class page or an exercise page holds exactly these figures;
// `why` names the first difference.
bool ClassPageIs(const QList<ClassRow> &page, const QList<FixtureCell> &cells, QString *why);
bool HardestTasksAre(const QList<HardTask> &page, const QList<HardTask> &expected, QString *why);
