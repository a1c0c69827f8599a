/*
 * Places windows on offscreen screens of different scales and clicks them at exact device pixels.
 * Positions are divided by the scale to get logical coordinates, and both click functions end in
 * ClickInWindow.
 */
#include "scaledscreens.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <cmath>

#include "surface/paintbox.h"

void UseScaledScreens() {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TRAINER_TEST_SCREENS "/scaled.json");
}

QScreen *ScreenAtScale(qreal scale) {
    for (QScreen *screen : QGuiApplication::screens()) {
        // Exact comparison works because 1, 1.25, 1.5 and 2 have exact binary forms.
        if (screen->devicePixelRatio() == scale) return screen;
    }
    return nullptr;
}

bool ShowAtScale(QWidget *window, qreal scale) {
    QScreen *screen = ScreenAtScale(scale);
    if (screen == nullptr) return false;
    // A window not yet visible is given its screen first; one already shown changes screen through
    // the move below.
    if (!window->isVisible()) window->setScreen(screen);
    window->move(screen->geometry().topLeft() + QPoint(40, 40));
    window->show();
    // Exposure alone is not enough, as the scale may change later than the window appears.
    return QTest::qWaitForWindowExposed(window) &&
           QTest::qWaitFor([&] { return window->devicePixelRatioF() == scale; });
}

QImage Shown(TPaintBox *surface) {
    return surface->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QPoint DevicePixel(QPoint surfacePixel, qreal scale) {
    // Half a pixel is added to aim at the middle: surface pixel 3 at 1.5 gives 3.5 * 1.5 = 5.25,
    // so device pixel 5.
    return {int(std::floor((surfacePixel.x() + 0.5) * scale)),
            int(std::floor((surfacePixel.y() + 0.5) * scale))};
}

namespace {
// Through the window, as the window system delivers a click: Qt rounds the
// position it gives a widget to whole logical pixels on the way.
void ClickInWindow(QWidget *window, QPointF inWindow) {
    // Shared by all clicks and moved on 10 seconds per event, so two quick calls are not taken for
    // a double click.
    static int timestamp = 0;
    QWindow *handle = window->windowHandle();
    const QPointF global = handle->mapToGlobal(inWindow);
    qt_handleMouseEvent(handle, inWindow, global, Qt::LeftButton, Qt::LeftButton,
                        QEvent::MouseButtonPress, Qt::NoModifier, timestamp += 10000);
    qt_handleMouseEvent(handle, inWindow, global, Qt::NoButton, Qt::LeftButton,
                        QEvent::MouseButtonRelease, Qt::NoModifier, timestamp += 10000);
}
}  // namespace

void ClickDevicePixel(TPaintBox *surface, QPoint device, qreal scale) {
    // The fraction is kept: device pixel 5 at 1.5 is logical 3.33.
    const QPointF local(device.x() / scale, device.y() / scale);
    ClickInWindow(surface->window(), surface->mapTo(surface->window(), local));
}

void ClickWindowPixel(QWidget *window, QPoint device, qreal scale) {
    ClickInWindow(window, QPointF(device.x() / scale, device.y() / scale));
}
