#include "logic/ege15task.h"

#include <QStringList>
#include <algorithm>
#include <numeric>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "logic/ege15detail.h"
#include "logic/random.h"

using Detail = Ege15Task::Detail;
using Kind = Detail::Kind;

namespace {

constexpr qint64 AnswerLimit = 1000;

qint64 Lcm(qint64 a, qint64 b) { return a / std::gcd(a, b) * b; }

qint64 BitLength(qint64 v) {
    qint64 k = 0;
    while (v >> k) ++k;
    return k;
}

// A quarter of a unit as the pupil writes it: «22,5», «39,25».
QString Quarters(qint64 q) {
    static const char *const tails[] = {"", ",25", ",5", ",75"};
    const QString sign = q < 0 ? QStringLiteral("\u2212") : QString();
    q = q < 0 ? -q : q;
    return sign + QString::number(q / 4) + QLatin1String(tails[q % 4]);
}

// Divisibility: the divisors of L = lcm(moduli, a), ascending. Every ДЕЛ(x, m)
// with m | L has period m, so the formula's truth has period L and one period,
// x = 1..L, is every x there is. Better still, m | x exactly when m | gcd(x, L),
// so x and gcd(x, L) — a divisor of L, no greater than x — agree on every part:
// the divisors of L are enough, and the least failing x is one of them.
std::vector<qint64> DivisorsOfPeriod(const Detail &d, qint64 a) {
    std::vector<std::pair<qint64, int>> primes;  // L's prime powers, merged
    auto merge = [&](qint64 m) {
        for (qint64 p = 2; p * p <= m; ++p) {
            int e = 0;
            while (m % p == 0) m /= p, ++e;
            if (e == 0) continue;
            auto it = std::find_if(primes.begin(), primes.end(),
                                   [p](const auto &pe) { return pe.first == p; });
            if (it == primes.end()) {
                primes.push_back({p, e});
            } else {
                it->second = std::max(it->second, e);
            }
        }
        if (m > 1) {
            auto it = std::find_if(primes.begin(), primes.end(),
                                   [m](const auto &pe) { return pe.first == m; });
            if (it == primes.end()) primes.push_back({m, 1});
        }
    };
    for (qint64 m : d.constants) merge(m);
    merge(a);
    std::vector<qint64> divisors{1};
    for (const auto &[p, e] : primes) {
        const size_t count = divisors.size();
        qint64 power = 1;
        for (int i = 0; i < e; ++i) {
            power *= p;
            for (size_t j = 0; j < count; ++j) divisors.push_back(divisors[j] * power);
        }
    }
    std::sort(divisors.begin(), divisors.end());
    return divisors;
}

// Bitwise: k covers every bit of the masks. A part x & m sees only x's bits in
// m; so bits of x outside the masks and A change nothing, and of A's bits at
// or above k a part sees only whether x has any. Hence x and
// x' = (x mod 2^k) + (2^j if x has one of them), j being A's lowest such bit,
// agree on every part, and x' ≤ x: the x below 2^k and 2^j + (those) are
// every x there is, the least failing one among them.
std::vector<qint64> BitDomain(const Detail &d, qint64 a) {
    qint64 mask = 0;
    for (qint64 m : d.constants) mask |= m;
    const qint64 k = BitLength(mask);
    std::vector<qint64> xs;
    for (qint64 x = 0; x < (qint64(1) << k); ++x) xs.push_back(x);
    const qint64 high = (a >> k) << k;
    if (high > 0) {
        const qint64 j = high & -high;
        for (qint64 x = 0; x < (qint64(1) << k); ++x) xs.push_back(j + x);
    }
    return xs;
}

// The least failing point of the proven domain (x first, then y), if any.
std::optional<std::pair<qint64, qint64>> Counterexample(const Detail &d, qint64 a) {
    switch (d.family) {
        case Ege15Family::Number:
        case Ege15Family::Plane:
            for (qint64 x = 0; x <= d.xTo; ++x) {
                for (qint64 y = 0; y <= d.yTo; ++y) {
                    if (!d.Holds(x, y, a)) return std::make_pair(x, y);
                }
            }
            return {};
        case Ege15Family::Divisibility:
            for (qint64 x : DivisorsOfPeriod(d, a)) {
                if (!d.Holds(x, 0, a)) return std::make_pair(x, qint64(0));
            }
            return {};
        case Ege15Family::Bitwise:
            for (qint64 x : BitDomain(d, a)) {
                if (!d.Holds(x, 0, a)) return std::make_pair(x, qint64(0));
            }
            return {};
        case Ege15Family::Segments:
            break;
    }
    return {};
}

qint64 LeastA(const Detail &d) { return d.family == Ege15Family::Divisibility ? 1 : 0; }

// Segments. A part x ∈ S changes its truth only at S's ends, so on each open
// gap between consecutive ends, and on each ray beyond them, the formula's
// truth (for x in A and for x not in A) is that at any one point there: the
// ends, a point in each gap and one beyond each side stand for every x. In
// quarters of a unit.
std::vector<qint64> Ends(const Detail &d) {
    std::set<qint64> ends{d.p1, d.p2, d.q1, d.q2};
    return {ends.begin(), ends.end()};
}

std::vector<qint64> TestPoints(const Detail &d) {
    const std::vector<qint64> ends = Ends(d);
    std::vector<qint64> points{4 * ends.front() - 4};
    for (size_t i = 0; i < ends.size(); ++i) {
        points.push_back(4 * ends[i]);
        points.push_back(i + 1 < ends.size() ? 2 * (ends[i] + ends[i + 1]) : 4 * ends[i] + 4);
    }
    return points;
}

// A = [l, r] makes the formula true at every test point.
bool SegmentWorks(const Detail &d, qint64 l, qint64 r) {
    for (qint64 x : TestPoints(d)) {
        if (!d.Holds(x, 0, 0, 4 * l <= x && x <= 4 * r)) return false;
    }
    return true;
}

// The least (greatest) length of a working A with ends among the constants,
// or nothing when the task is not well put. For the least: no x may forbid A
// (formula false with x in A), and the x that need A (false with x outside
// it) must stay between the ends; then A works exactly when it holds every
// such x, the shortest is the hull of them, whose ends are constants, and
// every longer segment over it works too. For the greatest: no x may need A,
// the x that forbid it must reach beyond both outer ends and form an open set
// (an end forbids only when the gaps on both its sides do), so the allowed x
// are closed segments with constant ends; A works exactly when it lies in one,
// the longest is one of them, and every shorter segment inside works too.
std::optional<qint64> SegmentAnswer(const Detail &d) {
    const std::vector<qint64> points = TestPoints(d);
    std::vector<bool> need, forbid;
    for (qint64 x : points) {
        need.push_back(!d.Holds(x, 0, 0, false));
        forbid.push_back(!d.Holds(x, 0, 0, true));
    }
    const size_t last = points.size() - 1;
    if (!d.greatest) {
        if (std::find(forbid.begin(), forbid.end(), true) != forbid.end()) return {};
        if (need.front() || need.back()) return {};
    } else {
        if (std::find(need.begin(), need.end(), true) != need.end()) return {};
        if (!forbid.front() || !forbid.back()) return {};
        for (size_t i = 1; i < last; i += 2) {
            if (forbid[i] && (!forbid[i - 1] || !forbid[i + 1])) return {};
        }
    }
    const std::vector<qint64> ends = Ends(d);
    std::optional<qint64> best;
    for (qint64 l : ends) {
        for (qint64 r : ends) {
            if (l > r || !SegmentWorks(d, l, r)) continue;
            if (!best || (d.greatest ? r - l > *best : r - l < *best)) best = r - l;
        }
    }
    return best;
}

// Number and Plane: A stands only in comparisons that all lean one way and
// outside ≡, so raising A turns no part true into false where the least is
// asked (false into true where the greatest is): the A that fit form a ray,
// and a halving search with the whole box checked at each step finds its end.
// For the greatest, A = 1001 failing shows no A above 1000 fits.
std::optional<qint64> MonotoneAnswer(const Detail &d) {
    auto fits = [&](qint64 a) { return !Counterexample(d, a); };
    qint64 lo = 0, hi = AnswerLimit;
    if (!d.greatest) {
        if (!fits(hi)) return {};
        while (lo < hi) {
            const qint64 mid = (lo + hi) / 2;
            fits(mid) ? hi = mid : lo = mid + 1;
        }
        if (lo > 0 && fits(lo - 1)) return {};
    } else {
        if (fits(AnswerLimit + 1) || !fits(lo)) return {};
        while (lo < hi) {
            const qint64 mid = (lo + hi + 1) / 2;
            fits(mid) ? lo = mid : hi = mid - 1;
        }
        if (!fits(lo)) return {};
    }
    return lo;
}

std::optional<qint64> Search(const Detail &d) {
    auto fits = [&](qint64 a) { return !Counterexample(d, a); };
    switch (d.family) {
        case Ege15Family::Number:
        case Ege15Family::Plane:
            return MonotoneAnswer(d);
        case Ege15Family::Segments:
            return SegmentAnswer(d);
        case Ege15Family::Divisibility: {
            if (!d.greatest) {
                for (qint64 a = 1; a <= AnswerLimit; ++a) {
                    if (fits(a)) return a;
                }
                return {};
            }
            // Every A above L = lcm(moduli) misses x = L, so at x = L it
            // reads as A = L + 1 does: that one failing, none above L fits.
            const qint64 l =
                std::accumulate(d.constants.begin(), d.constants.end(), qint64(1), Lcm);
            if (l > AnswerLimit || d.Holds(l, 0, l + 1)) return {};
            for (qint64 a = l; a >= 1; --a) {
                if (fits(a)) return a;
            }
            return {};
        }
        case Ege15Family::Bitwise: {
            // The masks are below 1024. An A from 1024 on has a bit b there,
            // and at x = b every part reads as at x = A = 1024: that failing,
            // no such A fits.
            if (d.greatest && d.Holds(1024, 0, 1024)) return {};
            for (qint64 i = 0; i < 1024; ++i) {
                const qint64 a = d.greatest ? 1023 - i : i;
                if (fits(a)) return a;
            }
            return {};
        }
    }
    return {};
}

QStringList FormulaNumbers(const Detail &d) {
    QStringList numbers;
    for (const Detail::Node &n : d.nodes) {
        if (n.kind == Kind::Compare) numbers << QString::number(n.left.c + n.right.c);
        if ((n.kind == Kind::Div || n.kind == Kind::Bit) && !n.byA) numbers << QString::number(n.m);
    }
    return numbers;
}

QString Question(const Detail &d, const QString &formula) {
    const QString end = d.greatest ? QStringLiteral("наибольш") : QStringLiteral("наименьш");
    switch (d.family) {
        case Ege15Family::Number:
        case Ege15Family::Plane:
            return QStringLiteral(
                       "Для какого %1его целого неотрицательного числа A формула %2 тождественно "
                       "истинна, т. е. принимает значение 1 при любых целых неотрицательных "
                       "значениях переменных x и y?")
                .arg(end, formula);
        case Ege15Family::Segments:
            return QStringLiteral(
                       "На числовой прямой даны два отрезка: P = [%1, %2] и Q = [%3, %4]. Укажите "
                       "%5ую возможную длину такого отрезка A, что формула %6 тождественно "
                       "истинна, "
                       "то есть принимает значение 1 при любом значении переменной x.")
                .arg(d.p1)
                .arg(d.p2)
                .arg(d.q1)
                .arg(d.q2)
                .arg(end, formula);
        case Ege15Family::Divisibility:
            return QStringLiteral(
                       "Обозначим через ДЕЛ(n, m) утверждение «натуральное число n делится без "
                       "остатка на натуральное число m». Для какого %1его натурального числа A "
                       "формула %2 тождественно истинна, то есть принимает значение 1 при любом "
                       "натуральном значении переменной x?")
                .arg(end, formula);
        case Ege15Family::Bitwise:
            return QStringLiteral(
                       "Обозначим через m & n поразрядную конъюнкцию неотрицательных целых чисел m "
                       "и n. Так, например, 14 & 5 = 1110₂ & 0101₂ = 0100₂ = 4. Для какого %1его "
                       "неотрицательного целого числа A формула %2 тождественно истинна, то есть "
                       "принимает значение 1 при любом неотрицательном целом значении переменной "
                       "x?")
                .arg(end, formula);
    }
    return {};
}

std::optional<Ege15Task> TryDraw(Ege15Family family, bool hard, RandomSource &random,
                                 bool allowConstant) {
    std::optional<Detail> built;
    switch (family) {
        case Ege15Family::Number:
            built = BuildNumber(hard, random);
            break;
        case Ege15Family::Segments:
            built = BuildSegments(hard, random);
            break;
        case Ege15Family::Divisibility:
            built = BuildDivisibility(hard, random);
            break;
        case Ege15Family::Bitwise:
            built = BuildBitwise(hard, random);
            break;
        case Ege15Family::Plane:
            built = BuildPlane(hard, random);
            break;
    }
    if (!built) return {};
    built->family = family;
    const std::optional<qint64> answer = Search(*built);
    if (!answer || *answer < 1 || *answer > AnswerLimit) return {};
    // An answer standing in the formula is guessed, not found; A = 1 makes
    // its part say nothing.
    if (!allowConstant &&
        (*answer == 1 || FormulaNumbers(*built).contains(QString::number(*answer)))) {
        return {};
    }
    Ege15Task task;
    task.family = family;
    task.formula = built->Written(built->root);
    task.text = Question(*built, task.formula);
    task.greatest = built->greatest;
    task.answer = *answer;
    task.detail = std::make_shared<const Detail>(std::move(*built));
    return task;
}

}  // namespace

Ege15Task DrawEge15Task(int level, RandomSource &random) {
    level = std::clamp(level, 1, 10);
    const auto family = Ege15Family((level - 1) % 5);
    for (int tries = 0;; ++tries) {
        if (auto task = TryDraw(family, level > 5, random, tries >= 200)) return *task;
    }
}

bool Ege15HoldsForAll(const Ege15Task &task, qint64 a) {
    if (!task.detail) return false;
    const Detail &d = *task.detail;
    if (d.family != Ege15Family::Segments) return a >= LeastA(d) && !Counterexample(d, a);
    // A segment of length a fits when a candidate no longer (no shorter)
    // does: it stretches (shrinks) to a, as proven at SegmentAnswer.
    if (a < 0) return false;
    const std::vector<qint64> ends = Ends(d);
    for (qint64 l : ends) {
        for (qint64 r : ends) {
            if (l <= r && (d.greatest ? r - l >= a : r - l <= a) && SegmentWorks(d, l, r)) {
                return true;
            }
        }
    }
    return false;
}

Ege15Domain Ege15SearchDomain(const Ege15Task &task, qint64 a) {
    Ege15Domain domain;
    if (!task.detail) return domain;
    const Detail &d = *task.detail;
    switch (d.family) {
        case Ege15Family::Number:
        case Ege15Family::Plane:
            domain.xTo = d.xTo;
            domain.hasY = true;
            domain.yTo = d.yTo;
            break;
        case Ege15Family::Segments: {
            const std::vector<qint64> ends = Ends(d);
            domain.xFrom = ends.front() - 1;
            domain.xTo = ends.back() + 1;
            break;
        }
        case Ege15Family::Divisibility:
            domain.xFrom = 1;
            domain.xTo = DivisorsOfPeriod(d, std::max<qint64>(a, 1)).back();
            break;
        case Ege15Family::Bitwise:
            domain.xTo = BitDomain(d, std::max<qint64>(a, 0)).back();
            break;
    }
    return domain;
}

Ege15Domain Ege15SearchDomain(const Ege15Task &task) {
    return Ege15SearchDomain(task, task.answer);
}

QString Ege15Why(const Ege15Task &task, qint64 typed) {
    if (!task.detail || typed == task.answer) return {};
    const Detail &d = *task.detail;
    const bool fits = Ege15HoldsForAll(task, typed);
    if (d.family == Ege15Family::Segments) {
        if (typed < 0) return QStringLiteral("длина отрезка не может быть отрицательной");
        if (fits) {
            return QStringLiteral("отрезок длиной %1 подходит, но подходит и более %2 — длиной %3")
                .arg(typed)
                .arg(d.greatest ? QStringLiteral("длинный") : QStringLiteral("короткий"))
                .arg(typed + (d.greatest ? 1 : -1));
        }
        // The x that need A (least) or forbid it (greatest), in quarters.
        const std::vector<qint64> ends = Ends(d);
        std::vector<qint64> marked;
        for (qint64 x = 4 * ends.front() - 4; x <= 4 * ends.back() + 4; ++x) {
            if (!d.Holds(x, 0, 0, d.greatest)) marked.push_back(x);
        }
        if (!d.greatest) {
            return QStringLiteral(
                       "если x = %1 или x = %2 не лежит в A, формула ложна, а отрезок длиной %3 "
                       "не может содержать обе эти точки")
                .arg(Quarters(marked.front()), Quarters(marked.back()))
                .arg(typed);
        }
        // The forbidden points on both sides of the longest allowed run.
        qint64 from = 0, to = 0;
        for (size_t i = 0; i + 1 < marked.size(); ++i) {
            if (marked[i + 1] - marked[i] > to - from) from = marked[i], to = marked[i + 1];
        }
        return QStringLiteral(
                   "при x = %1 и x = %2 формула ложна, если x лежит в A, а отрезка длиной %3 "
                   "без таких точек нет")
            .arg(Quarters(from), Quarters(to))
            .arg(typed);
    }
    if (typed < LeastA(d)) {
        return d.family == Ege15Family::Divisibility
                   ? QStringLiteral("A должно быть натуральным числом")
                   : QStringLiteral("A должно быть целым неотрицательным числом");
    }
    if (const auto failing = Counterexample(d, typed)) {
        const QString at =
            d.HasY() ? QStringLiteral("x = %1, y = %2").arg(failing->first).arg(failing->second)
                     : QStringLiteral("x = %1").arg(failing->first);
        return QStringLiteral("при A = %1 формула ложна, например, при %2").arg(typed).arg(at);
    }
    qint64 other = typed + (d.greatest ? 1 : -1);
    if (!Ege15HoldsForAll(task, other)) other = task.answer;
    return QStringLiteral("A = %1 подходит, но подходит и %2 A = %3")
        .arg(typed)
        .arg(d.greatest ? QStringLiteral("большее") : QStringLiteral("меньшее"))
        .arg(other);
}
