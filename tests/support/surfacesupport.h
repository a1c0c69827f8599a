#pragma once

// Test helpers for the drawing surfaces, without the window: diagrams on
// surfaces of their own, real clicks, pictures and masks, and the main that
// runs the fill cases over both fill loops.

#include <QApplication>
#include <QImage>
#include <QPoint>
#include <QStringList>
#include <QTest>
#include <memory>

#include "logic/regions.h"
#include "logicsupport.h"
#include "surface/paintbox.h"
#include "surface/surfacefill.h"

// The 4-connected area around start bounded by exact black, as a mask, worked
// out independently of the surface's own fill.
QImage Area(const QImage &image, QPoint start);

// A real press and release of a mouse button at a surface point.
void ClickSurface(TPaintBox *surface, QPoint point, Qt::MouseButton button = Qt::LeftButton);

// Clicks every Euler sector whose digit is "1" and that is not green yet (two
// circles share their areas between sectors).
void ColourSectors(TPaintBox *box, const QString &mask);
// "1" for each Euler sector whose area (bounded by black) holds a red pixel.
QString RedSectors(const TPaintBox *box);
// Clicks every Karnaugh cell whose reading differs from the target.
void ShadeCells(TPaintBox *surface, const QString &target);

// The diagrams on surfaces of their own, as the exercises draw them.
constexpr QSize EulerSize(257, 217);
constexpr QSize KarnaughSize(305, 273);
// The grid lines that the five rectangles of a Karnaugh grid draw.
constexpr int ColumnLines[5] = {50, 100, 150, 199, 249};
constexpr int RowLines[5] = {50, 100, 149, 199, 249};
enum class Diagram { ThreeCircles, TwoCircles, Karnaugh };
// A blank surface in the window's font.
std::unique_ptr<TPaintBox> MakeSurface(QSize size);
std::unique_ptr<TPaintBox> EulerSurface(int circles);
std::unique_ptr<TPaintBox> KarnaughSurface();
std::unique_ptr<TPaintBox> MakeDiagram(Diagram diagram);
RegionString Reading(const TPaintBox &surface, Diagram diagram);
// Marks the surface's own reading against expected.
bool MarkDiagram(TPaintBox &surface, Diagram diagram, const RegionString &expected);

// Pixels of pictures and masks.
bool In(const QImage &mask, int x, int y);
int CountIn(const QImage &mask);
// Every pixel that differs between the two images.
QList<QPoint> Changed(const QImage &before, const QImage &after);
QList<QPoint> BlackPixels(const QImage &image, const QRect &where);
// The pixels of Karnaugh cell k between its grid lines.
QRect CellInterior(int k);
RegionString WithDigitAt(int position, int count);
// Clicks every Euler sector whose digit is "1", green or not.
void ClickSectors(TPaintBox &surface, const RegionString &green);

// Set in a child of a fill test: it prints the fill loop it started with.
extern const char FillPathReportVariable[];
const char *FillPathName(FillPath path);
// In a child started with FillPathReportVariable: prints the loop, true.
bool ReportFillPath();
// Runs every case over the fill loop this processor picks, then the fill
// cases (the cases whose outcome depends on the loop) again over the portable
// loop of older processors. Cases named on the command line run over both.
int ExecOverFillPaths(QObject &test, int argc, char **argv, const QStringList &fillCases);

// The main of a program whose fill cases, named after the test object, run
// over both fill loops.
#define TRAINER_FILL_PATHS_MAIN(TestObject, ...)                   \
    int main(int argc, char **argv) {                              \
        if (ReportFillPath()) return 0;                            \
        QApplication app(argc, argv);                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                   \
        TestObject test;                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                 \
        return ExecOverFillPaths(test, argc, argv, {__VA_ARGS__}); \
    }

Q_DECLARE_METATYPE(Diagram)
