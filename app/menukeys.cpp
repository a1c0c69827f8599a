#include "menukeys.h"

#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace {

bool Usable(const QAction *action) {
    return action->isVisible() && action->isEnabled() && !action->isSeparator();
}

void OpenFirstMenu(QMenuBar *bar) {
    for (QAction *entry : bar->actions()) {
        QMenu *menu = entry->menu();
        if (menu == nullptr || !Usable(entry)) continue;
        bar->setActiveAction(entry);
        for (QAction *item : menu->actions()) {
            if (Usable(item)) {
                menu->setActiveAction(item);
                break;
            }
        }
        return;
    }
}

}  // namespace

void OpenFirstMenuOnF10(QMenuBar *bar) {
    auto *shortcut = new QShortcut(QKeySequence(Qt::Key_F10), bar->window());
    QObject::connect(shortcut, &QShortcut::activated, bar, [bar] { OpenFirstMenu(bar); });
}
