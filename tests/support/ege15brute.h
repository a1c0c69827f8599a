#pragma once

// Task 15 read back from its text alone and checked point by point over
// ranges far wider than any the generator proves enough. Nothing here asks
// the generator how its formula reads.

#include <QString>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct Ege15Brute {
    enum class Kind { Plane, Segments, Divisibility, Bitwise };  // Plane: x and y
    bool ok = false;
    Kind kind = Kind::Plane;
    bool greatest = false;
    QString formula;
    qint64 p1 = 0, p2 = 0, q1 = 0, q2 = 0;  // the segments' ends
    std::vector<qint64> numbers;            // every number written in the formula
    struct Node;
    std::shared_ptr<const std::vector<Node>> nodes;
    int root = -1;

    // The truth at x (and y) with A = a; for the segments x is in eighths and
    // `inA` tells whether x lies in A.
    bool Holds(qint64 x, qint64 y, qint64 a, bool inA = false) const;
};

// The question as the pupil reads it, or ok = false when it is not one.
Ege15Brute ReadEge15(const QString &text);

// The least failing point for A = a over the wide range (x first, then y):
// x, y up to four times the largest number of the formula; x up to three
// periods lcm(numbers, a) for ДЕЛ; x below 2^12 for &.
std::optional<std::pair<qint64, qint64>> BruteCounterexample(const Ege15Brute &task, qint64 a);

// Whether a segment A of length `length`, with whole ends from −20 to 220,
// makes the formula true at every x of that range in eighths.
bool BruteSegmentFits(const Ege15Brute &task, qint64 length);

// The least (greatest) A of 0..1000 (1..1000 for ДЕЛ; the length for the
// segments) found by trying each, or nothing.
std::optional<qint64> BruteAnswer(const Ege15Brute &task);

// x in eighths of the segments' range, from −20 to 220.
constexpr qint64 BruteSegmentFrom = -20 * 8, BruteSegmentTo = 220 * 8;
