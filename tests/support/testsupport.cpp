#include "testsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProgressBar>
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

void ClickSurface(TPaintBox *surface, QPoint point, Qt::MouseButton button) {
    QTest::mouseClick(surface, button, Qt::NoModifier, point);
}

void ClickButton(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

MessageBoxAnswerer::MessageBoxAnswerer() {
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            texts << box->text();
            box->accept();
        }
    });
    timer_.start();
}
