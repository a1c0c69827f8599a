/*
 * Builds the buttons, labels, bars and tabs that the exercise views are made of, so that they
 * share fonts, naming and keyboard behaviour. The makers return widgets owned by the parent they
 * are given. MakeButton passes what it makes through PressOnEnter, and SetTabChain works on
 * widgets that already exist, to fix the order Tab visits them.
 */
#include "exercises/controls.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <utility>
#include <vector>

#include "exercises/pagetabbar.h"

QFont WindowFont() {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    font.setPointSize(8);
    return font;
}

QFont WindowFontPixels(int pixelHeight) {
    QFont font = WindowFont();
    // A pixel size replaces the point size set by WindowFont: a QFont holds one or the other.
    font.setPixelSize(pixelHeight);
    return font;
}

// QProgressBar ignores a value outside its range, so 12 on a bar of 1 to 10 is first brought to
// 10; passed as it is, it would leave the old position showing.
void SetBarPosition(QProgressBar *bar, int position) {
    bar->setValue(qBound(bar->minimum(), position, bar->maximum()));
}

QProgressBar *MakeProgressBar(QWidget *parent, const QString &name, const QRect &geometry,
                              int minimum, int maximum) {
    auto *bar = new QProgressBar(parent);
    bar->setObjectName(name);
    bar->setGeometry(geometry);
    bar->setRange(minimum, maximum);
    bar->setValue(minimum);
    bar->setTextVisible(false);
    return bar;
}

namespace {

class TEnterPresses : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // Enter on the number pad carries KeypadModifier, so that one is masked out; Ctrl+Enter or
        // Shift+Enter passes on untouched.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
            return false;
        }
        auto *button = static_cast<QAbstractButton *>(watched);
        if (button->isEnabled()) button->animateClick();
        // Swallowed even for a disabled button, so that the key does not go on to a dialog's
        // default button.
        return true;
    }
};

}  // namespace

void PressOnEnter(QAbstractButton *button) {
    // The filter is the button's child and goes with it; its cast of the watched object holds
    // because it is installed on buttons only.
    button->installEventFilter(new TEnterPresses(button));
}

QPushButton *MakeButton(QWidget *parent, const QString &name, const QString &caption,
                        const QRect &geometry) {
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    PressOnEnter(button);
    return button;
}

void BindToAction(QAbstractButton *button, QAction *action) {
    button->setText(action->text());
    // The action is the connection's context: once it is gone, a click does nothing.
    QObject::connect(button, &QAbstractButton::clicked, action, [action] { action->trigger(); });
}

QLabel *MakeLabel(QWidget *parent, const QString &name, const QString &caption, QPoint position,
                  const QFont &font, QSize size) {
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setFont(font);
    label->move(position);
    if (size.isEmpty()) {
        label->adjustSize();
    } else {
        label->setFixedSize(size);
    }
    return label;
}

void ShowMessage(QWidget *parent, const QString &text) {
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), text, QMessageBox::Ok,
                    parent);
    box.exec();
}

void SetTabChain(std::initializer_list<QWidget *> chain) {
    // setTabOrder passes over a widget that takes no focus: each is lent tab
    // focus just long enough to be placed.
    std::vector<std::pair<QWidget *, Qt::FocusPolicy>> lent;
    for (QWidget *widget : chain) {
        if (widget->focusPolicy() != Qt::NoFocus) continue;
        lent.emplace_back(widget, widget->focusPolicy());
        widget->setFocusPolicy(Qt::TabFocus);
    }
    // Places neighbours in pairs: for A, B, C it orders A before B, then B before C. The chain
    // must hold at least one widget.
    for (auto it = chain.begin(); it + 1 != chain.end(); ++it) QWidget::setTabOrder(*it, *(it + 1));
    for (const auto &[widget, policy] : lent) widget->setFocusPolicy(policy);
}

TPageControl::TPageControl(QWidget *parent) : QTabWidget(parent) {
    // Qt wants the tab bar replaced before any tab is added.
    setTabBar(new TPageTabBar(this));
    setFocusPolicy(Qt::NoFocus);
}

void TPageControl::SetTabVisible(QWidget *page, bool visible) {
    const int index = indexOf(page);
    if (index < 0) return;
    setTabVisible(index, visible);
    if (visible) setCurrentIndex(index);
}
