#pragma once

#include <QList>
#include <QPointF>

#include "teacher/worksheet.h"

class QPainter;

// The state exam's table of search queries on a sheet: a query and the pages
// it finds, a row each, under a head; a long query wraps within its cell.
// In the sheet's units (tenths of a millimetre), at a width.
double QueryTableHeight(const QList<SheetQueryRow> &rows, double width);
void PaintQueryTable(QPainter &painter, QPointF topLeft, const QList<SheetQueryRow> &rows,
                     double width);

// The table's heads, as the exam prints them.
QString QueryColumnHead();
QString PagesColumnHead();
