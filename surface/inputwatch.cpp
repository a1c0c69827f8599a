#include "surface/inputwatch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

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
        return false;
    }
};

}  // namespace

void WatchInput() {
    // The watch lives and dies with the application it filters: a program (or
    // a test) that makes a new application after the first is watched anew.
    static QPointer<TInputWatch> watch;
    QCoreApplication *application = QCoreApplication::instance();
    if (!application || (watch && watch->parent() == application)) return;
    keyboardLast = true;
    watch = new TInputWatch(application);
    application->installEventFilter(watch);
}

bool KeyboardMovedLast() { return keyboardLast; }
