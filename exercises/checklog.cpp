/*
 * Finds or makes the window's TCheckEvents, as its direct child, and emits each logged check
 * through it as a record built in place.
 */
#include "exercises/checklog.h"

TCheckEvents &CheckEvents(QObject &window) {
    if (auto *events = window.findChild<TCheckEvents *>(QString(), Qt::FindDirectChildrenOnly)) {
        return *events;
    }
    return *new TCheckEvents(&window);
}

void LogCheck(QObject &window, ExerciseKind exercise, int levelBefore, int levelAfter,
              const QString &task, bool right, const QString &number) {
    emit CheckEvents(window).Checked({exercise, levelBefore, levelAfter, task, right, number});
}
