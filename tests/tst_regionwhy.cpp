// Why a region marked wrong is wrong, in the task's own words: where the
// region lies, what the task's expected answer makes of it there, and what
// the pupil should do.
#include <QSet>
#include <QTest>

#include "logic/eulertask.h"
#include "logic/karnaughtask.h"
#include "logic/regionwhy.h"
#include "logic/trainingtask.h"
#include "logicsupport.h"

// Lets a test table hold the enum in a column and QFETCH read it back. The macro has to stand at
// global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(RegionDiagram)

namespace {
// Operands by their index in the operand table.
enum { X = 0, Y = 1, Z = 2, NotX = 3, NotY = 4, NotZ = 5, W = 6, NotW = 7 };

// Builds the expected answer with the task code itself, so the rows below need no digit strings
// written by hand. Level 1 rows give two operands and one operator, level 2 rows three and two,
// and the places left over are filled with 0.
RegionString Euler(int level, std::array<int, 4> args, std::array<int, 3> ops) {
    return BuildEulerTask(level, EulerPicks{args, ops}).expected;
}

// Level 1 of the Karnaugh series: group 1 is X && неY && Z && неW, true in the
// one cell X = 1, Y = 0, Z = 1, W = 0 only; group 2 is Y && Y && Y && Y.
KarnaughTask KarnaughChain() {
    // In the answers of this task, expected[0] belongs to group 1, expected[1] to group 2 and
    // expected[2] to the result. The result is true where either group is.
    return BuildKarnaughTask(KarnaughLevels[0], {X, NotY, Z, NotW}, {Y, Y, Y, Y});
}
}  // namespace

class RegionWhyTest : public QObject {
    Q_OBJECT

private slots:
    // clang-format off
    void why_data() {
        // A row gives a diagram, the expected digits, one region and the words that name what is
        // shown. The digit at the region decides between true and false, and the diagram decides
        // how the place is described.
        QTest::addColumn<RegionDiagram>("diagram");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("region");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("why");
        const auto three = RegionDiagram::ThreeCircles, two = RegionDiagram::TwoCircles;
        const auto grid = RegionDiagram::KarnaughGrid;
        const QString expression = QStringLiteral("выражение");
        // Only sectors 1 and 4 lie in both circles, so the digits are "01001000" and the four rows
        // below take two true and two false sectors.
        const RegionString xAndY = Euler(1, {X, Y, 0, 0}, {OpAnd, 0, 0});
        QTest::newRow("X && Y, inside X and Y only") << three << xAndY << 1 << expression << "внутри X и Y, вне Z: здесь выражение истинно — сектор нужно закрасить";
        QTest::newRow("X && Y, inside all three") << three << xAndY << 4 << expression << "внутри X, Y и Z: здесь выражение истинно — сектор нужно закрасить";
        QTest::newRow("X && Y, inside X only") << three << xAndY << 0 << expression << "внутри X, вне Y и Z: здесь выражение ложно — сектор закрашивать не нужно";
        QTest::newRow("X && Y, inside Z only") << three << xAndY << 6 << expression << "внутри Z, вне X и Y: здесь выражение ложно — сектор закрашивать не нужно";
        // The operators apply from left to right: first неX | Z, then && Y. Sector 5 has Y and Z
        // and is true. In sector 3 the bracket holds through Z, but Y is missing.
        const RegionString notXOrZ = Euler(2, {NotX, Z, Y, 0}, {OpOr, OpAnd, 0});
        QTest::newRow("(неX | Z) && Y, inside Y and Z") << three << notXOrZ << 5 << expression << "внутри Y и Z, вне X: здесь выражение истинно — сектор нужно закрасить";
        QTest::newRow("(неX | Z) && Y, inside X and Z") << three << notXOrZ << 3 << expression << "внутри X и Z, вне Y: здесь выражение ложно — сектор закрашивать не нужно";
        // True in sectors 6 and 7, which lie outside X and Y. With two circles, region 3 has to
        // read digit 7 of this string: digit 3 is "0" and would turn the answer round.
        const RegionString outside = Euler(1, {NotX, NotY, 0, 0}, {OpAnd, 0, 0});
        QTest::newRow("неX && неY, outside all three") << three << outside << 7 << expression << "вне X, Y и Z: здесь выражение истинно — сектор нужно закрасить";
        // Two circles show sectors 0, 1, 2 and 7 as regions 0 to 3.
        QTest::newRow("two circles, неX && неY outside both") << two << outside << 3 << expression << "вне X и Y: здесь выражение истинно — сектор нужно закрасить";
        // Implication fails only inside X and outside Y. The text leaves Z out, since this diagram
        // has no third circle.
        QTest::newRow("two circles, X -> Y inside X only") << two << Euler(1, {X, Y, 0, 0}, {OpImplies, 0, 0}) << 0 << expression << "внутри X, вне Y: здесь выражение ложно — сектор закрашивать не нужно";
        QTest::newRow("two circles, X == Y inside both") << two << Euler(1, {X, Y, 0, 0}, {OpEquiv, 0, 0}) << 1 << expression << "внутри X и Y: здесь выражение истинно — сектор нужно закрасить";
        QTest::newRow("two circles, X | Y inside Y only") << two << Euler(1, {X, Y, 0, 0}, {OpOr, 0, 0}) << 2 << expression << "внутри Y, вне X: здесь выражение истинно — сектор нужно закрасить";
        // Training: each diagram names what it shows.
        const TrainingTask training{NotY, OpOr, Z};
        // Expected() gives the first operand, the second and the whole expression in this order,
        // and the subject of each row names the one it uses.
        QTest::newRow("training, the first operand неY") << three << training.Expected()[0] << 2 << "первое высказывание" << "внутри Y, вне X и Z: здесь первое высказывание ложно — сектор закрашивать не нужно";
        QTest::newRow("training, the second operand Z") << three << training.Expected()[1] << 6 << "второе высказывание" << "внутри Z, вне X и Y: здесь второе высказывание истинно — сектор нужно закрасить";
        // Inside Y the operand неY is false, and outside Z the operand Z is false, so nothing
        // makes the expression true here.
        QTest::newRow("training, неY | Z inside X and Y") << three << training.Expected()[2] << 1 << expression << "внутри X и Y, вне Z: здесь выражение ложно — сектор закрашивать не нужно";
        // Karnaugh cells: rows X Y and columns Z W, each in the order 00, 01, 11, 10.
        QTest::newRow("Karnaugh, the result's one cell of group 1") << grid << KarnaughChain().expected[2] << 15 << expression << "X = 1, Y = 0, Z = 1, W = 0: здесь выражение истинно — клетку нужно закрасить; красная клетка считается незакрашенной — закрасьте её";
        // Region 15 is row 15 / 4 = 3 and column 15 % 4 = 3, both labelled 10: X = 1, Y = 0, Z =
        // 1, W = 0. Y is 0, so group 2 is false and the cell is true through group 1 alone. On the
        // grid the text also says what to do with a red cell.
        QTest::newRow("Karnaugh, group 1 in the first cell") << grid << KarnaughChain().expected[0] << 0 << "выражение 1 группы" << "X = 0, Y = 0, Z = 0, W = 0: здесь выражение 1 группы ложно — клетку закрашивать не нужно; красная клетка считается незакрашенной — оставьте её так";
        QTest::newRow("Karnaugh, group 2 in row 01, column 11") << grid << KarnaughChain().expected[1] << 6 << "выражение 2 группы" << "X = 0, Y = 1, Z = 1, W = 1: здесь выражение 2 группы истинно — клетку нужно закрасить; красная клетка считается незакрашенной — закрасьте её";
        // Cell 9 is row 2, column 1. Z is 0, which rules out group 1, so here the result is true
        // through group 2 alone.
        QTest::newRow("Karnaugh, the result in row 11, column 01") << grid << KarnaughChain().expected[2] << 9 << expression << "X = 1, Y = 1, Z = 0, W = 1: здесь выражение истинно — клетку нужно закрасить; красная клетка считается незакрашенной — закрасьте её";
        // Neither group holds: group 1 needs Z = 1 and group 2 needs Y = 1.
        QTest::newRow("Karnaugh, the result in row 10, column 01") << grid << KarnaughChain().expected[2] << 13 << expression << "X = 1, Y = 0, Z = 0, W = 1: здесь выражение ложно — клетку закрашивать не нужно; красная клетка считается незакрашенной — оставьте её так";
        // Nothing to say without the region's digit.
        QTest::newRow("an expected answer too short") << grid << QStringLiteral("00000000") << 8 << expression << "";
        // The string is long enough, but a character other than "0" or "1" gives no verdict, so no
        // explanation is made up for it.
        QTest::newRow("a digit that is no digit") << three << QStringLiteral("0100?000") << 4 << expression << "";
        QTest::newRow("no such Euler region") << three << xAndY << 8 << expression << "";
        // The string does have a digit at index 4, yet two circles have only regions 0 to 3. The
        // diagram sets the limit, not the length of the string.
        QTest::newRow("no fifth region of two circles") << two << xAndY << 4 << expression << "";
        QTest::newRow("no region before the first") << grid << KarnaughChain().expected[2] << -1 << expression << "";
    }
    // clang-format on

    void why() {
        QFETCH(RegionDiagram, diagram);
        QFETCH(QString, expected);
        QFETCH(int, region);
        QFETCH(QString, subject);
        QFETCH(QString, why);
        QCOMPARE(RegionWhy(diagram, expected, region, subject), why);
    }

    // The places agree with the letters drawn by each grid row and column, and
    // no two regions of a diagram share one.
    void placesAreDistinct_data() {
        QTest::addColumn<RegionDiagram>("diagram");
        QTest::addColumn<int>("count");
        QTest::newRow("two circles") << RegionDiagram::TwoCircles << 4;
        QTest::newRow("three circles") << RegionDiagram::ThreeCircles << 8;
        QTest::newRow("Karnaugh grid") << RegionDiagram::KarnaughGrid << 16;
    }

    void placesAreDistinct() {
        QFETCH(RegionDiagram, diagram);
        QFETCH(int, count);
        QCOMPARE(RegionCount(diagram), count);
        QStringList places;
        for (int r = 0; r < count; ++r) places << RegionPlace(diagram, r);
        // A set drops duplicates, so its size equals the count only if each place has a text of
        // its own.
        QCOMPARE(QSet<QString>(places.begin(), places.end()).size(), count);
        // The index one past the last region gives an empty text.
        QCOMPARE(RegionPlace(diagram, count), QString());
        if (diagram != RegionDiagram::KarnaughGrid) return;
        // The labels in the order the grid draws them, written out here so that the places are
        // checked against something other than the code that makes them.
        const char *const values[] = {"00", "01", "11", "10"};
        for (int r = 0; r < count; ++r) {
            // The row label holds X and Y and the column label Z and W. For r = 6 they are "01"
            // and "11", so the place reads X = 0, Y = 1, Z = 1, W = 1.
            const QString row = QLatin1String(values[r / 4]), column = QLatin1String(values[r % 4]);
            QCOMPARE(places[r], QStringLiteral("X = %1, Y = %2, Z = %3, W = %4")
                                    .arg(row[0])
                                    .arg(row[1])
                                    .arg(column[0])
                                    .arg(column[1]));
        }
    }
};

// The tests work on strings and tables alone, so they run without an application object.
QTEST_APPLESS_MAIN(RegionWhyTest)
#include "tst_regionwhy.moc"
