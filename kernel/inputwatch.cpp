/*
 * Remembers whether the last press the application received came from the keyboard or from a
 * pointer. An event filter on the application object sees presses before their receivers do and
 * keeps one flag, which callers read.
 */
#include "inputwatch.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

bool keyboardLast = true;

class TInputWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
                keyboardLast = true;
                break;
            case QEvent::MouseButtonPress:
            case QEvent::TouchBegin:
            case QEvent::TabletPress:
                keyboardLast = false;
                break;
            default:
                break;
        }
        // False lets the event go on to its receiver.
        return false;
    }
};

}  // namespace

void WatchInput() {
    static bool installed = false;
    QCoreApplication *application = QCoreApplication::instance();
    if (installed || !application) return;
    installed = true;
    application->installEventFilter(new TInputWatch(application));
}

bool KeyboardMovedLast() { return keyboardLast; }
