#include <QApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <utility>
#include <vector>

#include "exercises/controls.h"
#include "surface/euler.h"
#include "surface/karnaugh.h"
#include "surface/paintbox.h"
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

// A press and release at a position between logical pixels, delivered as the
// window system delivers them: from the device pixel there to the surface.
void ClickThroughWindow(TPaintBox *surface, QPointF local, Qt::MouseButton button) {
    static int timestamp = 0;
    QWindow *window = surface->window()->windowHandle();
    const QPointF inWindow = surface->mapTo(surface->window(), local);
    const QPointF global = window->mapToGlobal(inWindow.toPoint());
    qt_handleMouseEvent(window, inWindow, global, button, button, QEvent::MouseButtonPress,
                        Qt::NoModifier, timestamp += 1000);
    qt_handleMouseEvent(window, inWindow, global, Qt::NoButton, button, QEvent::MouseButtonRelease,
                        Qt::NoModifier, timestamp += 1000);
}

// The first black device pixel of device row 200 (surface row 100): where the
// outline of circle X runs up and down.
int OutlineOnRow200(const QImage &shown) {
    int x = 0;
    while (shown.pixel(x, 200) != Colors::Black) ++x;
    return x;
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

    void rendersAtDeviceResolution() {
        // Not the surface's image blown up: the outline one device pixel
        // fine, and each sector's colour at the middle of its point.
        auto surface = ShownEuler();
        QVERIFY(surface);
        ClickSurface(surface.get(), SectorPoints[4]);
        QVERIFY(!MarkEulerErrors("00001000", "01000000", *surface));
        const QImage shown = surface->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), EulerSize * 2);
        const int outline = OutlineOnRow200(shown);
        QCOMPARE(shown.pixel(outline + 1, 200), Colors::ButtonFace);
        QCOMPARE(shown.pixel(outline + 1, 201), Colors::ButtonFace);
        for (const QPoint &p : SectorPoints) {
            QCOMPARE(shown.pixel(p * 2 + QPoint(1, 1)), surface->Pixel(p.x(), p.y()));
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

    void clickOnDevicePixel_data() {
        QTest::addColumn<int>("offset");  // device pixels from the outline on device row 200
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QString>("sectors");
        QTest::newRow("left of the outline") << -1 << Qt::LeftButton << "00000001";
        QTest::newRow("on the outline") << 0 << Qt::LeftButton << "00000000";
        QTest::newRow("right of the outline") << 1 << Qt::LeftButton << "10000000";
        QTest::newRow("right of the outline, right button") << 1 << Qt::RightButton << "10000000";
    }

    void clickOnDevicePixel() {
        // Each device pixel acts on what it shows: beside the outline the
        // area there, on it nothing.
        QFETCH(int, offset);
        QFETCH(Qt::MouseButton, button);
        QFETCH(QString, sectors);
        auto surface = ShownEuler();
        QVERIFY(surface);
        const QImage before = std::as_const(*surface).Image();
        const int outline =
            OutlineOnRow200(surface->grab().toImage().convertToFormat(QImage::Format_RGB32));
        ClickThroughWindow(surface.get(), QPointF((outline + offset) / 2.0, 100), button);
        QCOMPARE(ReadEulerSectors(*surface), sectors);
        QCOMPARE(std::as_const(*surface).Image() == before, offset == 0);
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
