/*
 * Compares, combines and sums region strings, and holds the tables of operand names, operator
 * texts and masks. An operand's number is its index in the names and in both mask tables, so their
 * orders must stay in step.
 */
#include "logic/regions.h"

// Anything but '0' counts as set, even a null character; SumRegionCounts is stricter and takes
// only '1'.
bool IsSetDigit(QChar digit) { return digit != QLatin1Char('0'); }

bool IsSetDigit(const QString &text) { return text != QLatin1String("0"); }

QString DigitText(bool flag) { return flag ? QStringLiteral("1") : QStringLiteral("0"); }

RegionString WrongRegions(const RegionString &actual, const RegionString &expected, int n) {
    RegionString wrong;
    wrong.reserve(qMax(n, 0));
    for (int k = 0; k < n; ++k) {
        const QChar a = k < actual.size() ? actual[k] : QChar();
        const QChar e = k < expected.size() ? expected[k] : QChar();
        // Two missing characters are both null and compare equal, hence the extra test. Actual
        // "10" against expected "110" with n = 3 gives "011".
        wrong += DigitText(a != e || a.isNull());
    }
    return wrong;
}

// For example, the X and Y Euler masks 11011000 and 01101100 give 11111100 under OpOr and 01001000
// under OpAnd.
RegionString CombineRegions(const RegionString &left, const RegionString &right, int op) {
    if (op < OpOr || op > OpEquiv) return {};
    RegionString result;
    result.reserve(left.size());
    for (qsizetype k = 0; k < left.size(); ++k) {
        const bool a = IsSetDigit(left[k]);
        const bool b = k < right.size() && IsSetDigit(right[k]);
        bool value = false;
        switch (op) {
            case OpOr:
                value = a || b;
                break;
            case OpAnd:
                value = a && b;
                break;
            case OpImplies:
                value = !a || b;
                break;
            case OpEquiv:
                value = a == b;
                break;
        }
        result += value ? QLatin1Char('1') : QLatin1Char('0');
    }
    return result;
}

QString SumRegionCounts(const RegionString &mask, const RegionCountArray &counts) {
    long long sum = 0;
    for (qsizetype k = 0; k < qsizetype(counts.size()) && k < mask.size(); ++k) {
        if (mask[k] == QLatin1Char('1')) sum += counts[size_t(k)];
    }
    return QString::number(sum);
}

const std::array<QString, OperandTableSize> OperandNames = {
    QStringLiteral("X"),   QStringLiteral("Y"),   QStringLiteral("Z"), QStringLiteral("неX"),
    QStringLiteral("неY"), QStringLiteral("неZ"), QStringLiteral("W"), QStringLiteral("неW"),
};

// Indexed by OperatorCode, so the order must follow that enum.
const std::array<QString, OperatorTableSize> OperatorTexts = {
    QStringLiteral(" | "),
    QStringLiteral(" && "),
    QStringLiteral(" -> "),
    QStringLiteral(" == "),
};

// The last three masks are the digit-by-digit complements of the first three. Position 4 lies in
// all three circles, position 7 in none.
const std::array<RegionString, EulerOperandCount> EulerMasks = {
    QStringLiteral("11011000"), QStringLiteral("01101100"), QStringLiteral("00011110"),
    QStringLiteral("00100111"), QStringLiteral("10010011"), QStringLiteral("11100001"),
};

// Read four to a row, neighbouring cells differ in one variable: Z and W run 00, 01, 11, 10 along
// a row, as X and Y do down the rows.
const std::array<RegionString, OperandTableSize> KarnaughMasks = {
    QStringLiteral("0000000011111111"), QStringLiteral("0000111111110000"),
    QStringLiteral("0011001100110011"), QStringLiteral("1111111100000000"),
    QStringLiteral("1111000000001111"), QStringLiteral("1100110011001100"),
    QStringLiteral("0110011001100110"), QStringLiteral("1001100110011001"),
};
