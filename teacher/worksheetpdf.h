#pragma once

#include <QList>
#include <QRectF>
#include <QString>

#include "teacher/worksheet.h"

class QPainter;
class QPagedPaintDevice;

// Where a diagram landed: its page (0 first) and its place on the page in
// millimetres from the top-left corner. `shaded` is empty on a task page and
// holds the answer in the key.
struct PlacedDiagram {
    int page = 0;
    QRectF rectMm;
    SheetDiagram::Shape shape = SheetDiagram::Shape::ThreeCircles;
    RegionString shaded;
};

struct SheetLayout {
    int pageCount = 0;
    int firstKeyPage = 0;
    QList<PlacedDiagram> diagrams;
};

// Paints the tasks, then the key from a page of its own, on A4 pages of a
// paged device (a PDF writer or a printer) whose margins are zero. The device
// is left on its last page.
SheetLayout PaintWorksheet(QPainter &painter, QPagedPaintDevice &device, const Worksheet &sheet);

// Writes the worksheet as an A4 PDF: a file is either written whole or not
// changed at all. On failure, `error` says why in Russian.
bool WriteWorksheetPdf(const Worksheet &sheet, const QString &path, QString *error,
                       SheetLayout *layout = nullptr);
