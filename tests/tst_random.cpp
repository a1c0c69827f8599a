// The clock-seeded random source behind every task the program poses.
#include <QTest>
#include <vector>

#include "logic/random.h"

class RandomTest : public QObject {
    Q_OBJECT

private slots:
    // Every pick lies below the range, and each value of a small range comes up.
    void picksCoverTheRange_data() {
        QTest::addColumn<int>("n");
        QTest::newRow("two") << 2;
        QTest::newRow("seven") << 7;
        QTest::newRow("a hundred statements") << 100;
    }
    void picksCoverTheRange() {
        QFETCH(int, n);
        ClockRandom random;
        std::vector<int> seen(size_t(n), 0);
        for (int i = 0; i < 200 * n; ++i) {
            const int pick = random.RandomBelow(n);
            QVERIFY2(pick >= 0 && pick < n, qPrintable(QString::number(pick)));
            ++seen[size_t(pick)];
        }
        for (int value = 0; value < n; ++value) QVERIFY(seen[size_t(value)] > 0);
    }

    // A range of one value, or none, always gives 0.
    void emptyRangesGiveZero() {
        ClockRandom random;
        for (int n : {1, 0, -5}) QCOMPARE(random.RandomBelow(n), 0);
    }

    void sameSeedSamePicks() {
        ClockRandom first(1234), second(1234);
        for (int i = 0; i < 50; ++i) QCOMPARE(first.RandomBelow(50), second.RandomBelow(50));
    }
};

QTEST_MAIN(RandomTest)
#include "tst_random.moc"
