// The five families of task 15 as drawn: the formula, what is asked and,
// for x and y, the box a failing point must lie in, with its proof.
#include <algorithm>
#include <vector>

#include "logic/ege15detail.h"
#include "logic/random.h"

using Detail = Ege15Task::Detail;
using Kind = Detail::Kind;
using Op = Detail::Op;
using Set = Detail::Set;

namespace {

int Pick(RandomSource &random, int n) { return random.RandomBelow(n); }

// The parts joined by ∨ in a drawn order.
int AnyOrder(Detail &d, std::vector<int> parts, RandomSource &random) {
    for (size_t i = parts.size(); i > 1; --i)
        std::swap(parts[i - 1], parts[size_t(Pick(random, int(i)))]);
    int root = parts[0];
    for (size_t i = 1; i < parts.size(); ++i) root = d.Join(Kind::Or, root, parts[i]);
    return root;
}

Detail::Term X() { return Linear(1, 0); }
Detail::Term Y() { return Linear(0, 1); }

}  // namespace

// x, y ≥ 0 and A in one linear comparison. The least is asked when the other
// parts, all false, bound x and y from above: outside the box one of them is
// true. The greatest is asked when they bound x and y from below, each by a
// constant no greater than M: a point failing with x > M fails at x − 1 too
// (the parts stay false, the sum with A only falls), so a failing point, if
// any, has one with x ≤ M, and likewise y ≤ M; the box is 0..M × 0..M.
std::optional<Detail> BuildNumber(bool hard, RandomSource &random) {
    Detail d;
    const Detail::Term sum = Linear(1 + Pick(random, 3), 1 + Pick(random, 3), Pick(random, 2) == 0);
    const int form = hard ? 1 + Pick(random, 3) : 0;
    if (form == 0) {
        const qint64 c1 = 10 + Pick(random, 31), c2 = 10 + Pick(random, 31);
        const int a = Pick(random, 2) == 0 ? d.Compare(sum, Op::Less, TermA())
                                           : d.Compare(TermA(), Op::Greater, sum);
        std::vector<int> parts{a};
        switch (Pick(random, 3)) {
            case 0:  // x ≤ c1, y ≤ c2
                parts.push_back(d.Compare(X(), Op::Greater, Const(c1)));
                parts.push_back(d.Compare(Y(), Op::Greater, Const(c2)));
                d.xTo = c1, d.yTo = c2;
                break;
            case 1:  // y ≤ x ≤ c1
                parts.push_back(d.Compare(Y(), Op::Greater, X()));
                parts.push_back(d.Compare(X(), Op::Greater, Const(c1)));
                d.xTo = d.yTo = c1;
                break;
            default:  // x ≤ y ≤ c2
                parts.push_back(d.Compare(X(), Op::Greater, Y()));
                parts.push_back(d.Compare(Y(), Op::Greater, Const(c2)));
                d.xTo = d.yTo = c2;
                break;
        }
        d.root = AnyOrder(d, parts, random);
    } else if (form == 1) {
        // The greatest: x < c1 and y < c2 false mean x ≥ c1, y ≥ c2.
        d.greatest = true;
        const qint64 c1 = 5 + Pick(random, 26), c2 = 5 + Pick(random, 26);
        d.xTo = d.yTo = std::max(c1, c2);
        const int a = Pick(random, 2) == 0 ? d.Compare(sum, Op::Greater, TermA())
                                           : d.Compare(TermA(), Op::Less, sum);
        switch (Pick(random, 3)) {
            case 0:
                d.root = AnyOrder(
                    d,
                    {a, d.Compare(X(), Op::Less, Const(c1)), d.Compare(Y(), Op::Less, Const(c2))},
                    random);
                break;
            case 1:
                d.root = d.Join(Kind::Imp, d.Compare(X(), Op::GreaterEqual, Const(c1)),
                                d.Join(Kind::Or, d.Compare(Y(), Op::Less, Const(c2)), a));
                break;
            default:
                d.root = d.Join(Kind::Imp,
                                d.Join(Kind::And, d.Compare(X(), Op::GreaterEqual, Const(c1)),
                                       d.Compare(Y(), Op::GreaterEqual, Const(c2))),
                                a);
                break;
        }
    } else if (form == 2) {
        // The least, ≤ A: y ≤ x ≤ c (or x ≤ y ≤ c) when the others are false.
        const qint64 c = 10 + Pick(random, 31);
        const bool xFirst = Pick(random, 2) == 0;
        const int order =
            xFirst ? d.Compare(Y(), Op::LessEqual, X()) : d.Compare(X(), Op::LessEqual, Y());
        const int bound = d.Compare(xFirst ? X() : Y(), Op::Greater, Const(c));
        d.xTo = d.yTo = c;
        d.root = d.Join(Kind::Imp, order,
                        d.Join(Kind::Or, bound, d.Compare(sum, Op::LessEqual, TermA())));
    } else {
        // The least: x + y ≤ c and y ≤ c2 when the others are false.
        const qint64 c = 20 + Pick(random, 31), c2 = 5 + Pick(random, int(c) - 10);
        d.xTo = c;
        d.yTo = std::min(c, c2);
        d.root = d.Join(Kind::Imp, d.Compare(Linear(1, 1), Op::LessEqual, Const(c)),
                        d.Join(Kind::Or, d.Compare(Y(), Op::Greater, Const(c2)),
                               d.Negate(d.Compare(sum, Op::GreaterEqual, TermA()))));
    }
    return d;
}

// x, y ≥ 0 on a curve: x·y = c or px + qy = c. Off the curve the first part is
// true, and on it x ≤ c/p, y ≤ c/q (x, y ≥ 1 and so ≤ c for the product):
// that is the box.
std::optional<Detail> BuildPlane(bool hard, RandomSource &random) {
    Detail d;
    static const qint64 products[] = {24, 30, 36, 40, 48, 60, 64, 72, 80, 84, 90, 96, 100};
    Detail::Term curve;
    qint64 c = 0;
    if (Pick(random, 2) == 0) {
        curve = Product();
        c = products[Pick(random, 13)];
        d.xTo = d.yTo = c;
    } else {
        const qint64 p = 1 + Pick(random, 4), q = 1 + Pick(random, 4);
        if (p == q) return {};
        curve = Linear(p, q, Pick(random, 2) == 0);
        c = 20 + Pick(random, 61);
        d.xTo = c / p;
        d.yTo = c / q;
    }
    const int form = hard ? 1 + Pick(random, 3) : 0;
    const bool flip = Pick(random, 2) == 0;  // A on the right
    auto withA = [&](const Detail::Term &v, Op op, Op flipped) {
        return flip ? d.Compare(v, flipped, TermA()) : d.Compare(TermA(), op, v);
    };
    switch (form) {
        case 0:  // the least: A above the smaller coordinate of every point
            d.root =
                AnyOrder(d,
                         {d.Compare(curve, Op::NotEqual, Const(c)),
                          withA(X(), Op::Greater, Op::Less), withA(Y(), Op::Greater, Op::Less)},
                         random);
            break;
        case 1:  // the greatest: A no greater than the larger coordinate
            d.greatest = true;
            d.root = AnyOrder(d,
                              {d.Compare(curve, Op::NotEqual, Const(c)),
                               withA(X(), Op::LessEqual, Op::GreaterEqual),
                               withA(Y(), Op::LessEqual, Op::GreaterEqual)},
                              random);
            break;
        case 2:
            d.greatest = true;
            d.root = d.Join(Kind::Imp, d.Compare(curve, Op::Equal, Const(c)),
                            d.Join(Kind::Or, withA(X(), Op::Less, Op::Greater),
                                   withA(Y(), Op::Less, Op::Greater)));
            break;
        default:
            d.root = d.Join(Kind::Imp, d.Compare(curve, Op::Equal, Const(c)),
                            d.Negate(d.Join(Kind::And, withA(X(), Op::LessEqual, Op::GreaterEqual),
                                            withA(Y(), Op::LessEqual, Op::GreaterEqual))));
            break;
    }
    return d;
}

// P and Q from four distinct ends, overlapping, nested or apart.
std::optional<Detail> BuildSegments(bool hard, RandomSource &random) {
    Detail d;
    std::vector<qint64> v;
    while (v.size() < 4) {
        const qint64 e = 5 + Pick(random, 91);
        if (std::find(v.begin(), v.end(), e) == v.end()) v.push_back(e);
    }
    std::sort(v.begin(), v.end());
    switch (Pick(random, 3)) {
        case 0:
            d.p1 = v[0], d.p2 = v[2], d.q1 = v[1], d.q2 = v[3];
            break;
        case 1:
            d.p1 = v[0], d.p2 = v[3], d.q1 = v[1], d.q2 = v[2];
            break;
        default:
            d.p1 = v[0], d.p2 = v[1], d.q1 = v[2], d.q2 = v[3];
            break;
    }
    if (Pick(random, 2) == 0) std::swap(d.p1, d.q1), std::swap(d.p2, d.q2);
    const int p = d.In(Set::P), q = d.In(Set::Q), a = d.In(Set::A);
    if (!hard) {
        // The least: A holds P outside Q.
        switch (Pick(random, 3)) {
            case 0:
                d.root = d.Join(Kind::Or, d.Join(Kind::Imp, p, q), a);
                break;
            case 1:
                d.root = d.Join(Kind::Imp, p, d.Join(Kind::Or, q, a));
                break;
            default:
                d.root = d.Join(Kind::Imp, d.Negate(a), d.Join(Kind::Imp, p, q));
                break;
        }
        return d;
    }
    switch (Pick(random, 5)) {
        case 0:  // the greatest: A within P ∪ Q
            d.greatest = true;
            d.root = d.Join(Kind::Imp, a, d.Join(Kind::Or, p, q));
            break;
        case 1:
            d.greatest = true;
            d.root = d.Join(Kind::Or, d.Join(Kind::Imp, a, p), q);
            break;
        case 2:  // the greatest: A within P ∩ Q
            d.greatest = true;
            d.root = d.Join(Kind::Or, d.Negate(a), d.Join(Kind::And, p, q));
            break;
        case 3:  // the least: A holds P ∩ Q
            d.root = d.Join(Kind::Imp, p,
                            d.Join(Kind::Imp, d.Join(Kind::And, q, d.Negate(a)), d.Negate(p)));
            break;
        default:  // the least: A holds the x in just one of P and Q
            d.root = d.Join(Kind::Imp, d.Negate(d.Join(Kind::Eq, p, q)), a);
            break;
    }
    return d;
}

// Moduli with a common factor, so that the answer is neither of them.
std::optional<Detail> BuildDivisibility(bool hard, RandomSource &random) {
    Detail d;
    const qint64 g = 2 + Pick(random, 10);
    const qint64 m1 = g * (1 + Pick(random, 12)), m2 = g * (1 + Pick(random, 12));
    if (m1 == m2 || m1 > 99 || m2 > 99 || m1 < 2 || m2 < 2) return {};
    d.constants = {m1, m2};
    const int a = d.Div(0, true), one = d.Div(m1, false), two = d.Div(m2, false);
    const int form = hard ? 1 + Pick(random, 3) : 0;
    switch (form) {
        case 0:  // the least: every common multiple of A and m1 is one of m2
            d.root = Pick(random, 2) == 0 ? d.Join(Kind::Imp, d.Join(Kind::And, a, one), two)
                                          : d.Join(Kind::Imp, a, d.Join(Kind::Imp, one, two));
            break;
        case 1:  // the greatest: A divides lcm(m1, m2)
            d.greatest = true;
            d.root = d.Join(Kind::Imp, d.Negate(a), d.Join(Kind::Imp, one, d.Negate(two)));
            break;
        case 2:  // the greatest: A divides gcd(m1, m2)
            d.greatest = true;
            d.root = d.Join(Kind::Imp, d.Join(Kind::Or, one, two), a);
            break;
        default:  // the least, with a negation: m1 | lcm(A, m2)
            d.root = d.Join(Kind::Imp, d.Join(Kind::And, a, d.Negate(one)), d.Negate(two));
            break;
    }
    return d;
}

// Masks below 256.
std::optional<Detail> BuildBitwise(bool hard, RandomSource &random) {
    Detail d;
    const qint64 m1 = 1 + Pick(random, 255), m2 = 1 + Pick(random, 255);
    if (m1 == m2) return {};
    d.constants = {m1, m2};
    const int form = hard ? 1 + Pick(random, 4) : 0;
    switch (form) {
        case 0:  // the least: A holds m1's bits outside m2
            d.root = d.Join(Kind::Imp, d.Bit(m1, false, false),
                            d.Join(Kind::Imp, d.Bit(m2, false, true), d.Bit(0, true, false)));
            break;
        case 1:  // the greatest: A within m1 ∪ m2
            d.greatest = true;
            d.root = d.Join(Kind::Imp, d.Bit(0, true, false),
                            d.Join(Kind::Imp, d.Bit(m1, false, true), d.Bit(m2, false, false)));
            break;
        case 2:
            d.greatest = true;
            d.root = AnyOrder(
                d, {d.Bit(0, true, true), d.Bit(m1, false, false), d.Bit(m2, false, false)},
                random);
            break;
        case 3:  // the least, three parts: m1's bits outside m2 again
            d.root = AnyOrder(
                d, {d.Bit(m1, false, true), d.Bit(m2, false, false), d.Bit(0, true, false)},
                random);
            break;
        default: {  // the least: the bits of m1 ∪ m2 outside m3
            const qint64 m3 = 1 + Pick(random, 255);
            d.constants.push_back(m3);
            d.root = d.Join(Kind::Imp,
                            d.Join(Kind::Or, d.Bit(m1, false, false), d.Bit(m2, false, false)),
                            d.Join(Kind::Imp, d.Bit(m3, false, true), d.Bit(0, true, false)));
            break;
        }
    }
    return d;
}
