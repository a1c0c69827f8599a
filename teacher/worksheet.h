#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

#include "logic/exercisekinds.h"
#include "logic/regions.h"

// A worksheet as plain data: what the pupil gets on paper and what the key
// shows. Nothing here draws; the tasks come from the exercises' own builders.

// A diagram: empty on the task page, shaded in the key.
struct SheetDiagram {
    enum class Shape { TwoCircles, ThreeCircles, Karnaugh };
    Shape shape = Shape::ThreeCircles;
    QString caption;  // above the diagram; may be empty
    // The circles' letters.
    std::array<QString, 3> names{QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")};
    bool sectorNames =
        false;            // "X1" .. "X8" written in the sectors, as the sector table names them
    RegionString answer;  // 8 digits for circles, 16 for a grid
};

// One row of a sector table: its first column and one digit per shown column.
struct SheetTableRow {
    QString label;
    QString digits;
    bool given = false;  // printed on the task page too; otherwise only in the key
};

struct SheetTable {
    QStringList columns;  // the shown columns' heads, "X1" ...
    QList<SheetTableRow> rows;
    bool isEmpty() const { return columns.isEmpty(); }
};

// A row of a table of search queries: the query and the pages it finds.
struct SheetQueryRow {
    QString query;
    QString pages;
};

// A plain table printed alike on the task page and in the key: the exam's
// fragment of a truth table, a blank cell empty.
struct SheetGrid {
    QStringList heads;
    QList<QStringList> rows;
    bool isEmpty() const { return heads.isEmpty(); }
};

// A question with a blank for its answer.
struct SheetQuestion {
    QString text;  // empty where the task's text asks it
    QString answer;
};

struct SheetTask {
    QString heading;  // after "Задание k", may be empty
    QString text;     // the expression, the statement or the story
    QString note;     // a line under the text
    QList<SheetDiagram> diagrams;
    bool truthChoice = false;  // "истина / ложь" to circle
    bool truth = false;
    SheetTable table;
    QList<SheetQueryRow> queries;  // between the text and the questions
    SheetGrid grid;                // between the text and the questions
    QList<SheetQuestion> questions;
    QString keyNote;  // what the key adds under the answers: how it is found
};

struct Worksheet {
    ExerciseKind kind = ExerciseKind::Euler7;
    int level = 1;  // 0 for the sector tables: every problem in turn
    int variant = 1;
    QString instruction;
    QList<SheetTask> tasks;
};

constexpr int DefaultTaskCount = 10;
constexpr int MaxTaskCount = 100;

// count tasks of a kind, each posed at the level (0 gives the first level; for
// the sector tables every problem in turn), drawn from the variant as the
// window's task command draws them, one task after another. A task the sheet
// already holds is drawn again while the level has others to give, so the
// sheet and the window part at the window's first repeat.
Worksheet BuildWorksheet(ExerciseKind kind, int count, int level, int variant);

// The exercise as a sheet's heading names it: as the window's menu does.
QString SheetTitle(ExerciseKind kind);

// A diagram's answer as the key writes it under the picture:
// "X1–X8: 01011110", "X1–X4: 0101" for two circles, "Клетки: 0000 0100 0000 0001".
QString DiagramAnswerText(const SheetDiagram &diagram);
// The key's words for a truth value.
QString TruthText(bool truth);
