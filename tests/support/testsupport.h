#pragma once

// Test helpers for the whole window: a main window driven by a scripted
// random source, its controls found by name, and modal messages answered.

#include <QApplication>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/form1.h"
#include "logicsupport.h"
#include "surfacesupport.h"

class QAbstractButton;
class QTabWidget;

// A main window driven by a scripted random source.
struct ScriptedForm {
    ScriptedRandom random;
    std::unique_ptr<TForm1> form;

    explicit ScriptedForm(const QString &aboutServer = QString());
    template <typename T>
    T *Find(const QString &name) const {
        return form->findChild<T *>(name);
    }
    // The window's model of one exercise.
    template <typename T>
    T *Model() const {
        return form->findChild<T *>();
    }
    TPaintBox *Surface(int number) const;
    QAction *Action(int number) const;
    QAction *Action(const char *name) const { return Find<QAction>(QLatin1String(name)); }
    void Trigger(int actionNumber) const;
    void Trigger(const char *name) const { Action(name)->trigger(); }
    int Bar(int number) const;
    QString Caption() const { return form->windowTitle(); }
};

void ClickButton(QAbstractButton *button);
// ButtonN of the window.
QPushButton *Button(const ScriptedForm &f, int number);
// The window's actions that one click on the button fires, in order.
QList<QAction *> ActionsFiredBy(QAbstractButton *button, const QWidget *window);
// Tabs of the control that show.
int VisibleTabCount(const QTabWidget *tabs);

// The words last said to assistive technology in the window: the name of its
// notice, which stays shown after it is said (in a window on screen or not);
// empty while nothing was said.
QString Announcement(const ScriptedForm &f);

// Answers every modal message box as it comes and keeps its text.
class MessageBoxAnswerer : public QObject {
    Q_OBJECT
public:
    MessageBoxAnswerer();
    QStringList texts;

private:
    QTimer timer_;
};
