// Marking a check's errors on the diagrams: red where the learner's reading
// and the answer differ, what the reading keeps, and clicks on marked areas.
#include <QApplication>
#include <QTest>
#include <memory>

#include "exercises/controls.h"
#include "surface/euler.h"
#include "surface/karnaugh.h"
#include "surface/paintbox.h"
#include "surfacesupport.h"

// Colours diagrams by simulated clicks, reads them back as strings of 0 and 1 digits, marks those
// readings against expected strings and compares the pixels before and after. A sector in error is
// hatched and keeps its reading, while a Karnaugh cell in error is filled solid red and then reads
// as 0. Further clicks and a redraw check how marked regions return to ordinary colours. Each test
// builds its own surface, so none depends on another having run; a slot ending in _data supplies
// the rows that its namesake fetches by column name.
class SurfaceMarkingTest : public QObject {
    Q_OBJECT

private slots:
    // clang-format off
    void markEulerErrors_data() {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        QTest::newRow("equal, blank") << "00000000" << "00000000";
        QTest::newRow("equal, coloured") << "10101011" << "10101011";
        QTest::newRow("one extra green") << "01000000" << "00000000";
        // Sectors 0, 2 and 7 differ here; sector 4 is green in both strings and must stay
        // unhatched.
        QTest::newRow("missing and extra") << "10001000" << "00101001";
        QTest::newRow("every sector") << "11110000" << "00001111";
    }
    // clang-format on

    void markEulerErrors() {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        auto surface = EulerSurface(3);
        ClickSectors(*surface, actual);
        // Confirms that the clicks produced the intended colouring, so a later mismatch can be put
        // down to the marking.
        QCOMPARE(ReadEulerSectors(*surface), actual);
        const QImage before = surface->Image();

        QCOMPARE(MarkEulerErrors(actual, expected, *surface), actual == expected);
        // The hatch needs another brush style; unless Solid is back afterwards, later fills on
        // this surface would be patterned too.
        QCOMPARE(surface->GetBrushStyle(), BrushStyle::Solid);

        // Mask gathering the areas of all differing sectors, used after the loop to show that
        // nothing outside them changed. For equal strings it stays empty, so not one pixel may
        // change.
        QImage marked(before.size(), QImage::Format_Grayscale8);
        marked.fill(0);
        for (int s = 0; s < 8; ++s) {
            if (actual[s] == expected[s]) continue;
            // Taken from the image before marking, so the red lines cannot influence which pixels
            // count as the sector.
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
                        QCOMPARE(now, before.pixel(x, y));
                        ++kept;
                    }
                }
            }
            // A hatch: red lines with the sector's own colour between them.
            QVERIFY2(red > 0, qPrintable(QStringLiteral("sector %1").arg(s)));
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
        // Against eight zeros, "107" differs at index 0, agrees at index 1 and differs at index 2.
        // Indexes 3 to 7 have no expected digit and count as errors, which gives 10111111.
        QVERIFY(!MarkEulerErrors(QStringLiteral("00000000"), QStringLiteral("107"), *surface));
        QString hatched;
        for (const QPoint &point : SectorPoints) {
            const QImage area = Area(before, point);
            bool red = false;
            // One changed pixel inside the area is enough to count the sector as hatched.
            for (const QPoint &p : Changed(before, surface->Image())) red |= In(area, p.x(), p.y());
            hatched += DigitText(red);
        }
        QCOMPARE(hatched, QStringLiteral("10111111"));
    }

    // clang-format off
    void clickOnHatchedSector_data() {
        QTest::addColumn<bool>("wasGreen");
        QTest::addColumn<bool>("onRedLine");
        QTest::addColumn<QRgb>("result");
        QTest::newRow("green, clicked between the lines") << true << false << Colors::ButtonFace;
        QTest::newRow("blank, clicked between the lines") << false << false << Colors::SelectionGreen;
        // A click on red always ends in green, even if the sector was green before: the colour
        // under the click decides, not the sector's reading.
        QTest::newRow("green, clicked on a red line") << true << true << Colors::SelectionGreen;
        QTest::newRow("blank, clicked on a red line") << false << true << Colors::SelectionGreen;
    }
    // clang-format on

    void clickOnHatchedSector() {
        QFETCH(bool, wasGreen);
        QFETCH(bool, onRedLine);
        QFETCH(QRgb, result);
        auto surface = EulerSurface(3);
        constexpr int sector = 4;
        if (wasGreen) ClickSurface(surface.get(), SectorPoints[sector]);
        // Sector 0 is green in every row, so the pixel comparison below also shows that a
        // neighbouring coloured sector is left alone.
        ClickSurface(surface.get(), SectorPoints[0]);
        const RegionString actual = ReadEulerSectors(*surface);
        RegionString expected = actual;
        // Flips only the tested digit, so sector 4 is the only one hatched.
        expected[sector] = wasGreen ? QLatin1Char('0') : QLatin1Char('1');
        QVERIFY(!MarkEulerErrors(actual, expected, *surface));
        const QImage marked = surface->Image();
        const QImage area = Area(marked, SectorPoints[sector]);

        QPoint click = SectorPoints[sector];
        if (onRedLine) {
            // The sample point itself lies between the lines, so a red pixel is looked for one to
            // four pixels to its right. If several are red the last one is used, and if none is,
            // the comparison after the loop fails.
            const QList<QPoint> near = {click + QPoint(1, 0), click + QPoint(2, 0),
                                        click + QPoint(3, 0), click + QPoint(4, 0)};
            for (const QPoint &p : near) {
                if (surface->Pixel(p.x(), p.y()) == Colors::MarkingRed) click = p;
            }
            QCOMPARE(surface->Pixel(click.x(), click.y()), Colors::MarkingRed);
        }
        ClickSurface(surface.get(), click);

        // The whole sector must end in one colour with no trace of the hatch, and every pixel
        // outside it must be as it was after marking.
        for (int y = 0; y < marked.height(); ++y) {
            for (int x = 0; x < marked.width(); ++x) {
                if (In(area, x, y)) {
                    QCOMPARE(surface->Pixel(x, y), result);
                } else {
                    QCOMPARE(surface->Pixel(x, y), marked.pixel(x, y));
                }
            }
        }
        QCOMPARE(ReadEulerSectors(*surface).at(sector),
                 result == Colors::SelectionGreen ? QLatin1Char('1') : QLatin1Char('0'));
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

    void markKarnaughLastCell() {
        QFETCH(bool, green);
        auto surface = KarnaughSurface();
        ClickSurface(surface.get(), KarnaughPoint(2));
        if (green) ClickSurface(surface.get(), KarnaughPoint(15));
        const QImage before = surface->Image();
        const RegionString actual = ReadKarnaughCells(*surface);
        RegionString expected = actual;
        // Only cell 15 differs; cell 2 is shaded in both strings and must keep its colour.
        expected[15] = green ? QLatin1Char('0') : QLatin1Char('1');

        QVERIFY(!MarkKarnaughErrors(actual, expected, *surface));
        const QRect interior = CellInterior(15);
        const QList<QPoint> changed = Changed(before, surface->Image());
        // The count equals the interior's area and each changed pixel lies inside it, so together
        // they prove a solid fill that leaves the grid lines intact.
        QCOMPARE(changed.size(), interior.width() * interior.height());
        for (const QPoint &p : changed) {
            QVERIFY(interior.contains(p));
            QCOMPARE(surface->Pixel(p.x(), p.y()), Colors::MarkingRed);
        }
        // Cell 15 reads 0 in both rows: when it was shaded, the red fill replaced the green and
        // its 1 is lost. Cell 2 still reads 1.
        QCOMPARE(ReadKarnaughCells(*surface), QStringLiteral("0010000000000000"));
    }

    // clang-format off
    void markKarnaughShortExpected_data() {
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("red");  // "1" for each cell turned red
        QTest::newRow("empty") << "" << "1111111111111111";
        // The eight zeros match the first eight blank cells; cells 8 to 15 have no expected digit
        // and turn red.
        QTest::newRow("an Euler answer") << "00000000" << "0000000011111111";
        QTest::newRow("a decimal count") << "107" << "1011111111111111";
    }
    // clang-format on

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

    void karnaughRedCellClickedTwice() {
        auto surface = KarnaughSurface();
        QVERIFY(!MarkKarnaughErrors(QString(16, QLatin1Char('0')), WithDigitAt(5, 16), *surface));
        QCOMPARE(surface->Pixel(130, 120), Colors::MarkingRed);
        // The first click turns the red cell green rather than blank, and only the second one
        // clears it.
        ClickSurface(surface.get(), QPoint(130, 120));
        QCOMPARE(ReadKarnaughCells(*surface), WithDigitAt(5, 16));
        // This pixel and the next lie well away from the click, up to the left and down to the
        // right, so they show that the fill covered more than the clicked spot.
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
        // Index 16 has no digit in the sixteen-digit reading, so only the image comparison at the
        // end shows that this click was undone.
        ClickSurface(surface.get(), KarnaughPoint(16));
        // The reading 1000001001000001 differs at cells 1, 2, 3, 6, 9 and 15, while cell 0 stays
        // green. The redraw therefore has to clear red and green alike.
        QVERIFY(!MarkKarnaughErrors(ReadKarnaughCells(*surface), QStringLiteral("1111000000000000"),
                                    *surface));
        DrawKarnaughGrid(*surface);
        QCOMPARE(ReadKarnaughCells(*surface), QString(16, QLatin1Char('0')));
        QCOMPARE(surface->Image(), fresh);
    }
};

// Every case runs over the fill loop this processor picks and again over the
// portable loop of older processors.
TRAINER_FILL_PATHS_MAIN(SurfaceMarkingTest, "clickOnHatchedSector", "markKarnaughEqual",
                        "markKarnaughLastCell", "markKarnaughShortExpected",
                        "karnaughRedCellClickedTwice", "karnaughMarkedAndShadedCleared")
#include "tst_surfaces_marking.moc"
