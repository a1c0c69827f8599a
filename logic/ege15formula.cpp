// The formula of a task 15 draw: built part by part, written as the exam
// writes it and evaluated at one point.
#include <QStringList>

#include "logic/ege15detail.h"

using Detail = Ege15Task::Detail;
using Kind = Detail::Kind;
using Op = Detail::Op;
using Set = Detail::Set;

// Nodes refer to their operands by the index returned here, not by address, so the links survive
// when the vector grows or the whole Detail is copied.
int Detail::Add(Node node) {
    nodes.push_back(node);
    return int(nodes.size()) - 1;
}

int Detail::Join(Kind kind, int left, int right) {
    Node n;
    n.kind = kind;
    n.left_ = left;
    n.right_ = right;
    return Add(n);
}

// The one operand sits in left_ and right_ stays -1, so Holds and Written must handle ¬ before
// they touch right_.
int Detail::Negate(int operand) { return Join(Kind::Not, operand, -1); }

int Detail::Compare(Term left, Op op, Term right) {
    Node n;
    n.kind = Kind::Compare;
    n.left = left;
    n.op = op;
    n.right = right;
    return Add(n);
}

int Detail::In(Set set) {
    Node n;
    n.kind = Kind::In;
    n.set = set;
    return Add(n);
}

// With byA set, m is not read: the divisor is the A handed to Holds, and the builders pass 0.
int Detail::Div(qint64 m, bool byA) {
    Node n;
    n.kind = Kind::Div;
    n.m = m;
    n.byA = byA;
    return Add(n);
}

int Detail::Bit(qint64 m, bool byA, bool zero) {
    Node n;
    n.kind = Kind::Bit;
    n.m = m;
    n.byA = byA;
    n.zero = zero;
    return Add(n);
}

namespace {

qint64 Value(const Detail::Term &t, qint64 x, qint64 y, qint64 a) {
    return t.c + t.x * x + t.y * y + t.a * a + t.xy * x * y;
}

// A factor of 1 is left out, giving x rather than 1x. Zero would come out as 0x, so WrittenTerm
// filters it first.
QString Coefficient(qint64 k, const char *name) {
    return (k == 1 ? QString() : QString::number(k)) + QLatin1String(name);
}

// Writes only the parts present: x = 2, y = 1 with yFirst gives "y + 2x". The factors of A and x·y
// are not written, so they must be 0 or 1, as TermA and Product set them.
QString WrittenTerm(const Detail::Term &t) {
    QStringList parts;
    const QString x = t.x ? Coefficient(t.x, "x") : QString();
    const QString y = t.y ? Coefficient(t.y, "y") : QString();
    for (const QString &p : t.yFirst ? QStringList{y, x} : QStringList{x, y}) {
        if (!p.isEmpty()) parts << p;
    }
    if (t.xy) parts << QStringLiteral("x·y");
    if (t.a) parts << QStringLiteral("A");
    // A zero constant appears only when nothing else does, so that a comparison never has an empty
    // side.
    if (t.c || parts.isEmpty()) parts << QString::number(t.c);
    return parts.join(QStringLiteral(" + "));
}

// ¬ is not counted, as it binds tighter than the joins and brackets its own operand where needed.
bool Compound(Kind kind) {
    return kind == Kind::And || kind == Kind::Or || kind == Kind::Imp || kind == Kind::Eq;
}

}  // namespace

bool Detail::Holds(int index, qint64 x, qint64 y, qint64 a, bool inA) const {
    const Node &n = nodes[size_t(index)];
    switch (n.kind) {
        case Kind::Compare: {
            const qint64 l = Value(n.left, x, y, a), r = Value(n.right, x, y, a);
            switch (n.op) {
                case Op::Less:
                    return l < r;
                case Op::LessEqual:
                    return l <= r;
                case Op::Greater:
                    return l > r;
                case Op::GreaterEqual:
                    return l >= r;
                case Op::Equal:
                    return l == r;
                case Op::NotEqual:
                    return l != r;
            }
            return false;
        }
        case Kind::In:
            if (n.set == Set::A) return inA;
            // x comes in quarters, so the ends are scaled by 4 and both belong to the segment: P =
            // [5, 9] holds for x from 20 to 36, while 19, that is 4.75, is outside.
            return n.set == Set::P ? 4 * p1 <= x && x <= 4 * p2 : 4 * q1 <= x && x <= 4 * q2;
        case Kind::Div: {
            const qint64 m = n.byA ? a : n.m;
            // The test of m comes first because A may be 0, and x % 0 is undefined; ДЕЛ(x, 0)
            // counts as false.
            return m > 0 && x % m == 0;
        }
        case Kind::Bit:
            // One test serves both forms: for x = 6 and mask 4 the bits meet, so "= 0" is false
            // and "≠ 0" is true.
            return ((x & (n.byA ? a : n.m)) == 0) == n.zero;
        case Kind::Not:
            return !Holds(n.left_, x, y, a, inA);
        case Kind::And:
            return Holds(n.left_, x, y, a, inA) && Holds(n.right_, x, y, a, inA);
        case Kind::Or:
            return Holds(n.left_, x, y, a, inA) || Holds(n.right_, x, y, a, inA);
        case Kind::Imp:
            return !Holds(n.left_, x, y, a, inA) || Holds(n.right_, x, y, a, inA);
        case Kind::Eq:
            return Holds(n.left_, x, y, a, inA) == Holds(n.right_, x, y, a, inA);
    }
    return false;
}

// The exam's writing: every comparison in brackets, ДЕЛ as a function, a
// compound operand in brackets unless ∧ or ∨ continues itself.
QString Detail::Written(int index) const {
    const Node &n = nodes[size_t(index)];
    // Indexed by Op, so the signs must keep the order of that enum.
    static const char *const ops[] = {"<", "≤", ">", "≥", "=", "≠"};
    switch (n.kind) {
        case Kind::Compare:
            return QStringLiteral("(%1 %2 %3)")
                .arg(WrittenTerm(n.left), QString::fromUtf8(ops[int(n.op)]), WrittenTerm(n.right));
        case Kind::In:
            return QStringLiteral("(x ∈ %1)").arg(QLatin1Char("PQA"[int(n.set)]));
        case Kind::Div:
            return QStringLiteral("ДЕЛ(x, %1)")
                .arg(n.byA ? QStringLiteral("A") : QString::number(n.m));
        case Kind::Bit:
            return QStringLiteral("(x & %1 %2 0)")
                .arg(n.byA ? QStringLiteral("A") : QString::number(n.m),
                     n.zero ? QStringLiteral("=") : QStringLiteral("≠"));
        default:
            break;
    }
    // A run of ∧ or of ∨ needs no brackets, since grouping does not change its truth. For → it
    // does, so a nested one keeps them: A → (B → C).
    auto operand = [&](int child) {
        const Kind kind = nodes[size_t(child)].kind;
        const bool chain = kind == n.kind && (kind == Kind::And || kind == Kind::Or);
        return Compound(kind) && !chain ? QLatin1Char('(') + Written(child) + QLatin1Char(')')
                                        : Written(child);
    };
    if (n.kind == Kind::Not) return QStringLiteral("¬") + operand(n.left_);
    // Indexed from Kind::And, so And, Or, Imp and Eq must stay adjacent and in this order in the
    // enum.
    static const char *const joins[] = {" ∧ ", " ∨ ", " → ", " ≡ "};
    return operand(n.left_) + QString::fromUtf8(joins[int(n.kind) - int(Kind::And)]) +
           operand(n.right_);
}
