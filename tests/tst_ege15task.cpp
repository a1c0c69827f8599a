// The exam's task 15 as its generator draws it and its model judges it. Each
// drawn task is read back from its text alone and checked by the plain scans
// of ege15brute over ranges far wider than the generator's proven ones.
#include <QRegularExpression>
#include <QTest>
#include <memory>

#include "ege15brute.h"
#include "logic/ege15task.h"
#include "logicsupport.h"

namespace {

// Number of tasks drawn for one level in drawsAtEveryLevel. The last check there compares its
// count of "greatest" tasks with this number, so it has to be large enough for both ends to turn
// up at the harder levels.
constexpr int DrawsPerLevel = 300;

using Kind = Ege15Brute::Kind;

// Number and Plane have no case of their own: both reach the default, since the reader takes
// either text for a formula over x and y. A family added later would land there too unless it gets
// its own case.
Kind KindOf(Ege15Family family) {
    switch (family) {
        case Ege15Family::Segments:
            return Kind::Segments;
        case Ege15Family::Divisibility:
            return Kind::Divisibility;
        case Ege15Family::Bitwise:
            return Kind::Bitwise;
        default:
            return Kind::Plane;
    }
}

// A number the pupil reads, «22,5» or «−3», in eighths.
qint64 Eighths(QString text) {
    text.replace(QChar(0x2212), QLatin1Char('-')).replace(QLatin1Char(','), QLatin1Char('.'));
    return qRound64(text.toDouble() * 8);
}

// The wide scan's verdict on one A, with the smallest allowed value put in front: 1 for
// divisibility, 0 for the other kinds. The bound is tested first, so a value below it is refused
// without a scan, and a divisor of 0 is never tried here.
bool BruteFits(const Ege15Brute &b, qint64 a) {
    if (b.kind == Kind::Segments) return a >= 0 && BruteSegmentFits(b, a);
    return a >= (b.kind == Kind::Divisibility ? 1 : 0) && !BruteCounterexample(b, a);
}

}  // namespace

// Two independent judges meet in these tests. DrawEge15Task makes a task, ReadEge15 rebuilds the
// formula from the task's text, and the brute scans over that reading must agree with what the
// model says through Ege15HoldsForAll, Ege15SearchDomain and Ege15Why. The reading comes first in
// each test, and its ok flag is checked before anything is compared with it.
class Ege15TaskTest : public QObject {
    Q_OBJECT

private slots:
    void drawsAtEveryLevel_data() {
        QTest::addColumn<int>("level");
        for (int level = 1; level <= 10; ++level) QTest::addRow("level %d", level) << level;
    }
    // Every draw read back from its text, its answer found again by trying
    // every A, the level's family and form kept.
    void drawsAtEveryLevel() {
        QFETCH(int, level);
        // The seed is computed from the level alone, so what a data row draws does not hang on
        // which other rows were run.
        ClockRandom random(std::uint64_t(104729 * level));
        // Levels 1 to 5 go through the families in the order of the enum and levels 6 to 10 go
        // through them again: level 7 gives 6 % 5 = 1, the family of level 2. Reordering the enum
        // breaks this line.
        const auto family = Ege15Family((level - 1) % 5);
        int greatest = 0;
        for (int draw = 0; draw < DrawsPerLevel; ++draw) {
            const Ege15Task task = DrawEge15Task(level, random);
            const QString where = QStringLiteral("%1 → %2").arg(task.text).arg(task.answer);
            // Nothing but the text is passed to the reader, so a text that says something else
            // than the task's own fields fails in the comparisons below.
            const Ege15Brute b = ReadEge15(task.text);
            QVERIFY2(b.ok, qPrintable(where));
            QCOMPARE(task.family, family);
            QCOMPARE(b.kind, KindOf(family));
            QCOMPARE(b.formula, task.formula);
            QCOMPARE(b.greatest, task.greatest);
            QVERIFY2(task.answer >= 1 && task.answer <= 1000, qPrintable(where));
            // The comparison is between optionals, so a scan that finds no answer fails just as
            // one that finds another number.
            QCOMPARE(BruteAnswer(b), std::optional<qint64>(task.answer));
            QVERIFY2(Ege15HoldsForAll(task, task.answer), qPrintable(where));
            // The answer must be the very edge: one step further in the asked direction has to
            // fail. A least A of 7 requires that 6 fails, a greatest A of 7 that 8 does.
            QVERIFY2(!Ege15HoldsForAll(task, task.answer + (task.greatest ? 1 : -1)),
                     qPrintable(where));
            greatest += task.greatest;
            // The plain levels ask the least in the plainest way.
            if (level <= 5) {
                QVERIFY2(!task.greatest, qPrintable(where));
                // Segments are left out here, as their formulas may hold a negation even at the
                // plain level.
                if (family != Ege15Family::Segments) {
                    QVERIFY2(!task.formula.contains(QStringLiteral("¬")), qPrintable(where));
                }
                if (family == Ege15Family::Number || family == Ege15Family::Plane) {
                    QVERIFY2(!task.formula.contains(QStringLiteral("→")), qPrintable(where));
                }
            }
        }
        // The harder levels ask both ends.
        if (level > 5) QVERIFY(greatest > 0 && greatest < DrawsPerLevel);
    }

    void domainIsEnough_data() {
        QTest::addColumn<int>("level");
        for (int level = 1; level <= 10; ++level) QTest::addRow("level %d", level) << level;
    }
    // For A beside the answer and further off, the generator's verdict is the
    // wide scan's, and the wide scan's first failing point lies in the
    // proven domain; for the segments every x beyond it acts as its ends do.
    void domainIsEnough() {
        QFETCH(int, level);
        // Seeds 8 to 17 differ from those of drawsAtEveryLevel, so the two tests do not share
        // their random sequences.
        ClockRandom random(std::uint64_t(7 + level));
        for (int draw = 0; draw < 60; ++draw) {
            const Ege15Task task = DrawEge15Task(level, random);
            const Ege15Brute b = ReadEge15(task.text);
            QVERIFY(b.ok);
            // Neighbours catch an edge that is off by one, the larger steps a verdict that changes
            // again further on. Small answers also give negative values here, and 1500 lies beyond
            // the largest answer of 1000 that drawsAtEveryLevel accepts.
            const qint64 tries[] = {task.answer - 1,
                                    task.answer + 1,
                                    task.answer - 4,
                                    task.answer + 4,
                                    0,
                                    1,
                                    2 * task.answer,
                                    1500};
            for (const qint64 a : tries) {
                const QString where = QStringLiteral("%1 / A = %2").arg(task.text).arg(a);
                // The scan places segments within 240 units only.
                if (b.kind == Kind::Segments && a > 200) continue;
                // Compared before the skips below, so segments, negative values and fitting values
                // are judged here as well.
                QCOMPARE(Ege15HoldsForAll(task, a), BruteFits(b, a));
                // The domain is asked for this very A, because how far the search must go may
                // depend on it.
                const Ege15Domain domain = Ege15SearchDomain(task, a);
                if (b.kind == Kind::Segments) continue;
                const auto failing = BruteCounterexample(b, a);
                // With no failing point there is nothing to locate, and a negative A is refused by
                // its sign, not by a point of the domain.
                if (!failing || a < 0) continue;
                QVERIFY2(domain.xFrom <= failing->first && failing->first <= domain.xTo,
                         qPrintable(where));
                QCOMPARE(domain.hasY, b.kind == Kind::Plane);
                if (domain.hasY) {
                    QVERIFY2(domain.yFrom <= failing->second && failing->second <= domain.yTo,
                             qPrintable(where));
                }
            }
            if (b.kind == Kind::Segments) {
                // For segments the domain is asked once without an A: the formula sees A only as
                // "x lies in it or not", and both cases are tried below.
                const Ege15Domain domain = Ege15SearchDomain(task);
                QVERIFY(!domain.hasY);
                for (const bool inA : {false, true}) {
                    // The domain's ends are whole units while the brute force counts x in eighths,
                    // hence the factor 8: an end at 5 is the point 40.
                    const bool low = b.Holds(8 * domain.xFrom, 0, 0, inA);
                    const bool high = b.Holds(8 * domain.xTo, 0, 0, inA);
                    for (qint64 x = BruteSegmentFrom; x <= BruteSegmentTo; ++x) {
                        // Left of the domain the formula must keep the value it has at the left
                        // end, and right of it the value at the right end. A search that stops at
                        // the ends then misses no kind of point.
                        if (x < 8 * domain.xFrom) QCOMPARE(b.Holds(x, 0, 0, inA), low);
                        if (x > 8 * domain.xTo) QCOMPARE(b.Holds(x, 0, 0, inA), high);
                    }
                }
            }
        }
    }

    // Why a typed A is no answer: a failing point the wide scan confirms, or
    // a fitting A between the typed one and the answer.
    void whyOfWrongAnswers() {
        ClockRandom random(2027);
        // The patterns are anchored at both ends, so a sentence with a changed or added word no
        // longer matches. The y group is optional because formulas in x alone name no y.
        static const QRegularExpression fails(QStringLiteral(
            "^при A = (\\d+) формула ложна, например, при x = (\\d+)(?:, y = (\\d+))?$"));
        static const QRegularExpression also(
            QStringLiteral("^A = (\\d+) подходит, но подходит и (меньшее|большее) A = (\\d+)$"));
        // The two segment sentences mirror each other. For the least length, two points must both
        // be covered and lie too far apart; for the greatest, points that A must not contain leave
        // no room for the length. Coordinates may carry a decimal comma, lengths may not.
        static const QRegularExpression uncovered(QStringLiteral(
            "^если x = ([\\d,]+) или x = ([\\d,]+) не лежит в A, формула ложна, а отрезок длиной "
            "(\\d+) не может содержать обе эти точки$"));
        static const QRegularExpression blocked(
            QStringLiteral("^при x = ([\\d,]+) и x = ([\\d,]+) формула ложна, если x лежит в A, а "
                           "отрезка длиной (\\d+) без таких точек нет$"));
        static const QRegularExpression other(QStringLiteral(
            "^отрезок длиной (\\d+) подходит, но подходит и более (короткий|длинный) — длиной "
            "(\\d+)$"));
        // Counters for the three outcomes. Without them the test could pass although one of the
        // branches below had never run.
        int failing = 0, fitting = 0, outside = 0;
        for (int draw = 0; draw < 400; ++draw) {
            // The levels take turns, which gives 40 draws for each of the ten.
            const Ege15Task task = DrawEge15Task(1 + draw % 10, random);
            const Ege15Brute b = ReadEge15(task.text);
            QVERIFY(b.ok);
            QCOMPARE(Ege15Why(task, task.answer), QString());
            const qint64 tries[] = {
                task.answer - 1, task.answer + 1, task.answer - 3, task.answer + 3, 0, -2, 1200};
            for (const qint64 typed : tries) {
                // Segment lengths over 200 are left out for the same reason as in domainIsEnough:
                // the scan has no room to place them.
                if (typed == task.answer || (b.kind == Kind::Segments && typed > 200)) continue;
                const QString why = Ege15Why(task, typed);
                const QString where =
                    QStringLiteral("%1 / %2: %3").arg(task.text).arg(typed).arg(why);
                // The comparison yields 1 for divisibility and 0 otherwise, so a typed 0 is out of
                // range for divisibility but an ordinary value elsewhere, while −2 is out of range
                // for all kinds.
                if (typed < (b.kind == Kind::Divisibility)) {
                    ++outside;
                    QVERIFY2(
                        why == (b.kind == Kind::Segments
                                    ? QStringLiteral("длина отрезка не может быть отрицательной")
                                : b.kind == Kind::Divisibility
                                    ? QStringLiteral("A должно быть натуральным числом")
                                    : QStringLiteral("A должно быть целым неотрицательным числом")),
                        qPrintable(where));
                    continue;
                }
                // The brute force decides which sentence to expect: another fitting A if the typed
                // one fits, a counterexample if it does not.
                const bool fits = BruteFits(b, typed);
                fits ? ++fitting : ++failing;
                if (b.kind == Kind::Segments) {
                    if (fits) {
                        const QRegularExpressionMatch m = other.match(why);
                        QVERIFY2(m.hasMatch() && m.captured(1).toLongLong() == typed,
                                 qPrintable(where));
                        const qint64 length = m.captured(3).toLongLong();
                        // The length named is the next one towards the answer. If 12 is typed and
                        // the least is asked, it must be 11; if the greatest is asked, 13.
                        QCOMPARE(length, typed + (b.greatest ? 1 : -1));
                        QVERIFY2(BruteSegmentFits(b, length), qPrintable(where));
                        continue;
                    }
                    const QRegularExpressionMatch m = (b.greatest ? blocked : uncovered).match(why);
                    QVERIFY2(m.hasMatch() && m.captured(3).toLongLong() == typed,
                             qPrintable(where));
                    const qint64 x1 = Eighths(m.captured(1)), x2 = Eighths(m.captured(2));
                    // False there with x outside A (inside A for the greatest).
                    QVERIFY2(!b.Holds(x1, 0, 0, b.greatest) && !b.Holds(x2, 0, 0, b.greatest),
                             qPrintable(where));
                    // Both sides are in eighths. For a typed length of 10 the points must be more
                    // than 80 apart: 5 and 15,5 are 40 and 124, and 84 is enough, so no segment of
                    // that length holds both.
                    if (!b.greatest) QVERIFY2(x2 - x1 > 8 * typed, qPrintable(where));
                    continue;
                }
                if (!fits) {
                    const QRegularExpressionMatch m = fails.match(why);
                    QVERIFY2(m.hasMatch() && m.captured(1).toLongLong() == typed,
                             qPrintable(where));
                    QCOMPARE(m.hasCaptured(3) && !m.captured(3).isEmpty(), b.kind == Kind::Plane);
                    // If the sentence names no y, the captured text is empty and converts to 0,
                    // which serves as the y of the formulas in x alone.
                    QVERIFY2(
                        !b.Holds(m.captured(2).toLongLong(), m.captured(3).toLongLong(), typed),
                        qPrintable(where));
                } else {
                    const QRegularExpressionMatch m = also.match(why);
                    QVERIFY2(m.hasMatch() && m.captured(1).toLongLong() == typed,
                             qPrintable(where));
                    QCOMPARE(m.captured(2), b.greatest ? QString("большее") : QString("меньшее"));
                    const qint64 a = m.captured(3).toLongLong();
                    // The value named must lie on the answer's side of the typed one and not pass
                    // the answer, which itself may be named.
                    QVERIFY2(
                        b.greatest ? typed < a && a <= task.answer : task.answer <= a && a < typed,
                        qPrintable(where));
                    QVERIFY2(BruteFits(b, a), qPrintable(where));
                    // The neighbour when it fits, else the answer.
                    const qint64 next = typed + (b.greatest ? 1 : -1);
                    // Fitting values need not be neighbours. With a least answer of 20 and 23
                    // typed, the sentence names 22 if that fits, and otherwise goes straight to
                    // 20.
                    QCOMPARE(a, BruteFits(b, next) ? next : task.answer);
                }
            }
        }
        QVERIFY(failing > 0 && fitting > 0 && outside > 0);
    }
};

// The guiless main creates a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(Ege15TaskTest)
#include "tst_ege15task.moc"
