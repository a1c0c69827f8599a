#include "exercises/pagetabbar.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPointer>
#include <QTabWidget>
#include <QWheelEvent>

namespace {

// One shown tab, as assistive technology meets it: named by its text,
// selected while current. Pressing it changes nothing but the current tab
// among the shown ones; a tab hidden since it was offered does nothing.
class PageTabAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    PageTabAccessible(TPageTabBar *bar, int index) : bar_(bar), index_(index) {}

    bool isValid() const override { return bar_ != nullptr && index_ < bar_->count(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override {
        QAccessibleInterface *bar = parent();
        return bar != nullptr ? bar->window() : nullptr;
    }
    QAccessibleInterface *parent() const override {
        return bar_ != nullptr ? QAccessible::queryAccessibleInterface(bar_.data()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        switch (t) {
            case QAccessible::Name:
                return QString(bar_->tabText(index_)).remove(QLatin1Char('&'));
            case QAccessible::Description:
                return bar_->tabToolTip(index_);
            default:
                return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override {
        if (!Shown()) return {};
        const QRect r = bar_->tabRect(index_);
        return QRect(bar_->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const bool current = bar_->currentIndex() == index_;
        s.selectable = true;
        s.selected = current;
        s.focusable = true;
        s.focused = current && bar_->hasFocus();
        s.disabled = !bar_->isTabEnabled(index_);
        s.invisible = !Shown() || !bar_->isVisible();
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface
                   ? static_cast<QAccessibleActionInterface *>(this)
                   : nullptr;
    }

    QStringList actionNames() const override {
        return Shown() ? QStringList{pressAction()} : QStringList();
    }
    void doAction(const QString &name) override {
        if (name == pressAction() && Shown() && bar_->isTabEnabled(index_)) {
            bar_->setCurrentIndex(index_);
        }
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    bool Shown() const { return isValid() && bar_->isTabVisible(index_); }

    QPointer<TPageTabBar> bar_;
    int index_;
};

// The tab bar: a page tab list whose children are the shown tabs, in order.
class PageTabBarAccessible : public QAccessibleWidget {
public:
    explicit PageTabBarAccessible(TPageTabBar *bar)
        : QAccessibleWidget(bar, QAccessible::PageTabList) {}
    ~PageTabBarAccessible() override {
        for (QAccessible::Id id : std::as_const(tabs_)) {
            if (id != 0) QAccessible::deleteAccessibleInterface(id);
        }
    }

    int childCount() const override { return Bar()->ShownTabCount(); }
    // Children are counted among the shown tabs. The tab bar itself names a
    // tab by its index in the events it sends when the current tab changes;
    // an index past the shown count is taken as such, which is exact while
    // the program shows one tab at a time.
    QAccessibleInterface *child(int position) const override {
        int index = Bar()->ShownTab(position);
        if (index < 0 && position >= 0 && position < Bar()->count() &&
            Bar()->isTabVisible(position)) {
            index = position;
        }
        return index < 0 ? nullptr : Tab(index);
    }
    int indexOfChild(const QAccessibleInterface *child) const override {
        for (int position = 0; position < childCount(); ++position) {
            if (Tab(Bar()->ShownTab(position)) == child) return position;
        }
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override {
        const int index = Bar()->tabAt(Bar()->mapFromGlobal(QPoint(x, y)));
        return index >= 0 && Bar()->isTabVisible(index) ? Tab(index) : nullptr;
    }
    QAccessibleInterface *focusChild() const override {
        const int current = Bar()->currentIndex();
        return Bar()->hasFocus() && current >= 0 && Bar()->isTabVisible(current) ? Tab(current)
                                                                                 : nullptr;
    }

private:
    TPageTabBar *Bar() const { return static_cast<TPageTabBar *>(widget()); }

    // One registered interface per tab index, made when first asked for; the
    // registry owns them until this interface goes.
    QAccessibleInterface *Tab(int index) const {
        if (index >= int(tabs_.size())) tabs_.resize(index + 1, 0);
        if (tabs_[index] == 0) {
            tabs_[index] =
                QAccessible::registerAccessibleInterface(new PageTabAccessible(Bar(), index));
        }
        return QAccessible::accessibleInterface(tabs_[index]);
    }

    mutable QList<QAccessible::Id> tabs_;
};

QAccessibleInterface *PageTabBarFactory(const QString &className, QObject *object) {
    if (className == QLatin1String("TPageTabBar") && object != nullptr && object->isWidgetType()) {
        return new PageTabBarAccessible(static_cast<TPageTabBar *>(object));
    }
    return nullptr;
}

bool SwitchesPage(const QKeyEvent *key) {
    if (!(key->modifiers() & Qt::ControlModifier)) return false;
    switch (key->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return true;
        default:
            return false;
    }
}

}  // namespace

TPageTabBar::TPageTabBar(QTabWidget *pages) : QTabBar(pages) {
    // The factory is in place before anything can ask for this bar's interface.
    static const bool installed = (QAccessible::installFactory(PageTabBarFactory), true);
    (void)installed;
    // As QTabWidget makes its own bar.
    setObjectName(QStringLiteral("qt_tabwidget_tabbar"));
    setDrawBase(false);
    setAccessibleName(QStringLiteral("Разделы"));
    // Only the program chooses the page, so Tab has nothing to do here.
    setFocusPolicy(Qt::NoFocus);
    // The page control handles Ctrl+Tab and its kin itself, for every key that
    // reaches it from any of its pages.
    pages->installEventFilter(this);
}

int TPageTabBar::ShownTab(int position) const {
    if (position < 0) return -1;
    for (int index = 0; index < count(); ++index) {
        if (isTabVisible(index) && position-- == 0) return index;
    }
    return -1;
}

int TPageTabBar::ShownTabCount() const {
    int shown = 0;
    for (int index = 0; index < count(); ++index) shown += isTabVisible(index) ? 1 : 0;
    return shown;
}

bool TPageTabBar::eventFilter(QObject *watched, QEvent *event) {
    if (watched == parent() && event->type() == QEvent::KeyPress &&
        SwitchesPage(static_cast<QKeyEvent *>(event))) {
        return true;
    }
    return QTabBar::eventFilter(watched, event);
}

void TPageTabBar::wheelEvent(QWheelEvent *event) { event->ignore(); }

// No key moves between tabs; Tab and Backtab move the focus before a key
// press reaches this handler.
void TPageTabBar::keyPressEvent(QKeyEvent *event) { event->ignore(); }

void TPageTabBar::tabLayoutChange() {
    QTabBar::tabLayoutChange();
    // Shown and hidden tabs change the children assistive technology is offered.
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&event);
    }
}
