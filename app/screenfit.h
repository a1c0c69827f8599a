#pragma once

#include <QRect>

class QWidget;

// Where a window whose frame (title bar and borders included) is frame opens
// on a screen whose available area is available: where it is when it fits;
// else no larger than the area and moved into it, so that its title bar is
// on the screen.
QRect FitFrame(const QRect &frame, const QRect &available);

// Keeps a top-level window wholly on the available area of the screen it is
// on, shrinking it when it is larger; again once the window manager gives it
// its frame. A maximised or full-screen window is left to the window manager.
// Called as the window is shown.
void KeepOnScreen(QWidget *window);
