// The surfaces under a finger or a stylus: a tap must do what a click at
// its point does, once, and nothing a mouse user sees may change.
#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTabletEvent>
#include <QTest>
#include <memory>

#include "exercises/controls.h"
#include "surface/euler.h"
#include "surface/karnaugh.h"
#include "surface/paintbox.h"
#include "surfacesupport.h"

class SurfaceTouchTest : public QObject {
    Q_OBJECT

    // One touch screen for the whole run; the caller owns what Qt makes.
    std::unique_ptr<QPointingDevice> touchScreen_;

private slots:
    void initTestCase() { touchScreen_.reset(QTest::createTouchDevice()); }

    void touchTap_data() {
        QTest::addColumn<QPoint>("release");
        QTest::addColumn<bool>("toggles");
        QTest::newRow("released where it began") << QPoint(122, 95) << true;
        QTest::newRow("released elsewhere in the sector") << QPoint(118, 100) << true;
        QTest::newRow("released in another sector") << QPoint(48, 54) << true;
        QTest::newRow("released outside the surface") << QPoint(300, 95) << false;
        QTest::newRow("released above the surface") << QPoint(122, -20) << false;
    }

    // A tap toggles where the finger leaves, like a release; once only, so no
    // mouse event is made of it as well.
    void touchTap() {
        QFETCH(QPoint, release);
        QFETCH(bool, toggles);
        QWidget window;
        window.resize(400, 300);
        auto *surface = new TPaintBox(&window, QStringLiteral("PaintBox"), QRect(20, 30, 257, 217));
        surface->setFont(WindowFont());
        DrawEulerCircles(*surface, 3);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage before = surface->Image();
        QSignalSpy spy(surface, &TPaintBox::MouseUp);
        QPointingDevice *screen = touchScreen_.get();
        QTest::touchEvent(&window, screen).press(0, surface->mapTo(&window, SectorPoints[4]));
        QTest::touchEvent(&window, screen).move(0, surface->mapTo(&window, release));
        QTest::touchEvent(&window, screen).release(0, surface->mapTo(&window, release));
        QCoreApplication::processEvents();
        if (!toggles) {
            QCOMPARE(spy.size(), 0);
            QCOMPARE(surface->Image(), before);
            return;
        }
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0), (QList<QVariant>{release.x(), release.y()}));
        auto byClick = MakeDiagram(Diagram::ThreeCircles);
        ClickSurface(byClick.get(), release);
        QCOMPARE(surface->Image(), byClick->Image());
    }

    void twoFingersToggleNothing() {
        auto surface = MakeDiagram(Diagram::Karnaugh);
        surface->show();
        QVERIFY(QTest::qWaitForWindowExposed(surface.get()));
        const QImage before = surface->Image();
        QSignalSpy spy(surface.get(), &TPaintBox::MouseUp);
        QPointingDevice *screen = touchScreen_.get();
        QTest::touchEvent(surface.get(), screen)
            .press(0, KarnaughPoint(0))
            .press(1, KarnaughPoint(5));
        QTest::touchEvent(surface.get(), screen).release(0, KarnaughPoint(0)).stationary(1);
        QTest::touchEvent(surface.get(), screen).release(1, KarnaughPoint(5));
        QCoreApplication::processEvents();
        QCOMPARE(spy.size(), 0);
        QCOMPARE(surface->Image(), before);
        // The next single tap works again.
        QTest::touchEvent(surface.get(), screen).press(0, KarnaughPoint(6));
        QTest::touchEvent(surface.get(), screen).release(0, KarnaughPoint(6));
        QCOMPARE(spy.size(), 1);
        QCOMPARE(ReadKarnaughCells(*surface), QStringLiteral("0000001000000000"));
    }

    // A touch event that names no device is not a touch screen's tap: it
    // toggles nothing and breaks nothing.
    void touchWithoutDevice() {
        auto surface = MakeDiagram(Diagram::ThreeCircles);
        const QImage before = surface->Image();
        QSignalSpy spy(surface.get(), &TPaintBox::MouseUp);
        QEventPoint point(0, QEventPoint::State::Released, SectorPoints[1],
                          surface->mapToGlobal(SectorPoints[1]));
        for (QEvent::Type type : {QEvent::TouchBegin, QEvent::TouchEnd}) {
            QTouchEvent touch(type, nullptr, Qt::NoModifier, {point});
            QVERIFY(touch.device() == nullptr);
            QApplication::sendEvent(surface.get(), &touch);
        }
        QCOMPARE(spy.size(), 0);
        QCOMPARE(surface->Image(), before);
    }

    // A stylus tap reaches the surface as a mouse release Qt makes of the pen
    // event the surface leaves alone; one made of a touch is dropped, since
    // the touch itself toggled.
    void stylusAndSynthesizedMouse() {
        auto surface = MakeDiagram(Diagram::ThreeCircles);
        QSignalSpy spy(surface.get(), &TPaintBox::MouseUp);
        const QPointF point = SectorPoints[1];
        const QPointF global = surface->mapToGlobal(point);
        QPointingDevice pen(QStringLiteral("pen"), 7001, QInputDevice::DeviceType::Stylus,
                            QPointingDevice::PointerType::Pen,
                            QInputDevice::Capability::Position | QInputDevice::Capability::Pressure,
                            1, 3);
        QTabletEvent tablet(QEvent::TabletRelease, &pen, point, global, 0.0, 0.0f, 0.0f, 0.0f, 0.0,
                            0.0f, Qt::NoModifier, Qt::LeftButton, Qt::NoButton);
        tablet.setAccepted(false);
        QApplication::sendEvent(surface.get(), &tablet);
        QVERIFY(!tablet.isAccepted());
        QCOMPARE(spy.size(), 0);

        QMouseEvent fromPen(QEvent::MouseButtonRelease, point, point, global, Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier, Qt::MouseEventSynthesizedByQt, &pen);
        QApplication::sendEvent(surface.get(), &fromPen);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(ReadEulerSectors(*surface), QStringLiteral("01000000"));

        QMouseEvent fromTouch(QEvent::MouseButtonRelease, point, point, global, Qt::LeftButton,
                              Qt::NoButton, Qt::NoModifier, Qt::MouseEventSynthesizedBySystem,
                              touchScreen_.get());
        QApplication::sendEvent(surface.get(), &fromTouch);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(ReadEulerSectors(*surface), QStringLiteral("01000000"));
    }
};

QTEST_MAIN(SurfaceTouchTest)
#include "tst_surface_touch.moc"
