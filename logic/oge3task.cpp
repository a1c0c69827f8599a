#include "logic/oge3task.h"

#include <QStringList>
#include <algorithm>
#include <optional>
#include <vector>

#include "logic/random.h"

// A statement is a tree of parts: comparisons of x with a constant, «x
// чётное» / «x нечётное», НЕ, И and ИЛИ.
struct Oge3Task::Detail {
    enum class Kind { Less, LessEqual, Greater, GreaterEqual, Even, Odd, Not, And, Or };
    struct Node {
        Kind kind;
        int value = 0;  // a comparison's constant
        int left = -1;  // НЕ's operand, И's and ИЛИ's first
        int right = -1;
    };
    std::vector<Node> nodes;
    int root = -1;
    std::vector<int> constants;

    bool greatest = false;
    bool natural = false;
    bool wantTrue = true;
    bool bounded = false;
    qint64 from = 0, to = 0;  // the bound «из отрезка [from; to]»

    qint64 searchFrom = 0, searchTo = 0;
};

namespace {

using Detail = Oge3Task::Detail;
using Kind = Detail::Kind;

constexpr qint64 AnswerLimit = 1000;

bool Holds(const Detail &d, int index, qint64 x) {
    const Detail::Node &n = d.nodes[size_t(index)];
    switch (n.kind) {
        case Kind::Less:
            return x < n.value;
        case Kind::LessEqual:
            return x <= n.value;
        case Kind::Greater:
            return x > n.value;
        case Kind::GreaterEqual:
            return x >= n.value;
        case Kind::Even:
            return x % 2 == 0;
        case Kind::Odd:
            return x % 2 != 0;
        case Kind::Not:
            return !Holds(d, n.left, x);
        case Kind::And:
            return Holds(d, n.left, x) && Holds(d, n.right, x);
        case Kind::Or:
            return Holds(d, n.left, x) || Holds(d, n.right, x);
    }
    return false;
}

// x has the truth asked for.
bool Fits(const Detail &d, qint64 x) { return Holds(d, d.root, x) == d.wantTrue; }

bool InDomain(const Detail &d, qint64 x) {
    if (d.natural && x < 1) return false;
    return !d.bounded || (x >= d.from && x <= d.to);
}

// A number as printed: a true minus sign.
QString Signed(qint64 x) {
    return x < 0 ? QStringLiteral("\u2212") + QString::number(-x) : QString::number(x);
}

int Precedence(Kind kind) { return kind == Kind::Or ? 1 : kind == Kind::And ? 2 : 3; }

// The exam's writing: every simple part in brackets, a compound one where
// the order of НЕ, И, ИЛИ needs them or under НЕ. `grouped` tells whether a
// compound part got brackets.
QString Written(const Detail &d, int index, bool *grouped) {
    const Detail::Node &n = d.nodes[size_t(index)];
    const QString c = QString::number(n.value);
    switch (n.kind) {
        case Kind::Less:
            return QStringLiteral("(x < ") + c + QLatin1Char(')');
        case Kind::LessEqual:
            return QStringLiteral("(x ≤ ") + c + QLatin1Char(')');
        case Kind::Greater:
            return QStringLiteral("(x > ") + c + QLatin1Char(')');
        case Kind::GreaterEqual:
            return QStringLiteral("(x ≥ ") + c + QLatin1Char(')');
        case Kind::Even:
            return QStringLiteral("(x чётное)");
        case Kind::Odd:
            return QStringLiteral("(x нечётное)");
        default:
            break;
    }
    auto operand = [&](int child, int outer) {
        const Kind kind = d.nodes[size_t(child)].kind;
        const bool compound = kind == Kind::Not || kind == Kind::And || kind == Kind::Or;
        const QString text = Written(d, child, grouped);
        if (compound && (n.kind == Kind::Not ? kind != Kind::Not : Precedence(kind) < outer)) {
            *grouped = true;
            return QLatin1Char('(') + text + QLatin1Char(')');
        }
        return text;
    };
    if (n.kind == Kind::Not) return QStringLiteral("НЕ ") + operand(n.left, 3);
    const int p = Precedence(n.kind);
    return operand(n.left, p) +
           (n.kind == Kind::And ? QStringLiteral(" И ") : QStringLiteral(" ИЛИ ")) +
           operand(n.right, p);
}

// Why the search range is enough. Each comparison's truth changes only at its
// constant, so on whole x below the least constant cmin, and above the
// greatest cmax, every comparison keeps its truth; a parity part repeats with
// period 2. So the statement's truth repeats with period 2 on x ≤ cmin − 1 and
// on x ≥ cmax + 1, and any x fitting there has a fitting twin at cmin − 2 or
// cmin − 1 (cmax + 1 or cmax + 2). Hence: with no lower end to the domain the
// least fitting x does not exist if one of those two fits, and otherwise lies
// in [cmin − 2, cmax + 2] (likewise the greatest); with an end, the extreme
// lies between that end and the far twin pair. [searchFrom, searchTo] is
// that range.
std::optional<qint64> Search(Detail &d) {
    const int cmin = *std::min_element(d.constants.begin(), d.constants.end());
    const int cmax = *std::max_element(d.constants.begin(), d.constants.end());
    const bool lowEnd = d.natural || d.bounded;
    const qint64 low = d.bounded ? std::max<qint64>(d.from, d.natural ? 1 : d.from) : 1;
    d.searchFrom = lowEnd ? low : cmin - 2;
    d.searchTo = d.bounded ? d.to : std::max<qint64>(cmax, d.searchFrom) + 2;
    if (!d.greatest && !lowEnd && (Fits(d, d.searchFrom) || Fits(d, d.searchFrom + 1))) return {};
    if (d.greatest && !d.bounded && (Fits(d, d.searchTo) || Fits(d, d.searchTo - 1))) return {};
    for (qint64 i = 0; i <= d.searchTo - d.searchFrom; ++i) {
        const qint64 x = d.greatest ? d.searchTo - i : d.searchFrom + i;
        if (Fits(d, x)) return x;
    }
    return {};
}

// The set of fitting x is unbounded in the asked direction: a bound is what
// gives the task an answer.
bool Unbounded(const Detail &d) {
    Detail open = d;
    open.bounded = false;
    Search(open);
    if (open.greatest) return Fits(open, open.searchTo) || Fits(open, open.searchTo - 1);
    return !open.natural && (Fits(open, open.searchFrom) || Fits(open, open.searchFrom + 1));
}

int Add(Detail &d, Detail::Node node) {
    d.nodes.push_back(node);
    return int(d.nodes.size()) - 1;
}

struct Shape {
    int parts;
    bool nots;       // НЕ on single parts
    bool nonStrict;  // ≤ and ≥
    bool grouped;    // brackets around a compound part (or НЕ before one)
    int parity;      // parity parts
};

Shape ShapeOf(int level, RandomSource &random) {
    switch (level) {
        case 1:
            return {2, false, false, false, 0};
        case 2:
            return {2, true, false, false, 0};
        case 3:
            return {2, true, true, false, 0};
        case 4:
            return {3, true, true, false, 0};
        case 5:
        case 6:
            return {3, true, true, true, 0};
        case 7:
            return {4, true, true, false, 0};
        case 8:
            return {4, true, true, true, 0};
        case 9:
            return {3, true, true, random.RandomBelow(2) == 0, 1};
        default:
            return {4, true, true, true, random.RandomBelow(2)};
    }
}

// A part over the constants drawn so far: comparisons with distinct constants
// near each other, so that the parts overlap.
int DrawPart(Detail &d, bool parity, const Shape &shape, int base, RandomSource &random) {
    Detail::Node node{Kind::Even};
    if (parity) {
        node.kind = random.RandomBelow(2) == 0 ? Kind::Even : Kind::Odd;
    } else {
        int value = 0;
        do {
            value = std::min(99, base + random.RandomBelow(20));
        } while (std::find(d.constants.begin(), d.constants.end(), value) != d.constants.end());
        d.constants.push_back(value);
        static const Kind strict[] = {Kind::Less, Kind::Greater};
        static const Kind any[] = {Kind::Less, Kind::Greater, Kind::LessEqual, Kind::GreaterEqual};
        node.kind = shape.nonStrict ? any[random.RandomBelow(4)] : strict[random.RandomBelow(2)];
        node.value = value;
    }
    const int index = Add(d, node);
    if (shape.nots && random.RandomBelow(3) == 0) return Add(d, {Kind::Not, 0, index});
    return index;
}

// Joins the parts: flat (И before ИЛИ, as written), or as a random tree whose
// compound parts sometimes stand under НЕ.
int Join(Detail &d, std::vector<int> parts, const Shape &shape, RandomSource &random) {
    auto op = [&] { return random.RandomBelow(2) == 0 ? Kind::And : Kind::Or; };
    if (!shape.grouped) {
        // A flat sentence: the И runs bind first.
        std::vector<int> terms{parts[0]};
        for (size_t i = 1; i < parts.size(); ++i) {
            if (op() == Kind::And) {
                terms.back() = Add(d, {Kind::And, 0, terms.back(), parts[i]});
            } else {
                terms.push_back(parts[i]);
            }
        }
        int root = terms[0];
        for (size_t i = 1; i < terms.size(); ++i) root = Add(d, {Kind::Or, 0, root, terms[i]});
        return root;
    }
    while (parts.size() > 1) {
        const size_t at = size_t(random.RandomBelow(int(parts.size()) - 1));
        int joined = Add(d, {op(), 0, parts[at], parts[at + 1]});
        if (parts.size() > 2 && random.RandomBelow(3) == 0) joined = Add(d, {Kind::Not, 0, joined});
        parts[at] = joined;
        parts.erase(parts.begin() + std::ptrdiff_t(at) + 1);
    }
    return parts[0];
}

QString Question(const Detail &d, const QString &statement) {
    const QString bound =
        d.bounded ? QStringLiteral(" из отрезка [%1; %2]").arg(Signed(d.from), Signed(d.to))
                  : QString();
    return QStringLiteral("Напишите %1 %2 число x%3, для которого %4 высказывание: %5.")
        .arg(d.greatest ? QStringLiteral("наибольшее") : QStringLiteral("наименьшее"),
             d.natural ? QStringLiteral("натуральное") : QStringLiteral("целое"), bound,
             d.wantTrue ? QStringLiteral("истинно") : QStringLiteral("ложно"), statement);
}

// One try at a task; nothing when it has no answer, or a dull one.
std::optional<Oge3Task> TryDraw(int level, RandomSource &random) {
    auto d = std::make_shared<Detail>();
    const Shape shape = ShapeOf(level, random);
    const int base = 1 + random.RandomBelow(80);
    const int parityAt = shape.parity > 0 ? random.RandomBelow(shape.parts) : -1;
    std::vector<int> parts;
    for (int i = 0; i < shape.parts; ++i)
        parts.push_back(DrawPart(*d, i == parityAt, shape, base, random));
    d->root = Join(*d, parts, shape, random);
    d->greatest = random.RandomBelow(2) == 0;
    d->natural = random.RandomBelow(2) == 0;
    d->wantTrue = level == 1 || random.RandomBelow(2) == 0;

    bool grouped = false;
    const QString statement = Written(*d, d->root, &grouped);
    if (shape.grouped != grouped) return {};
    // Level 1 bounds x from both sides, or leaves it two rays.
    if (level == 1 && d->nodes[0].kind == d->nodes[1].kind) return {};
    if (level == 2 && !statement.contains(QStringLiteral("НЕ"))) return {};
    // A statement true (or false) for every x teaches nothing.
    const int cmin = *std::min_element(d->constants.begin(), d->constants.end());
    const int cmax = *std::max_element(d->constants.begin(), d->constants.end());
    bool someTrue = false, someFalse = false;
    for (qint64 x = cmin - 2; x <= cmax + 2; ++x)
        (Holds(*d, d->root, x) ? someTrue : someFalse) = true;
    if (!someTrue || !someFalse) return {};

    std::optional<qint64> answer = Search(*d);
    if (!answer && Unbounded(*d)) {
        d->bounded = true;
        d->from = cmin - random.RandomBelow(20);
        if (d->natural) d->from = std::max<qint64>(1, d->from);
        d->to = cmax + 1 + random.RandomBelow(20);
        answer = Search(*d);
    }
    if (!answer || *answer < -AnswerLimit || *answer > AnswerLimit) return {};

    Oge3Task task;
    task.statement = statement;
    task.text = Question(*d, statement);
    task.answer = *answer;
    task.detail = d;
    return task;
}

}  // namespace

Oge3Task DrawOge3Task(int level, RandomSource &random) {
    level = std::clamp(level, 1, 10);
    for (;;) {
        if (std::optional<Oge3Task> task = TryDraw(level, random)) return *task;
    }
}

bool Oge3Holds(const Oge3Task &task, qint64 x) {
    return task.detail && Holds(*task.detail, task.detail->root, x);
}

std::pair<qint64, qint64> Oge3SearchRange(const Oge3Task &task) {
    if (!task.detail) return {0, -1};
    return {task.detail->searchFrom, task.detail->searchTo};
}

QString Oge3Why(const Oge3Task &task, qint64 typed) {
    if (!task.detail || typed == task.answer) return {};
    const Detail &d = *task.detail;
    if (d.natural && typed < 1)
        return QStringLiteral("%1 — не натуральное число").arg(Signed(typed));
    if (!InDomain(d, typed)) {
        return QStringLiteral("%1 не из отрезка [%2; %3]")
            .arg(Signed(typed), Signed(d.from), Signed(d.to));
    }
    const QString truth = d.wantTrue ? QStringLiteral("истинно") : QStringLiteral("ложно");
    if (!Fits(d, typed)) {
        return QStringLiteral("при x = %1 высказывание %2")
            .arg(Signed(typed), d.wantTrue ? QStringLiteral("ложно") : QStringLiteral("истинно"));
    }
    // The nearest fitting x beyond the typed one; beyond the constants the
    // truth repeats with period 2, so the walk is short. The answer fits, so
    // the walk ends at it at the latest.
    const qint64 step = d.greatest ? 1 : -1;
    qint64 other = typed + step;
    while (other != task.answer && !Fits(d, other)) other += step;
    return QStringLiteral("при x = %1 высказывание тоже %2, а %1 %3")
        .arg(Signed(other), truth,
             d.greatest ? QStringLiteral("больше") : QStringLiteral("меньше"));
}
