#include "karnaugh.h"

#include "paintbox.h"

namespace {
constexpr int CellCount = 16;
// Rows are X Y and columns Z W, both in the order 00, 01, 11, 10, so that
// neighbouring rows and columns differ in one variable.
constexpr char RowVariables[] = "XY";
constexpr char ColumnVariables[] = "ZW";
constexpr const char *Values[4] = {"00", "01", "11", "10"};

// The values of X, Y, Z and W in cell k, as the labels give them.
QString CellName(int k) {
    const char *row = Values[k / 4], *column = Values[k % 4];
    const char parts[4][2] = {{RowVariables[0], row[0]},
                              {RowVariables[1], row[1]},
                              {ColumnVariables[0], column[0]},
                              {ColumnVariables[1], column[1]}};
    QStringList values;
    for (const auto &part : parts) {
        values << QLatin1Char(part[0]) + QStringLiteral(" = ") + QLatin1Char(part[1]);
    }
    return values.join(QStringLiteral(", "));
}
}  // namespace

QPoint KarnaughPoint(int k) { return {55 + 50 * (k % 4), 55 + 50 * (k / 4)}; }

void DrawKarnaughGrid(TPaintBox &surface) {
    surface.SetPenColor(Colors::Black);
    surface.SetBrushStyle(BrushStyle::Clear);
    surface.Rectangle(50, 50, 250, 250);
    surface.Rectangle(100, 50, 200, 250);
    surface.Rectangle(150, 50, 250, 250);
    surface.Rectangle(50, 100, 250, 150);
    surface.Rectangle(50, 50, 250, 200);
    surface.TextOut(10, 145, QString::fromLatin1(RowVariables));
    for (int i = 0; i < 4; ++i) surface.TextOut(30, 70 + 50 * i, QString::fromLatin1(Values[i]));
    surface.TextOut(145, 10, QString::fromLatin1(ColumnVariables));
    for (int i = 0; i < 4; ++i) surface.TextOut(70 + 50 * i, 30, QString::fromLatin1(Values[i]));
    surface.SetBrushColor(Colors::ButtonFace);
    surface.SetBrushStyle(BrushStyle::Solid);
    for (int i = 0; i <= CellCount; ++i) {
        const QPoint p = KarnaughPoint(i);
        surface.FloodFill(p.x(), p.y());
    }
    QList<SurfaceRegion> cells;
    for (int k = 0; k < CellCount; ++k) cells.append({KarnaughPoint(k), CellName(k)});
    surface.SetRegions(cells);
}

RegionString ReadKarnaughCells(const TPaintBox &surface) {
    RegionString result;
    for (int k = 0; k < CellCount; ++k) {
        const QPoint p = KarnaughPoint(k);
        result += DigitText(surface.Pixel(p.x(), p.y()) == Colors::SelectionGreen);
    }
    return result;
}

bool MarkKarnaughErrors(const RegionString &actual, const RegionString &expected,
                        TPaintBox &surface) {
    surface.SetBrushColor(Colors::MarkingRed);
    const RegionString wrong = WrongRegions(actual, expected, CellCount);
    bool allMatch = true;
    for (int k = 0; k < CellCount; ++k) {
        if (IsSetDigit(wrong[k])) {
            const QPoint p = KarnaughPoint(k);
            surface.MarkRegionsAt(p.x(), p.y());
            allMatch = false;
        }
    }
    return allMatch;
}
