/*
 * Draws the sheet's circle diagrams, four-by-four grids and digit tables with a QPainter. A
 * diagram is laid out in a small fixed frame of its own and scaled by the width of the rectangle
 * it is given; the functions that return a region's or an outline's point use the same frames, so
 * their points fall on what was painted. Shading goes down first, then the outlines, and the text
 * last, outside the scaling. Tables are measured in millimetres and turned into sheet units.
 */
#include "teacher/sheetdiagrams.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "logic/eulergeometry.h"
#include "logic/regions.h"

namespace {

// The diagrams keep the window's proportions: circles in a 257 by 217 frame,
// a grid of 50-unit cells from (50, 50) in a 305 by 273 box.
constexpr QSizeF EulerFrame(257, 217);
// The grid ends at 50 + 4 * 50 = 250. The 50 units to its left and above it hold the labels.
constexpr QSizeF GridBox(305, 273);
constexpr double GridOrigin = 50, CellSize = 50;
// Neighbouring labels differ in one digit, hence 11 before 10. Rows and columns share the list.
const char *const GridLabels[4] = {"00", "01", "11", "10"};

// Lengths in millimetres, to be multiplied by UnitsPerMm where they are used.
constexpr double LineMm = 0.3;
constexpr double TableRowMm = 6.5;
constexpr double TableLabelMm = 88;
constexpr double TableDigitMm = 11;
constexpr double TablePoints = 10;

// Whether sector s lies in circle c (X, Y, Z), by the circles' own masks.
bool InCircle(int sector, int c) { return IsSetDigit(EulerMasks[size_t(c)][sector]); }

QPainterPath CirclePath(int c) {
    QPainterPath path;
    path.addEllipse(QRectF(EulerCircleBoxes[size_t(c)]));
    return path;
}

// Starts from the whole frame and goes circle by circle, keeping the inside of those the sector
// lies in and cutting away the others. With two circles the third makes no cut.
QPainterPath SectorPath(int sector, int circles) {
    QPainterPath area;
    area.addRect(QRectF(QPointF(0, 0), EulerFrame));
    for (int c = 0; c < circles; ++c) {
        area =
            InCircle(sector, c) ? area.intersected(CirclePath(c)) : area.subtracted(CirclePath(c));
    }
    return area;
}

QPen OutlinePen(double scale) {
    QPen pen(Qt::black);
    // The painter is scaled when this pen draws, so the width is divided by the scale first: 3
    // units at scale 2 become 1.5, and the line is again 0.3 mm on the sheet.
    pen.setWidthF(LineMm * UnitsPerMm / scale);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// Text centred on a point of the diagram's own coordinates.
void CentredText(QPainter &painter, const QTransform &toSheet, QPointF at, const QString &text) {
    // Only the point is mapped, not the painter, so letters keep their size whatever the width of
    // the diagram.
    const QPointF centre = toSheet.map(at);
    // A box far larger than a label, with the point in its middle, lets the alignment do the
    // centring without measuring the text.
    const QRectF box(centre - QPointF(500, 500), QSizeF(1000, 1000));
    painter.drawText(box, Qt::AlignCenter, text);
}

void PaintCircles(QPainter &painter, const QRectF &rect, const SheetDiagram &diagram, bool shaded) {
    const int circles = diagram.shape == SheetDiagram::Shape::TwoCircles ? 2 : 3;
    // The height of the rectangle is not read; DiagramHeight gives the one that fits the width.
    const double scale = rect.width() / EulerFrame.width();
    QTransform toSheet;
    toSheet.translate(rect.left(), rect.top());
    toSheet.scale(scale, scale);

    painter.save();
    // Combined with the painter's present transform, not put in its place, so a page's own offset
    // or scale still holds.
    painter.setTransform(toSheet, true);
    if (shaded) {
        for (int s = 0; s < 8; ++s) {
            // With two circles only sectors 0, 1, 2 and 7 are shaded.
            if (circles == 2 && s >= 3 && s <= 6) continue;
            // The answer has one character per sector; sectors beyond the end of a short answer
            // stay white.
            if (s < diagram.answer.size() && diagram.answer[s] == QLatin1Char('1')) {
                painter.fillPath(SectorPath(s, circles), ShadeColor);
            }
        }
    }
    // Outlines come after all the fills, which would otherwise cover half of each line.
    painter.setPen(OutlinePen(scale));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(QPointF(0, 0), EulerFrame));
    for (int c = 0; c < circles; ++c) painter.drawEllipse(QRectF(EulerCircleBoxes[size_t(c)]));
    painter.restore();

    painter.save();
    painter.setFont(SheetFont(10));
    painter.setPen(Qt::black);
    // Where the window writes them: beside each circle's top or foot.
    const QPointF at[3] = {{26, 13}, {206, 13}, {46, 183}};
    for (int c = 0; c < circles; ++c) CentredText(painter, toSheet, at[c], diagram.names[c]);
    if (diagram.sectorNames) {
        painter.setFont(SheetFont(7));
        // The outside's name goes to the empty corner, clear of the circles' letters.
        auto at = [](int s) {
            // Other names stand 14 units below the sector's sample point, y growing downwards.
            return s == 7 ? QPointF(238, 202) : QPointF(SectorPoints[size_t(s)] + QPoint(0, 14));
        };
        if (circles == 3) {
            for (int s = 0; s < 8; ++s)
                CentredText(painter, toSheet, at(s), QStringLiteral("X%1").arg(s + 1));
        } else {
            // With two circles the names run from X1 to X4 in the order of TwoCirclePositions, so
            // a name's number is not its sector's number plus one.
            for (int i = 0; i < 4; ++i) {
                CentredText(painter, toSheet, at(TwoCirclePositions[size_t(i)]),
                            QStringLiteral("X%1").arg(i + 1));
            }
        }
    }
    painter.restore();
}

void PaintGrid(QPainter &painter, const QRectF &rect, const SheetDiagram &diagram, bool shaded) {
    const double scale = rect.width() / GridBox.width();
    QTransform toSheet;
    toSheet.translate(rect.left(), rect.top());
    toSheet.scale(scale, scale);

    painter.save();
    painter.setTransform(toSheet, true);
    for (int k = 0; k < 16; ++k) {
        // Cells are counted row by row: cell 6 is in column 2 of row 1, with its corner at (150,
        // 100), under the label 11 and beside 01.
        const QRectF cell(GridOrigin + CellSize * (k % 4), GridOrigin + CellSize * (k / 4),
                          CellSize, CellSize);
        if (shaded && k < diagram.answer.size() && diagram.answer[k] == QLatin1Char('1')) {
            painter.fillRect(cell, ShadeColor);
        }
    }
    painter.setPen(OutlinePen(scale));
    painter.setBrush(Qt::NoBrush);
    // A second pass, because filling a cell after its neighbour's outline would cover half of the
    // line they share.
    for (int k = 0; k < 16; ++k) {
        painter.drawRect(QRectF(GridOrigin + CellSize * (k % 4), GridOrigin + CellSize * (k / 4),
                                CellSize, CellSize));
    }
    painter.restore();

    painter.save();
    painter.setFont(SheetFont(8));
    painter.setPen(Qt::black);
    const double middle = GridOrigin + 2 * CellSize;
    CentredText(painter, toSheet, {16, middle}, QStringLiteral("XY"));
    CentredText(painter, toSheet, {middle, 16}, QStringLiteral("ZW"));
    for (int i = 0; i < 4; ++i) {
        // The centres of the four rows or columns: 75, 125, 175 and 225.
        const double centre = GridOrigin + CellSize * (i + 0.5);
        CentredText(painter, toSheet, {37, centre}, QLatin1String(GridLabels[i]));
        CentredText(painter, toSheet, {centre, 38}, QLatin1String(GridLabels[i]));
    }
    painter.restore();
}

}  // namespace

const QColor ShadeColor(175, 175, 175);

QFont SheetFont(double points, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    // Pixels of the sheet are tenths of a millimetre, on every device.
    font.setPixelSize(qRound(points * 25.4 / 72 * UnitsPerMm));
    font.setBold(bold);
    // Hinting fits letters to a device's pixels and may change their widths, so a text could fit
    // on one device and not on another.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Takes size and hinting from SheetFont and changes only the families, to serif ones.
QFont ExpressionFont(double points) {
    QFont font = SheetFont(points);
    font.setFamilies({QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    return font;
}

// The height that keeps the frame's proportions: circles 514 wide are 434 high, a grid 610 wide is
// 546 high.
double DiagramHeight(SheetDiagram::Shape shape, double width) {
    const QSizeF box = shape == SheetDiagram::Shape::Karnaugh ? GridBox : EulerFrame;
    return width * box.height() / box.width();
}

void PaintSheetDiagram(QPainter &painter, const QRectF &rect, const SheetDiagram &diagram,
                       bool shaded) {
    // The saved state keeps the antialiasing from reaching what the caller paints next.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (diagram.shape == SheetDiagram::Shape::Karnaugh) {
        PaintGrid(painter, rect, diagram, shaded);
    } else {
        PaintCircles(painter, rect, diagram, shaded);
    }
    painter.restore();
}

QPointF DiagramRegionPoint(SheetDiagram::Shape shape, const QRectF &rect, int region) {
    if (shape == SheetDiagram::Shape::Karnaugh) {
        const double scale = rect.width() / GridBox.width();
        // The middle of the cell, counted as in PaintGrid: region 5 is column 1 of row 1, at (125,
        // 125) before scaling.
        return rect.topLeft() + QPointF(GridOrigin + CellSize * (region % 4 + 0.5),
                                        GridOrigin + CellSize * (region / 4 + 0.5)) *
                                    scale;
    }
    const double scale = rect.width() / EulerFrame.width();
    // The outside's own sample point hugs the frame; a point further in reads safer.
    const QPointF point =
        region == 7 ? QPointF(10, 110) : QPointF(SectorPoints[size_t(region & 7)]);
    // For circles the region is a sector number, also when there are two of them, not the number
    // in a name such as X3.
    return rect.topLeft() + point * scale;
}

QPointF DiagramOutlinePoint(SheetDiagram::Shape shape, const QRectF &rect) {
    if (shape == SheetDiagram::Shape::Karnaugh) {
        const double scale = rect.width() / GridBox.width();
        // On the grid's left edge, halfway down its second row: (50, 125) before scaling.
        return rect.topLeft() + QPointF(GridOrigin, GridOrigin + CellSize * 1.5) * scale;
    }
    const double scale = rect.width() / EulerFrame.width();
    // The leftmost point of circle X.
    return rect.topLeft() + QPointF(20, 80) * scale;
}

double SheetTableHeight(const SheetTable &table) {
    // One row more than the table has, for the column heads: five rows take 6 * 6.5 = 39 mm.
    return (table.rows.size() + 1) * TableRowMm * UnitsPerMm;
}

double SheetTableWidth(const SheetTable &table) {
    // Eight columns take 88 + 8 * 11 = 176 mm.
    return (TableLabelMm + TableDigitMm * table.columns.size()) * UnitsPerMm;
}

void PaintSheetTable(QPainter &painter, QPointF topLeft, const SheetTable &table, bool key) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(Qt::black);
    pen.setWidthF(LineMm * UnitsPerMm * 0.7);
    painter.setPen(pen);
    painter.setFont(SheetFont(TablePoints));
    const double rowHeight = TableRowMm * UnitsPerMm;
    const double labelWidth = TableLabelMm * UnitsPerMm;
    const double digitWidth = TableDigitMm * UnitsPerMm;
    const double pad = 1.5 * UnitsPerMm;

    // Row 0 holds the column heads and column 0 the labels, so the data's indexes are one less.
    // Column 3 begins at 88 + 2 * 11 = 110 mm.
    auto cell = [&](int row, int column) {
        const double x = column == 0 ? 0 : labelWidth + (column - 1) * digitWidth;
        return QRectF(topLeft + QPointF(x, row * rowHeight),
                      QSizeF(column == 0 ? labelWidth : digitWidth, rowHeight));
    };
    for (int row = 0; row <= table.rows.size(); ++row) {
        // The heads and the given rows on a light ground, as in the window.
        const bool head = row == 0 || table.rows[row - 1].given;
        for (int column = 0; column <= table.columns.size(); ++column) {
            const QRectF box = cell(row, column);
            // The ground is painted before the text of the row, which it would otherwise hide.
            if (head || column == 0) painter.fillRect(box, QColor(238, 238, 238));
            painter.drawRect(box);
        }
        if (row == 0) {
            for (int column = 1; column <= table.columns.size(); ++column) {
                painter.drawText(cell(0, column), Qt::AlignCenter, table.columns[column - 1]);
            }
            continue;
        }
        const SheetTableRow &line = table.rows[row - 1];
        painter.drawText(cell(row, 0).adjusted(pad, 0, -pad, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         line.label);
        // Without the key, a row that is not given keeps its label and empty cells to be filled
        // in.
        if (!line.given && !key) continue;
        // Each column takes one character; the loop ends at the shorter of digits and columns, so
        // a short row leaves empty cells and extra digits are not drawn.
        for (int column = 1; column <= line.digits.size() && column <= table.columns.size();
             ++column) {
            painter.drawText(cell(row, column), Qt::AlignCenter, line.digits.mid(column - 1, 1));
        }
    }
    painter.restore();
}
