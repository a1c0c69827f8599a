#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

class RandomSource;

// The grade 11 state exam's task 15: the least or the greatest A for which a
// formula is true for every x (and y). Five families:
enum class Ege15Family {
    Number,        // A as a plain bound: (x + 2y < A) ∨ (y > x) ∨ (x > 30)
    Segments,      // segments on the number line: ((x ∈ P) → (x ∈ Q)) ∨ (x ∈ A)
    Divisibility,  // ДЕЛ(x, A) → (ДЕЛ(x, 21) ∨ ДЕЛ(x, 35))
    Bitwise,       // (x & 29 ≠ 0) → ((x & 12 = 0) → (x & A ≠ 0))
    Plane,         // points (x, y) of the plane: (x·y ≠ 48) ∨ (A > x) ∨ (A > y)
};

// Levels 1..10: levels 1-5 pose the families in the order above in their
// plain form, levels 6-10 the same families harder (the other end asked,
// negations, a third part).
struct Ege15Task {
    Ege15Family family = Ege15Family::Number;
    QString formula;        // in the exam's notation
    QString text;           // the whole question as the pupil reads it
    bool greatest = false;  // the greatest A is asked, else the least
    // The answer: A itself, or for the segments the length of the shortest
    // (longest) segment A.
    qint64 answer = 0;
    // The formula's parts and the proven search domain are the generator's own.
    struct Detail;
    std::shared_ptr<const Detail> detail;
};

// The one draw of a task at a level; the answer found by an exhaustive
// search over a domain proven to be enough (the proofs are in the code), the
// draw rejected when no A fits or the answer lies outside 1..1000.
Ege15Task DrawEge15Task(int level, RandomSource &random);

// Whether the formula holds for every x (and y) with A = a (for the segments:
// whether some segment of length a makes it hold), decided over the proven domain.
bool Ege15HoldsForAll(const Ege15Task &task, qint64 a);

// The proven domain the search walks for one A: x (and y) from..to, or for
// the segments the points tried (the endpoints and a point in each gap).
struct Ege15Domain {
    qint64 xFrom = 0, xTo = 0;
    bool hasY = false;
    qint64 yFrom = 0, yTo = 0;
};
Ege15Domain Ege15SearchDomain(const Ege15Task &task);
// The same for one A, where it depends on A: for the divisibility the period
// lcm(moduli, a), for the bitwise the bits of a beyond the masks. The one
// above is this for the answer.
Ege15Domain Ege15SearchDomain(const Ege15Task &task, qint64 a);

// Why a typed A is not the answer, in the pupil's words: the x (and y) where
// the formula is false for it («при A = 20 формула ложна при x = 7, y = 3»),
// or, for an A that fits but is not the least (greatest), the smaller
// (greater) one that fits too; for the segments, the points a shorter segment
// cannot cover or the shorter segment that already fits.
QString Ege15Why(const Ege15Task &task, qint64 typed);
