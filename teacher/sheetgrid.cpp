/*
 * Measures and paints a table of equal cells; the painter works out its cells from the same width
 * and row height that the measuring functions use, so the size reported beforehand holds if both
 * get the same grid and widest.
 */
#include "teacher/sheetgrid.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "teacher/sheetdiagrams.h"

namespace {

constexpr double Points = 11;
constexpr double ColumnWidth = 22 * UnitsPerMm;  // «Перем. 4» with room
constexpr double Pad = 1.5 * UnitsPerMm;

// Measured in the bold head font for body rows too, which keeps every row equally high.
double RowHeight() { return QFontMetricsF(SheetFont(Points, true)).height() + 2 * Pad; }

}  // namespace

double SheetGridWidth(const SheetGrid &grid, double widest) {
    // Columns shrink evenly once they no longer fit: five want 1100 units, but with a widest of
    // 1000 each gets 200.
    return std::min(widest, ColumnWidth * double(grid.heads.size()));
}

double SheetGridHeight(const SheetGrid &grid) {
    return grid.isEmpty() ? 0 : RowHeight() * double(grid.rows.size() + 1);
}

void PaintSheetGrid(QPainter &painter, QPointF topLeft, const SheetGrid &grid, double widest) {
    // With no heads, the column width below would be divided by zero.
    if (grid.isEmpty()) return;
    const double column = SheetGridWidth(grid, widest) / double(grid.heads.size());
    const double height = RowHeight();
    painter.save();
    QPen pen(Qt::black);
    pen.setWidthF(0.25 * UnitsPerMm);
    for (int r = 0; r <= grid.rows.size(); ++r) {
        const bool head = r == 0;
        const QStringList &cells = head ? grid.heads : grid.rows[r - 1];
        painter.setFont(SheetFont(Points, head));
        for (int c = 0; c < grid.heads.size(); ++c) {
            const QRectF cell(topLeft.x() + c * column, topLeft.y() + r * height, column, height);
            if (head) painter.fillRect(cell, QColor(238, 238, 238));
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(cell);
            // value() gives an empty string past the row's end, so a short row still gets framed
            // blank cells.
            painter.drawText(cell, Qt::AlignCenter, cells.value(c));
        }
    }
    painter.restore();
}
