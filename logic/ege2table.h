#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "logic/ege2task.h"

// The whole truth table of a task's F, as «Показать таблицу» and the key
// show it: the variables in the order the question names them, rows from all
// zeros to all ones, each with the fragment's rows it can be.
struct Ege2TableRow {
    QString cells;  // '0' / '1' per variable, in the order of the task's letters
    bool value = false;
    // The fragment's rows (from 1) that can read as this row in the answer's
    // column order: their shown cells and F agree, and the other rows can be
    // filled unlike it. A row with blanks may be one of several.
    QList<int> fragmentRows;
};

QList<Ege2TableRow> Ege2TruthTable(const Ege2Task &task);

// The fragment's heads as the exam prints them: «Перем. 1» … «Перем. n», «F».
QStringList Ege2FragmentHeads(int variables);
