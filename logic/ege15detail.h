#pragma once

// The inside of a task 15 draw, shared by the generator's two files: the
// formula as a tree, its writing and its truth at one point.

#include <QString>
#include <optional>
#include <vector>

#include "logic/ege15task.h"

class RandomSource;

struct Ege15Task::Detail {
    enum class Kind { Compare, In, Div, Bit, Not, And, Or, Imp, Eq };
    enum class Op { Less, LessEqual, Greater, GreaterEqual, Equal, NotEqual };
    enum class Set { P, Q, A };
    // c + x·x + y·y + a·A + xy·x·y, written with y first when `yFirst`.
    struct Term {
        qint64 x = 0, y = 0, a = 0, xy = 0, c = 0;
        bool yFirst = false;
    };
    struct Node {
        Kind kind = Kind::Compare;
        Op op = Op::Less;
        Term left, right;             // a comparison's sides
        Set set = Set::P;             // x ∈ set
        qint64 m = 0;                 // ДЕЛ(x, m), x & m
        bool byA = false;             // ДЕЛ(x, A), x & A
        bool zero = true;             // x & m = 0, else ≠ 0
        int left_ = -1, right_ = -1;  // the operands of ¬ and the joins
    };
    std::vector<Node> nodes;
    int root = -1;

    Ege15Family family = Ege15Family::Number;
    bool greatest = false;
    // Number and Plane: the box 0..xTo × 0..yTo where a failing point, if
    // any, lies (the proof is at the family's builder).
    qint64 xTo = 0, yTo = 0;
    // Segments: P = [p1, p2], Q = [q1, q2].
    qint64 p1 = 0, p2 = 0, q1 = 0, q2 = 0;
    // Divisibility: the moduli; Bitwise: the masks.
    std::vector<qint64> constants;

    bool HasY() const { return family == Ege15Family::Number || family == Ege15Family::Plane; }

    int Add(Node node);
    int Join(Kind kind, int left, int right);
    int Negate(int operand);
    int Compare(Term left, Op op, Term right);
    int In(Set set);
    int Div(qint64 m, bool byA);
    int Bit(qint64 m, bool byA, bool zero);

    // The truth at x (and y) for A = a. For the segments x is in quarters and
    // `inA` tells whether x lies in A.
    bool Holds(int index, qint64 x, qint64 y, qint64 a, bool inA = false) const;
    bool Holds(qint64 x, qint64 y, qint64 a, bool inA = false) const {
        return Holds(root, x, y, a, inA);
    }
    QString Written(int index) const;
};

// The families' builders: a formula with what is asked, or nothing when the
// drawn constants make a dull one.
std::optional<Ege15Task::Detail> BuildNumber(bool hard, RandomSource &random);
std::optional<Ege15Task::Detail> BuildSegments(bool hard, RandomSource &random);
std::optional<Ege15Task::Detail> BuildDivisibility(bool hard, RandomSource &random);
std::optional<Ege15Task::Detail> BuildBitwise(bool hard, RandomSource &random);
std::optional<Ege15Task::Detail> BuildPlane(bool hard, RandomSource &random);

// Terms for the builders.
inline Ege15Task::Detail::Term Const(qint64 c) {
    Ege15Task::Detail::Term t;
    t.c = c;
    return t;
}
inline Ege15Task::Detail::Term Linear(qint64 x, qint64 y, bool yFirst = false) {
    Ege15Task::Detail::Term t;
    t.x = x;
    t.y = y;
    t.yFirst = yFirst;
    return t;
}
inline Ege15Task::Detail::Term TermA() {
    Ege15Task::Detail::Term t;
    t.a = 1;
    return t;
}
inline Ege15Task::Detail::Term Product() {
    Ege15Task::Detail::Term t;
    t.xy = 1;
    return t;
}
