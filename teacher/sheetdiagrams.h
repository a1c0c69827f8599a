#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>

#include "teacher/worksheet.h"

class QPainter;

// A sheet is drawn in tenths of a millimetre.
constexpr double UnitsPerMm = 10.0;
// The sheet's face at a size in typographic points.
QFont SheetFont(double points, bool bold = false);
QFont ExpressionFont(double points);

// The grey the key shades with; it prints on any printer.
extern const QColor ShadeColor;

// The height of a diagram drawn at a width, in the same units.
double DiagramHeight(SheetDiagram::Shape shape, double width);
// Draws a diagram in vector shapes: the circles as paths and every shaded
// sector as their intersections and differences, a grid as rectangles. With
// `shaded` the answer's regions are filled.
void PaintSheetDiagram(QPainter &painter, const QRectF &rect, const SheetDiagram &diagram,
                       bool shaded);
// A point well inside sector s (0..7) of a circle diagram, or cell k (0..15)
// of a grid, drawn in rect.
QPointF DiagramRegionPoint(SheetDiagram::Shape shape, const QRectF &rect, int region);
// A point on the outline of circle X, or on the grid's outer frame.
QPointF DiagramOutlinePoint(SheetDiagram::Shape shape, const QRectF &rect);

// A sector table: the heads, the given rows and, in the key, every digit.
double SheetTableHeight(const SheetTable &table);
double SheetTableWidth(const SheetTable &table);
void PaintSheetTable(QPainter &painter, QPointF topLeft, const SheetTable &table, bool key);
