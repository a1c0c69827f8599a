/*
 * Puts a diagram region into Russian words: where it lies and, in RegionWhy, whether it should be
 * shaded. RegionPosition first turns a region number into a position in the region strings, and
 * RegionPlace reads the operand masks at that position, so the wording follows the same tables
 * that define the regions. A region number out of range becomes -1 there and ends as an empty
 * string.
 */
#include "logic/regionwhy.h"

#include <QStringList>
#include <array>
#include <iterator>

#include "logic/eulergeometry.h"

namespace {

// The operands whose masks give each variable's value: X, Y, Z and W.
constexpr std::array<int, 4> KarnaughVariables = {0, 1, 2, 6};

// "X", "X и Y", "X, Y и Z".
QString Enumeration(const QStringList &names) {
    // One name needs no «и», and an empty list has no last() to take.
    if (names.size() < 2) return names.join(QString());
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" и ") +
           names.last();
}

// Which circles the sector lies in and outside, by the circles' own masks.
QString SectorPlace(int sector, int circleCount, const QStringList &circleNames) {
    QStringList in, out;
    for (int c = 0; c < circleCount; ++c) {
        // A circle without a supplied name falls back to its operand name, X, Y or Z, since the
        // first three operands are the circles in order.
        const QString &name = c < circleNames.size() ? circleNames[c] : OperandNames[size_t(c)];
        (IsSetDigit(EulerMasks[size_t(c)][sector]) ? in : out) << name;
    }
    // With the default names and three circles, position 7 gives «вне X, Y и Z», position 4
    // «внутри X, Y и Z», and position 0 «внутри X, вне Y и Z».
    if (in.isEmpty()) return QStringLiteral("вне ") + Enumeration(out);
    if (out.isEmpty()) return QStringLiteral("внутри ") + Enumeration(in);
    return QStringLiteral("внутри ") + Enumeration(in) + QStringLiteral(", вне ") +
           Enumeration(out);
}

// Each variable's value in the cell, by the variables' own masks.
QString CellPlace(int cell) {
    // Cell 5 gives "X = 0, Y = 1, Z = 0, W = 1".
    QStringList values;
    for (int v : KarnaughVariables) {
        values << OperandNames[size_t(v)] + QStringLiteral(" = ") + KarnaughMasks[size_t(v)][cell];
    }
    return values.join(QStringLiteral(", "));
}
}  // namespace

// Counts come from the tables themselves; any mask of a kind would do, as all have the same
// length.
int RegionCount(RegionDiagram diagram) {
    switch (diagram) {
        case RegionDiagram::TwoCircles:
            return int(TwoCirclePositions.size());
        case RegionDiagram::ThreeCircles:
            return int(EulerMasks[0].size());
        case RegionDiagram::KarnaughGrid:
            break;
    }
    return int(KarnaughMasks[0].size());
}

int RegionPosition(RegionDiagram diagram, int region) {
    // This check must precede the table lookup below, which has no bounds check of its own. Only
    // two circles need the table; elsewhere the region number is already the position.
    if (region < 0 || region >= RegionCount(diagram)) return -1;
    return diagram == RegionDiagram::TwoCircles ? TwoCirclePositions[size_t(region)] : region;
}

QString RegionPlace(RegionDiagram diagram, int region, const QStringList &circleNames) {
    const int position = RegionPosition(diagram, region);
    if (position < 0) return {};
    switch (diagram) {
        case RegionDiagram::TwoCircles:
            return SectorPlace(position, 2, circleNames);
        case RegionDiagram::ThreeCircles:
            return SectorPlace(position, 3, circleNames);
        case RegionDiagram::KarnaughGrid:
            break;
    }
    return CellPlace(position);
}

QString RegionWhy(RegionDiagram diagram, const RegionString &expected, int region,
                  const QString &subject) {
    const int position = RegionPosition(diagram, region);
    // The expected string may be shorter than the diagram, so the position is checked against it
    // too.
    if (position < 0 || position >= expected.size()) return {};
    const QChar digit = expected[position];
    // IsSetDigit would take a stray character as set; here it yields no explanation instead of a
    // wrong one.
    if (digit != QLatin1Char('0') && digit != QLatin1Char('1')) return {};
    const bool cell = diagram == RegionDiagram::KarnaughGrid;
    // For cell 5, expected '0' and subject F, the text starts «X = 0, Y = 1, Z = 0, W = 1: здесь F
    // ложно — клетку закрашивать не нужно».
    QString why = RegionPlace(diagram, region) + QStringLiteral(": здесь ") + subject;
    if (digit == QLatin1Char('1')) {
        why += cell ? QStringLiteral(" истинно — клетку нужно закрасить")
                    : QStringLiteral(" истинно — сектор нужно закрасить");
    } else {
        why += cell ? QStringLiteral(" ложно — клетку закрашивать не нужно")
                    : QStringLiteral(" ложно — сектор закрашивать не нужно");
    }
    // A marked cell shows red, which a pupil may take for shaded.
    if (cell) {
        why += digit == QLatin1Char('1')
                   ? QStringLiteral("; красная клетка считается незакрашенной — закрасьте её")
                   : QStringLiteral("; красная клетка считается незакрашенной — оставьте её так");
    }
    return why;
}
