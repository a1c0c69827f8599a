#include "app/screenfit.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {
void Fit(QWidget *window) {
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    const QScreen *screen = window->screen();
    if (screen == nullptr) return;
    // On a screen scaled by a fraction the logical size may be rounded up from
    // the device pixels; one logical pixel less keeps the window within them.
    QRect available = screen->availableGeometry();
    const qreal scale = screen->devicePixelRatio();
    if (std::fmod(available.width() * scale, 1.0) != 0) available.setWidth(available.width() - 1);
    if (std::fmod(available.height() * scale, 1.0) != 0)
        available.setHeight(available.height() - 1);
    const QRect frame = window->frameGeometry();
    const QRect fitted = FitFrame(frame, available);
    if (fitted == frame) return;
    window->resize(fitted.size() - (frame.size() - window->size()));
    // A top-level window's position is its frame's.
    window->move(fitted.topLeft());
}

// Fits the window once more when its frame first shows: a window manager may
// add it only after the window is mapped.
class TFrameWatch : public QObject {
public:
    explicit TFrameWatch(QWidget *window) : QObject(window), window_(window) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == window_ && !framed_ &&
            (event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
            window_->frameGeometry() != window_->geometry()) {
            framed_ = true;
            Fit(window_);
        }
        return false;
    }

private:
    QWidget *window_;
    bool framed_ = false;
};
}  // namespace

QRect FitFrame(const QRect &frame, const QRect &available) {
    if (available.contains(frame) || available.isEmpty()) return frame;
    const int width = std::min(frame.width(), available.width());
    const int height = std::min(frame.height(), available.height());
    const int x = std::clamp(frame.x(), available.left(), available.right() + 1 - width);
    const int y = std::clamp(frame.y(), available.top(), available.bottom() + 1 - height);
    return {x, y, width, height};
}

void KeepOnScreen(QWidget *window) {
    // The watch has no meta-object of its own, so findChild cannot tell it apart.
    const QObjectList &children = window->children();
    if (std::none_of(children.begin(), children.end(), [](QObject *child) {
            return dynamic_cast<TFrameWatch *>(child) != nullptr;
        })) {
        new TFrameWatch(window);
    }
    Fit(window);
}
