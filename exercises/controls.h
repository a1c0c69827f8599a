#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <QTabWidget>
#include <initializer_list>

class QAbstractButton;
class QAction;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

// A typed answer is a number: no longer than the answer fields show.
constexpr int AnswerLength = 10;

// The window font and the larger faces derived from it.
QFont WindowFont();
QFont WindowFontPixels(int pixelHeight);

// Bars hold the nearest end of their range when given a value outside it.
void SetBarPosition(QProgressBar *bar, int position);
QProgressBar *MakeProgressBar(QWidget *parent, const QString &name, const QRect &geometry,
                              int minimum, int maximum);

// Enter and Return press a focused button as Space does; its look, size and
// default-button frame stay as they are.
void PressOnEnter(QAbstractButton *button);

QPushButton *MakeButton(QWidget *parent, const QString &name, const QString &caption,
                        const QRect &geometry);
// Caption from the action, a click triggers it while the action lives.
void BindToAction(QAbstractButton *button, QAction *action);

// A label at (x, y); an empty size makes it fit its text.
QLabel *MakeLabel(QWidget *parent, const QString &name, const QString &caption, QPoint position,
                  const QFont &font = WindowFont(), QSize size = {});

// Tab visits the widgets in this order. A widget that takes no focus now (a
// bar, a diagram not drawn yet) keeps its place for when it does.
void SetTabChain(std::initializer_list<QWidget *> chain);

// One-button modal message.
void ShowMessage(QWidget *parent, const QString &text);

// Tabs that can be hidden and shown; a tab made visible becomes the active one.
class TPageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit TPageControl(QWidget *parent = nullptr);
    void SetTabVisible(QWidget *page, bool visible);
};
