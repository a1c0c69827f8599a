// The exam's task 3 as its generator draws it and its model judges it. Each
// drawn task is read back from its text alone and checked by a plain scan over
// a range far wider than its numbers, not by the generator's own reasoning.
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <memory>
#include <vector>

#include "logic/oge3task.h"
#include "logicsupport.h"

namespace {

// Each draw evaluates its statement at 4001 points, so the running time grows in step with this
// number.
constexpr int DrawsPerLevel = 2000;
// Has to stay well beyond the answers, which are held to −1000..1000, or an answer near the edge
// could not be told from a run that goes on past it.
constexpr qint64 Scan = 2000;  // the brute force looks at −Scan..Scan

// A statement read from its text: a tree of parts.
struct Parsed {
    // The order matters: Parser::Not turns a position in its list of signs into one of the first
    // four values, and a position in its list of parities into Even or Odd.
    enum Op { Less, Greater, LessEqual, GreaterEqual, Even, Odd, Not, And, Or };
    struct Node {
        Op op;
        qint64 value = 0;
        // Indexes into nodes, −1 for none; unlike pointers they stay valid while the vector grows.
        // Not uses left alone.
        int left = -1, right = -1;
    };
    std::vector<Node> nodes;
    int root = -1;
    // Counts for checking a level's shape. A non-strict comparison is counted in comparisons too,
    // and groups counts only brackets round a whole statement, not those round a single part.
    int comparisons = 0, parities = 0, nots = 0, nonStrict = 0, groups = 0;
    // Once false it stays false, and the tree then means nothing.
    bool ok = true;

    // Walks the tree from node i, which has to be a valid index: the −1 of an empty tree would
    // read outside the vector.
    bool Eval(int i, qint64 x) const {
        const Node &n = nodes[size_t(i)];
        switch (n.op) {
            case Less:
                return x < n.value;
            case Greater:
                return x > n.value;
            case LessEqual:
                return x <= n.value;
            case GreaterEqual:
                return x >= n.value;
            case Even:
                return x % 2 == 0;
            case Odd:
                // Compared with 0 and not with 1, because in C++ the remainder of a negative odd
                // number is −1: −3 % 2 gives −1.
                return x % 2 != 0;
            case Not:
                return !Eval(n.left, x);
            case And:
                return Eval(n.left, x) && Eval(n.right, x);
            case Or:
                return Eval(n.left, x) || Eval(n.right, x);
        }
        return false;
    }
    bool Eval(qint64 x) const { return Eval(root, x); }
};

// or := and {ИЛИ and}; and := not {И not}; not := НЕ not | ( part ) where a
// part is «x < 7», «x чётное» or a whole statement.
class Parser {
public:
    // Spaces put round the brackets let a plain split find the tokens: «НЕ (x < 7)» becomes НЕ, (,
    // x, <, 7 and ).
    explicit Parser(const QString &text) {
        QString spaced = text;
        spaced.replace(QLatin1Char('('), QStringLiteral(" ( "));
        spaced.replace(QLatin1Char(')'), QStringLiteral(" ) "));
        tokens_ = spaced.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    // Tokens left over after a complete statement make the text wrong, so a stray bracket at the
    // end is caught. The position and the tree are members, so a parser is good for one run.
    Parsed Run() {
        p_.root = Or();
        if (at_ != tokens_.size()) p_.ok = false;
        return p_;
    }

private:
    // Past the end this gives a null string, which equals none of the tokens, so the loops stop
    // there. Take does the same without moving on.
    QString Peek() const { return at_ < tokens_.size() ? tokens_[at_] : QString(); }
    QString Take() { return at_ < tokens_.size() ? tokens_[at_++] : QString(); }
    void Expect(const char *token) {
        if (Take() != QString::fromUtf8(token)) p_.ok = false;
    }
    // Returns the index of the new node. Operands are added before the node that joins them.
    int Add(Parsed::Node node) {
        p_.nodes.push_back(node);
        return int(p_.nodes.size()) - 1;
    }
    // Calling And for the operands makes И bind tighter than ИЛИ. Equal operators group to the
    // left: a ИЛИ b ИЛИ c becomes (a ИЛИ b) ИЛИ c.
    int Or() {
        int left = And();
        while (p_.ok && Peek() == QStringLiteral("ИЛИ")) {
            Take();
            left = Add({Parsed::Or, 0, left, And()});
        }
        return left;
    }
    int And() {
        int left = Not();
        while (p_.ok && Peek() == QStringLiteral("И")) {
            Take();
            left = Add({Parsed::And, 0, left, Not()});
        }
        return left;
    }
    // НЕ covers just the bracket or НЕ that follows, so «НЕ (A) И (B)» reads as (НЕ A) И B. A
    // double НЕ nests two nodes and counts twice.
    int Not() {
        if (Peek() == QStringLiteral("НЕ")) {
            Take();
            ++p_.nots;
            return Add({Parsed::Not, 0, Not()});
        }
        Expect("(");
        int part = -1;
        // The first token after the bracket decides: x opens a single part, anything else a
        // statement in brackets, for which the grammar starts again at Or.
        if (Peek() == QStringLiteral("x")) {
            Take();
            const QString op = Take();
            static const QStringList parities = {QStringLiteral("чётное"),
                                                 QStringLiteral("нечётное")};
            static const QStringList signs = {QStringLiteral("<"), QStringLiteral(">"),
                                              QStringLiteral("≤"), QStringLiteral("≥")};
            if (parities.contains(op)) {
                ++p_.parities;
                // «нечётное» is at position 1, and Even + 1 is Odd.
                part = Add({Parsed::Op(Parsed::Even + parities.indexOf(op))});
            } else {
                bool isNumber = false;
                const qint64 value = Take().toLongLong(&isNumber);
                // The numbers in a statement must be 1 to 99; a missing number, another sign or a
                // value outside that range spoils the parse.
                if (!isNumber || !signs.contains(op) || value < 1 || value > 99) p_.ok = false;
                ++p_.comparisons;
                // Positions 2 and 3 are ≤ and ≥.
                if (signs.indexOf(op) >= 2) ++p_.nonStrict;
                // An unknown sign has the position −1; raising it to 0 keeps the enum value valid,
                // and ok is already false by then.
                part = Add({Parsed::Op(std::max<qsizetype>(0, signs.indexOf(op))), value});
            }
        } else {
            ++p_.groups;
            part = Or();
        }
        Expect(")");
        // After an error a filler node is returned, so the callers still get a valid index.
        return p_.ok ? part : Add({Parsed::Even});
    }

    QStringList tokens_;
    qsizetype at_ = 0;
    Parsed p_;
};

// The question read from its text.
struct Question {
    bool ok = false;
    // False means the other choice: least, integer, and a statement asked to be false.
    bool greatest = false, natural = false, wantTrue = false, bounded = false;
    // Both ends belong to the segment; they count only when bounded is set.
    qint64 from = 0, to = 0;
    QString statement;

    bool InDomain(qint64 x) const {
        return (!natural || x >= 1) && (!bounded || (x >= from && x <= to));
    }
};

// The task's text writes negative numbers with the minus sign U+2212, so «−12» needs a hyphen
// before it is converted.
qint64 ReadSigned(QString text) {
    text.replace(QChar(0x2212), QLatin1Char('-'));
    return text.toLongLong();
}

Question ReadQuestion(const QString &text) {
    // The groups are: 1 least or greatest, 2 natural or integer, 3 the whole segment clause, 4 and
    // 5 its ends, 6 the truth asked for, 7 the statement. The anchors make the whole text fit, and
    // a text that does not leaves ok false.
    static const QRegularExpression form(QStringLiteral(
        "^Напишите (наименьшее|наибольшее) (натуральное|целое) число x"
        "( из отрезка \\[(\u2212?\\d+); (\u2212?\\d+)\\])?, для которого (истинно|ложно) "
        "высказывание: (.+)\\.$"));
    const QRegularExpressionMatch m = form.match(text);
    Question q;
    if (!m.hasMatch()) return q;
    q.ok = true;
    q.greatest = m.captured(1) == QStringLiteral("наибольшее");
    q.natural = m.captured(2) == QStringLiteral("натуральное");
    // Group 3 is optional while later groups still match, so without a segment it may be there but
    // empty.
    q.bounded = m.hasCaptured(3) && !m.captured(3).isEmpty();
    if (q.bounded) {
        q.from = ReadSigned(m.captured(4));
        q.to = ReadSigned(m.captured(5));
    }
    q.wantTrue = m.captured(6) == QStringLiteral("истинно");
    q.statement = m.captured(7);
    return q;
}

// The x a scan finds fitting the question, with or without its bound, from
// the statement's truth at −Scan..Scan.
std::vector<qint64> Fitting(const Question &q, const std::vector<bool> &truth, bool withBound) {
    // The values come out in ascending order, so the first is the least and the last the greatest.
    // Dropping the bound leaves the limit to natural numbers in force. x is found at x + Scan:
    // −2000 at 0, 2000 at 4000.
    Question open = q;
    open.bounded = q.bounded && withBound;
    std::vector<qint64> fitting;
    for (qint64 x = -Scan; x <= Scan; ++x) {
        if (open.InDomain(x) && truth[size_t(x + Scan)] == q.wantTrue) fitting.push_back(x);
    }
    return fitting;
}

}  // namespace

// The slots share no state: each makes its own random source and reads the tasks back through
// ReadQuestion and Parser.
class Oge3TaskTest : public QObject {
    Q_OBJECT

private slots:
    void drawsAtEveryLevel_data() {
        QTest::addColumn<int>("level");
        for (int level = 1; level <= 10; ++level) QTest::addRow("level %d", level) << level;
    }
    // Every draw read back from its text, its answer found by a scan, its
    // bound there only when the answer needs it, and the level's shape kept.
    void drawsAtEveryLevel() {
        QFETCH(int, level);
        ClockRandom random(std::uint64_t(7919 * level));
        int withParity = 0, bounded = 0;
        for (int draw = 0; draw < DrawsPerLevel; ++draw) {
            const Oge3Task task = DrawOge3Task(level, random);
            const QString where = QStringLiteral("%1 → %2").arg(task.text).arg(task.answer);
            const Question q = ReadQuestion(task.text);
            QVERIFY2(q.ok, qPrintable(where));
            // The statement parsed below comes from the text, so it has to be the one the task
            // carries.
            QCOMPARE(q.statement, task.statement);
            const Parsed p = Parser(q.statement).Run();
            QVERIFY2(p.ok, qPrintable(where));
            // Worked out once per draw, since the comparison with Oge3Holds and both Fitting calls
            // look at the same points.
            std::vector<bool> truth;
            for (qint64 x = -Scan; x <= Scan; ++x) truth.push_back(p.Eval(x));
            for (qint64 x = -Scan; x <= Scan; ++x) {
                if (truth[size_t(x + Scan)] != Oge3Holds(task, x)) QFAIL(qPrintable(where));
            }

            // The answer fits and nothing beyond it does, within the domain.
            QVERIFY2(task.answer >= -1000 && task.answer <= 1000, qPrintable(where));
            QVERIFY2(q.InDomain(task.answer), qPrintable(where));
            const std::vector<qint64> fitting = Fitting(q, truth, true);
            QVERIFY2(!fitting.empty(), qPrintable(where));
            QCOMPARE(q.greatest ? fitting.back() : fitting.front(), task.answer);
            // The bound is there only when, without it, the fitting x run to the
            // scan's end.
            if (q.bounded) {
                ++bounded;
                const std::vector<qint64> open = Fitting(q, truth, false);
                QVERIFY2(!open.empty(), qPrintable(where));
                // The slack of one is for parity: if only odd x fit, the last one found is 1999
                // and not 2000. Natural numbers start at 1, so a question for the least natural x
                // fails here if it has a segment.
                QVERIFY2(q.greatest ? open.back() >= Scan - 1 : open.front() <= -Scan + 1,
                         qPrintable(where));
            }
            // The generator's proven range holds what the scan found.
            const auto [from, to] = Oge3SearchRange(task);
            QVERIFY2(from <= task.answer && task.answer <= to, qPrintable(where));
            // Keeps the range narrow as well as right: one spanning all integers would hold every
            // answer and prove nothing.
            QVERIFY2(to - from <= 250, qPrintable(where));

            // The level's shape.
            const int parts = p.comparisons + p.parities;
            // Two parts at levels 1–3, three at 4–6 and 9, four at 7, 8 and 10.
            QCOMPARE(parts, level <= 3 ? 2 : level <= 6 || level == 9 ? 3 : 4);
            if (level == 1) QVERIFY2(p.nots == 0 && p.nonStrict == 0, qPrintable(where));
            if (level == 1) QVERIFY2(q.wantTrue, qPrintable(where));
            if (level <= 2) QCOMPARE(p.nonStrict, 0);
            if (level == 2) QVERIFY2(p.nots > 0, qPrintable(where));
            // Levels 5, 6 and 8 must have a bracketed group and levels 1–4 and 7 must not; 9 and
            // 10 may go either way.
            if (level == 5 || level == 6 || level == 8) QVERIFY2(p.groups > 0, qPrintable(where));
            if (level <= 4 || level == 7) QCOMPARE(p.groups, 0);
            if (level < 9) QCOMPARE(p.parities, 0);
            if (level == 9) QCOMPARE(p.parities, 1);
            if (level == 10) QVERIFY(p.parities <= 1);
            withParity += p.parities;
        }
        // At level 10 a draw adds 0 or 1, so this asks for draws with a parity and draws without
        // one among the 2000.
        if (level == 10) QVERIFY(withParity > 0 && withParity < DrawsPerLevel);
        if (level >= 2) QVERIFY(bounded > 0);
    }

    // Why a typed x is no answer, checked against the statement read back.
    void whyOfWrongAnswers() {
        ClockRandom random(2026);
        // One counter for each branch below; the check at the end fails if a branch was never
        // reached and so never tested.
        int besides = 0, wrongTruth = 0, outside = 0;
        for (int draw = 0; draw < 3000; ++draw) {
            // Goes through levels 1 to 10 in turn, 300 draws each.
            const Oge3Task task = DrawOge3Task(1 + draw % 10, random);
            const Question q = ReadQuestion(task.text);
            const Parsed p = Parser(q.statement).Run();
            QVERIFY(q.ok && p.ok);
            QCOMPARE(Oge3Why(task, task.answer), QString());
            // Neighbours on both sides of the answer, then fixed values: 0 is not natural, and
            // 123456789 lies far beyond the scan, so the statement is evaluated directly here and
            // not looked up.
            const qint64 tries[] = {
                task.answer - 1, task.answer + 1, task.answer - 3, task.answer + 3, 0, 150,
                123456789};
            static const QRegularExpression also(
                QStringLiteral("^при x = (\u2212?\\d+) высказывание тоже (истинно|ложно), а "
                               "(\u2212?\\d+) (меньше|больше)$"));
            for (const qint64 typed : tries) {
                if (typed == task.answer) continue;
                const QString why = Oge3Why(task, typed);
                const QString where =
                    QStringLiteral("%1 / %2: %3").arg(task.text).arg(typed).arg(why);
                // The reasons have an order: outside the domain first, then the wrong truth, and
                // only then a better x.
                if (!q.InDomain(typed)) {
                    ++outside;
                    // For a natural question an x below 1 gets this reason even when it is outside
                    // the segment as well.
                    QVERIFY2(why.endsWith(q.natural && typed < 1
                                              ? QStringLiteral("не натуральное число")
                                              : QStringLiteral("не из отрезка [%1; %2]")
                                                    .arg(q.from)
                                                    .arg(q.to)
                                                    .replace(QLatin1Char('-'), QChar(0x2212))),
                             qPrintable(where));
                } else if (p.Eval(typed) != q.wantTrue) {
                    ++wrongTruth;
                    // The reason names the truth at the typed x, which is the opposite of the one
                    // asked for.
                    QCOMPARE(why, QStringLiteral("при x = %1 высказывание %2")
                                      .arg(typed)
                                      .arg(q.wantTrue ? "ложно" : "истинно")
                                      .replace(QLatin1Char('-'), QChar(0x2212)));
                } else {
                    // The typed x fits but is not the least or greatest, so the reason has to name
                    // another x that fits and is nearer the end asked for.
                    ++besides;
                    const QRegularExpressionMatch m = also.match(why);
                    QVERIFY2(m.hasMatch(), qPrintable(where));
                    const qint64 other = ReadSigned(m.captured(1));
                    QCOMPARE(ReadSigned(m.captured(3)), other);
                    QCOMPARE(m.captured(2), q.wantTrue ? QString("истинно") : QString("ложно"));
                    QCOMPARE(m.captured(4), q.greatest ? QString("больше") : QString("меньше"));
                    // It fits, and lies beyond the typed x on the way to the answer.
                    QVERIFY2(q.InDomain(other) && p.Eval(other) == q.wantTrue, qPrintable(where));
                    // With the greatest asked for, 5 typed and 9 the answer, the x named must be
                    // one of 6 to 9.
                    QVERIFY2(q.greatest ? other > typed && other <= task.answer
                                        : other < typed && other >= task.answer,
                             qPrintable(where));
                    // The nearest such: the answer is named only when nothing lies between.
                    for (qint64 x = std::min(typed, other) + 1; x < std::max(typed, other); ++x) {
                        // The domain has no gaps, so every x between two of its members belongs to
                        // it and only the truth needs checking. With 5 typed and 8 named, these
                        // are 6 and 7.
                        QVERIFY2(p.Eval(x) != q.wantTrue, qPrintable(where));
                    }
                }
            }
        }
        QVERIFY(besides > 0 && wrongTruth > 0 && outside > 0);
    }
};

// Needs no window system: this main makes a QCoreApplication only.
QTEST_GUILESS_MAIN(Oge3TaskTest)
#include "tst_oge3task.moc"
