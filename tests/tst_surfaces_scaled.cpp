#include <QApplication>
#include <QSet>
#include <QTest>
#include <cmath>
#include <memory>
#include <utility>

#include "exercises/controls.h"
#include "scaledscreens.h"
#include "surface/euler.h"
#include "surface/karnaugh.h"
#include "surface/paintbox.h"
#include "testsupport.h"

// The diagrams on screens at 100, 125, 150 and 200 %: drawn at the screen's
// resolution, every behaviour exactly as at 100 % through the surface pixels.
namespace {
constexpr QRgb MarkerBlue = 0xFF1E50DC;
constexpr QRgb MarkerWhite = 0xFFFFFFFF;

bool IsMarker(QRgb color) { return color == MarkerBlue || color == MarkerWhite; }

// The same diagram at 100 % and at the scale under test, acted on alike.
struct Pair {
    std::unique_ptr<TPaintBox> reference, scaled;
    qreal scale;

    Pair(Diagram diagram, qreal s)
        : reference(MakeDiagram(diagram)), scaled(MakeDiagram(diagram)), scale(s) {}
    bool Show() { return ShowAtScale(reference.get(), 1) && ShowAtScale(scaled.get(), scale); }
    bool SameImages() const {
        return std::as_const(*reference).Image() == std::as_const(*scaled).Image();
    }
};

// The device pixels beside a region's outlines: from the device pixel at the
// region's point along its row and column, the last one before black, the
// black one after it and the first one past the black (or an invalid point at
// the surface's edge).
struct Beside {
    QPoint inside, wall, beyond;
};
QList<Beside> BesideOutlines(const QImage &shown, QPoint from) {
    QList<Beside> result;
    for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
        QPoint p = from;
        while (shown.rect().contains(p + step) && shown.pixel(p + step) != Colors::Black) p += step;
        if (!shown.rect().contains(p + step)) continue;
        QPoint beyond = p + step;
        while (shown.rect().contains(beyond) && shown.pixel(beyond) == Colors::Black)
            beyond += step;
        result.append({p, p + step, shown.rect().contains(beyond) ? beyond : QPoint(-1, -1)});
    }
    return result;
}

// The colours of the device area around start.
QSet<QRgb> AreaColours(const QImage &shown, QPoint start) {
    const QImage area = Area(shown, start);
    QSet<QRgb> colours;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (In(area, x, y)) colours.insert(shown.pixel(x, y));
        }
    }
    return colours;
}

bool AreaShows(const QImage &shown, QPoint start, QRgb color) {
    return AreaColours(shown, start) == QSet<QRgb>{color};
}

void AddRows() {
    QTest::addColumn<Diagram>("diagram");
    QTest::addColumn<qreal>("scale");
    const std::pair<const char *, Diagram> diagrams[] = {{"three circles", Diagram::ThreeCircles},
                                                         {"two circles", Diagram::TwoCircles},
                                                         {"Karnaugh", Diagram::Karnaugh}};
    for (const auto &[name, diagram] : diagrams) {
        for (const qreal scale : {1.0, 1.25, 1.5, 2.0}) {
            QTest::addRow("%s at %g", name, scale) << diagram << scale;
        }
    }
}
}  // namespace

class SurfacesScaledTest : public QObject {
    Q_OBJECT

private slots:
    void coloursReadBack_data() { AddRows(); }
    void coloursReadBack() {
        // Each region clicked in turn at its point: the same reading as at
        // 100 %, and its whole device area shows the colour its point has.
        QFETCH(Diagram, diagram);
        QFETCH(qreal, scale);
        Pair pair(diagram, scale);
        QVERIFY(pair.Show());
        const QList<SurfaceRegion> regions = pair.scaled->Regions();
        for (int i = 0; i < int(regions.size()); i += 2) {
            ClickDevicePixel(pair.reference.get(), regions[i].point, 1);
            ClickDevicePixel(pair.scaled.get(), DevicePixel(regions[i].point, scale), scale);
            QVERIFY(pair.SameImages());
        }
        QCOMPARE(Reading(*pair.scaled, diagram), Reading(*pair.reference, diagram));
        const QImage shown = Shown(pair.scaled.get());
        for (const SurfaceRegion &region : regions) {
            const QRgb color = pair.scaled->Pixel(region.point.x(), region.point.y());
            QVERIFY2(AreaShows(shown, DevicePixel(region.point, scale), color),
                     qPrintable(region.name));
        }
    }

    void clickBesideEachOutline_data() { AddRows(); }
    void clickBesideEachOutline() {
        // Every device pixel just inside an outline shows its region's
        // colour, and a click there toggles that region, as a click at the
        // region's point does at 100 %. The pixel past the outline toggles
        // what lies there instead; the outline itself nothing.
        QFETCH(Diagram, diagram);
        QFETCH(qreal, scale);
        Pair pair(diagram, scale);
        QVERIFY(pair.Show());
        TPaintBox *surface = pair.scaled.get();
        const QList<SurfaceRegion> regions = surface->Regions();
        int tried = 0;
        for (int i = 0; i < int(regions.size()); ++i) {
            const QPoint point = regions[i].point;
            // A region at the surface's corner may have no outline in line with its point.
            const QList<Beside> sides = BesideOutlines(Shown(surface), DevicePixel(point, scale));
            tried += int(sides.size());
            for (const Beside &side : sides) {
                const QString where = QStringLiteral("%1, device pixel %2,%3")
                                          .arg(regions[i].name)
                                          .arg(side.inside.x())
                                          .arg(side.inside.y());
                const bool was = surface->RegionChecked(i);
                QCOMPARE(Shown(surface).pixel(side.inside), surface->Pixel(point.x(), point.y()));
                ClickDevicePixel(surface, side.inside, scale);
                QVERIFY2(surface->RegionChecked(i) != was, qPrintable(where));
                QVERIFY2(
                    AreaShows(Shown(surface), side.inside, surface->Pixel(point.x(), point.y())),
                    qPrintable(where));
                ClickSurface(pair.reference.get(), point);
                QVERIFY2(pair.SameImages(), qPrintable(where));

                const QImage before = std::as_const(*surface).Image();
                ClickDevicePixel(surface, side.wall, scale);
                QVERIFY2(std::as_const(*surface).Image() == before, qPrintable(where));
                // Past a letter the same area may go on.
                const QImage shown = Shown(surface);
                if (side.beyond.x() < 0 ||
                    In(Area(shown, side.inside), side.beyond.x(), side.beyond.y())) {
                    continue;
                }
                ClickDevicePixel(surface, side.beyond, scale);
                QVERIFY2(surface->RegionChecked(i) != was, qPrintable(where));
                ClickDevicePixel(surface, side.beyond, scale);
                QVERIFY2(std::as_const(*surface).Image() == before, qPrintable(where));
            }
        }
        QVERIFY(tried >= int(regions.size()));
    }

    void marksAsAtScaleOne_data() { AddRows(); }
    void marksAsAtScaleOne() {
        // A check marks the same regions; at any scale the hatching lies in
        // those regions only, one device pixel fine.
        QFETCH(Diagram, diagram);
        QFETCH(qreal, scale);
        Pair pair(diagram, scale);
        QVERIFY(pair.Show());
        const int count = int(pair.scaled->Regions().size());
        const RegionString expected = WithDigitAt(1, count);
        for (TPaintBox *surface : {pair.reference.get(), pair.scaled.get()}) {
            ClickSurface(surface, surface->Regions()[0].point);
            QVERIFY(!MarkDiagram(*surface, diagram, expected));
        }
        QVERIFY(pair.SameImages());
        const QImage shown = Shown(pair.scaled.get());
        for (int i = 0; i < count; ++i) {
            QCOMPARE(pair.scaled->RegionMarkedWrong(i), pair.reference->RegionMarkedWrong(i));
            const QPoint point = pair.scaled->Regions()[i].point;
            const QImage area = Area(shown, DevicePixel(point, scale));
            const QRgb base = pair.scaled->Pixel(point.x(), point.y());
            int red = 0;
            for (int y = 0; y < shown.height(); ++y) {
                for (int x = 0; x < shown.width(); ++x) {
                    if (!In(area, x, y)) continue;
                    const QRgb c = shown.pixel(x, y);
                    QVERIFY(c == base || c == Colors::MarkingRed);
                    if (c != Colors::MarkingRed) continue;
                    ++red;
                    // Hatching in fine lines: no two by two block of red.
                    if (diagram != Diagram::Karnaugh && scale >= 2 && x + 1 < shown.width() &&
                        y + 1 < shown.height()) {
                        QVERIFY(shown.pixel(x + 1, y) != Colors::MarkingRed ||
                                shown.pixel(x, y + 1) != Colors::MarkingRed ||
                                shown.pixel(x + 1, y + 1) != Colors::MarkingRed);
                    }
                }
            }
            QCOMPARE(red > 0, pair.scaled->RegionMarkedWrong(i));
        }
    }

    void keyboardMarker_data() { AddRows(); }
    void keyboardMarker() {
        // The marker runs along the inside of the current region's walls and
        // nowhere else, and Right moves it to the same region as at 100 %.
        QFETCH(Diagram, diagram);
        QFETCH(qreal, scale);
        Pair pair(diagram, scale);
        QVERIFY(pair.Show());
        // Only one window has the focus: the scaled one, whose marker is looked at.
        pair.scaled->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(pair.scaled.get()));
        pair.scaled->setFocus(Qt::TabFocusReason);
        for (TPaintBox *surface : {pair.reference.get(), pair.scaled.get()}) {
            QTest::keyClick(surface, Qt::Key_Right);
        }
        for (int step = 0; step < 3; ++step) {
            QCOMPARE(pair.scaled->CurrentRegion(), pair.reference->CurrentRegion());
            const QImage shown = Shown(pair.scaled.get());
            const QPoint point = pair.scaled->Regions()[pair.scaled->CurrentRegion()].point;
            // The area as drawn, the marker taken for its own colour.
            QImage plain = shown;
            const QRgb fill = pair.scaled->Pixel(point.x(), point.y());
            int marked = 0;
            for (int y = 0; y < plain.height(); ++y) {
                for (int x = 0; x < plain.width(); ++x) {
                    if (IsMarker(plain.pixel(x, y))) {
                        plain.setPixel(x, y, fill);
                        ++marked;
                    }
                }
            }
            QVERIFY(marked > 0);
            const QImage area = Area(plain, DevicePixel(point, scale));
            for (int y = 0; y < shown.height(); ++y) {
                for (int x = 0; x < shown.width(); ++x) {
                    const bool wallBeside =
                        In(area, x, y) &&
                        ((x > 0 && shown.pixel(x - 1, y) == Colors::Black) ||
                         (x + 1 < shown.width() && shown.pixel(x + 1, y) == Colors::Black));
                    if (IsMarker(shown.pixel(x, y))) {
                        QVERIFY2(In(area, x, y), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                    } else if (wallBeside) {
                        QFAIL(qPrintable(
                            QStringLiteral("no marker beside the wall at %1,%2").arg(x).arg(y)));
                    }
                }
            }
            for (TPaintBox *surface : {pair.reference.get(), pair.scaled.get()}) {
                QTest::keyClick(surface, Qt::Key_Right);
            }
        }
    }

    void outlineOneDevicePixelFine_data() {
        QTest::addColumn<qreal>("scale");
        QTest::newRow("150 %") << 1.5;
        QTest::newRow("200 %") << 2.0;
    }
    void outlineOneDevicePixelFine() {
        // Across a grid line, and across a circle where it runs up and down
        // or left and right, exactly one black device pixel.
        QFETCH(qreal, scale);
        auto grid = KarnaughSurface();
        auto circles = EulerSurface(3);
        QVERIFY(ShowAtScale(grid.get(), scale) && ShowAtScale(circles.get(), scale));
        auto blackRun = [](const QImage &shown, QPoint from, QPoint step) {
            while (shown.pixel(from) != Colors::Black) from += step;
            int run = 0;
            for (; shown.pixel(from) == Colors::Black; from += step) ++run;
            return run;
        };
        const QImage gridShown = Shown(grid.get());
        for (int line : ColumnLines) {
            const QPoint start = DevicePixel(QPoint(line - 10, 175), scale);
            QCOMPARE(blackRun(gridShown, start, QPoint(1, 0)), 1);
        }
        for (int line : RowLines) {
            const QPoint start = DevicePixel(QPoint(175, line - 10), scale);
            QCOMPARE(blackRun(gridShown, start, QPoint(0, 1)), 1);
        }
        // Circle X spans 20..169 by 5..154: its leftmost and topmost points.
        const QImage circlesShown = Shown(circles.get());
        QCOMPARE(blackRun(circlesShown, DevicePixel(QPoint(10, 80), scale), QPoint(1, 0)), 1);
        QCOMPARE(blackRun(circlesShown, DevicePixel(QPoint(95, 1), scale), QPoint(0, 1)), 1);
    }

    void clickBesideOutlinesWithinAWindow_data() {
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<int>("offset");
        for (const qreal scale : {1.25, 1.5, 2.0}) {
            for (const int offset : {13, 14}) {
                QTest::addRow("at %g, %d pixels in", scale, offset) << scale << offset;
            }
        }
    }
    void clickBesideOutlinesWithinAWindow() {
        // Inside a window the surface may start between device pixels. On
        // the rows through the sectors' points, a click on each device pixel
        // beside an outline toggles the sector whose area that pixel is in.
        QFETCH(qreal, scale);
        QFETCH(int, offset);
        QWidget window;
        window.resize(300, 260);
        auto *surface =
            new TPaintBox(&window, QStringLiteral("PaintBox1"),
                          QRect(offset, offset + 1, EulerSize.width(), EulerSize.height()));
        surface->setFont(WindowFont());
        DrawEulerCircles(*surface, 3);
        QVERIFY(ShowAtScale(&window, scale));
        auto shownWindow = [&] {
            return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        const QImage shown = shownWindow();
        const QPoint corner = surface->pos();
        QList<QImage> areas;
        for (const QPoint &p : SectorPoints) areas << Area(shown, DevicePixel(corner + p, scale));
        int clicks = 0;
        for (const QPoint &p : SectorPoints) {
            const int y = DevicePixel(corner + p, scale).y();
            const int first = int(std::ceil(corner.x() * scale)) + 1;
            const int last = int((corner.x() + EulerSize.width()) * scale) - 2;
            for (int x = first; x <= last; ++x) {
                if (shown.pixel(x, y) == Colors::Black ||
                    (shown.pixel(x - 1, y) != Colors::Black &&
                     shown.pixel(x + 1, y) != Colors::Black)) {
                    continue;
                }
                int sector = 0;
                while (sector < 8 && !In(areas[sector], x, y)) ++sector;
                if (sector == 8) continue;  // inside a letter
                const QString where = QStringLiteral("device pixel %1,%2").arg(x).arg(y);
                const RegionString before = ReadEulerSectors(*surface);
                ClickWindowPixel(&window, QPoint(x, y), scale);
                QVERIFY2(ReadEulerSectors(*surface) == WithDigitAt(sector, 8), qPrintable(where));
                QVERIFY2(shownWindow().pixel(x, y) == Colors::SelectionGreen, qPrintable(where));
                ClickSurface(surface, SectorPoints[size_t(sector)]);
                QCOMPARE(ReadEulerSectors(*surface), before);
                ++clicks;
            }
        }
        QVERIFY(clicks >= 16);
    }

    void movesToAnotherScale() {
        // Drawn, coloured and marked at 100 %, then moved to 200 %: crisp
        // there too, and clicks beside an outline work.
        auto surface = EulerSurface(3);
        QVERIFY(ShowAtScale(surface.get(), 1));
        ClickSurface(surface.get(), SectorPoints[4]);
        QVERIFY(!MarkEulerErrors(ReadEulerSectors(*surface), "01000000", *surface));
        const QImage image = std::as_const(*surface).Image();
        QVERIFY(ShowAtScale(surface.get(), 2));
        const QImage shown = Shown(surface.get());
        QCOMPARE(shown.size(), EulerSize * 2);
        QCOMPARE(std::as_const(*surface).Image(), image);
        // Sectors 1 and 4 marked, 4 green.
        const QSet<QRgb> face{Colors::ButtonFace}, red{Colors::MarkingRed};
        for (int s = 0; s < 8; ++s) {
            QSet<QRgb> expected = s == 4 ? QSet<QRgb>{Colors::SelectionGreen} : face;
            if (s == 1 || s == 4) expected |= red;
            QCOMPARE(AreaColours(shown, DevicePixel(SectorPoints[size_t(s)], 2)), expected);
        }
        const QList<Beside> sides = BesideOutlines(shown, DevicePixel(SectorPoints[0], 2));
        QVERIFY(!sides.isEmpty());
        ClickDevicePixel(surface.get(), sides.first().inside, 2);
        QCOMPARE(ReadEulerSectors(*surface), QStringLiteral("10001000"));
    }

    void showsWhatIsWrittenIntoItsImage() {
        // A picture written straight into the image is shown as written, and
        // its walls hold clicks at 200 % as at 100 %.
        auto surface = MakeSurface(QSize(60, 40));
        QVERIFY(ShowAtScale(surface.get(), 2));
        QImage &image = surface->Image();
        image.fill(Colors::ButtonFace);
        for (int y = 0; y < 40; ++y) image.setPixel(30, y, Colors::Black);
        const QImage shown = Shown(surface.get());
        QCOMPARE(shown.pixel(60, 10), Colors::Black);
        QCOMPARE(shown.pixel(61, 10), Colors::Black);
        ClickDevicePixel(surface.get(), QPoint(59, 10), 2);
        QCOMPARE(surface->Pixel(10, 10), Colors::SelectionGreen);
        QCOMPARE(surface->Pixel(50, 10), Colors::ButtonFace);
        QVERIFY(AreaShows(Shown(surface.get()), QPoint(2, 2), Colors::SelectionGreen));
        QVERIFY(AreaShows(Shown(surface.get()), QPoint(100, 2), Colors::ButtonFace));
    }
};

int main(int argc, char **argv) {
    UseScaledScreens();
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    SurfacesScaledTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_surfaces_scaled.moc"
