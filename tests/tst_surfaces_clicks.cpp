// Clicks on the diagrams: each toggles exactly the area it lands in, with
// any button, and tells the window where it was released.
#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "exercises/controls.h"
#include "surface/euler.h"
#include "surface/karnaugh.h"
#include "surface/paintbox.h"
#include "surfacesupport.h"

// Clicks Euler and Karnaugh diagrams at chosen pixels and checks the result through the digit
// string read back, the pixels themselves and the MouseUp signal. Where pixels matter, a case
// copies the image before it clicks and compares the whole picture with that copy, so one stray
// pixel fails it. Slots ending in _data supply rows to the slot of the same name, which Qt Test
// runs once per row. Each test slot builds its own surface, so the cases share no state and can
// run in any order.
class SurfaceClicksTest : public QObject {
    Q_OBJECT

private slots:
    void sectorPoints_data() {
        QTest::addColumn<int>("circles");
        QTest::addColumn<int>("sector");
        QTest::addColumn<QString>("reading");
        for (int s = 0; s < 8; ++s) {
            QTest::addRow("three circles, sector %d", s) << 3 << s << WithDigitAt(s, 8);
        }
        // With two circles the points of sectors 3 to 6 fall into X only, the lens,
        // Y only and the outside.
        const char *two[8] = {"10010000", "01001000", "00100100", "10010000",
                              "01001000", "00100100", "00000011", "00000011"};
        // The reading keeps eight digits with two circles, so each area shows up as a pair of
        // digits: 0 and 3, 1 and 4, 2 and 5, 6 and 7. Sectors 0 and 3 therefore expect the same
        // string, 10010000.
        for (int s = 0; s < 8; ++s) {
            QTest::addRow("two circles, sector %d", s) << 2 << s << QString::fromLatin1(two[s]);
        }
    }

    void sectorPoints() {
        QFETCH(int, circles);
        QFETCH(int, sector);
        QFETCH(QString, reading);
        auto surface = EulerSurface(circles);
        // Taken before the click, because both the expected area and the list of changed pixels
        // are worked out against the untouched picture.
        const QImage fresh = surface->Image();
        const QPoint point = SectorPoints[size_t(sector)];

        ClickSurface(surface.get(), point);
        QCOMPARE(ReadEulerSectors(*surface), reading);
        // Exactly the sector's area turned green.
        const QImage area = Area(fresh, point);
        const QList<QPoint> changed = Changed(fresh, surface->Image());
        // Equal counts, together with the check below that each changed pixel lies in the area,
        // mean the two sets are the same: nothing missed and nothing spilled over.
        QCOMPARE(changed.size(), CountIn(area));
        for (const QPoint &p : changed) {
            QVERIFY(In(area, p.x(), p.y()));
            QCOMPARE(surface->Pixel(p.x(), p.y()), Colors::SelectionGreen);
        }

        // A second click on the same point must undo the first down to the last pixel, not merely
        // bring the reading back to zeros.
        ClickSurface(surface.get(), point);
        QCOMPARE(ReadEulerSectors(*surface), QStringLiteral("00000000"));
        QCOMPARE(surface->Image(), fresh);
    }

    void namedTwoCircleRegions() {
        auto surface = EulerSurface(2);
        ClickSurface(surface.get(), QPoint(120, 60));  // the lens between X and Y
        QCOMPARE(ReadEulerSectors(*surface), QStringLiteral("01001000"));
        // Clears the lens again before the outside is clicked; without this the next reading would
        // be 01001011 instead of 00000011.
        ClickSurface(surface.get(), QPoint(120, 60));
        ClickSurface(surface.get(), QPoint(250, 210));  // outside both circles
        QCOMPARE(ReadEulerSectors(*surface), QStringLiteral("00000011"));
    }

    void outlineClicksChangeNothing_data() {
        QTest::addColumn<int>("circles");
        QTest::newRow("three circles") << 3;
        QTest::newRow("two circles") << 2;
    }

    void outlineClicksChangeNothing() {
        QFETCH(int, circles);
        auto surface = EulerSurface(circles);
        ClickSectors(*surface, "01001001");
        const QImage before = surface->Image();
        // Read from the surface instead of reusing the clicked string, since with two circles
        // several digits share one area and the two need not agree.
        const RegionString reading = ReadEulerSectors(*surface);
        // Across every circle, where each outline is one pixel wide, down through
        // the middle, and on the labels.
        QList<QPoint> outline = BlackPixels(before, QRect(0, 100, EulerSize.width(), 1));
        // Row 100 cuts each circle twice, so three circles must give 6 black pixels and two must
        // give 4. Any other count means the row no longer probes the outlines alone.
        QCOMPARE(outline.size(), 2 * circles);
        outline << BlackPixels(before, QRect(120, 0, 1, EulerSize.height()));
        const QList<QPoint> labelX = BlackPixels(before, QRect(20, 5, 12, 14));
        const QList<QPoint> labelY = BlackPixels(before, QRect(200, 5, 12, 14));
        // Taking the first three points of an empty list gives an empty list, so without this
        // check a label that moved would drop out of the test unnoticed.
        QVERIFY(!labelX.isEmpty() && !labelY.isEmpty());
        outline << labelX.mid(0, 3) << labelY.mid(0, 3);
        // Created after the sectors are coloured, so the clicks that set up the diagram are not
        // counted.
        QSignalSpy spy(surface.get(), &TPaintBox::MouseUp);
        for (const QPoint &p : outline) {
            ClickSurface(surface.get(), p, Qt::LeftButton);
            ClickSurface(surface.get(), p, Qt::RightButton);
        }
        QCOMPARE(surface->Image(), before);
        QCOMPARE(ReadEulerSectors(*surface), reading);
        // Two clicks per point, and each release is still reported although nothing was filled:
        // the signal does not depend on a toggle having happened.
        QCOMPARE(spy.size(), 2 * outline.size());
    }

    void anyButtonToggles_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }

    void anyButtonToggles() {
        QFETCH(Qt::MouseButton, button);
        // Two equal surfaces get the same clicks, one with the left button and one with the button
        // under test, so the left button's picture serves as the expected one.
        auto byLeft = EulerSurface(3), byOther = EulerSurface(3);
        const QImage fresh = byLeft->Image();
        for (int s : {1, 4, 7}) {
            ClickSurface(byLeft.get(), SectorPoints[size_t(s)], Qt::LeftButton);
            ClickSurface(byOther.get(), SectorPoints[size_t(s)], button);
        }
        QCOMPARE(ReadEulerSectors(*byOther), QStringLiteral("01001001"));
        QCOMPARE(byOther->Image(), byLeft->Image());
        // Repeating the three clicks switches the same sectors off again, so the other button must
        // clear as well as colour.
        for (int s : {1, 4, 7}) ClickSurface(byOther.get(), SectorPoints[size_t(s)], button);
        QCOMPARE(byOther->Image(), fresh);
    }

    void mouseUpAfterToggle() {
        auto surface = EulerSurface(3);
        QList<QRgb> seen;
        // The lambda runs while the signal is being emitted, so it records the colour the surface
        // holds at that moment. If the signal came before the fill, the two colours would arrive
        // in the opposite order.
        connect(surface.get(), &TPaintBox::MouseUp, this,
                [&](int x, int y) { seen << surface->Pixel(x, y); });
        QSignalSpy spy(surface.get(), &TPaintBox::MouseUp);
        ClickSurface(surface.get(), QPoint(64, 112));
        ClickSurface(surface.get(), QPoint(64, 112), Qt::RightButton);
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy[0], (QList<QVariant>{64, 112}));
        QCOMPARE(seen, (QList<QRgb>{Colors::SelectionGreen, Colors::ButtonFace}));
    }

    void releaseOutsideChangesNothing_data() {
        QTest::addColumn<QPointF>("release");
        QTest::newRow("left of the surface") << QPointF(-1, 100);
        // Converting -0.5 to int drops the fraction and gives 0, a column inside the surface, so
        // the position has to be judged before it is truncated.
        QTest::newRow("half a pixel left") << QPointF(-0.5, 100);
        QTest::newRow("above") << QPointF(100, -1);
        // Columns run from 0 to width - 1, so the width itself is the first position outside; the
        // same holds for the height in the next row.
        QTest::newRow("right edge") << QPointF(EulerSize.width(), 100);
        QTest::newRow("bottom edge") << QPointF(100, EulerSize.height());
        QTest::newRow("far away") << QPointF(5000, -3000);
        // 1e10 does not fit a 32-bit int, and C++ leaves such a conversion undefined, so the range
        // must be checked on the floating-point value.
        QTest::newRow("beyond any int") << QPointF(1e10, 100);
        QTest::newRow("below any int") << QPointF(100, -1e10);
        // Every ordered comparison with NaN is false, so a test for being outside, such as x < 0
        // or x >= width, would not catch it; only a test for being inside turns it away.
        QTest::newRow("not a number") << QPointF(qQNaN(), 100);
    }

    void releaseOutsideChangesNothing() {
        QFETCH(QPointF, release);
        auto surface = EulerSurface(3);
        const QImage before = surface->Image();
        QSignalSpy spy(surface.get(), &TPaintBox::MouseUp);
        // The press lands in a sector that a complete click would toggle, so only the place of the
        // release can keep the picture unchanged. The image was copied before the press, which
        // must not paint either.
        QTest::mousePress(surface.get(), Qt::LeftButton, Qt::NoModifier, SectorPoints[4]);
        // A release at any position the platform may report, fractions included.
        QMouseEvent event(QEvent::MouseButtonRelease, release, surface->mapToGlobal(release),
                          Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(surface.get(), &event);
        QCOMPARE(surface->Image(), before);
        QCOMPARE(spy.size(), 0);
    }

    void karnaughCell_data() {
        QTest::addColumn<int>("cell");
        for (int k = 0; k < 16; ++k) QTest::addRow("cell %d", k) << k;
    }

    void karnaughCell() {
        QFETCH(int, cell);
        auto surface = KarnaughSurface();
        const QImage fresh = surface->Image();
        ClickSurface(surface.get(), KarnaughPoint(cell));
        QCOMPARE(ReadKarnaughCells(*surface), WithDigitAt(cell, 16));
        const QRect interior = CellInterior(cell);
        const QList<QPoint> changed = Changed(fresh, surface->Image());
        // The interior leaves out the grid lines, so the count also shows that the fill stopped at
        // all four sides of the cell.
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
        // Digits follow the position on the grid, row times 4 plus column, not the binary value of
        // X Y Z W. The top right cell is row 0, column 3, so digit 3 is set, although 0010 is 2 in
        // binary.
        ClickSurface(surface.get(), QPoint(240, 90));  // X Y = 00, Z W = 10
        QCOMPARE(ReadKarnaughCells(*surface), QStringLiteral("0001000000000000"));
        // Row 3, column 0 gives digit 12. The first cell was not clicked again, so its digit stays
        // set.
        ClickSurface(surface.get(), QPoint(60, 240));  // X Y = 10, Z W = 00
        QCOMPARE(ReadKarnaughCells(*surface), QStringLiteral("0001000000001000"));
    }

    void karnaughOutsideArea() {
        auto surface = KarnaughSurface();
        const QImage fresh = surface->Image();
        // The margin round the frame is one connected area. The points below lie in two corners
        // and on each side of the frame, so a fill that failed to go all the way round would miss
        // one.
        ClickSurface(surface.get(), QPoint(290, 10));
        for (QPoint p : {QPoint(0, 0), QPoint(304, 272), QPoint(55, 255), QPoint(270, 100),
                         QPoint(100, 45), QPoint(45, 100)}) {
            QCOMPARE(surface->Pixel(p.x(), p.y()), Colors::SelectionGreen);
        }
        QCOMPARE(ReadKarnaughCells(*surface), QString(16, QLatin1Char('0')));
        // Drawing the grid again must also wipe the green margin, which the reading of the cells
        // does not show.
        DrawKarnaughGrid(*surface);
        QCOMPARE(surface->Image(), fresh);
    }

    void clickOnNeverDrawnSurface() {
        // No grid is drawn, so there is no black pixel to stop a fill and the whole surface counts
        // as one area.
        auto surface = MakeSurface(KarnaughSize);
        ClickSurface(surface.get(), QPoint(150, 130));
        QImage green(KarnaughSize, QImage::Format_RGB32);
        green.fill(Colors::SelectionGreen);
        QCOMPARE(surface->Image(), green);
        QCOMPARE(ReadKarnaughCells(*surface), QString(16, QLatin1Char('1')));
        // A different point from the first click, yet it clears everything, because both points
        // belong to the same area.
        ClickSurface(surface.get(), QPoint(0, 0));
        QCOMPARE(ReadKarnaughCells(*surface), QString(16, QLatin1Char('0')));
        QCOMPARE(surface->Pixel(304, 272), Colors::ButtonFace);
    }
};

// Every case runs over the fill loop this processor picks and again over the
// portable loop of older processors.
TRAINER_FILL_PATHS_MAIN(SurfaceClicksTest, "sectorPoints", "outlineClicksChangeNothing",
                        "karnaughCell", "karnaughTopRightThenBottomLeft", "karnaughOutsideArea",
                        "clickOnNeverDrawnSurface")
#include "tst_surfaces_clicks.moc"
