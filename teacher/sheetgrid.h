#pragma once

#include <QPointF>

#include "teacher/worksheet.h"

class QPainter;

// A plain table on a sheet: the heads on a light ground, then the rows, every
// cell centred and the columns of one width. In the sheet's units (tenths of
// a millimetre).
double SheetGridWidth(const SheetGrid &grid, double widest);
double SheetGridHeight(const SheetGrid &grid);
void PaintSheetGrid(QPainter &painter, QPointF topLeft, const SheetGrid &grid, double widest);
