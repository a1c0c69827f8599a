#pragma once

#include <QImage>
#include <QPoint>

class QScreen;
class QWidget;
class TPaintBox;

// Offscreen screens side by side at 100, 125, 150 and 200 %, each 1280 by
// 1024 logical pixels. Called before the application starts.
void UseScaledScreens();
QScreen *ScreenAtScale(qreal scale);
// Shows a window on the screen of that scale, or moves it there, and waits
// until it is shown at that scale; false if it never is.
bool ShowAtScale(QWidget *window, qreal scale);

// What a surface shows, one pixel per device pixel.
QImage Shown(TPaintBox *surface);
// The device pixel at the middle of a surface pixel.
QPoint DevicePixel(QPoint surfacePixel, qreal scale);
// A left click on one device pixel of a surface through its window, at the
// position a pointer on that pixel reports: the pixel's corner.
void ClickDevicePixel(TPaintBox *surface, QPoint device, qreal scale);
// The same on one device pixel of a window as it is shown.
void ClickWindowPixel(QWidget *window, QPoint device, qreal scale);
