#pragma once

// A plain check of the exam's task 2, apart from its generator: F read back
// from its text and its truth table computed anew; every column order tried
// with every filling of the whole fragment's blanks.

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

#include "logic/ege2task.h"

struct Ege2Formula {
    bool ok = false;  // the whole text read, every letter known
    QString letters;
    std::vector<bool> table;  // index a: bit i is the value of letters[i]
    int binary = 0;           // binary operators
    int arrows = 0;           // → and ≡
    bool nested = false;      // an → or ≡ inside an operand of another
    bool onlyAndOr = true;    // no → nor ≡
};

// F read with ¬ before ∧ before ∨ before → before ≡, → to the right.
Ege2Formula ReadEge2Formula(const QString &text, const QString &letters);

// Whether the rows `which` (indices into the fragment) can be filled, each
// giving its F and no two alike, when column c holds order[c].
bool BruteFillable(const Ege2Formula &f, const QList<Ege2Row> &fragment, const QString &order,
                   const std::vector<int> &which);

// The orders for which the whole fragment can be filled with distinct rows.
QStringList BruteFittingOrders(const Ege2Formula &f, const QList<Ege2Row> &fragment);

// The orders each single row admits, met over all rows.
QStringList BruteRowWiseOrders(const Ege2Formula &f, const QList<Ege2Row> &fragment);

// Every order of the letters.
QStringList AllOrders(const QString &letters);
