/*
 * Adds keyboard behaviour to a menu bar: F10 opens its first usable menu, and a proxy style draws
 * the selected item as pressed while the bar has the focus. The two public functions do not depend
 * on each other.
 */
#include "app/menukeys.h"

#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QShortcut>
#include <QStyleOptionMenuItem>

namespace {

bool Usable(const QAction *action) {
    return action->isVisible() && action->isEnabled() && !action->isSeparator();
}

void OpenFirstMenu(QMenuBar *bar) {
    for (QAction *entry : bar->actions()) {
        QMenu *menu = entry->menu();
        if (menu == nullptr || !Usable(entry)) continue;
        // This opens the menu with no entry chosen, so the loop below picks the first one that is
        // visible, enabled and not a separator.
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

class TKeyboardItemStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override {
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        if (element == CE_MenuBarItem && item != nullptr && widget != nullptr &&
            widget->hasFocus() && (item->state & State_Selected)) {
            // The option is const, so the pressed state is added to a copy.
            QStyleOptionMenuItem active(*item);
            active.state |= State_Sunken;
            QProxyStyle::drawControl(element, &active, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

}  // namespace

void ShowKeyboardItem(QMenuBar *bar) {
    // Over whatever style the application has; the bar's menus keep theirs.
    auto *style = new TKeyboardItemStyle;
    // setStyle does not take ownership; as a child of the bar the style is deleted with it.
    style->setParent(bar);
    bar->setStyle(style);
}

void OpenFirstMenuOnF10(QMenuBar *bar) {
    // The shortcut belongs to the window the bar is in at this moment, so the bar must already be
    // placed there. With the bar as the connection's context, the lambda is not called after the
    // bar is gone.
    auto *shortcut = new QShortcut(QKeySequence(Qt::Key_F10), bar->window());
    QObject::connect(shortcut, &QShortcut::activated, bar, [bar] { OpenFirstMenu(bar); });
}
