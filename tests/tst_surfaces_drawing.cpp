// How the surfaces draw: the diagrams as the exercises draw them, the
// outlines, text and boxes beyond the edges, and the flood fill that every
// click and mark goes through.
#include <QApplication>
#include <QFontMetrics>
#include <QProcess>
#include <QTest>
#include <limits>
#include <memory>
#include <random>

#include "exercises/controls.h"
#include "surface/euler.h"
#include "surface/karnaugh.h"
#include "surface/paintbox.h"
#include "surfacesupport.h"

// Checks what the surface's drawing calls leave in its pixels, from whole diagrams down to single
// rectangles, ellipses, texts and fills. A case draws on a surface of its own and then compares
// pixels with a picture it works out separately: by formula for boxes, by symmetry and closure for
// ellipses, and by the Area helper for fills. Brush and pen settings stay on a surface between
// calls, so the order in which a case sets them matters. One case starts this program again as a
// child process, because the choice of fill loop depends on the environment at startup.
class SurfaceDrawingTest : public QObject {
    Q_OBJECT

private slots:
    void freshDiagramReadsZero_data() {
        QTest::addColumn<int>("circles");
        QTest::newRow("three circles") << 3;
        QTest::newRow("two circles") << 2;
    }

    void freshDiagramReadsZero() {
        QFETCH(int, circles);
        // Drawn over a coloured, marked diagram of the other circle count.
        auto surface = EulerSurface(circles == 2 ? 3 : 2);
        // Leaves colour on the old diagram, so the drawing below passes only if it wipes what was
        // there, including the outlines of the other circle count.
        ClickSectors(*surface, "11011001");
        MarkEulerErrors("11011001", "00000000", *surface);
        DrawEulerCircles(*surface, circles);
        QCOMPARE(ReadEulerSectors(*surface), QStringLiteral("00000000"));
        // A background fill at any sector's point would change nothing.
        const QImage drawn = surface->Image();
        // A fill runs over every colour but black, so any leftover green or red in a sector would
        // be repainted here and show up as a difference from the copy.
        surface->SetBrushStyle(BrushStyle::Solid);
        surface->SetBrushColor(Colors::ButtonFace);
        for (const QPoint &p : SectorPoints) surface->FloodFill(p.x(), p.y());
        QCOMPARE(surface->Image(), drawn);
        // Only outline black and the background: labels and circles are aliased.
        for (int y = 0; y < EulerSize.height(); ++y) {
            for (int x = 0; x < EulerSize.width(); ++x) {
                const QRgb pixel = surface->Pixel(x, y);
                if (pixel != Colors::Black && pixel != Colors::ButtonFace) {
                    // The colour is printed in hexadecimal with its alpha byte, so opaque black
                    // reads ff000000.
                    QFAIL(qPrintable(
                        QStringLiteral("pixel %1,%2 is %3").arg(x).arg(y).arg(pixel, 8, 16)));
                }
            }
        }
    }

    void fillOnBlackFillsNothing() {
        auto surface = EulerSurface(3);
        const QImage before = surface->Image();
        const QList<QPoint> black = BlackPixels(before, QRect(0, 80, EulerSize.width(), 1));
        // Without a black pixel on this row the loop below would do nothing and the case would
        // pass without testing anything.
        QVERIFY(!black.isEmpty());
        surface->SetBrushStyle(BrushStyle::Solid);
        // Green appears nowhere on a fresh diagram, so a fill that started from a black pixel
        // would be visible at once.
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
        // Both widths, 97 and 305, are one more than a multiple of eight, the number of 32-bit
        // pixels in an AVX2 register, so rows do not divide evenly into such groups.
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
        // The seed depends only on width and percentage, for example 97 * 100 + 35 = 9735, so a
        // failure can be repeated and the solid and hatch rows of one size work on the same
        // picture.
        std::mt19937 random(unsigned(size.width() * 100 + blackPercent));
        auto surface = MakeSurface(size);
        // The last colour is a single step from black and must still count as open ground. Fills
        // pick from the first three only, by trial % 3.
        const QRgb others[] = {Colors::ButtonFace, Colors::SelectionGreen, Colors::MarkingRed,
                               qRgb(1, 0, 0)};
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                const bool black = int(random() % 100) < blackPercent;
                surface->Image().setPixel(x, y, black ? Colors::Black : others[random() % 4]);
            }
        }
        // Where the hatch draws its lines: a hatch fill of an open surface.
        auto open = MakeSurface(size);
        // The colour is set before the style, because setting a colour can itself make the brush
        // solid; in this order the hatch has the last word.
        open->SetBrushColor(Colors::MarkingRed);
        open->SetBrushStyle(BrushStyle::DiagCross);
        // The open surface has no black, so this one fill reaches all of it and records for each
        // pixel whether the hatch paints it.
        open->FloodFill(0, 0);

        // The trials build on each other: each fill starts from the picture the previous one left.
        // Black pixels are never painted over, so the walls stay the same throughout.
        for (int trial = 0; trial < 6; ++trial) {
            QPoint seed;
            // Draws again until the point is not black, since a fill that starts on black paints
            // nothing. The loop ends because more than half the pixels are expected to be open
            // even at 45 percent.
            do {
                seed = QPoint(int(random() % unsigned(size.width())),
                              int(random() % unsigned(size.height())));
            } while (surface->Pixel(seed.x(), seed.y()) == Colors::Black);
            // The area usually holds pixels of the fill colour already, from the speckles or an
            // earlier trial. A fill that took its own colour for a wall or for ground already
            // covered would stop short.
            const QRgb color = hatch ? Colors::MarkingRed : others[trial % 3];
            const QImage before = surface->Image();
            surface->SetBrushColor(color);
            surface->SetBrushStyle(hatch ? BrushStyle::DiagCross : BrushStyle::Solid);
            surface->FloodFill(seed.x(), seed.y());

            // Worked out from the picture before the fill, so the expected image does not depend
            // on the loop being tested.
            const QImage area = Area(before, seed);
            QImage expected = before;
            for (int y = 0; y < size.height(); ++y) {
                for (int x = 0; x < size.width(); ++x) {
                    // The same pixel of the open surface decides, whatever the seed, so the hatch
                    // pattern must be fixed to the surface and not to the point where the fill
                    // starts.
                    const bool painted = !hatch || open->Pixel(x, y) == Colors::MarkingRed;
                    if (In(area, x, y) && painted) expected.setPixel(x, y, color);
                }
            }
            // Comparing whole images also checks that the gaps between hatch lines keep their old
            // colours and that nothing outside the area changes.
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

    void fillPathFromEnvironment() {
        QFETCH(QString, value);
        QFETCH(bool, forced);
        const FillPath was = CurrentFillPath();
        // The return value tells whether this processor can run the AVX2 loop, but the call also
        // switches to it. The path in use was saved on the line above and is put back on the next,
        // or the cases after this one would run on the wrong loop.
        const bool hasAvx2 = SetFillPath(FillPath::Avx2);
        QVERIFY(SetFillPath(was));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // This program may itself have been started with the variable set, and the child would
        // inherit it; the row for an unset variable needs it gone.
        environment.remove(QStringLiteral("TRAINER_FILL_PORTABLE"));
        if (!value.isEmpty()) environment.insert(QStringLiteral("TRAINER_FILL_PORTABLE"), value);
        // Asks the child to print the name of the loop it picked, which is compared with the
        // expected name below.
        environment.insert(QString::fromLatin1(FillPathReportVariable), QStringLiteral("1"));
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitCode(), 0);
        // Where AVX2 is available, only the row with 1 expects the portable loop, while 0 and yes
        // expect AVX2. Without AVX2 every row expects the portable loop.
        const bool portable = forced || !hasAvx2;
        QCOMPARE(child.readAllStandardOutput().trimmed(),
                 QByteArray(FillPathName(portable ? FillPath::Portable : FillPath::Avx2)));
    }

    void fillIsBoundedByExactBlackOnly() {
        auto surface = MakeSurface(EulerSize);
        // The brush is hollow so that the two rectangles draw outlines only and their insides keep
        // the background for the fill to reach or miss.
        surface->SetBrushStyle(BrushStyle::Clear);
        // Red 1 looks black on screen but is not equal to it, so this box must not hold the fill
        // back.
        surface->SetPenColor(qRgb(1, 0, 0));
        surface->Rectangle(10, 10, 60, 60);
        surface->SetPenColor(Colors::Black);
        surface->Rectangle(100, 10, 160, 60);
        // A colour set on a hollow brush makes it solid.
        surface->SetBrushColor(Colors::SelectionGreen);
        QCOMPARE(surface->GetBrushStyle(), BrushStyle::Solid);
        // Starts outside both boxes. The fill runs through the first outline, turning its corner
        // at 10,10 and its inside green, and stops at the second, whose inside keeps the
        // background.
        surface->FloodFill(5, 5);
        QCOMPARE(surface->Pixel(35, 35), Colors::SelectionGreen);
        QCOMPARE(surface->Pixel(10, 10), Colors::SelectionGreen);
        QCOMPARE(surface->Pixel(130, 35), Colors::ButtonFace);
        QCOMPARE(surface->Pixel(100, 10), Colors::Black);
    }

    void freshKarnaughGrid() {
        auto surface = KarnaughSurface();
        // The colour check below covers the labels and margin too, which this reading of the cells
        // leaves out.
        QCOMPARE(ReadKarnaughCells(*surface), QString(16, QLatin1Char('0')));
        for (int y = 0; y < KarnaughSize.height(); ++y) {
            for (int x = 0; x < KarnaughSize.width(); ++x) {
                const QRgb pixel = surface->Pixel(x, y);
                QVERIFY(pixel == Colors::Black || pixel == Colors::ButtonFace);
            }
        }
    }

    // Each line is 200 pixels long, from 50 to 249. Five lines each way make 2000 pixels, but the
    // 25 crossings are counted twice, so 1975 distinct black pixels are expected inside the frame.
    void karnaughLines() {
        auto surface = KarnaughSurface();
        const QImage image = surface->Image();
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

    void rectangleOutline_data() {
        QTest::addColumn<QRect>("box");  // left, top, right, bottom as two corners
        QTest::addColumn<bool>("filled");
        // The right and bottom numbers are exclusive: this box covers columns 10 to 29 and rows 20
        // to 39. Building the QRect from two corners makes right() and bottom() return exactly the
        // numbers given here.
        QTest::newRow("20 by 20") << QRect(QPoint(10, 20), QPoint(30, 40)) << false;
        QTest::newRow("20 by 20, solid brush") << QRect(QPoint(10, 20), QPoint(30, 40)) << true;
        // Left equals right - 1 and top equals bottom - 1, so all four sides fall on the single
        // pixel 5,5.
        QTest::newRow("one pixel") << QRect(QPoint(5, 5), QPoint(6, 6)) << false;
        // The box is two pixels wide and one high, so it is all outline; despite the solid brush
        // no green may appear.
        QTest::newRow("two by one") << QRect(QPoint(5, 5), QPoint(7, 6)) << true;
        QTest::newRow("whole surface") << QRect(QPoint(0, 0), QPoint(305, 273)) << false;
        // Only the top side, row 260, crosses the surface. The other three lie beyond it and must
        // be cut off, not moved to the edge.
        QTest::newRow("past the edges") << QRect(QPoint(-10, 260), QPoint(400, 300)) << false;
    }

    void rectangleOutline() {
        QFETCH(QRect, box);
        QFETCH(bool, filled);
        const int left = box.left(), top = box.top(), right = box.right(), bottom = box.bottom();
        auto surface = MakeSurface(KarnaughSize);
        surface->SetBrushStyle(BrushStyle::Clear);
        // Setting a colour turns the hollow brush solid, so this one call is enough to have the
        // inside painted.
        if (filled) surface->SetBrushColor(Colors::SelectionGreen);
        surface->Rectangle(left, top, right, bottom);
        for (int y = 0; y < KarnaughSize.height(); ++y) {
            for (int x = 0; x < KarnaughSize.width(); ++x) {
                const bool inBox = x >= left && x <= right - 1 && y >= top && y <= bottom - 1;
                const bool onOutline =
                    inBox && (x == left || x == right - 1 || y == top || y == bottom - 1);
                // The outline wins over the fill, and the fill over the background, so a filled
                // box must not lose its border to the brush.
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
        // This box is 91 by 30 pixels, an odd width and an even height, so the mirror checks meet
        // both a middle column of pixels and a centre that falls between two rows.
        QTest::newRow("wide") << QRect(QPoint(10, 10), QPoint(101, 40));
        QTest::newRow("tall") << QRect(QPoint(10, 10), QPoint(21, 80));
        QTest::newRow("small") << QRect(QPoint(10, 10), QPoint(16, 16));
    }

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
            // Joining the empty starting rectangle with the first pixel gives that pixel, so the
            // bounds need no special first step.
            bounds |= QRect(p, QSize(1, 1));
            // Symmetric about both axes of the box.
            QCOMPARE(image.pixel(left + right - 1 - p.x(), p.y()), Colors::Black);
            // Mirrored rows add up to top + bottom - 1 because the bottom is exclusive: for circle
            // X that is 159, so row 5 pairs with row 154.
            QCOMPARE(image.pixel(p.x(), top + bottom - 1 - p.y()), Colors::Black);
        }
        // The outline must touch all four sides of the box and never pass them, with right and
        // bottom exclusive as for rectangles.
        QCOMPARE(bounds, QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
        // A closed wall: the outside does not reach the centre.
        const QImage outside = Area(image, QPoint(0, 0));
        QVERIFY(!In(outside, (left + right) / 2, (top + bottom) / 2));
        // The hollow brush must leave the inside as it was; for circle X the pixel checked is
        // 95,80.
        QCOMPARE(image.pixel((left + right) / 2, (top + bottom) / 2), Colors::ButtonFace);
    }

    // Any int is a coordinate: boxes far larger than the surface or far from
    // it change only the pixels they cover, without overflow or waiting.
    void drawFarBeyondTheSurface_data() {
        constexpr int Min = std::numeric_limits<int>::min();
        constexpr int Max = std::numeric_limits<int>::max();
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QRect>("box");  // left, top, right, bottom as two corners
        QTest::addColumn<bool>("coversSurface");
        // The width of this box, Max - Min, is 4294967295 and does not fit an int. The QRect only
        // carries the two corners, and the test reads nothing else from it.
        QTest::newRow("rectangle round everything")
            << "rectangle" << QRect(QPoint(Min, Min), QPoint(Max, Max)) << true;
        QTest::newRow("ellipse round everything")
            << "ellipse" << QRect(QPoint(Min, Min), QPoint(Max, Max)) << true;
        QTest::newRow("rectangle far right")
            << "rectangle" << QRect(QPoint(Max - 10, 0), QPoint(Max, 10)) << false;
        QTest::newRow("ellipse far up and left")
            << "ellipse" << QRect(QPoint(Min, Min), QPoint(Min + 10, Min + 10)) << false;
        // Here adding even the width of one letter to the position would overflow an int.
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
        // Copied after the brush is set, so any later difference comes from the drawing call
        // alone.
        const QImage before = surface->Image();
        if (operation == QLatin1String("rectangle")) {
            surface->Rectangle(box.left(), box.top(), box.right(), box.bottom());
        } else if (operation == QLatin1String("ellipse")) {
            surface->Ellipse(box.left(), box.top(), box.right(), box.bottom());
        } else {
            surface->TextOut(box.left(), box.top(), QStringLiteral("XYZ"));
        }
        if (!coversSurface) {
            QCOMPARE(surface->Image(), before);
            return;
        }
        // The outline lies outside the surface; the brush fills all of it.
        QImage filled = before;
        // Starting from the copy keeps its size and format, so the comparison depends on the
        // colours only.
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
        // A new surface has no black pixels, so a fill from the corner gives the whole of it the
        // background colour.
        surface->FloodFill(0, 0);
        // Mixes Latin letters, digits, spaces and Cyrillic letters in one string, so the pixel
        // check covers more than the diagram labels.
        const QString text = QStringLiteral("XYZ 01 неW");
        const QPoint corner(10, 20);
        surface->TextOut(corner.x(), corner.y(), text);
        const QImage image = surface->Image();
        const QList<QPoint> black = BlackPixels(image, image.rect());
        // Makes sure text was really drawn; on a blank surface the colour check below would pass
        // as well.
        QVERIFY(black.size() > 20);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                // Smoothed glyph edges would mix black with the background. Such pixels would be
                // neither wall nor plain ground to the eye, yet a fill would run over them as it
                // does over any colour but exact black.
                QVERIFY(pixel == Colors::Black || pixel == background);
            }
        }
        // The point given is the text's top-left corner.
        const QFontMetrics metrics(surface->font());
        // The cell is the space the font reserves for the string, from the given corner across its
        // advance width and down its line height.
        const QRect cell(corner, QSize(metrics.horizontalAdvance(text), metrics.height()));
        QRect bounds;
        for (const QPoint &p : black) bounds |= QRect(p, QSize(1, 1));
        // Asks only that the ink lies inside the cell, since glyphs need not fill it. Text placed
        // by its baseline would rise above row 20 and fail.
        QVERIFY2(cell.contains(bounds), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                       .arg(bounds.x())
                                                       .arg(bounds.y())
                                                       .arg(bounds.width())
                                                       .arg(bounds.height())));
    }
};

// Every case runs over the fill loop this processor picks and again over the
// portable loop of older processors.
TRAINER_FILL_PATHS_MAIN(SurfaceDrawingTest, "freshDiagramReadsZero", "fillOnBlackFillsNothing",
                        "fillMatchesAreaOnSpeckledPictures", "fillIsBoundedByExactBlackOnly",
                        "freshKarnaughGrid")
#include "tst_surfaces_drawing.moc"
