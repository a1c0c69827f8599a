/*
 * Checks the operations on region strings, in which each character stands for one region of a
 * diagram and "0" means not set. Strings are combined by an operator, turned into a sum of counts,
 * validated and compared, and the fixed operand masks are checked against the geometry they
 * describe. Most tests come in pairs: a function ending in _data fills a table, and Qt runs the
 * function of the same name once for each row. The operations differ in how strictly they read a
 * character, so the tables feed them blanks, letters, NULs and strings of the wrong length.
 */
#include <QTest>

#include "logic/regions.h"
#include "logicsupport.h"

namespace {
// Swaps set and unset and keeps the length, so "0110" gives "1001". Any character but "0" counts
// as set and becomes "0". The mask tests use it to derive the negated operands.
RegionString Complement(const RegionString &mask) {
    RegionString result;
    for (QChar c : mask) result += c == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    return result;
}
}  // namespace

class RegionsTest : public QObject {
    Q_OBJECT

private slots:
    void combineRegions_data() {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        // The operator codes are 0 for OR, 1 for AND, 2 for IMPLIES and 3 for EQUIV.
        QTest::addColumn<int>("op");
        QTest::addColumn<QString>("expected");

        // Every pair of digits under each operator.
        QTest::newRow("truth table OR") << "0011"
                                        << "0101" << 0 << "0111";
        QTest::newRow("truth table AND") << "0011"
                                         << "0101" << 1 << "0001";
        // Read downwards, "0011" over "0101" gives the pairs 0/0, 0/1, 1/0 and 1/1. Implication
        // fails only for 1/0, the third, hence "1101".
        QTest::newRow("truth table IMPLIES") << "0011"
                                             << "0101" << 2 << "1101";
        QTest::newRow("truth table EQUIV") << "0011"
                                           << "0101" << 3 << "1001";

        QTest::newRow("X | Y") << "11011000"
                               << "01101100" << 0 << "11111100";
        QTest::newRow("X && Y") << "11011000"
                                << "01101100" << 1 << "01001000";
        // X is set without Y in positions 0 and 3, and those are the only zeros of the result.
        QTest::newRow("X -> Y") << "11011000"
                                << "01101100" << 2 << "01101111";
        QTest::newRow("X == Y") << "11011000"
                                << "01101100" << 3 << "01001011";
        // Implication depends on the order of its operands: here the zeros are positions 2 and 5,
        // where Y is set without X.
        QTest::newRow("Y -> X (reverse implication)") << "01101100"
                                                      << "11011000" << 2 << "11011011";

        // Any character but "0" is a set digit, on either side.
        QTest::newRow("other characters OR") << "a0?0"
                                             << "00x2" << 0 << "1011";
        QTest::newRow("other characters AND") << "2 a0"
                                              << "1b00" << 1 << "1100";
        QTest::newRow("other characters IMPLIES") << "20x0"
                                                  << "0 0y" << 2 << "0101";
        // "2" against "1" and "a" against "b" differ as text but are both set, so they count as
        // equal. In the last two positions 0 meets a set digit, which gives 0.
        QTest::newRow("other characters EQUIV (not compared as text)") << "2a00"
                                                                       << "1b1x" << 3 << "1100";

        // The result is as long as the left operand, so an empty left gives an empty result under
        // each operator, whatever stands on the right.
        for (int op = 0; op < 4; ++op) {
            QTest::addRow("empty left, op %d", op) << ""
                                                   << "0101" << op << "";
            QTest::addRow("both empty, op %d", op) << ""
                                                   << "" << op << "";
        }

        // A short right reads as "0" where it ends.
        QTest::newRow("short right OR") << "1100"
                                        << "01" << 0 << "1100";
        QTest::newRow("short right AND") << "1111"
                                         << "01" << 1 << "0100";
        // The right operand is read as "1000". Only the third position has 1 implying 0, so the
        // result is "1101".
        QTest::newRow("short right IMPLIES") << "1010"
                                             << "1" << 2 << "1101";
        QTest::newRow("short right EQUIV") << "1010"
                                           << "1" << 3 << "1101";
        // Each missing digit reads as "0", so equivalence turns into the complement of the left
        // operand.
        QTest::newRow("empty right EQUIV") << "1010"
                                           << "" << 3 << "0101";
        QTest::newRow("longer right keeps left's length") << "10"
                                                          << "0111" << 0 << "11";

        // A code outside 0 to 3 gives an empty string even for two full operands, not a string of
        // zeros.
        for (int op : {-1, 4, 100, -100}) {
            QTest::addRow("operator code %d", op) << "11011000"
                                                  << "01101100" << op << "";
        }
        QTest::newRow("operator code 4, empty left") << ""
                                                     << "" << 4 << "";
    }

    void combineRegions() {
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(int, op);
        QFETCH(QString, expected);
        const RegionString result = CombineRegions(left, right, op);
        QCOMPARE(result, expected);
        QCOMPARE(result.size(), expected.size());
    }

    void sumRegionCounts_data() {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("expected");
        // Counts 1, 2, 4, ... 128 make every subset's sum distinct.
        QTest::newRow("none") << "00000000"
                              << "0";
        QTest::newRow("all") << "11111111"
                             << "255";
        QTest::newRow("first") << "10000000"
                               << "1";
        QTest::newRow("last") << "00000001"
                              << "128";
        // Positions 0, 1, 3 and 4 are set: 1 + 2 + 8 + 16 = 27.
        QTest::newRow("X") << "11011000"
                           << "27";
        // Stricter than CombineRegions: "2", "a" and "x" add nothing here. The two exact ones are
        // at positions 2 and 6, so the sum is 4 + 64 = 68.
        QTest::newRow("only exact 1 counts") << "2a1 x01?"
                                             << "68";
        QTest::newRow("ninth character ignored") << "000000001"
                                                 << "0";
        // Missing positions add nothing: 1 + 4 = 5.
        QTest::newRow("short mask") << "101"
                                    << "5";
        QTest::newRow("empty mask") << ""
                                    << "0";
    }

    // The sum comes back as decimal text, so it is compared with a string.
    void sumRegionCounts() {
        QFETCH(QString, mask);
        QFETCH(QString, expected);
        const RegionCountArray counts = {1, 2, 4, 8, 16, 32, 64, 128};
        QCOMPARE(SumRegionCounts(mask, counts), expected);
    }

    void sumRegionCountsLargeCounts() {
        // These add up to 828, well past 255, the largest sum the table above can reach.
        const RegionCountArray counts = {200, 199, 10, 57, 143, 88, 120, 11};
        QCOMPARE(SumRegionCounts("11111111", counts), QStringLiteral("828"));
        QCOMPARE(SumRegionCounts("00000000", counts), QStringLiteral("0"));
        const RegionCountArray zeros = {};
        QCOMPARE(SumRegionCounts("11111111", zeros), QStringLiteral("0"));
    }

    // Only "0" is unset. A blank or a letter O, which looks like a zero, still counts as set.
    void isSetDigit_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("set");
        QTest::newRow("0") << "0" << false;
        QTest::newRow("1") << "1" << true;
        QTest::newRow("2") << "2" << true;
        QTest::newRow("letter") << "x" << true;
        QTest::newRow("blank") << " " << true;
        QTest::newRow("letter O") << "O" << true;
    }

    void isSetDigit() {
        QFETCH(QString, text);
        QFETCH(bool, set);
        QCOMPARE(IsSetDigit(text), set);
        // The overload for a single character must agree with the one for a string. Each row's
        // text has to hold at least one character for this.
        QCOMPARE(IsSetDigit(text.at(0)), set);
    }

    // clang-format off
    void isRegionString_data() {
        // The strict check: exactly n characters, each of them "0" or "1". IsSetDigit would take
        // most of the characters refused here.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("region");
        QTest::newRow("an Euler answer") << "01101100" << 8 << true;
        QTest::newRow("a Karnaugh answer") << "0011001100110011" << 16 << true;
        QTest::newRow("all zeros") << "00000000" << 8 << true;
        QTest::newRow("all ones") << "1111111111111111" << 16 << true;
        QTest::newRow("one short") << "0110110" << 8 << false;
        QTest::newRow("one long") << "011011001" << 8 << false;
        QTest::newRow("an Euler answer where 16 are due") << "01101100" << 16 << false;
        QTest::newRow("a Karnaugh answer where 8 are due") << "0011001100110011" << 8 << false;
        // The length is right in this row, so it is the 7 that must be refused.
        QTest::newRow("a decimal count") << "107" << 3 << false;
        QTest::newRow("a two") << "01201100" << 8 << false;
        QTest::newRow("a blank") << "0110 100" << 8 << false;
        QTest::newRow("a letter O") << "0110O100" << 8 << false;
        // U+FF11 is a digit of value one in Unicode, but only the plain character "1" is accepted.
        QTest::newRow("a full-width one") << QStringLiteral("0110\uFF11100") << 8 << false;
        // The length is passed because fromUtf16 would otherwise stop at the NUL and leave "0110",
        // which would fail for its length and not for the NUL.
        QTest::newRow("a NUL") << QString::fromUtf16(u"0110\u0000100", 8) << 8 << false;
        QTest::newRow("empty, none due") << "" << 0 << true;
        QTest::newRow("empty, 8 due") << "" << 8 << false;
        // An empty string is valid for 0 regions, but a negative count is refused even though
        // there is nothing to read.
        QTest::newRow("negative count") << "" << -1 << false;
    }
    // clang-format on

    void isRegionString() {
        QFETCH(QString, text);
        QFETCH(int, n);
        QFETCH(bool, region);
        QCOMPARE(IsRegionString(text, n), region);
    }

    // clang-format off
    void wrongRegions_data() {
        // In the result "1" marks a region where the two strings disagree, and the result has n
        // characters whatever the lengths of the inputs.
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("wrong");
        QTest::newRow("all right") << "01101100" << "01101100" << 8 << "00000000";
        // The first region was left out and the sixth was set by mistake. Both are marked the same
        // way.
        QTest::newRow("one each way") << "01101100" << "11101000" << 8 << "10000100";
        QTest::newRow("only the first n count") << "0000000011" << "0000000000" << 8 << "00000000";
        QTest::newRow("short actual") << "011" << "01101100" << 8 << "00011111";
        QTest::newRow("short expected") << "01101100" << "0110" << 8 << "00001111";
        // Where both strings have ended, the region still counts as wrong, so two equally short
        // strings do not pass as a full match.
        QTest::newRow("both short: missing never matches") << "01" << "01" << 4 << "0011";
        QTest::newRow("a NUL never matches") << QString::fromUtf16(u"0\u0000", 2) << QString::fromUtf16(u"0\u0000", 2) << 2 << "01";
        // Unlike in CombineRegions, "2" and "3" differ here although both are set digits, while
        // "x" and "?" match themselves.
        QTest::newRow("other characters compare as text") << "0x2?" << "0x3?" << 4 << "0010";
        QTest::newRow("Karnaugh") << "0000000000000001" << "1000000000000001" << 16 << "1000000000000000";
        QTest::newRow("no regions") << "01" << "10" << 0 << "";
    }
    // clang-format on
    void wrongRegions() {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QFETCH(int, n);
        // QTEST compares the result with the column "wrong" of the current row, so that column
        // needs no QFETCH.
        QTEST(WrongRegions(actual, expected, n), "wrong");
    }

    void digitText() {
        QCOMPARE(DigitText(true), QStringLiteral("1"));
        QCOMPARE(DigitText(false), QStringLiteral("0"));
    }

    // The tables are derived here from what they stand for; the operand names
    // and operator texts show in the task tables of tst_taskgeneration.
    void eulerMasksFollowSectors() {
        // Circles holding each sector 0..7: X only, XY, Y only, XZ, XYZ, YZ, Z only, none.
        const char *circles[8] = {"X", "XY", "Y", "XZ", "XYZ", "YZ", "Z", ""};
        // X is in the circles of sectors 0, 1, 3 and 4, which gives the mask "11011000". Entries 0
        // to 2 of the table are X, Y and Z, and each has its negation three places on.
        for (int v = 0; v < 3; ++v) {
            RegionString mask;
            for (const char *inside : circles) {
                mask += DigitText(QByteArray(inside).contains("XYZ"[v]));
            }
            QCOMPARE(EulerMasks[size_t(v)], mask);
            QCOMPARE(EulerMasks[size_t(v + 3)], Complement(mask));
        }
    }

    void karnaughMasksFollowGridLabels() {
        // Rows are XY and columns ZW, both in the order 00, 01, 11, 10.
        const int order[4] = {0b00, 0b01, 0b11, 0b10};
        // Builds a mask cell by cell, row after row: cell 6 is row 6 / 4 = 1 and column 6 % 4 = 2,
        // so XY = 01 and ZW = 11. The predicate gets both pairs and says whether the cell is set.
        auto maskOf = [&](auto isSet) {
            RegionString mask;
            for (int k = 0; k < 16; ++k) mask += DigitText(isSet(order[k / 4], order[k % 4]));
            return mask;
        };
        // The first letter of a pair is its high bit. X is therefore set in rows 11 and 10, the
        // lower half of the grid: eight zeros, then eight ones.
        const RegionString x = maskOf([](int xy, int) { return (xy & 2) != 0; });
        const RegionString y = maskOf([](int xy, int) { return (xy & 1) != 0; });
        const RegionString z = maskOf([](int, int zw) { return (zw & 2) != 0; });
        const RegionString w = maskOf([](int, int zw) { return (zw & 1) != 0; });
        QCOMPARE(KarnaughMasks[0], x);
        QCOMPARE(KarnaughMasks[1], y);
        QCOMPARE(KarnaughMasks[2], z);
        QCOMPARE(KarnaughMasks[3], Complement(x));
        QCOMPARE(KarnaughMasks[4], Complement(y));
        QCOMPARE(KarnaughMasks[5], Complement(z));
        // W and its negation stand at the end, at 6 and 7, so the step of three from an operand to
        // its negation holds only for X, Y and Z.
        QCOMPARE(KarnaughMasks[6], w);
        QCOMPARE(KarnaughMasks[7], Complement(w));
    }
};

QTEST_MAIN(RegionsTest)
#include "tst_regions.moc"
