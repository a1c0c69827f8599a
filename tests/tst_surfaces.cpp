/*
 * Checks a drawing surface pixel by pixel: its outlines, text, flood fill and mouse clicks, and
 * the Euler circles and Karnaugh grid drawn on it. A typical test builds its own surface, draws,
 * clicks or marks on it, then compares the picture with an earlier copy or a computed one, and the
 * digits read back with the digits expected. The usual order is draw, click, read, then mark,
 * because marking can overwrite the colours that a reading depends on. The fill loop is state
 * shared by the whole process, so main can run the suite over the loop in use and again over the
 * portable one.
 */
#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <cstdio>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "controls.h"
#include "euler.h"
#include "karnaugh.h"
#include "paintbox.h"
#include "testsupport.h"

namespace {
// Set in a child of this program: it prints the fill loop it started with.
const char ReportPathVariable[] = "TRAINER_TEST_REPORT_FILL_PATH";

// Any value other than Avx2 is named "portable". A child process prints this name and
// fillPathFromEnvironment compares it with the name built here, so both sides must keep using this
// function.
const char *PathName(FillPath path) { return path == FillPath::Avx2 ? "avx2" : "portable"; }

// Valid pixels run from 0 to 256 across and 0 to 216 down, so x = 257 and y = 217 are the first
// positions outside.
constexpr QSize EulerSize(257, 217);
constexpr QSize KarnaughSize(305, 273);
// The grid lines that the five rectangles of a Karnaugh grid draw.
constexpr int ColumnLines[5] = {50, 100, 150, 199, 249};
// The spacing is uneven and differs from the columns: the third line is at 149 here but at 150
// there. Cells are therefore 48 or 49 pixels wide or high, and no single cell size can be assumed.
constexpr int RowLines[5] = {50, 100, 149, 199, 249};

// The caller owns the surface through the returned pointer. Nothing is drawn yet, which
// clickOnNeverDrawnSurface relies on.
std::unique_ptr<TPaintBox> MakeSurface(QSize size) {
    auto surface =
        std::make_unique<TPaintBox>(nullptr, QStringLiteral("PaintBox"), QRect(QPoint(), size));
    // Set before any drawing, because textPixels measures its text with the surface's font and
    // expects the drawn pixels to fit that measure.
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

// A mask pixel counts as inside when its grey value is not zero. The point must lie within the
// mask, since pixel() has no valid answer outside the image.
bool In(const QImage &mask, int x, int y) { return qGray(mask.pixel(x, y)) != 0; }

int CountIn(const QImage &mask) {
    int count = 0;
    for (int y = 0; y < mask.height(); ++y) {
        // The bool from In adds 0 or 1.
        for (int x = 0; x < mask.width(); ++x) count += In(mask, x, y);
    }
    return count;
}

// Every pixel that differs between the two images.
QList<QPoint> Changed(const QImage &before, const QImage &after) {
    // Both images must have the same size, as only the first one's bounds are walked. Each point
    // is listed at most once, so a caller that finds the list's size equal to an area's pixel
    // count, and each point inside that area, has shown that the two sets are the same.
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
    // QRect's bottom() and right() are the last row and column inside it, hence <=. A strip such
    // as QRect(0, 100, 257, 1) visits row 100 alone, columns 0 to 256. The rectangle must lie
    // within the image.
    for (int y = where.top(); y <= where.bottom(); ++y) {
        for (int x = where.left(); x <= where.right(); ++x) {
            if (image.pixel(x, y) == Colors::Black) points << QPoint(x, y);
        }
    }
    return points;
}

// Cells are numbered row by row, four to a row, and the grid lines are left out on each side. Cell
// 5 is column 1, row 1: x from 101 to 149 and y from 101 to 148, which makes 49 by 48 pixels. k
// must be 0 to 15, or the line arrays are read past their ends.
QRect CellInterior(int k) {
    const int column = k % 4, row = k / 4;
    return QRect(QPoint(ColumnLines[column] + 1, RowLines[row] + 1),
                 QPoint(ColumnLines[column + 1] - 1, RowLines[row + 1] - 1));
}

// Builds the reading of a picture with a single green area: position 5 of 8 gives "00000100". The
// position must be below the count.
RegionString WithDigitAt(int position, int count) {
    RegionString text(count, QLatin1Char('0'));
    text[position] = QLatin1Char('1');
    return text;
}

// A click toggles, so the result equals the given digits only if each "1" belongs to a separate
// area. With two circles the points of sectors 1 and 4 share the lens, and "01001001" colours it
// and clears it again. The string must not be longer than SectorPoints.
void ClickSectors(TPaintBox &surface, const RegionString &green) {
    for (int s = 0; s < green.size(); ++s) {
        if (green[s] == QLatin1Char('1')) ClickSurface(&surface, SectorPoints[size_t(s)]);
    }
}
}  // namespace

// QTest runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the test it is named after. QCOMPARE, QVERIFY and QFAIL return from the function they stand
// in, so they are kept in the slots; in a helper they would end the helper and let the test run
// on.
class SurfacesTest : public QObject {
    Q_OBJECT

private slots:
    // QFETCH finds a column by name and type, so both must match those declared here.
    void freshDiagramReadsZero_data() {
        QTest::addColumn<int>("circles");
        QTest::newRow("three circles") << 3;
        QTest::newRow("two circles") << 2;
    }

    // Redrawing must wipe colours, hatches and the other circles completely, because the exercise
    // reuses one surface.
    void freshDiagramReadsZero() {
        QFETCH(int, circles);
        // Drawn over a coloured, marked diagram of the other circle count.
        auto surface = EulerSurface(circles == 2 ? 3 : 2);
        ClickSectors(*surface, "11011001");
        // The strings are passed directly and not read from the surface, so hatches are drawn in
        // sectors 0, 1, 3, 4 and 7 whatever colours the clicks left.
        MarkEulerErrors("11011001", "00000000", *surface);
        DrawEulerCircles(*surface, circles);
        QCOMPARE(ReadEulerSectors(*surface), QStringLiteral("00000000"));
        // A background fill at any sector's point would change nothing.
        const QImage drawn = surface->Image();
        surface->SetBrushStyle(BrushStyle::Solid);
        surface->SetBrushColor(Colors::ButtonFace);
        // A sector point that lay on black would also leave the picture alone, but sectorPoints
        // shows that a click on each one does colour an area.
        for (const QPoint &p : SectorPoints) surface->FloodFill(p.x(), p.y());
        QCOMPARE(surface->Image(), drawn);
        // Only outline black and the background: labels and circles are aliased.
        for (int y = 0; y < EulerSize.height(); ++y) {
            for (int x = 0; x < EulerSize.width(); ++x) {
                const QRgb pixel = surface->Pixel(x, y);
                if (pixel != Colors::Black && pixel != Colors::ButtonFace) {
                    // The pixel is printed as eight hexadecimal digits, alpha included. QFAIL
                    // leaves the test at the first stray pixel, so a bad picture gives one message
                    // and not thousands.
                    QFAIL(qPrintable(
                        QStringLiteral("pixel %1,%2 is %3").arg(x).arg(y).arg(pixel, 8, 16)));
                }
            }
        }
    }

    void sectorPoints_data() {
        QTest::addColumn<int>("circles");
        QTest::addColumn<int>("sector");
        QTest::addColumn<QString>("reading");
        for (int s = 0; s < 8; ++s) {
            // With three circles each point has an area of its own, so clicking sector s sets
            // digit s and no other.
            QTest::addRow("three circles, sector %d", s) << 3 << s << WithDigitAt(s, 8);
        }
        // With two circles the points of sectors 3 to 6 fall into X only, the lens,
        // Y only and the outside.
        const char *two[8] = {"10010000", "01001000", "00100100", "10010000",
                              "01001000", "00100100", "00000011", "00000011"};
        // Points that share an area must give the same string whichever is clicked: rows 0 and 3
        // both expect "10010000", and rows 6 and 7 both expect "00000011".
        for (int s = 0; s < 8; ++s) {
            QTest::addRow("two circles, sector %d", s) << 2 << s << QString::fromLatin1(two[s]);
        }
    }

    // One click must colour exactly one area and a second click must restore the fresh picture,
    // pixel for pixel.
    void sectorPoints() {
        QFETCH(int, circles);
        QFETCH(int, sector);
        QFETCH(QString, reading);
        auto surface = EulerSurface(circles);
        // The area is worked out from this earlier picture, so the click under test has no
        // influence on what is expected of it.
        const QImage fresh = surface->Image();
        const QPoint point = SectorPoints[size_t(sector)];

        ClickSurface(surface.get(), point);
        QCOMPARE(ReadEulerSectors(*surface), reading);
        // Exactly the sector's area turned green.
        const QImage area = Area(fresh, point);
        const QList<QPoint> changed = Changed(fresh, surface->Image());
        // Equal counts here, together with the check that each changed pixel is inside the area,
        // prove that the whole area changed. Either check alone would miss a partial fill or a
        // leak.
        QCOMPARE(changed.size(), CountIn(area));
        for (const QPoint &p : changed) {
            QVERIFY(In(area, p.x(), p.y()));
            QCOMPARE(surface->Pixel(p.x(), p.y()), Colors::SelectionGreen);
        }

        ClickSurface(surface.get(), point);
        QCOMPARE(ReadEulerSectors(*surface), QStringLiteral("00000000"));
        QCOMPARE(surface->Image(), fresh);
    }

    void namedTwoCircleRegions() {
        auto surface = EulerSurface(2);
        ClickSurface(surface.get(), QPoint(120, 60));  // the lens between X and Y
        QCOMPARE(ReadEulerSectors(*surface), QStringLiteral("01001000"));
        // Clears the lens first; otherwise the reading after the outside click would be
        // "01001011".
        ClickSurface(surface.get(), QPoint(120, 60));
        ClickSurface(surface.get(), QPoint(250, 210));  // outside both circles
        QCOMPARE(ReadEulerSectors(*surface), QStringLiteral("00000011"));
    }

    void outlineClicksChangeNothing_data() {
        QTest::addColumn<int>("circles");
        QTest::newRow("three circles") << 3;
        QTest::newRow("two circles") << 2;
    }

    // Clicks on black must leave picture and reading alone with either button, yet still be
    // reported through MouseUp.
    void outlineClicksChangeNothing() {
        QFETCH(int, circles);
        auto surface = EulerSurface(circles);
        // With two circles the clicks on 1 and 4 cancel out in the lens and only the outside stays
        // green. The reading is therefore taken from the surface below and not assumed to equal
        // this string.
        ClickSectors(*surface, "01001001");
        const QImage before = surface->Image();
        const RegionString reading = ReadEulerSectors(*surface);
        // Across every circle, where each outline is one pixel wide, down through
        // the middle, and on the labels.
        QList<QPoint> outline = BlackPixels(before, QRect(0, 100, EulerSize.width(), 1));
        // Row 100 crosses each circle twice, at one pixel per crossing, which gives 6 black pixels
        // for three circles and 4 for two. A thicker outline or a label on this row would break
        // the count.
        QCOMPARE(outline.size(), 2 * circles);
        outline << BlackPixels(before, QRect(120, 0, 1, EulerSize.height()));
        const QList<QPoint> labelX = BlackPixels(before, QRect(20, 5, 12, 14));
        const QList<QPoint> labelY = BlackPixels(before, QRect(200, 5, 12, 14));
        QVERIFY(!labelX.isEmpty() && !labelY.isEmpty());
        // Three pixels from each label are enough, since a click on any black pixel should behave
        // alike.
        outline << labelX.mid(0, 3) << labelY.mid(0, 3);
        QSignalSpy spy(surface.get(), &TPaintBox::MouseUp);
        for (const QPoint &p : outline) {
            ClickSurface(surface.get(), p, Qt::LeftButton);
            ClickSurface(surface.get(), p, Qt::RightButton);
        }
        QCOMPARE(surface->Image(), before);
        QCOMPARE(ReadEulerSectors(*surface), reading);
        // Two clicks were made per point, and each must emit the signal although nothing was
        // filled.
        QCOMPARE(spy.size(), 2 * outline.size());
    }

    void anyButtonToggles_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }

    // Two surfaces get the same clicks, one with the left button and one with the button under
    // test. Equal pictures show that the button makes no difference, and the second round of
    // clicks shows that it also toggles back.
    void anyButtonToggles() {
        QFETCH(Qt::MouseButton, button);
        auto byLeft = EulerSurface(3), byOther = EulerSurface(3);
        const QImage fresh = byLeft->Image();
        for (int s : {1, 4, 7}) {
            ClickSurface(byLeft.get(), SectorPoints[size_t(s)], Qt::LeftButton);
            ClickSurface(byOther.get(), SectorPoints[size_t(s)], button);
        }
        QCOMPARE(ReadEulerSectors(*byOther), QStringLiteral("01001001"));
        QCOMPARE(byOther->Image(), byLeft->Image());
        for (int s : {1, 4, 7}) ClickSurface(byOther.get(), SectorPoints[size_t(s)], button);
        QCOMPARE(byOther->Image(), fresh);
    }

    // The slot reads the pixel while the signal is being emitted, because a direct connection
    // within one thread runs at once. Seeing the new colour there proves that the fill comes
    // before the signal, so a listener may read the surface straight away.
    void mouseUpAfterToggle() {
        auto surface = EulerSurface(3);
        QList<QRgb> seen;
        connect(surface.get(), &TPaintBox::MouseUp, this,
                [&](int x, int y) { seen << surface->Pixel(x, y); });
        QSignalSpy spy(surface.get(), &TPaintBox::MouseUp);
        ClickSurface(surface.get(), QPoint(64, 112));
        ClickSurface(surface.get(), QPoint(64, 112), Qt::RightButton);
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy[0], (QList<QVariant>{64, 112}));
        // The first click turned the area green and the second, with the other button, turned it
        // back. Seeing these in the opposite order would mean that the signal came too early.
        QCOMPARE(seen, (QList<QRgb>{Colors::SelectionGreen, Colors::ButtonFace}));
    }

    void releaseOutsideChangesNothing_data() {
        QTest::addColumn<QPointF>("release");
        QTest::newRow("left of the surface") << QPointF(-1, 100);
        // Cutting -0.5 down to an int gives 0, a column on the surface, so the test for being
        // outside has to look at the fraction.
        QTest::newRow("half a pixel left") << QPointF(-0.5, 100);
        QTest::newRow("above") << QPointF(100, -1);
        // Column 257 is one past the last pixel; an off-by-one comparison with the width would
        // accept it.
        QTest::newRow("right edge") << QPointF(EulerSize.width(), 100);
        QTest::newRow("bottom edge") << QPointF(100, EulerSize.height());
        QTest::newRow("far away") << QPointF(5000, -3000);
        // 1e10 is above the largest int, 2147483647, and C++ does not define the conversion of
        // such a value, so the range has to be checked before converting.
        QTest::newRow("beyond any int") << QPointF(1e10, 100);
        QTest::newRow("below any int") << QPointF(100, -1e10);
        // Comparisons with NaN are false, so a check that only rejects "below 0" or "at least the
        // width" would let it through.
        QTest::newRow("not a number") << QPointF(qQNaN(), 100);
    }

    void releaseOutsideChangesNothing() {
        QFETCH(QPointF, release);
        auto surface = EulerSurface(3);
        const QImage before = surface->Image();
        QSignalSpy spy(surface.get(), &TPaintBox::MouseUp);
        // The press lands on the surface, in sector 4, so only the place of the release can stop
        // the click from counting.
        QTest::mousePress(surface.get(), Qt::LeftButton, Qt::NoModifier, SectorPoints[4]);
        // A release at any position the platform may report, fractions included.
        QMouseEvent event(QEvent::MouseButtonRelease, release, surface->mapToGlobal(release),
                          Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        // Sent by hand because QTest::mouseRelease takes whole-pixel positions and could not carry
        // the fractional, huge or NaN values of the rows.
        QCoreApplication::sendEvent(surface.get(), &event);
        QCOMPARE(surface->Image(), before);
        QCOMPARE(spy.size(), 0);
    }

    void markEulerErrors_data() {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        QTest::newRow("equal, blank") << "00000000"
                                      << "00000000";
        QTest::newRow("equal, coloured") << "10101011"
                                         << "10101011";
        QTest::newRow("one extra green") << "01000000"
                                         << "00000000";
        // Digits 0, 2 and 7 differ and digit 4 agrees, so sector 4 is green and must stay without
        // a hatch while two blank sectors and a green one get theirs.
        QTest::newRow("missing and extra") << "10001000"
                                           << "00101001";
        QTest::newRow("every sector") << "11110000"
                                      << "00001111";
    }

    // Marking has to hatch exactly the sectors whose digits differ, and return true only when none
    // do.
    void markEulerErrors() {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        auto surface = EulerSurface(3);
        ClickSectors(*surface, actual);
        QCOMPARE(ReadEulerSectors(*surface), actual);
        const QImage before = surface->Image();

        QCOMPARE(MarkEulerErrors(actual, expected, *surface), actual == expected);
        // Marking must leave the brush solid, or a later fill that sets only a colour could come
        // out hatched.
        QCOMPARE(surface->GetBrushStyle(), BrushStyle::Solid);

        // Collects the areas of the wrong sectors. For the rows with equal strings it stays empty,
        // and the last loop then demands that no pixel changed.
        QImage marked(before.size(), QImage::Format_Grayscale8);
        marked.fill(0);
        for (int s = 0; s < 8; ++s) {
            if (actual[s] == expected[s]) continue;
            const QImage area = Area(before, SectorPoints[size_t(s)]);
            int red = 0, kept = 0;
            for (int y = 0; y < before.height(); ++y) {
                for (int x = 0; x < before.width(); ++x) {
                    if (!In(area, x, y)) continue;
                    marked.setPixel(x, y, 255);
                    const QRgb now = surface->Pixel(x, y);
                    if (now == Colors::MarkingRed) {
                        ++red;
                    } else {
                        // Inside a wrong sector a pixel is either marking red or just as it was;
                        // no third colour may appear.
                        QCOMPARE(now, before.pixel(x, y));
                        ++kept;
                    }
                }
            }
            // A hatch: red lines with the sector's own colour between them.
            QVERIFY2(red > 0, qPrintable(QStringLiteral("sector %1").arg(s)));
            // More kept than red pixels means that the learner's own colour still dominates under
            // the marks. A solid red fill would fail here.
            QVERIFY2(kept > red, qPrintable(QStringLiteral("sector %1").arg(s)));
        }
        for (const QPoint &p : Changed(before, surface->Image())) QVERIFY(In(marked, p.x(), p.y()));
        // The hatch misses every sample point, so the reading stays the learner's.
        QCOMPARE(ReadEulerSectors(*surface), actual);
    }

    void markEulerErrorsShortExpected() {
        // Another exercise may leave a decimal count where an answer is expected.
        auto surface = EulerSurface(3);
        const QImage before = surface->Image();
        // Position 1 is the only match: "0" against "0". Positions 0 and 2 compare "0" with "1"
        // and "7", and positions 3 to 7 have no expected digit and count as wrong. That gives the
        // "10111111" checked below.
        QVERIFY(!MarkEulerErrors(QStringLiteral("00000000"), QStringLiteral("107"), *surface));
        QString hatched;
        for (const QPoint &point : SectorPoints) {
            const QImage area = Area(before, point);
            bool red = false;
            // One changed pixel within the area is enough to call the sector hatched.
            for (const QPoint &p : Changed(before, surface->Image())) red |= In(area, p.x(), p.y());
            hatched += DigitText(red);
        }
        QCOMPARE(hatched, QStringLiteral("10111111"));
    }

    void clickOnHatchedSector_data() {
        QTest::addColumn<bool>("wasGreen");
        QTest::addColumn<bool>("onRedLine");
        QTest::addColumn<QRgb>("result");
        // The clicked pixel alone decides: green turns the area to the background colour, and
        // anything else, red included, turns it green. This is why a green sector clicked on a red
        // line stays green.
        QTest::newRow("green, clicked between the lines") << true << false << Colors::ButtonFace;
        QTest::newRow("blank, clicked between the lines")
            << false << false << Colors::SelectionGreen;
        QTest::newRow("green, clicked on a red line") << true << true << Colors::SelectionGreen;
        QTest::newRow("blank, clicked on a red line") << false << true << Colors::SelectionGreen;
    }

    // A click on a hatched sector must replace the hatch and the colour beneath with one plain
    // colour, and leave the rest of the surface alone.
    void clickOnHatchedSector() {
        QFETCH(bool, wasGreen);
        QFETCH(bool, onRedLine);
        QFETCH(QRgb, result);
        auto surface = EulerSurface(3);
        constexpr int sector = 4;
        if (wasGreen) ClickSurface(surface.get(), SectorPoints[sector]);
        // Sector 0 is a control: it is green, its expected digit agrees, and it has to come
        // through both the marking and the click unchanged.
        ClickSurface(surface.get(), SectorPoints[0]);
        const RegionString actual = ReadEulerSectors(*surface);
        RegionString expected = actual;
        // Only digit 4 is flipped, so this is the one sector that gets a hatch.
        expected[sector] = wasGreen ? QLatin1Char('0') : QLatin1Char('1');
        QVERIFY(!MarkEulerErrors(actual, expected, *surface));
        const QImage marked = surface->Image();
        const QImage area = Area(marked, SectorPoints[sector]);

        QPoint click = SectorPoints[sector];
        if (onRedLine) {
            // The sample point lies between the hatch lines, so a red pixel is sought one to four
            // pixels to its right. If several are red the last one is used, and the check after
            // the loop fails if none was found.
            const QList<QPoint> near = {click + QPoint(1, 0), click + QPoint(2, 0),
                                        click + QPoint(3, 0), click + QPoint(4, 0)};
            for (const QPoint &p : near) {
                if (surface->Pixel(p.x(), p.y()) == Colors::MarkingRed) click = p;
            }
            QCOMPARE(surface->Pixel(click.x(), click.y()), Colors::MarkingRed);
        }
        ClickSurface(surface.get(), click);

        for (int y = 0; y < marked.height(); ++y) {
            for (int x = 0; x < marked.width(); ++x) {
                if (In(area, x, y)) {
                    // Red lines are not a border to the fill. Each pixel of the area, on a line or
                    // between lines, must end up in the one result colour.
                    QCOMPARE(surface->Pixel(x, y), result);
                } else {
                    QCOMPARE(surface->Pixel(x, y), marked.pixel(x, y));
                }
            }
        }
        QCOMPARE(ReadEulerSectors(*surface).at(sector),
                 result == Colors::SelectionGreen ? QLatin1Char('1') : QLatin1Char('0'));
    }

    void fillOnBlackFillsNothing() {
        auto surface = EulerSurface(3);
        const QImage before = surface->Image();
        // Row 80 supplies the black start points. The emptiness check keeps the test from passing
        // without having tried a single fill.
        const QList<QPoint> black = BlackPixels(before, QRect(0, 80, EulerSize.width(), 1));
        QVERIFY(!black.isEmpty());
        surface->SetBrushStyle(BrushStyle::Solid);
        surface->SetBrushColor(Colors::SelectionGreen);
        for (const QPoint &p : black) surface->FloodFill(p.x(), p.y());
        QCOMPARE(surface->Image(), before);
    }

    // Speckled pictures give areas of every shape: runs that fork, join and turn
    // back, pockets, and pixels of every colour but black inside.
    void fillMatchesAreaOnSpeckledPictures_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("blackPercent");
        QTest::addColumn<bool>("hatch");
        // Two sizes, three densities and two brushes make twelve rows, named like "97x61, 10%
        // black, solid".
        for (QSize size : {QSize(97, 61), KarnaughSize}) {
            for (int percent : {10, 35, 45}) {
                for (bool hatch : {false, true}) {
                    QTest::addRow("%dx%d, %d%% black, %s", size.width(), size.height(), percent,
                                  hatch ? "hatch" : "solid")
                        << size << percent << hatch;
                }
            }
        }
    }

    void fillMatchesAreaOnSpeckledPictures() {
        QFETCH(QSize, size);
        QFETCH(int, blackPercent);
        QFETCH(bool, hatch);
        // A fixed seed, such as 9710 for width 97 and 10 percent, gives the same picture on each
        // run, because the standard defines the output of mt19937. A failing row can thus be
        // repeated, and the solid and hatch rows of one size and density share their picture.
        std::mt19937 random(unsigned(size.width() * 100 + blackPercent));
        auto surface = MakeSurface(size);
        // The fourth colour, qRgb(1, 0, 0), is almost black and must still be filled over.
        const QRgb others[] = {Colors::ButtonFace, Colors::SelectionGreen, Colors::MarkingRed,
                               qRgb(1, 0, 0)};
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                const bool black = int(random() % 100) < blackPercent;
                // Writes straight into the surface's own image, so no drawing method shapes the
                // picture under test.
                surface->Image().setPixel(x, y, black ? Colors::Black : others[random() % 4]);
            }
        }
        // Where the hatch draws its lines: a hatch fill of an open surface.
        auto open = MakeSurface(size);
        // Colour first, then style: setting a colour can itself change the style, as
        // fillIsBoundedByExactBlackOnly shows for a hollow brush.
        open->SetBrushColor(Colors::MarkingRed);
        open->SetBrushStyle(BrushStyle::DiagCross);
        open->FloodFill(0, 0);

        // Each trial fills the picture that the trial before left behind, so later fills also run
        // over hatches and over areas already in the fill colour.
        for (int trial = 0; trial < 6; ++trial) {
            QPoint seed;
            // Draws points until one is not black, since a fill started on black does nothing.
            // Fills add no black, so the loop keeps having points to find.
            do {
                seed = QPoint(int(random() % unsigned(size.width())),
                              int(random() % unsigned(size.height())));
            } while (surface->Pixel(seed.x(), seed.y()) == Colors::Black);
            // The index stops at 2, so a solid fill uses the background, green or red, but not the
            // near-black.
            const QRgb color = hatch ? Colors::MarkingRed : others[trial % 3];
            const QImage before = surface->Image();
            surface->SetBrushColor(color);
            surface->SetBrushStyle(hatch ? BrushStyle::DiagCross : BrushStyle::Solid);
            surface->FloodFill(seed.x(), seed.y());

            const QImage area = Area(before, seed);
            QImage expected = before;
            for (int y = 0; y < size.height(); ++y) {
                for (int x = 0; x < size.width(); ++x) {
                    // The open surface was filled from (0, 0) while this fill starts elsewhere, so
                    // the comparison also requires the hatch to be aligned to the surface and not
                    // to the start point. Lines in neighbouring areas then meet.
                    const bool painted = !hatch || open->Pixel(x, y) == Colors::MarkingRed;
                    if (In(area, x, y) && painted) expected.setPixel(x, y, color);
                }
            }
            QCOMPARE(surface->Image(), expected);
        }
    }

    // The environment picks the loop once, before the program starts; only "1"
    // forces the portable loop.
    void fillPathFromEnvironment_data() {
        QTest::addColumn<QString>("value");  // empty: not set
        QTest::addColumn<bool>("forced");
        QTest::newRow("not set") << "" << false;
        QTest::newRow("1") << "1" << true;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("yes") << "yes" << false;
    }

    // The choice is made at program start and cannot be watched from inside this process, so the
    // test starts its own executable again with a changed environment and reads the name that main
    // prints.
    void fillPathFromEnvironment() {
        QFETCH(QString, value);
        QFETCH(bool, forced);
        const FillPath was = CurrentFillPath();
        // Trying to select the loop is how the test learns whether this processor has it. The
        // earlier path is put back at once, or the remaining tests would run over a different loop
        // from the one main announced.
        const bool hasAvx2 = SetFillPath(FillPath::Avx2);
        QVERIFY(SetFillPath(was));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Removed first, so that a value inherited from the shell cannot decide the row named "not
        // set".
        environment.remove(QStringLiteral("TRAINER_FILL_PORTABLE"));
        if (!value.isEmpty()) environment.insert(QStringLiteral("TRAINER_FILL_PORTABLE"), value);
        // Makes the child print and exit. Without it the child would run the whole suite and start
        // further children of its own.
        environment.insert(QString::fromLatin1(ReportPathVariable), QStringLiteral("1"));
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitCode(), 0);
        // The portable loop is expected when it is forced and also when the processor lacks AVX2,
        // so the test holds on both kinds of machine.
        const bool portable = forced || !hasAvx2;
        // trimmed() removes the line end that main prints after the name.
        QCOMPARE(child.readAllStandardOutput().trimmed(),
                 QByteArray(PathName(portable ? FillPath::Portable : FillPath::Avx2)));
    }

    void fillIsBoundedByExactBlackOnly() {
        auto surface = MakeSurface(EulerSize);
        surface->SetBrushStyle(BrushStyle::Clear);
        // An outline one step away from black must not stop the fill. The black rectangle drawn
        // next is the counterpart that must.
        surface->SetPenColor(qRgb(1, 0, 0));
        surface->Rectangle(10, 10, 60, 60);
        surface->SetPenColor(Colors::Black);
        surface->Rectangle(100, 10, 160, 60);
        // A colour set on a hollow brush makes it solid.
        surface->SetBrushColor(Colors::SelectionGreen);
        QCOMPARE(surface->GetBrushStyle(), BrushStyle::Solid);
        surface->FloodFill(5, 5);
        QCOMPARE(surface->Pixel(35, 35), Colors::SelectionGreen);
        // The near-black outline is recoloured as well, while the black one and the inside of its
        // rectangle stay as they were.
        QCOMPARE(surface->Pixel(10, 10), Colors::SelectionGreen);
        QCOMPARE(surface->Pixel(130, 35), Colors::ButtonFace);
        QCOMPARE(surface->Pixel(100, 10), Colors::Black);
    }

    // The labels and lines must be drawn without smoothing: one grey pixel at an edge would fail
    // here, and the fill treats only exact black as a border.
    void freshKarnaughGrid() {
        auto surface = KarnaughSurface();
        QCOMPARE(ReadKarnaughCells(*surface), QString(16, QLatin1Char('0')));
        for (int y = 0; y < KarnaughSize.height(); ++y) {
            for (int x = 0; x < KarnaughSize.width(); ++x) {
                const QRgb pixel = surface->Pixel(x, y);
                QVERIFY(pixel == Colors::Black || pixel == Colors::ButtonFace);
            }
        }
    }

    void karnaughLines() {
        auto surface = KarnaughSurface();
        const QImage image = surface->Image();
        // t runs along the lines, as y for the vertical ones and as x for the horizontal ones.
        // From 50 to 249 it covers 200 pixels, both ends included.
        for (int t = 50; t <= 249; ++t) {
            for (int x : ColumnLines) QCOMPARE(image.pixel(x, t), Colors::Black);
            for (int y : RowLines) QCOMPARE(image.pixel(t, y), Colors::Black);
        }
        // Nothing just outside the frame, nor on x = 250 or y = 250.
        for (int t = 50; t <= 249; ++t) {
            for (int edge : {49, 250}) {
                QVERIFY(image.pixel(edge, t) != Colors::Black);
                QVERIFY(image.pixel(t, edge) != Colors::Black);
            }
        }
        // Five full lines each way and nothing else inside the frame.
        QCOMPARE(BlackPixels(image, QRect(QPoint(50, 50), QPoint(249, 249))).size(),
                 5 * 200 + 5 * 200 - 25);
    }

    void karnaughCell_data() {
        QTest::addColumn<int>("cell");
        for (int k = 0; k < 16; ++k) QTest::addRow("cell %d", k) << k;
    }

    // A click must fill its cell right up to the lines. For cell 5 that is 49 * 48 = 2352 changed
    // pixels, each inside the interior and each green.
    void karnaughCell() {
        QFETCH(int, cell);
        auto surface = KarnaughSurface();
        const QImage fresh = surface->Image();
        ClickSurface(surface.get(), KarnaughPoint(cell));
        QCOMPARE(ReadKarnaughCells(*surface), WithDigitAt(cell, 16));
        const QRect interior = CellInterior(cell);
        const QList<QPoint> changed = Changed(fresh, surface->Image());
        QCOMPARE(changed.size(), interior.width() * interior.height());
        for (const QPoint &p : changed) {
            QVERIFY(interior.contains(p));
            QCOMPARE(surface->Pixel(p.x(), p.y()), Colors::SelectionGreen);
        }
        ClickSurface(surface.get(), KarnaughPoint(cell), Qt::RightButton);
        QCOMPARE(surface->Image(), fresh);
    }

    void karnaughTopRightThenBottomLeft() {
        auto surface = KarnaughSurface();
        ClickSurface(surface.get(), QPoint(240, 90));  // X Y = 00, Z W = 10
        QCOMPARE(ReadKarnaughCells(*surface), QStringLiteral("0001000000000000"));
        ClickSurface(surface.get(), QPoint(60, 240));  // X Y = 10, Z W = 00
        QCOMPARE(ReadKarnaughCells(*surface), QStringLiteral("0001000000001000"));
    }

    // The space around the frame is one connected area, so a click in its top right corner colours
    // it on all sides. It belongs to no cell, and the reading must stay blank.
    void karnaughOutsideArea() {
        auto surface = KarnaughSurface();
        const QImage fresh = surface->Image();
        ClickSurface(surface.get(), QPoint(290, 10));
        for (QPoint p : {QPoint(0, 0), QPoint(304, 272), QPoint(55, 255), QPoint(270, 100),
                         QPoint(100, 45), QPoint(45, 100)}) {
            QCOMPARE(surface->Pixel(p.x(), p.y()), Colors::SelectionGreen);
        }
        QCOMPARE(ReadKarnaughCells(*surface), QString(16, QLatin1Char('0')));
        // Redrawing has to clear the colour outside the grid too, not just the cells.
        DrawKarnaughGrid(*surface);
        QCOMPARE(surface->Image(), fresh);
    }

    void markKarnaughEqual() {
        auto surface = KarnaughSurface();
        ClickSurface(surface.get(), KarnaughPoint(3));
        ClickSurface(surface.get(), KarnaughPoint(10));
        const QImage before = surface->Image();
        const RegionString reading = ReadKarnaughCells(*surface);
        QVERIFY(MarkKarnaughErrors(reading, reading, *surface));
        QCOMPARE(surface->Image(), before);
    }

    void markKarnaughLastCell_data() {
        QTest::addColumn<bool>("green");
        QTest::newRow("shaded") << true;
        QTest::newRow("blank") << false;
    }

    // The last cell is where a loop that ends too soon would show, as it would leave the cell
    // unmarked.
    void markKarnaughLastCell() {
        QFETCH(bool, green);
        auto surface = KarnaughSurface();
        ClickSurface(surface.get(), KarnaughPoint(2));
        if (green) ClickSurface(surface.get(), KarnaughPoint(15));
        const QImage before = surface->Image();
        const RegionString actual = ReadKarnaughCells(*surface);
        RegionString expected = actual;
        expected[15] = green ? QLatin1Char('0') : QLatin1Char('1');

        QVERIFY(!MarkKarnaughErrors(actual, expected, *surface));
        const QRect interior = CellInterior(15);
        const QList<QPoint> changed = Changed(before, surface->Image());
        // Cell 15 is 49 by 49 pixels, so 2401 pixels must turn red. Unlike an Euler sector, a
        // wrong cell is filled solidly and no pixel keeps its colour.
        QCOMPARE(changed.size(), interior.width() * interior.height());
        for (const QPoint &p : changed) {
            QVERIFY(interior.contains(p));
            QCOMPARE(surface->Pixel(p.x(), p.y()), Colors::MarkingRed);
        }
        // Red reads as "0", so the learner's answer for a marked cell is lost and both rows end
        // with cell 2 alone. A reading that is still needed has to be taken before marking.
        QCOMPARE(ReadKarnaughCells(*surface), QStringLiteral("0010000000000000"));
    }

    void markKarnaughShortExpected_data() {
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("red");  // "1" for each cell turned red
        QTest::newRow("empty") << ""
                               << "1111111111111111";
        QTest::newRow("an Euler answer") << "00000000"
                                         << "0000000011111111";
        QTest::newRow("a decimal count") << "107"
                                         << "1011111111111111";
    }

    // A cell without an expected digit counts as wrong even when it is blank. With "00000000"
    // cells 0 to 7 agree and cells 8 to 15 turn red; with "107" only cell 1 agrees.
    void markKarnaughShortExpected() {
        QFETCH(QString, expected);
        QFETCH(QString, red);
        auto surface = KarnaughSurface();
        QVERIFY(!MarkKarnaughErrors(ReadKarnaughCells(*surface), expected, *surface));
        for (int k = 0; k < 16; ++k) {
            const QPoint p = KarnaughPoint(k);
            QCOMPARE(surface->Pixel(p.x(), p.y()) == Colors::MarkingRed,
                     red[k] == QLatin1Char('1'));
        }
    }

    // A red cell is not green, so the first click shades it and the second blanks it; the red does
    // not come back. The pixels (101, 101) and (149, 148) are opposite corners of cell 5 and show
    // that the whole cell changed each time.
    void karnaughRedCellClickedTwice() {
        auto surface = KarnaughSurface();
        QVERIFY(!MarkKarnaughErrors(QString(16, QLatin1Char('0')), WithDigitAt(5, 16), *surface));
        QCOMPARE(surface->Pixel(130, 120), Colors::MarkingRed);
        ClickSurface(surface.get(), QPoint(130, 120));
        QCOMPARE(ReadKarnaughCells(*surface), WithDigitAt(5, 16));
        QCOMPARE(surface->Pixel(101, 101), Colors::SelectionGreen);
        QCOMPARE(surface->Pixel(149, 148), Colors::SelectionGreen);
        ClickSurface(surface.get(), QPoint(130, 120));
        QCOMPARE(ReadKarnaughCells(*surface), QString(16, QLatin1Char('0')));
        QCOMPARE(surface->Pixel(101, 101), Colors::ButtonFace);
        QCOMPARE(surface->Pixel(149, 148), Colors::ButtonFace);
    }

    void karnaughMarkedAndShadedCleared() {
        auto surface = KarnaughSurface();
        const QImage fresh = surface->Image();
        for (int k : {0, 6, 9, 15}) ClickSurface(surface.get(), KarnaughPoint(k));
        ClickSurface(surface.get(), KarnaughPoint(16));
        // Of the cells clicked, 0 is expected and stays green, while 6, 9 and 15 are extra and
        // turn red, as do the missed cells 1, 2 and 3. The redraw thus has to remove both colours.
        QVERIFY(!MarkKarnaughErrors(ReadKarnaughCells(*surface), QStringLiteral("1111000000000000"),
                                    *surface));
        DrawKarnaughGrid(*surface);
        QCOMPARE(ReadKarnaughCells(*surface), QString(16, QLatin1Char('0')));
        QCOMPARE(surface->Image(), fresh);
    }

    // Without black lines the surface is one area. A click anywhere colours it to the edges, each
    // cell's sample point then reads "1", and a click in another corner clears it all.
    void clickOnNeverDrawnSurface() {
        auto surface = MakeSurface(KarnaughSize);
        ClickSurface(surface.get(), QPoint(150, 130));
        QImage green(KarnaughSize, QImage::Format_RGB32);
        green.fill(Colors::SelectionGreen);
        QCOMPARE(surface->Image(), green);
        QCOMPARE(ReadKarnaughCells(*surface), QString(16, QLatin1Char('1')));
        ClickSurface(surface.get(), QPoint(0, 0));
        QCOMPARE(ReadKarnaughCells(*surface), QString(16, QLatin1Char('0')));
        QCOMPARE(surface->Pixel(304, 272), Colors::ButtonFace);
    }

    void rectangleOutline_data() {
        QTest::addColumn<QRect>("box");  // left, top, right, bottom as two corners
        QTest::addColumn<bool>("filled");
        // The corners are stored as they are, so right() gives back 30. Drawing treats right and
        // bottom as the first column and row outside the box: 10 to 29 by 20 to 39, hence 20 by
        // 20.
        QTest::newRow("20 by 20") << QRect(QPoint(10, 20), QPoint(30, 40)) << false;
        QTest::newRow("20 by 20, solid brush") << QRect(QPoint(10, 20), QPoint(30, 40)) << true;
        QTest::newRow("one pixel") << QRect(QPoint(5, 5), QPoint(6, 6)) << false;
        // Columns 5 and 6 of a single row are all outline, so even a solid brush has no interior
        // left to paint.
        QTest::newRow("two by one") << QRect(QPoint(5, 5), QPoint(7, 6)) << true;
        QTest::newRow("whole surface") << QRect(QPoint(0, 0), QPoint(305, 273)) << false;
        // The sides at x = -10 and x = 399 and the bottom at y = 299 are off the surface. Only the
        // top line at y = 260 and the fill region below it are in view, and with a hollow brush
        // that region stays blank.
        QTest::newRow("past the edges") << QRect(QPoint(-10, 260), QPoint(400, 300)) << false;
    }

    void rectangleOutline() {
        QFETCH(QRect, box);
        QFETCH(bool, filled);
        const int left = box.left(), top = box.top(), right = box.right(), bottom = box.bottom();
        auto surface = MakeSurface(KarnaughSize);
        // The brush starts hollow, and the colour set for the filled rows turns it solid. In the
        // opposite order the brush would be hollow again and those rows would fail.
        surface->SetBrushStyle(BrushStyle::Clear);
        if (filled) surface->SetBrushColor(Colors::SelectionGreen);
        surface->Rectangle(left, top, right, bottom);
        for (int y = 0; y < KarnaughSize.height(); ++y) {
            for (int x = 0; x < KarnaughSize.width(); ++x) {
                const bool inBox = x >= left && x <= right - 1 && y >= top && y <= bottom - 1;
                const bool onOutline =
                    inBox && (x == left || x == right - 1 || y == top || y == bottom - 1);
                // The outline wins over the fill, and a pixel outside the box must keep the
                // background.
                const QRgb expected = onOutline         ? Colors::Black
                                      : inBox && filled ? Colors::SelectionGreen
                                                        : Colors::ButtonFace;
                QCOMPARE(surface->Pixel(x, y), expected);
            }
        }
    }

    void ellipseOutline_data() {
        QTest::addColumn<QRect>("box");  // left, top, right, bottom as two corners
        QTest::newRow("circle X") << QRect(QPoint(20, 5), QPoint(170, 155));
        QTest::newRow("circle Z") << QRect(QPoint(45, 55), QPoint(195, 205));
        QTest::newRow("wide") << QRect(QPoint(10, 10), QPoint(101, 40));
        QTest::newRow("tall") << QRect(QPoint(10, 10), QPoint(21, 80));
        QTest::newRow("small") << QRect(QPoint(10, 10), QPoint(16, 16));
    }

    // Checks the shape by its properties, not against a stored picture: mirror symmetry, exact
    // extent, and an outline without gaps.
    void ellipseOutline() {
        QFETCH(QRect, box);
        const int left = box.left(), top = box.top(), right = box.right(), bottom = box.bottom();
        auto surface = MakeSurface(EulerSize);
        surface->SetBrushStyle(BrushStyle::Clear);
        surface->Ellipse(left, top, right, bottom);
        const QImage image = surface->Image();
        const QList<QPoint> black = BlackPixels(image, image.rect());
        QVERIFY(!black.isEmpty());
        QRect bounds;
        for (const QPoint &p : black) {
            bounds |= QRect(p, QSize(1, 1));
            // Symmetric about both axes of the box.
            QCOMPARE(image.pixel(left + right - 1 - p.x(), p.y()), Colors::Black);
            QCOMPARE(image.pixel(p.x(), top + bottom - 1 - p.y()), Colors::Black);
        }
        // The outline must touch all four sides of the box, the last column and row being right -
        // 1 and bottom - 1.
        QCOMPARE(bounds, QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
        // A closed wall: the outside does not reach the centre.
        const QImage outside = Area(image, QPoint(0, 0));
        // A diagonal gap in the outline would let a fill leak between neighbouring sectors. Each
        // box starts at 10 or more from the corner it is measured from, or at least clear of (0,
        // 0), so that pixel is a valid outside start.
        QVERIFY(!In(outside, (left + right) / 2, (top + bottom) / 2));
        QCOMPARE(image.pixel((left + right) / 2, (top + bottom) / 2), Colors::ButtonFace);
    }

    // Any int is a coordinate: boxes far larger than the surface or far from
    // it change only the pixels they cover, without overflow or waiting.
    void drawFarBeyondTheSurface_data() {
        // From Min to Max is 4294967295, which does not fit an int. The test therefore reads only
        // the corners of these boxes and does not ask QRect for a width or height.
        constexpr int Min = std::numeric_limits<int>::min();
        constexpr int Max = std::numeric_limits<int>::max();
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QRect>("box");  // left, top, right, bottom as two corners
        QTest::addColumn<bool>("coversSurface");
        QTest::newRow("rectangle round everything")
            << "rectangle" << QRect(QPoint(Min, Min), QPoint(Max, Max)) << true;
        QTest::newRow("ellipse round everything")
            << "ellipse" << QRect(QPoint(Min, Min), QPoint(Max, Max)) << true;
        QTest::newRow("rectangle far right")
            << "rectangle" << QRect(QPoint(Max - 10, 0), QPoint(Max, 10)) << false;
        QTest::newRow("ellipse far up and left")
            << "ellipse" << QRect(QPoint(Min, Min), QPoint(Min + 10, Min + 10)) << false;
        QTest::newRow("text far down and right")
            << "text" << QRect(QPoint(Max, Max), QPoint(Max, Max)) << false;
        QTest::newRow("text far up and left")
            << "text" << QRect(QPoint(Min, Min), QPoint(Min, Min)) << false;
    }

    void drawFarBeyondTheSurface() {
        QFETCH(QString, operation);
        QFETCH(QRect, box);
        QFETCH(bool, coversSurface);
        auto surface = MakeSurface(KarnaughSize);
        surface->SetBrushColor(Colors::SelectionGreen);
        const QImage before = surface->Image();
        if (operation == QLatin1String("rectangle")) {
            surface->Rectangle(box.left(), box.top(), box.right(), box.bottom());
        } else if (operation == QLatin1String("ellipse")) {
            surface->Ellipse(box.left(), box.top(), box.right(), box.bottom());
        } else {
            // Only the top left corner of the box counts for text. At Max, adding the text's width
            // or height in int would overflow.
            surface->TextOut(box.left(), box.top(), QStringLiteral("XYZ"));
        }
        if (!coversSurface) {
            QCOMPARE(surface->Image(), before);
            // A box that misses the surface must change nothing, not even an edge pixel.
            return;
        }
        // The outline lies outside the surface; the brush fills all of it.
        QImage filled = before;
        filled.fill(Colors::SelectionGreen);
        QCOMPARE(surface->Image(), filled);
    }

    void textPixels_data() {
        QTest::addColumn<QRgb>("background");
        QTest::newRow("button face") << Colors::ButtonFace;
        QTest::newRow("green") << Colors::SelectionGreen;
        QTest::newRow("red") << Colors::MarkingRed;
    }

    void textPixels() {
        QFETCH(QRgb, background);
        auto surface = MakeSurface(EulerSize);
        surface->SetBrushColor(background);
        // The surface has no black on it yet, so this one fill gives the text a uniform
        // background.
        surface->FloodFill(0, 0);
        const QString text = QStringLiteral("XYZ 01 неW");
        const QPoint corner(10, 20);
        surface->TextOut(corner.x(), corner.y(), text);
        const QImage image = surface->Image();
        const QList<QPoint> black = BlackPixels(image, image.rect());
        // Guards the checks below, which an empty drawing would pass.
        QVERIFY(black.size() > 20);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                // Two colours only: a smoothed letter edge would be a third one, which the fill
                // would not treat as a border.
                QVERIFY(pixel == Colors::Black || pixel == background);
            }
        }
        // The point given is the text's top-left corner.
        const QFontMetrics metrics(surface->font());
        // The cell is as wide as the text's advance and as high as the font, starting at the given
        // corner. Text placed by its baseline would rise above the cell's top and fail.
        const QRect cell(corner, QSize(metrics.horizontalAdvance(text), metrics.height()));
        QRect bounds;
        for (const QPoint &p : black) bounds |= QRect(p, QSize(1, 1));
        QVERIFY2(cell.contains(bounds), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                       .arg(bounds.x())
                                                       .arg(bounds.y())
                                                       .arg(bounds.width())
                                                       .arg(bounds.height())));
    }
};

// Every case runs over the fill loop this processor picks and again over the
// portable loop of older processors.
int main(int argc, char **argv) {
    // Comes before QApplication, so the child started by fillPathFromEnvironment needs no display
    // and runs no tests, which also keeps it from starting children in turn.
    if (qEnvironmentVariableIsSet(ReportPathVariable)) {
        std::printf("%s\n", PathName(CurrentFillPath()));
        return 0;
    }
    QApplication app(argc, argv);
    // Fixes the font scale at 96 dots per inch, so that label sizes do not follow the screen's
    // setting.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    SurfacesTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    std::printf("Fill loop: %s\n", PathName(CurrentFillPath()));
    int status = QTest::qExec(&test, argc, argv);
    // When the portable loop is already the one in use, a second pass would only repeat the first,
    // so it is skipped.
    if (CurrentFillPath() != FillPath::Portable) {
        if (!SetFillPath(FillPath::Portable)) return 1;
        std::printf("Fill loop: %s\n", PathName(CurrentFillPath()));
        // qExec returns the number of failed tests. Joined by OR, the result is zero only if both
        // passes are clean, but it is no longer a count: 1 and 3 failures give 3.
        status |= QTest::qExec(&test, argc, argv);
    }
    return status;
}
#include "tst_surfaces.moc"
