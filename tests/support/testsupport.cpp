/*
 * Builds a main window over a scripted random source and reaches its controls by object name, a
 * prefix plus a number, so that tests can click, trigger and read them. A lookup that finds no
 * such child gives null; Trigger and Bar use the result at once, so they need a number that
 * exists. Message boxes are answered from a timer, which needs a running event loop.
 */
#include "testsupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

// Tests never reach out: by default the about page asks a local port where
// nothing listens, which fails at once.
ScriptedForm::ScriptedForm(const QString &aboutServer)
    : form(std::make_unique<TForm1>(
          &random, aboutServer.isEmpty() ? QStringLiteral("http://127.0.0.1:9") : aboutServer)) {}

TPaintBox *ScriptedForm::Surface(int number) const {
    return Find<TPaintBox>(QStringLiteral("PaintBox%1").arg(number));
}

QAction *ScriptedForm::Action(int number) const {
    return Find<QAction>(QStringLiteral("Action%1").arg(number));
}

void ScriptedForm::Trigger(int actionNumber) const { Action(actionNumber)->trigger(); }

int ScriptedForm::Bar(int number) const {
    return Find<QProgressBar>(QStringLiteral("ProgressBar%1").arg(number))->value();
}

void ClickButton(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

QPushButton *Button(const ScriptedForm &f, int number) {
    return f.Find<QPushButton>(QStringLiteral("Button%1").arg(number));
}

QList<QAction *> ActionsFiredBy(QAbstractButton *button, const QWidget *window) {
    QList<QAction *> fired;
    QList<QMetaObject::Connection> spies;
    for (QAction *action : window->findChildren<QAction *>()) {
        // Connected before the click, so the list keeps firing order, and an action that fires
        // twice is listed twice. The lambda refers to the local list, so every connection is cut
        // before returning.
        spies << QObject::connect(action, &QAction::triggered, action,
                                  [&fired, action] { fired << action; });
    }
    ClickButton(button);
    for (const QMetaObject::Connection &spy : spies) QObject::disconnect(spy);
    return fired;
}

int VisibleTabCount(const QTabWidget *tabs) {
    int count = 0;
    for (int i = 0; i < tabs->count(); ++i) count += tabs->isTabVisible(i) ? 1 : 0;
    return count;
}

QString Announcement(const ScriptedForm &f) {
    const QWidget *notice = f.Find<QWidget>(QStringLiteral("Announcement"));
    // isHidden looks at the notice's own state, where isVisible would be false in a window that
    // was never shown.
    return notice != nullptr && !notice->isHidden() ? notice->accessibleName() : QString();
}

MessageBoxAnswerer::MessageBoxAnswerer() {
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // The box's own event loop runs this timer while the code that opened it waits. Other
        // modal widgets fail the cast and stay open.
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            texts << box->text();
            box->accept();
        }
    });
    timer_.start();
}
