// What a screen reader hears of a check is also on screen, in the window's
// status line, until the next task or a clear; the keyboard lands on the
// chosen page and finds only diagrams it can act on.
#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include "testsupport.h"

namespace {

QLabel *Line(const ScriptedForm &f) { return f.Find<QLabel>("VerdictLine"); }

struct ShownForm : ScriptedForm {
    ShownForm() {
        form->show();
        QApplication::setActiveWindow(form.get());
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        random.Push(std::vector<int>(2020, 0));
    }
};

}  // namespace

class VerdictLineTest : public QObject {
    Q_OBJECT

private slots:
    // Every picks 0: each diagram is left blank, so each check is wrong;
    // afterwards the button that starts anew (-1: the mode's menu item again).
    void shownUntilNextTaskOrClear_data() {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("taskButton");  // 0: entering the mode poses the task
        QTest::addColumn<int>("checkButton");
        QTest::addColumn<int>("anewButton");
        QTest::newRow("Euler series, new task") << 4 << 4 << 3 << 4;
        QTest::newRow("Euler series, clear") << 4 << 4 << 3 << 2;
        QTest::newRow("training, new task") << 3 << 6 << 7 << 6;
        QTest::newRow("statements, new task") << 9 << 5 << 10 << 5;
        QTest::newRow("sports, clear") << 10 << 0 << 12 << 17;
        QTest::newRow("Karnaugh, new task") << 19 << 19 << 20 << 19;
        QTest::newRow("Karnaugh, clear") << 19 << 19 << 20 << 18;
        QTest::newRow("Euler series, the menu") << 4 << 4 << 3 << -1;
    }
    void shownUntilNextTaskOrClear() {
        QFETCH(int, action);
        QFETCH(int, taskButton);
        QFETCH(int, checkButton);
        QFETCH(int, anewButton);
        ShownForm f;
        f.Trigger(action);
        if (taskButton != 0) ClickButton(Button(f, taskButton));
        QCOMPARE(Line(f)->text(), QString());
        ClickButton(Button(f, checkButton));
        QVERIFY(Line(f)->text().startsWith(QStringLiteral("Неверно")));
        QCOMPARE(Line(f)->text(), Announcement(f));
        QVERIFY(Line(f)->isVisible());
        QVERIFY(Line(f)->visibleRegion().boundingRect().width() > 200);
        if (anewButton < 0) {
            f.Trigger(action);
        } else {
            ClickButton(Button(f, anewButton));
        }
        QCOMPARE(Line(f)->text(), QString());
    }

    // A right answer is seen too: the training exercise showed nothing at all.
    void rightAnswerShown() {
        ShownForm f;
        f.Trigger(9);
        ClickButton(Button(f, 5));
        f.Find<QCheckBox>("CheckBox1")->setChecked(true);  // every pick 0: a true statement
        ClickButton(Button(f, 10));
        QCOMPARE(Line(f)->text(), QStringLiteral("Верно: высказывание истинно. Уровень 2"));
    }

    // On a marked region the line says why it is wrong; elsewhere the verdict.
    void markedRegionExplainsItself() {
        ShownForm f;
        f.Trigger(4);
        ClickButton(Button(f, 4));
        TPaintBox *box = f.Surface(1);
        box->ToggleRegion(0);  // X | X: sector 1 right, the other three of X missing
        ClickButton(Button(f, 3));
        const QString verdict = Line(f)->text();
        QVERIFY(!box->RegionMarkedWrong(0));
        QVERIFY(box->RegionMarkedWrong(1));
        box->setFocus(Qt::TabFocusReason);
        QCOMPARE(box->CurrentRegion(), 0);
        QCOMPARE(Line(f)->text(), verdict);
        QTest::keyClick(box, Qt::Key_Right);
        QCOMPARE(Line(f)->text(), box->RegionNote(1));
        QVERIFY(Line(f)->text().contains(QStringLiteral("сектор нужно закрасить")));
        QTest::keyClick(box, Qt::Key_Space);  // filled: no longer marked
        QCOMPARE(Line(f)->text(), verdict);
        QTest::keyClick(box, Qt::Key_Right);
        QTest::keyClick(box, Qt::Key_Right);
        QCOMPARE(Line(f)->text(), box->RegionNote(3));
        Button(f, 2)->setFocus(Qt::TabFocusReason);
        QCOMPARE(Line(f)->text(), verdict);
    }

    // A menu or home choice puts the keyboard on the page's first control.
    void choiceLandsOnPage_data() {
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("homeButton");  // empty: none on the home page
        QTest::addColumn<QString>("focused");
        // clang-format off
        QTest::newRow("training") << 3 << "SpeedButton8" << "Button6";
        QTest::newRow("Euler circles") << 4 << "SpeedButton2" << "Button2";
        QTest::newRow("statements") << 9 << "SpeedButton5" << "Button5";
        QTest::newRow("sports") << 10 << "SpeedButton3" << "Button11";
        QTest::newRow("Karnaugh") << 19 << "SpeedButton11" << "Button18";
        QTest::newRow("sector tasks") << 8 << "SpeedButton7" << "ListBox1";
        QTest::newRow("home") << 20 << "" << "SpeedButton5";
        // clang-format on
    }
    void choiceLandsOnPage() {
        QFETCH(int, action);
        QFETCH(QString, homeButton);
        QFETCH(QString, focused);
        ShownForm f;
        f.Find<QWidget>("SpeedButton9")->setFocus(Qt::TabFocusReason);
        f.Trigger(action);
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), focused);
        if (homeButton.isEmpty()) return;
        // The same by the keyboard alone, from the home page.
        f.Trigger(20);
        auto *home = f.Find<QToolButton>(homeButton);
        home->setFocus(Qt::TabFocusReason);
        QTest::keyClick(home, Qt::Key_Space);
        QCOMPARE(QApplication::focusWidget()->objectName(), focused);
    }

    void tabBarIsNoStop() {
        ShownForm f;
        QTabBar *bar = f.form->Pages()->tabBar();
        QCOMPARE(bar->focusPolicy(), Qt::NoFocus);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(bar);
        QCOMPARE(iface->role(), QAccessible::PageTabList);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Разделы"));
        // Tab round the whole home page never stops on the bar.
        f.Trigger(20);
        for (int i = 0; i < 20; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(QApplication::focusWidget() != bar);
            QVERIFY(QApplication::focusWidget() != f.form->Pages());
        }
    }

    // Until ОЧИСТИТЬ draws them, the grids are no stops and say how to draw them.
    void blankGridsSayHow() {
        ShownForm f;
        f.Trigger(19);
        TPaintBox *grid = f.Surface(7);
        QCOMPARE(grid->focusPolicy(), Qt::NoFocus);
        const QString how = QStringLiteral("Нажмите «ОЧИСТИТЬ», чтобы нарисовать сетки");
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(grid);
        QCOMPARE(iface->text(QAccessible::Description), how);
        QCOMPARE(grid->BlankHint(), how);
        Button(f, 20)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(Button(f, 20), Qt::Key_Tab);
        QVERIFY(!qobject_cast<TPaintBox *>(QApplication::focusWidget()));

        ClickButton(Button(f, 18));
        QCOMPARE(grid->focusPolicy(), Qt::TabFocus);
        QCOMPARE(grid->BlankHint(), QString());
        QVERIFY(iface->text(QAccessible::Description) != how);
        // The grids keep their place after the buttons.
        Button(f, 20)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(Button(f, 20), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), grid);
        QTest::keyClick(grid, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.Surface(8));
    }

    // The buttons of one exercise tell their grade apart on sight too.
    void homeButtonsShowTheirGrade_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("tip");
        QTest::newRow("Euler, 7") << "SpeedButton12"
                                  << "Круги Эйлера — 7 класс";
        QTest::newRow("Euler, 8") << "SpeedButton2"
                                  << "Круги Эйлера — 8 класс";
        QTest::newRow("training, 10-11") << "SpeedButton8"
                                         << "Тренировка — 10-11 класс";
        QTest::newRow("sports, 8") << "SpeedButton10"
                                   << "Задача на спортивные секции — 8 класс";
    }
    void homeButtonsShowTheirGrade() {
        QFETCH(QString, button);
        ShownForm f;
        auto *home = f.Find<QToolButton>(button);
        QTEST(home->toolTip(), "tip");
        QVERIFY(!home->text().contains(QStringLiteral("класс")));
        // An action changed later (as the teacher's menu may) keeps the tip.
        home->defaultAction()->setEnabled(false);
        home->defaultAction()->setEnabled(true);
        QTEST(home->toolTip(), "tip");
    }
};

QTEST_MAIN(VerdictLineTest)
#include "tst_verdictline.moc"
