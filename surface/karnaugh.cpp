/*
 * Draws a four-variable Karnaugh map, reads which cells are coloured, and marks those that differ
 * from an expected string. The picture itself holds the answer: drawing, reading and marking all
 * go through the same sample point per cell, so cell k is also character k of a region string and
 * region k of the surface. Draw the grid before reading or marking, and read before marking, since
 * red replaces the green.
 */
#include "surface/karnaugh.h"

#include "surface/paintbox.h"
#include "surface/regionnotes.h"

namespace {
constexpr int CellCount = 16;
// Rows are X Y and columns Z W, both in the order 00, 01, 11, 10, so that
// neighbouring rows and columns differ in one variable.
constexpr char RowVariables[] = "XY";
constexpr char ColumnVariables[] = "ZW";
constexpr const char *Values[4] = {"00", "01", "11", "10"};
}  // namespace

// Five pixels inside the cell's top left corner: k = 6 is row 1, column 2, so (155, 105).
QPoint KarnaughPoint(int k) { return {55 + 50 * (k % 4), 55 + 50 * (k / 4)}; }

void DrawKarnaughGrid(TPaintBox &surface) {
    surface.SetPenColor(Colors::Black);
    // Hollow, so that each overlapping rectangle leaves the lines already drawn inside it.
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
    // Runs one past the last cell: point 16 is (55, 255), under the bottom line at y = 249, and
    // clears the surroundings.
    for (int i = 0; i <= CellCount; ++i) {
        const QPoint p = KarnaughPoint(i);
        surface.FloodFill(p.x(), p.y());
    }
    QList<SurfaceRegion> cells;
    for (int k = 0; k < CellCount; ++k) {
        cells.append({KarnaughPoint(k), RegionPlace(RegionDiagram::KarnaughGrid, k)});
    }
    // Comes after the fills, because the surface reads each region's colour here.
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
                        TPaintBox &surface, const QString &subject) {
    const RegionString wrong = WrongRegions(actual, expected, CellCount);
    // The notes go first, so that each mark tells its words once.
    NoteWrongRegions(surface, RegionDiagram::KarnaughGrid, wrong, expected, subject);
    surface.SetBrushColor(Colors::MarkingRed);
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
