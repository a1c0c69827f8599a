#pragma once

#include <QString>
#include <QStringList>
#include <array>

// A region string holds one '0' or '1' per diagram region: 8 for Euler sectors,
// 16 for Karnaugh cells.
using RegionString = QString;

// Members per Euler sector; element k-1 is sector position k.
using RegionCountArray = std::array<int, 8>;

enum OperatorCode { OpOr = 0, OpAnd = 1, OpImplies = 2, OpEquiv = 3 };

bool IsSetDigit(QChar digit);
bool IsSetDigit(const QString &text);
QString DigitText(bool flag);

// Applies an operator position by position. The result has left's length; a
// missing right character counts as "0", and a bad operator code gives "".
RegionString CombineRegions(const RegionString &left, const RegionString &right, int op);

// "1" at each of the first n positions where actual and expected differ, "0"
// elsewhere. A missing or NUL character differs from anything, even from
// another missing one: a check never passes a region it cannot read.
RegionString WrongRegions(const RegionString &actual, const RegionString &expected, int n);

// Decimal sum of the counts of the positions (of the first eight) holding exactly "1".
QString SumRegionCounts(const RegionString &mask, const RegionCountArray &counts);

constexpr int OperandTableSize = 8;
constexpr int EulerOperandCount = 6;
constexpr int OperatorTableSize = 4;

extern const std::array<QString, OperandTableSize> OperandNames;
extern const std::array<QString, OperatorTableSize> OperatorTexts;
extern const std::array<RegionString, EulerOperandCount> EulerMasks;
extern const std::array<RegionString, OperandTableSize> KarnaughMasks;
