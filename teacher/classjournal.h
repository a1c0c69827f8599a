#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>

#include "teacher/journalrow.h"

// The teacher's reading of a class journal (a folder, one results file or
// PostgreSQL) and the figures the class view shows and the reports print. A
// school year is about a million checks: the files' checks are kept compact
// and every figure is computed in one pass; PostgreSQL computes them itself.

// Which checks a page counts. An empty or null part admits every check.
struct ReportFilter {
    QString schoolClass;
    QDate from;  // the checks' local dates, both ends included
    QDate to;
    std::optional<ExerciseKind> exercise;
    std::optional<int> variant;

    bool Admits(const JournalRow &row) const;
};

// One exercise's figures for a pupil (or a task form).
struct ExerciseFigures {
    int checks = 0;
    int right = 0;
    int highestLevel = 0;  // the highest level posed: before or after a check
    QDateTime last;        // the last check; invalid when none

    // 0..1; 0 when there is no check.
    double ShareRight() const { return checks > 0 ? double(right) / checks : 0.0; }
};

// One line of the class page: a pupil and each exercise's figures, indexed
// by the kind's place in ExerciseKinds; `total` is over every exercise.
struct ClassRow {
    QString pupil;
    QString schoolClass;
    std::array<ExerciseFigures, ExerciseKindCount> exercises{};
    ExerciseFigures total;
};

// One line of the exercise page: a level and a task form of an exercise, the
// checks of that form, and one task of it as the pupils saw it.
struct HardTask {
    ExerciseKind exercise = ExerciseKind::Euler7;
    int level = 0;
    QString form;     // TaskForm of the tasks counted
    QString example;  // the latest such task
    int checks = 0;
    int right = 0;

    double ShareRight() const { return checks > 0 ? double(right) / checks : 0.0; }
};

// The class page's order: by class, then by name, as their texts compare
// (the same in every locale and store).
void SortByClassAndName(QList<ClassRow> &rows);

// A task's form: the tasks that differ only in their numbers are one form
// (every run of digits reads "N").
QString TaskForm(const QString &task);

// The hardest first: the lowest share right, then the most checks, then by
// exercise, level and form, so that the order is the same every time.
void SortHardestFirst(QList<HardTask> &tasks);

// A class journal opened for reading. Used on one thread, the one that opened it.
class ClassJournal {
public:
    virtual ~ClassJournal() = default;

    // The journal as the teacher named it (a URI without its password).
    virtual QString Name() const = 0;
    // Reads what arrived since the last reading (the first reads it all);
    // `changed` says whether anything did. False, with `error` in Russian,
    // when the journal cannot be read now; what was read so far stays.
    virtual bool Refresh(bool *changed, QString *error) = 0;
    // Like Refresh, but stops after a part of the new rows (a few
    // megabytes), so that a window reads a school year's journal between its
    // events; `more` says whether rows remain. A journal that is quick to ask
    // reads all at once.
    virtual bool RefreshPart(bool *changed, bool *more, QString *error) {
        *more = false;
        return Refresh(changed, error);
    }
    // Rows that could not be read, in Russian, for the teacher's status line.
    virtual QStringList Problems() const = 0;

    // The class page: a row per pupil (name and class) with a check the
    // filter admits, in the order of class, then name.
    virtual QList<ClassRow> ClassPage(const ReportFilter &filter) = 0;
    // The pupil page: the pupil's checks the filter admits, in time order.
    virtual QList<JournalRow> PupilChecks(const QString &pupil, const QString &schoolClass,
                                          const ReportFilter &filter) = 0;
    // The exercise page: every exercise's levels and task forms, hardest first.
    virtual QList<HardTask> HardestTasks(const ReportFilter &filter) = 0;

    // What the filters offer: the classes and variants in the journal, sorted,
    // and the first and last date of a check (null when none).
    virtual QStringList Classes() = 0;
    virtual QList<int> Variants() = 0;
    virtual QDate FirstDate() = 0;
    virtual QDate LastDate() = 0;

    // What a watcher should watch for new rows: the folder and its files, or
    // the results file; empty for a database, which is asked again instead.
    virtual QStringList WatchedPaths() const = 0;
};

// The journal a name names, as MakeJournalStore tells them apart: a
// postgresql:// URI, a .csv results file, or else a folder. Nothing, with
// `error` in Russian, when it cannot be opened; its rows are read by the
// first Refresh.
std::unique_ptr<ClassJournal> OpenClassJournal(const QString &journal, QString *error);
