#include <QApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

#include "controls.h"
#include "euler.h"
#include "karnaugh.h"
#include "paintbox.h"
#include "surfacesupport.h"

// The surfaces on a screen scaled by two: this program sets the scale itself.
namespace {
const char RenderOption[] = "--render-diagrams";

// The three diagrams side by side, as this process draws them.
QImage RenderDiagrams() {
    auto three = MakeSurface(EulerSize), two = MakeSurface(EulerSize);
    auto grid = MakeSurface(KarnaughSize);
    DrawEulerCircles(*three, 3);
    DrawEulerCircles(*two, 2);
    DrawKarnaughGrid(*grid);
    QImage all(EulerSize.width() * 2 + KarnaughSize.width(), KarnaughSize.height(),
               QImage::Format_RGB32);
    all.fill(Colors::SelectionGreen);
    const QImage parts[3] = {three->Image(), two->Image(), grid->Image()};
    int x = 0;
    for (const QImage &part : parts) {
        for (int row = 0; row < part.height(); ++row) {
            for (int column = 0; column < part.width(); ++column) {
                all.setPixel(x + column, row, part.pixel(column, row));
            }
        }
        x += part.width();
    }
    return all;
}

// The image after toggling the area around start, worked out here.
QImage Toggled(const QImage &image, QPoint start) {
    QImage result = image;
    const QImage area = Area(image, start);
    const QRgb color =
        image.pixel(start) == Colors::SelectionGreen ? Colors::ButtonFace : Colors::SelectionGreen;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(area.pixel(x, y))) result.setPixel(x, y, color);
        }
    }
    return result;
}

// Press and release delivered as the window system delivers them, with the
// scaling from device to logical pixels on the way.
void ClickThroughWindow(TPaintBox *surface, QPoint logical, Qt::MouseButton button) {
    QWindow *window = surface->window()->windowHandle();
    const QPoint inWindow = surface->mapTo(surface->window(), logical);
    QTest::mouseClick(window, button, Qt::NoModifier, inWindow);
}

// Press and release at a point between logical pixels, that is on one device pixel.
void ClickAt(TPaintBox *surface, QPointF local) {
    const QPointF global = surface->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, local, global, Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, local, global, Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &release);
}
}  // namespace

class SurfacesHiDpiTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TPaintBox> ShownEuler() {
        auto surface = MakeSurface(EulerSize);
        DrawEulerCircles(*surface, 3);
        surface->show();
        if (!QTest::qWaitForWindowExposed(surface.get())) return nullptr;
        return surface;
    }

private slots:
    void screenIsScaled() {
        auto surface = ShownEuler();
        QVERIFY(surface);
        QCOMPARE(surface->devicePixelRatio(), 2.0);
        QCOMPARE(surface->Image().size(), EulerSize);
    }

    void rendersCrisply() {
        auto surface = ShownEuler();
        QVERIFY(surface);
        ClickSurface(surface.get(), SectorPoints[4]);
        QVERIFY(!MarkEulerErrors("00001000", "01000000", *surface));
        const QImage shown = surface->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), EulerSize * 2);
        // Every image pixel becomes a two-by-two block of exactly its colour.
        const QImage &image = surface->Image();
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                if (shown.pixel(x, y) != image.pixel(x / 2, y / 2)) {
                    QFAIL(qPrintable(QStringLiteral("device pixel %1,%2").arg(x).arg(y)));
                }
            }
        }
    }

    void drawsAsAtScaleOne() {
        // The same drawing made by this program on an unscaled screen.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("unscaled.png"));
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1"));
        process.setProcessEnvironment(environment);
        process.start(QCoreApplication::applicationFilePath(),
                      {QString::fromLatin1(RenderOption), path});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 0);
        const QImage unscaled(path);
        QVERIFY(!unscaled.isNull());
        QCOMPARE(RenderDiagrams(), unscaled.convertToFormat(QImage::Format_RGB32));
    }

    void clickMapsToImagePixel_data() {
        QTest::addColumn<int>("offset");  // from the first outline pixel of row 100
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("left of the outline") << -1 << Qt::LeftButton;
        QTest::newRow("on the outline") << 0 << Qt::LeftButton;
        QTest::newRow("right of the outline") << 1 << Qt::LeftButton;
        QTest::newRow("right of the outline, right button") << 1 << Qt::RightButton;
    }

    void clickMapsToImagePixel() {
        QFETCH(int, offset);
        QFETCH(Qt::MouseButton, button);
        auto surface = ShownEuler();
        QVERIFY(surface);
        int outline = 0;
        while (surface->Pixel(outline, 100) != Colors::Black) ++outline;
        const QPoint point(outline + offset, 100);
        const QImage before = surface->Image();
        ClickThroughWindow(surface.get(), point, button);
        QCOMPARE(surface->Image(), Toggled(before, point));
        QCOMPARE(surface->Image() == before, offset == 0);
    }

    void clickOnDevicePixel_data() {
        QTest::addColumn<qreal>("dx");
        QTest::addColumn<qreal>("dy");
        QTest::newRow("top-left device pixel") << 0.0 << 0.0;
        QTest::newRow("right device pixel") << 0.5 << 0.0;
        QTest::newRow("lower device pixel") << 0.0 << 0.5;
        QTest::newRow("bottom-right device pixel") << 0.5 << 0.5;
    }

    void clickOnDevicePixel() {
        QFETCH(qreal, dx);
        QFETCH(qreal, dy);
        auto surface = ShownEuler();
        QVERIFY(surface);
        int outline = 0;
        while (surface->Pixel(outline, 100) != Colors::Black) ++outline;
        // Both device pixels of a logical pixel belong to it: on the outline
        // nothing happens, just left of it the outside turns green.
        const QImage before = surface->Image();
        ClickAt(surface.get(), QPointF(outline + dx, 100 + dy));
        QCOMPARE(surface->Image(), before);
        ClickAt(surface.get(), QPointF(outline - 1 + dx, 100 + dy));
        QCOMPARE(surface->Image(), Toggled(before, QPoint(outline - 1, 100)));
        QCOMPARE(ReadEulerSectors(*surface), QStringLiteral("00000001"));
    }
};

int main(int argc, char **argv) {
    if (argc == 3 && qstrcmp(argv[1], RenderOption) == 0) {
        QApplication app(argc, argv);
        return RenderDiagrams().save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    }
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    SurfacesHiDpiTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_surfaces_hidpi.moc"
