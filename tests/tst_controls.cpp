// The window's small controls: a button bound to an action, and bars that
// hold their range.
#include <QAction>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "exercises/controls.h"

class ControlsTest : public QObject {
    Q_OBJECT

private slots:
    // The button shows the action's caption and a click triggers it, once.
    void boundButtonTriggersItsAction() {
        QWidget window;
        auto *action = new QAction(QStringLiteral("ПРОВЕРИТЬ"), &window);
        QPushButton *button =
            MakeButton(&window, QStringLiteral("Button"), QString(), {0, 0, 75, 25});
        BindToAction(button, action);
        QCOMPARE(button->text(), QStringLiteral("ПРОВЕРИТЬ"));
        QSignalSpy fired(action, &QAction::triggered);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(fired.size(), 1);
    }

    // A button that outlives its action keeps its caption and does nothing.
    void boundButtonOutlivesItsAction() {
        QWidget window;
        auto *action = new QAction(QStringLiteral("ОЧИСТИТЬ"), &window);
        QPushButton *button =
            MakeButton(&window, QStringLiteral("Button"), QString(), {0, 0, 75, 25});
        BindToAction(button, action);
        delete action;
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(button->text(), QStringLiteral("ОЧИСТИТЬ"));
        QVERIFY(button->dynamicPropertyNames().isEmpty());
    }

    void barsHoldTheirRange_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("shown");
        QTest::newRow("inside") << 3 << 3;
        QTest::newRow("below") << -2 << 1;
        QTest::newRow("above") << 99 << 20;
    }
    void barsHoldTheirRange() {
        QFETCH(int, position);
        QWidget window;
        QProgressBar *bar = MakeProgressBar(&window, QStringLiteral("Bar"), {0, 0, 100, 20}, 1, 20);
        QCOMPARE(bar->value(), 1);
        SetBarPosition(bar, position);
        QTEST(bar->value(), "shown");
    }
};

QTEST_MAIN(ControlsTest)
#include "tst_controls.moc"
