#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <array>

#include "logic/regions.h"

class RandomSource;

// The grade 9 state exam's task 8: a table of search queries with `&`, `|`
// and brackets over two or three words, with the pages each finds (in
// thousands); the pupil finds the count of another query. Levels 1..8: two
// words, then three. The asked query's count follows from the table
// whatever the regions the table leaves open hold.
struct Oge8Query {
    QString text;          // «Крейсер | Линкор»
    RegionString regions;  // the Euler sectors it covers, as the diagrams number them (EulerMasks)
    qint64 count = 0;      // pages, in thousands
};

struct Oge8Task {
    QList<QString> words;    // 2 or 3
    QList<Oge8Query> table;  // given
    Oge8Query asked;         // its count is the answer
    // The drawn count of each sector («Показать решение»); with two words
    // only the sectors of two circles count. The outside of every circle,
    // which no query reaches, holds 0.
    std::array<qint64, 8> regions{};
    QString text;  // the whole task as the pupil reads it, table included

    qint64 Answer() const { return asked.count; }
};

// The one draw of a task at a level: region counts drawn, the table built
// from them, and the task kept only when the asked query is a rational
// combination of the given ones (so the answer does not depend on the
// regions left open).
Oge8Task DrawOge8Task(int level, RandomSource &random);
