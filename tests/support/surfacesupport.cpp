/*
 * Builds diagram surfaces, clicks them as a pupil would and reads the result back from their
 * pixels, and runs a test object over the fill loops. Regions are found by flood fill from known
 * points, with black lines as borders. Masks from Area are read through In and CountIn, and the
 * functions taking a Diagram choose between the Euler and Karnaugh code. ExecOverFillPaths changes
 * the process-wide fill path and leaves it on the portable one once it has switched.
 */
#include "surfacesupport.h"

#include <QApplication>
#include <QTest>
#include <cstdio>
#include <vector>

#include "exercises/controls.h"
#include "surface/euler.h"
#include "surface/karnaugh.h"
#include "surface/surfaceaccessible.h"

// Marks with 255 each pixel reachable from start without crossing black. Steps go sideways, up and
// down only, so a black line joined just at its corners still holds. The start must lie inside the
// image; on a black pixel the mask stays empty.
QImage Area(const QImage &image, QPoint start) {
    QImage mask(image.size(), QImage::Format_Grayscale8);
    mask.fill(0);
    if (image.pixel(start) == Colors::Black) return mask;
    std::vector<QPoint> todo{start};
    mask.setPixel(start, 255);
    while (!todo.empty()) {
        const QPoint p = todo.back();
        todo.pop_back();
        for (QPoint n : {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)}) {
            // The bounds test comes first, since the pixel reads need a point inside the image.
            if (!image.rect().contains(n) || qGray(mask.pixel(n)) ||
                image.pixel(n) == Colors::Black) {
                continue;
            }
            // Marked when queued, not when taken out, so no pixel enters the list twice.
            mask.setPixel(n, 255);
            todo.push_back(n);
        }
    }
    return mask;
}

void ClickSurface(TPaintBox *surface, QPoint point, Qt::MouseButton button) {
    QTest::mouseClick(surface, button, Qt::NoModifier, point);
}

void ColourSectors(TPaintBox *box, const QString &mask) {
    for (int s = 0; s < 8; ++s) {
        const QPoint p = SectorPoints[size_t(s)];
        // Sectors already green are passed over, and a 0 leaves its sector as it is, even if
        // green. The mask needs eight characters.
        if (mask[s] == QLatin1Char('1') && box->Pixel(p.x(), p.y()) != Colors::SelectionGreen) {
            ClickSurface(box, p);
        }
    }
}

QString RedSectors(const TPaintBox *box) {
    const QImage &image = box->Image();
    QString result;
    for (const QPoint &start : SectorPoints) {
        // Only black stops the fill, so red marks inside a sector belong to its area.
        const QImage area = Area(image, start);
        bool red = false;
        for (int y = 0; y < image.height() && !red; ++y) {
            for (int x = 0; x < image.width() && !red; ++x) {
                red = qGray(area.pixel(x, y)) && image.pixel(x, y) == Colors::MarkingRed;
            }
        }
        result += red ? QLatin1Char('1') : QLatin1Char('0');
    }
    return result;
}

void ShadeCells(TPaintBox *surface, const QString &target) {
    // Read once before any click. Only differing cells are clicked, in either direction, which
    // relies on a click turning a cell over.
    const QString now = ReadKarnaughCells(*surface);
    for (int k = 0; k < 16; ++k) {
        if (now[k] != target[k]) ClickSurface(surface, KarnaughPoint(k));
    }
}

std::unique_ptr<TPaintBox> MakeSurface(QSize size) {
    InstallSurfaceAccessibility();
    auto surface =
        std::make_unique<TPaintBox>(nullptr, QStringLiteral("PaintBox"), QRect(QPoint(), size));
    surface->setFont(WindowFont());
    return surface;
}

std::unique_ptr<TPaintBox> EulerSurface(int circles) {
    auto surface = MakeSurface(EulerSize);
    DrawEulerCircles(*surface, circles);
    return surface;
}

std::unique_ptr<TPaintBox> KarnaughSurface() {
    auto surface = MakeSurface(KarnaughSize);
    DrawKarnaughGrid(*surface);
    return surface;
}

std::unique_ptr<TPaintBox> MakeDiagram(Diagram diagram) {
    if (diagram == Diagram::Karnaugh) return KarnaughSurface();
    return EulerSurface(diagram == Diagram::TwoCircles ? 2 : 3);
}

RegionString Reading(const TPaintBox &surface, Diagram diagram) {
    return diagram == Diagram::Karnaugh ? ReadKarnaughCells(surface) : ReadEulerSectors(surface);
}

bool MarkDiagram(TPaintBox &surface, Diagram diagram, const RegionString &expected) {
    if (diagram == Diagram::Karnaugh) {
        // The pupil's answer is read before marking starts to draw on the same surface.
        return MarkKarnaughErrors(ReadKarnaughCells(surface), expected, surface);
    }
    return MarkEulerErrors(ReadEulerSectors(surface), expected, surface);
}

bool In(const QImage &mask, int x, int y) { return qGray(mask.pixel(x, y)) != 0; }

int CountIn(const QImage &mask) {
    int count = 0;
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) count += In(mask, x, y);
    }
    return count;
}

// Both images must be of one size, as the loops follow the first alone. The points come row by
// row.
QList<QPoint> Changed(const QImage &before, const QImage &after) {
    QList<QPoint> points;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (before.pixel(x, y) != after.pixel(x, y)) points << QPoint(x, y);
        }
    }
    return points;
}

QList<QPoint> BlackPixels(const QImage &image, const QRect &where) {
    QList<QPoint> points;
    // The bounds are inclusive because bottom() and right() name the last pixel inside; the
    // rectangle must lie within the image.
    for (int y = where.top(); y <= where.bottom(); ++y) {
        for (int x = where.left(); x <= where.right(); ++x) {
            if (image.pixel(x, y) == Colors::Black) points << QPoint(x, y);
        }
    }
    return points;
}

QRect CellInterior(int k) {
    const int column = k % 4, row = k / 4;
    return QRect(QPoint(ColumnLines[column] + 1, RowLines[row] + 1),
                 QPoint(ColumnLines[column + 1] - 1, RowLines[row + 1] - 1));
}

// Position counts from 0 and must be below count: (2, 4) gives 0010.
RegionString WithDigitAt(int position, int count) {
    RegionString text(count, QLatin1Char('0'));
    text[position] = QLatin1Char('1');
    return text;
}

// Clicks without looking at the present colour, unlike ColourSectors, so it suits a surface with
// nothing coloured yet.
void ClickSectors(TPaintBox &surface, const RegionString &green) {
    for (int s = 0; s < green.size(); ++s) {
        if (green[s] == QLatin1Char('1')) ClickSurface(&surface, SectorPoints[size_t(s)]);
    }
}

const char FillPathReportVariable[] = "TRAINER_TEST_REPORT_FILL_PATH";

const char *FillPathName(FillPath path) { return path == FillPath::Avx2 ? "avx2" : "portable"; }

bool ReportFillPath() {
    // Being set is enough; the variable's value is not read.
    if (!qEnvironmentVariableIsSet(FillPathReportVariable)) return false;
    std::printf("%s\n", FillPathName(CurrentFillPath()));
    return true;
}

// Runs everything on the current path, then runs again on the portable one if that was not
// current. Zero comes back only when every run passed.
int ExecOverFillPaths(QObject &test, int argc, char **argv, const QStringList &fillCases) {
    std::printf("Fill loop: %s\n", FillPathName(CurrentFillPath()));
    int status = QTest::qExec(&test, argc, argv);
    if (CurrentFillPath() == FillPath::Portable) return status;
    if (!SetFillPath(FillPath::Portable)) return 1;
    std::printf("Fill loop: %s, the fill cases\n", FillPathName(CurrentFillPath()));
    // Arguments from the command line are used again as they are, and fillCases is then ignored.
    if (argc > 1) return status | QTest::qExec(&test, argc, argv);
    // The first argument is the program's name, as in argv; the case names follow it.
    QStringList arguments = {QString::fromLocal8Bit(argv[0])};
    for (const QString &name : fillCases) {
        // A case that no slot answers would pass unseen: refuse it.
        if (test.metaObject()->indexOfSlot(qPrintable(name + QStringLiteral("()"))) < 0) {
            std::printf("No fill case %s\n", qPrintable(name));
            return 1;
        }
        arguments << name;
    }
    // The statuses are joined bit by bit, so a failure in either run stays visible, but the value
    // is no sum of failures: 1 and 3 give 3.
    return status | QTest::qExec(&test, arguments);
}
