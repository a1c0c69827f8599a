/*
 * Reads a logic question from its wording and finds the A it asks for by trying values, without
 * reasoning about the formula. ReadEge15 picks the kind of question and passes the formula to
 * Parser, which builds a tree of Nodes kept in one vector. Eval walks that tree at one Point, and
 * Holds is the way into it for the searches. BruteAnswer calls BruteCounterexample for one number
 * A after another, while segments go through FittingLengths. The searches need a task whose ok is
 * true, since otherwise the tree or the numbers may be missing.
 */
#include "ege15brute.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <numeric>

// The grammar, loosest first: a ≡ b, a → b (to the right), a ∨ b, a ∧ b,
// ¬a, ДЕЛ(s, s), (formula), and comparisons of sums s := p {+ p}, p := f {· f}
// or a number glued to a letter (2y), with & binding looser than +.
struct Ege15Brute::Node {
    enum Op {
        Number,
        X,
        Y,
        A,
        SetP,
        SetQ,
        SetA,
        Add,
        Mul,
        BitAnd,
        // Less to NotEqual must keep the order of the relations list in Unary, which adds an index
        // in that list to Less: ≠ has index 5 and so gives NotEqual.
        Less,
        LessEqual,
        Greater,
        GreaterEqual,
        Equal,
        NotEqual,
        In,
        Div,
        Not,
        And,
        Or,
        Imp,
        Eq
    };
    Op op = Number;
    qint64 value = 0;
    // Indexes into the same vector, with −1 for no child. They stay right when the vector grows or
    // is copied, as pointers would not.
    int left = -1, right = -1;
};

namespace {

using Node = Ege15Brute::Node;

// Recursive descent with one method per level of binding, each calling the next tighter one. An
// error only clears ok_ and the methods then wind down, so the tree may be incomplete and must not
// be evaluated.
class Parser {
public:
    // Splits the text into runs of digits, the word ДЕЛ and single characters, dropping spaces: 2y
    // gives the tokens 2 and y.
    explicit Parser(const QString &text) {
        for (qsizetype i = 0; i < text.size();) {
            if (text[i].isSpace()) {
                ++i;
            } else if (text[i].isDigit()) {
                qsizetype j = i;
                while (j < text.size() && text[j].isDigit()) ++j;
                tokens_ << text.mid(i, j - i);
                i = j;
            } else if (text.mid(i, 3) == QStringLiteral("ДЕЛ")) {
                tokens_ << QStringLiteral("ДЕЛ");
                i += 3;
            } else {
                tokens_ << QString(text[i]);
                ++i;
            }
        }
    }
    bool Run(std::vector<Node> *nodes, int *root, std::vector<qint64> *numbers) {
        *root = Formula();
        *nodes = nodes_;
        *numbers = numbers_;
        // Tokens left over are an error too, so a stray closing bracket is refused. The outputs
        // are filled in either way.
        return ok_ && at_ == tokens_.size();
    }

private:
    // Past the end this gives an empty string, which equals none of the tokens asked for, so
    // callers need no bounds check.
    QString Peek() const { return at_ < tokens_.size() ? tokens_[at_] : QString(); }
    QString Take() { return at_ < tokens_.size() ? tokens_[at_++] : QString(); }
    bool Accept(const char *token) {
        if (Peek() != QString::fromUtf8(token)) return false;
        ++at_;
        return true;
    }
    void Expect(const char *token) {
        if (!Accept(token)) ok_ = false;
    }
    // Returns the index of the new node, which its parent then stores. The braces follow the field
    // order of Node, with the value before the children.
    int Add(Node::Op op, int left = -1, int right = -1, qint64 value = 0) {
        nodes_.push_back({op, value, left, right});
        return int(nodes_.size()) - 1;
    }
    int Formula() {
        int left = Implication();
        while (ok_ && Accept("≡")) left = Add(Node::Eq, left, Implication());
        return left;
    }
    int Implication() {
        const int left = Disjunction();
        // Recursion on the right side reads a → b → c as a → (b → c), while the loops of the other
        // binary levels group to the left.
        return ok_ && Accept("→") ? Add(Node::Imp, left, Implication()) : left;
    }
    int Disjunction() {
        int left = Conjunction();
        while (ok_ && Accept("∨")) left = Add(Node::Or, left, Conjunction());
        return left;
    }
    int Conjunction() {
        int left = Unary();
        while (ok_ && Accept("∧")) left = Add(Node::And, left, Unary());
        return left;
    }
    int Unary() {
        if (!ok_) return -1;
        if (Accept("¬")) return Add(Node::Not, Unary());
        if (Accept("ДЕЛ")) {
            Expect("(");
            const int n = BitSum();
            Expect(",");
            const int m = BitSum();
            Expect(")");
            return Add(Node::Div, n, m);
        }
        // A bracket here opens a whole formula, not a sum. Masks are therefore read without
        // brackets: x & 25 ≠ 0 takes x & 25 as its left side.
        if (Accept("(")) {
            const int inner = Formula();
            Expect(")");
            return inner;
        }
        const int left = BitSum();
        if (Accept("∈")) {
            // After ∈ the letter A names a set, whereas in Factor it is the number sought.
            const QString set = Take();
            const Node::Op op = set == QStringLiteral("P")   ? Node::SetP
                                : set == QStringLiteral("Q") ? Node::SetQ
                                                             : Node::SetA;
            if (set != QStringLiteral("P") && set != QStringLiteral("Q") &&
                set != QStringLiteral("A")) {
                ok_ = false;
            }
            return Add(Node::In, left, Add(op));
        }
        static const QStringList relations = {QStringLiteral("<"), QStringLiteral("≤"),
                                              QStringLiteral(">"), QStringLiteral("≥"),
                                              QStringLiteral("="), QStringLiteral("≠")};
        const qsizetype relation = relations.indexOf(Take());
        if (relation < 0) {
            ok_ = false;
            return -1;
        }
        return Add(Node::Op(Node::Less + relation), left, BitSum());
    }
    int BitSum() {
        int left = Sum();
        while (ok_ && Accept("&")) left = Add(Node::BitAnd, left, Sum());
        return left;
    }
    int Sum() {
        int left = Product();
        while (ok_ && Accept("+")) left = Add(Node::Add, left, Product());
        return left;
    }
    int Product() {
        int left = Factor();
        // Only a bare number may be glued to a letter. Once 2y is read, the left side is a
        // product, so another letter straight after it ends the loop.
        for (;;) {
            if (Accept("·")) {
                left = Add(Node::Mul, left, Factor());
            } else if (nodes_[size_t(left)].op == Node::Number &&
                       (Peek() == QStringLiteral("x") || Peek() == QStringLiteral("y"))) {
                left = Add(Node::Mul, left, Factor());  // 2y
            } else {
                return left;
            }
            if (!ok_) return left;
        }
    }
    int Factor() {
        const QString t = Take();
        if (t == QStringLiteral("x")) return Add(Node::X);
        if (t == QStringLiteral("y")) return Add(Node::Y);
        if (t == QStringLiteral("A")) return Add(Node::A);
        bool number = false;
        const qint64 value = t.toLongLong(&number);
        // A number too large for qint64 fails the conversion and so the whole parse.
        if (!number) {
            ok_ = false;
            // A node is added even on failure, because Product uses the returned index at once.
            return Add(Node::Number);
        }
        // The literals are collected as well because the searches take their ranges from them.
        numbers_.push_back(value);
        return Add(Node::Number, -1, -1, value);
    }

    QStringList tokens_;
    qsizetype at_ = 0;
    bool ok_ = true;
    std::vector<Node> nodes_;
    std::vector<qint64> numbers_;
};

struct Point {
    qint64 x, y, a;
    bool inA;
    const Ege15Brute *task;
};

// Formulas and sums share one result type: a truth value is 0 or 1.
qint64 Eval(const std::vector<Node> &nodes, int i, const Point &p) {
    const Node &n = nodes[size_t(i)];
    // The operands are computed only when called, so And, Or and Imp skip the right side when the
    // left one settles the result.
    auto l = [&] { return Eval(nodes, n.left, p); };
    auto r = [&] { return Eval(nodes, n.right, p); };
    switch (n.op) {
        case Node::Number:
            return n.value;
        case Node::X:
            return p.x;
        case Node::Y:
            return p.y;
        case Node::A:
            return p.a;
        // A set has no value of its own; In looks at the op of its right child without evaluating
        // it.
        case Node::SetP:
        case Node::SetQ:
        case Node::SetA:
            return 0;
        case Node::Add:
            return l() + r();
        case Node::Mul:
            return l() * r();
        case Node::BitAnd:
            return l() & r();
        case Node::Less:
            return l() < r();
        case Node::LessEqual:
            return l() <= r();
        case Node::Greater:
            return l() > r();
        case Node::GreaterEqual:
            return l() >= r();
        case Node::Equal:
            return l() == r();
        case Node::NotEqual:
            return l() != r();
        case Node::In: {
            const Node::Op set = nodes[size_t(n.right)].op;
            // Membership in A comes from the caller, as a segment A has no ends stored in the
            // task.
            if (set == Node::SetA) return p.inA;
            const qint64 x = l();
            const Ege15Brute &t = *p.task;
            // Both ends belong to the segment and are scaled to eighths: P = [5, 30] holds x from
            // 40 to 240.
            return set == Node::SetP ? 8 * t.p1 <= x && x <= 8 * t.p2
                                     : 8 * t.q1 <= x && x <= 8 * t.q2;
        }
        case Node::Div: {
            const qint64 m = r();
            // Testing m first makes ДЕЛ by zero false and keeps the remainder from being taken by
            // zero.
            return m > 0 && l() % m == 0;
        }
        case Node::Not:
            return !l();
        case Node::And:
            return l() && r();
        case Node::Or:
            return l() || r();
        case Node::Imp:
            return !l() || r();
        case Node::Eq:
            return bool(l()) == bool(r());
    }
    return 0;
}

// Needs a non-empty list, as the iterator is read without a check; ReadEge15 sets ok only when
// there is a number.
qint64 Largest(const Ege15Brute &task) {
    return *std::max_element(task.numbers.begin(), task.numbers.end());
}

}  // namespace

bool Ege15Brute::Holds(qint64 x, qint64 y, qint64 a, bool inA) const {
    return Eval(*nodes, root, {x, y, a, inA, this}) != 0;
}

Ege15Brute ReadEge15(const QString &text) {
    static const QRegularExpression plane(QStringLiteral(
        "^Для какого (наименьшего|наибольшего) целого неотрицательного числа A формула (.+) "
        "тождественно истинна, т\\. е\\. принимает значение 1 при любых целых неотрицательных "
        "значениях переменных x и y\\?$"));
    static const QRegularExpression segments(QStringLiteral(
        "^На числовой прямой даны два отрезка: P = \\[(\\d+), (\\d+)\\] и Q = \\[(\\d+), "
        "(\\d+)\\]\\. Укажите (наименьшую|наибольшую) возможную длину такого отрезка A, что "
        "формула (.+) тождественно истинна, то есть принимает значение 1 при любом значении "
        "переменной x\\.$"));
    static const QRegularExpression divisibility(QStringLiteral(
        "^Обозначим через ДЕЛ\\(n, m\\) утверждение «натуральное число n делится без остатка на "
        "натуральное число m»\\. Для какого (наименьшего|наибольшего) натурального числа A "
        "формула (.+) тождественно истинна, то есть принимает значение 1 при любом натуральном "
        "значении переменной x\\?$"));
    static const QRegularExpression bitwise(QStringLiteral(
        "^Обозначим через m & n поразрядную конъюнкцию неотрицательных целых чисел m и n\\. "
        "Так, например, 14 & 5 = 1110₂ & 0101₂ = 0100₂ = 4\\. Для какого "
        "(наименьшего|наибольшего) неотрицательного целого числа A формула (.+) тождественно "
        "истинна, то есть принимает значение 1 при любом неотрицательном целом значении "
        "переменной x\\?$"));
    Ege15Brute task;
    QRegularExpressionMatch m;
    int extreme = 1;
    if ((m = plane.match(text)).hasMatch()) {
        task.kind = Ege15Brute::Kind::Plane;
    } else if ((m = segments.match(text)).hasMatch()) {
        task.kind = Ege15Brute::Kind::Segments;
        task.p1 = m.captured(1).toLongLong();
        task.p2 = m.captured(2).toLongLong();
        task.q1 = m.captured(3).toLongLong();
        task.q2 = m.captured(4).toLongLong();
        // This wording captures the four ends first, so the word for least or greatest is group 5
        // and the formula group 6, against 1 and 2 in the others.
        extreme = 5;
    } else if ((m = divisibility.match(text)).hasMatch()) {
        task.kind = Ege15Brute::Kind::Divisibility;
    } else if ((m = bitwise.match(text)).hasMatch()) {
        task.kind = Ege15Brute::Kind::Bitwise;
    } else {
        return task;
    }
    task.greatest = m.captured(extreme).startsWith(QStringLiteral("наиб"));
    task.formula = m.captured(extreme + 1);
    auto nodes = std::make_shared<std::vector<Node>>();
    task.ok = Parser(task.formula).Run(nodes.get(), &task.root, &task.numbers);
    task.nodes = nodes;
    if (task.kind == Ege15Brute::Kind::Segments) {
        // A formula such as (x ∈ P) → (x ∈ A) has no number of its own. Adding the ends keeps the
        // list from being empty, which the next step would refuse.
        task.numbers.insert(task.numbers.end(), {task.p1, task.p2, task.q1, task.q2});
    }
    task.ok = task.ok && !task.numbers.empty();
    return task;
}

std::optional<std::pair<qint64, qint64>> BruteCounterexample(const Ege15Brute &task, qint64 a) {
    switch (task.kind) {
        case Ege15Brute::Kind::Plane: {
            // With 50 as the largest number both variables run from 0 to 200.
            const qint64 to = 4 * Largest(task);
            for (qint64 x = 0; x <= to; ++x) {
                for (qint64 y = 0; y <= to; ++y) {
                    if (!task.Holds(x, y, a)) return std::make_pair(x, y);
                }
            }
            return {};
        }
        case Ege15Brute::Kind::Divisibility: {
            // ДЕЛ(x, m) depends only on the remainder of x by m, so all such conditions repeat
            // together after the least common multiple. For a = 6 and the numbers 4 and 9 the
            // period goes 6, 12, 36, and x runs from 1 to 108. Here a must be at least 1, as a
            // zero period would leave no x to try.
            qint64 period = a;
            for (qint64 m : task.numbers) period = std::lcm(period, m);
            for (qint64 x = 1; x <= 3 * period; ++x) {
                if (!task.Holds(x, 0, a)) return std::make_pair(x, qint64(0));
            }
            return {};
        }
        case Ege15Brute::Kind::Bitwise:
            for (qint64 x = 0; x < 4096; ++x) {
                if (!task.Holds(x, 0, a)) return std::make_pair(x, qint64(0));
            }
            return {};
        // Segments have no single number A to test, so the empty result is no verdict for them;
        // BruteSegmentFits and BruteAnswer give one.
        case Ege15Brute::Kind::Segments:
            break;
    }
    return {};
}

namespace {

// Per whole length from 0 to 240: whether a segment of it fits somewhere.
std::vector<bool> FittingLengths(const Ege15Brute &task) {
    // Per eighth: how many x need A (false outside it) or forbid it (false
    // inside it), counted from the left.
    std::vector<int> need{0}, forbid{0};
    // Both lists start with 0 and gain one running count for each of the 1921 eighths. The
    // difference of two entries then counts the points between them without another loop.
    for (qint64 x = BruteSegmentFrom; x <= BruteSegmentTo; ++x) {
        need.push_back(need.back() + !task.Holds(x, 0, 0, false));
        forbid.push_back(forbid.back() + !task.Holds(x, 0, 0, true));
    }
    const qint64 from = BruteSegmentFrom / 8, to = BruteSegmentTo / 8;
    std::vector<bool> fits(size_t(to - from + 1), false);
    for (qint64 l = from; l <= to; ++l) {
        for (qint64 r = l; r <= to; ++r) {
            // As both ends lie in A, j is one past the right end: a segment from 0 to 3 gives i =
            // 160 and j = 185, or 25 points.
            const size_t i = size_t(8 * l - BruteSegmentFrom),
                         j = size_t(8 * r - BruteSegmentFrom) + 1;
            // A segment fits when it covers no forbidden point and every needed one. For (x ∈ P) →
            // (x ∈ A) with P = [5, 30], 201 points need A and none forbids it, so 5 to 30 fits
            // with length 25 and nothing shorter does.
            if (forbid[j] == forbid[i] && need[j] - need[i] == need.back())
                fits[size_t(r - l)] = true;
        }
    }
    return fits;
}

}  // namespace

bool BruteSegmentFits(const Ege15Brute &task, qint64 length) {
    const std::vector<bool> fits = FittingLengths(task);
    // The bounds come first, so a length outside 0 to 240 gives false and is not used as an index.
    return length >= 0 && length < qint64(fits.size()) && fits[size_t(length)];
}

std::optional<qint64> BruteAnswer(const Ege15Brute &task) {
    if (task.kind == Ege15Brute::Kind::Segments) {
        const std::vector<bool> fits = FittingLengths(task);
        for (size_t i = 0; i < fits.size(); ++i) {
            // Goes from 240 down for the greatest and from 0 up for the least, so the first length
            // that fits is the answer.
            const size_t length = task.greatest ? fits.size() - 1 - i : i;
            if (fits[length]) return qint64(length);
        }
        return {};
    }
    // The points that failed an A before are tried first: a quicker way to
    // the same verdict, as any failing point rules an A out.
    std::vector<std::pair<qint64, qint64>> failed;
    const qint64 least = task.kind == Ege15Brute::Kind::Divisibility ? 1 : 0;
    for (qint64 i = 0; i <= 1000 - least; ++i) {
        // For ДЕЛ i ends at 999, so the values run from 1 to 1000 or from 1000 down to 1 and zero
        // is left out.
        const qint64 a = task.greatest ? 1000 - i : least + i;
        const bool known = std::any_of(failed.begin(), failed.end(), [&](const auto &p) {
            return !task.Holds(p.first, p.second, a);
        });
        if (known) continue;
        const auto failing = BruteCounterexample(task, a);
        // An A is returned only after its full range showed no failing point; the remembered
        // points can only rule one out.
        if (!failing) return a;
        failed.push_back(*failing);
    }
    return {};
}
