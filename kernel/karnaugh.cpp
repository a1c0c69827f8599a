/*
 * Draws a 4 by 4 grid on a paint box, reads its cells back as sixteen digits and paints the wrong
 * ones red. The picture itself holds the answer: one point per cell is both where a fill starts
 * and where the colour is read, so grid lines and points must stay in step.
 */
#include "karnaugh.h"

#include "paintbox.h"

namespace {
struct Label {
    const char *text;
    int x, y;
};
constexpr Label GridLabels[] = {
    {"XY", 10, 145}, {"00", 30, 70}, {"01", 30, 120}, {"11", 30, 170}, {"10", 30, 220},
    {"ZW", 145, 10}, {"00", 70, 30}, {"01", 120, 30}, {"11", 170, 30}, {"10", 220, 30},
};
constexpr int CellCount = 16;
}  // namespace

// Cells run row by row: k = 6 is column 2, row 1, so (155, 105).
QPoint KarnaughPoint(int k) { return {55 + 50 * (k % 4), 55 + 50 * (k / 4)}; }

void DrawKarnaughGrid(TPaintBox &surface) {
    surface.SetPenColor(Colors::Black);
    // A clear brush keeps each rectangle from painting over the lines drawn before it.
    surface.SetBrushStyle(BrushStyle::Clear);
    surface.Rectangle(50, 50, 250, 250);
    surface.Rectangle(100, 50, 200, 250);
    surface.Rectangle(150, 50, 250, 250);
    surface.Rectangle(50, 100, 250, 150);
    surface.Rectangle(50, 50, 250, 200);
    for (const Label &label : GridLabels) {
        surface.TextOut(label.x, label.y, QString::fromLatin1(label.text));
    }
    surface.SetBrushColor(Colors::ButtonFace);
    surface.SetBrushStyle(BrushStyle::Solid);
    for (int i = 0; i <= CellCount; ++i) {
        const QPoint p = KarnaughPoint(i);
        surface.FloodFill(p.x(), p.y());
    }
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
    bool allMatch = true;
    for (int k = 0; k < CellCount; ++k) {
        const QChar a = k < actual.size() ? actual[k] : QChar();
        const QChar e = k < expected.size() ? expected[k] : QChar();
        // A null stands for a missing digit, so two short strings do not match there.
        if (a != e || a.isNull()) {
            const QPoint p = KarnaughPoint(k);
            surface.FloodFill(p.x(), p.y());
            allMatch = false;
        }
    }
    return allMatch;
}
