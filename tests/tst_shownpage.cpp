// Only the menu, the home buttons and the program change the shown page: the
// tab bar's wheel and keys leave it, a screen reader is offered the shown
// tab alone, and the tab looks and lies exactly as a plain tab widget's.
#include <QAccessible>
#include <QApplication>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QWheelEvent>

#include "testsupport.h"

namespace {

constexpr int StatementsMode = 9, SectorList = 8;

// Ten tabs, the statements tab the only one shown, and the keyboard on the tab bar.
struct StatementsForm : ScriptedForm {
    StatementsForm() {
        form->show();
        QApplication::setActiveWindow(form.get());
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        Trigger(StatementsMode);
        Bar()->setFocus(Qt::TabFocusReason);
        QVERIFY(Bar()->hasFocus());
    }
    QTabBar *Bar() const { return form->Pages()->tabBar(); }
    QString Shown() const { return form->Pages()->currentWidget()->objectName(); }
};

void Wheel(QWidget *target, int steps) {
    const QPointF at = QRectF(target->rect()).center();
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, 120 * steps), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
}

}  // namespace

class ShownPageTest : public QObject {
    Q_OBJECT

private slots:
    void keysLeaveShownPage_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("fromPage");  // pressed inside the page, not on the bar
        const int none = Qt::NoModifier, ctrl = Qt::ControlModifier;
        const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        // clang-format off
        QTest::newRow("Left") << int(Qt::Key_Left) << none << false;
        QTest::newRow("Right") << int(Qt::Key_Right) << none << false;
        QTest::newRow("Up") << int(Qt::Key_Up) << none << false;
        QTest::newRow("Down") << int(Qt::Key_Down) << none << false;
        QTest::newRow("Home") << int(Qt::Key_Home) << none << false;
        QTest::newRow("End") << int(Qt::Key_End) << none << false;
        QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << ctrl << false;
        QTest::newRow("Ctrl+Shift+Tab") << int(Qt::Key_Backtab) << ctrlShift << false;
        QTest::newRow("Ctrl+PageDown") << int(Qt::Key_PageDown) << ctrl << false;
        QTest::newRow("Ctrl+PageUp") << int(Qt::Key_PageUp) << ctrl << false;
        QTest::newRow("Ctrl+Tab in the page") << int(Qt::Key_Tab) << ctrl << true;
        QTest::newRow("Ctrl+Shift+Tab in the page") << int(Qt::Key_Backtab) << ctrlShift << true;
        QTest::newRow("Ctrl+PageDown in the page") << int(Qt::Key_PageDown) << ctrl << true;
        QTest::newRow("Ctrl+PageUp in the page") << int(Qt::Key_PageUp) << ctrl << true;
        // clang-format on
    }
    void keysLeaveShownPage() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, fromPage);
        StatementsForm f;
        QSignalSpy changed(f.form->Pages(), &QTabWidget::currentChanged);
        QWidget *target = f.Bar();
        if (fromPage) {
            target = f.Find<QWidget>("Button5");
            target->setFocus(Qt::TabFocusReason);
        }
        for (int press = 0; press < 3; ++press) {
            QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        }
        QCOMPARE(f.Shown(), QStringLiteral("TabSheet4"));
        QCOMPARE(changed.count(), 0);
        QVERIFY(f.Find<QWidget>("TabSheet4")->isVisible());
    }

    void wheelLeavesShownPage_data() {
        QTest::addColumn<int>("steps");
        QTest::newRow("one turn down") << -1;
        QTest::newRow("one turn up") << 1;
        QTest::newRow("three turns down") << -3;
    }
    void wheelLeavesShownPage() {
        QFETCH(int, steps);
        StatementsForm f;
        QSignalSpy changed(f.form->Pages(), &QTabWidget::currentChanged);
        Wheel(f.Bar(), steps);
        QCOMPARE(f.Shown(), QStringLiteral("TabSheet4"));
        QCOMPARE(changed.count(), 0);
    }

    // The program still changes the page, and Tab still leaves the bar.
    void programAndTabStillWork() {
        StatementsForm f;
        QTest::keyClick(f.Bar(), Qt::Key_Tab);
        QVERIFY(!f.Bar()->hasFocus());
        f.random.Push({0, 0, 0, 0, 0, 0, 0, 0, 0});
        f.Trigger(SectorList);
        QCOMPARE(f.Shown(), QStringLiteral("TabSheet10"));
    }

    // Assistive technology sees the shown tab alone, through every page change.
    void screenReaderSeesShownTab() {
        StatementsForm f;
        QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(f.Bar());
        QVERIFY(bar);
        QCOMPARE(bar->role(), QAccessible::PageTabList);
        QCOMPARE(bar->childCount(), 1);
        QAccessibleInterface *tab = bar->child(0);
        QCOMPARE(tab->role(), QAccessible::PageTab);
        QCOMPARE(tab->text(QAccessible::Name), QStringLiteral("Высказывания"));
        QVERIFY(tab->state().selected && tab->state().focused && !tab->state().invisible);
        QCOMPARE(bar->indexOfChild(tab), 0);
        QCOMPARE(bar->focusChild(), tab);
        QCOMPARE(bar->child(1), nullptr);
        QCOMPARE(tab->rect().size(), f.Bar()->tabRect(3).size());
        const QPoint centre = tab->rect().center();
        QCOMPARE(bar->childAt(centre.x(), centre.y()), tab);
        tab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(f.Shown(), QStringLiteral("TabSheet4"));

        f.Trigger(20);  // home
        QCOMPARE(bar->childCount(), 1);
        QCOMPARE(bar->child(0)->text(QAccessible::Name), QStringLiteral("Главная форма"));
        // The statements tab, offered before and hidden since, presses nothing.
        QVERIFY(tab->state().invisible);
        QVERIFY(tab->actionInterface()->actionNames().isEmpty());
        tab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(f.Shown(), QStringLiteral("TabSheet8"));
    }

    // Qt's tab bar names the current tab by its index among all tabs in the
    // events it sends; each such event reaches the shown tab, on every page.
    void tabEventsReachShownTab_data() {
        QTest::addColumn<int>("action");
        // clang-format off
        QTest::newRow("home") << 20;
        QTest::newRow("training") << 1;
        QTest::newRow("Euler series") << 4;
        QTest::newRow("task list") << 8;
        QTest::newRow("statements") << 9;
        QTest::newRow("sports") << 10;
        QTest::newRow("Karnaugh") << 19;
        // clang-format on
    }
    void tabEventsReachShownTab() {
        QFETCH(int, action);
        StatementsForm f;
        if (action == 10) f.random.Push(std::vector<int>(1010, 0));
        f.Trigger(action);
        const int current = f.Bar()->currentIndex();
        for (QAccessible::Event type : {QAccessible::Selection, QAccessible::Focus}) {
            QAccessibleEvent event(f.Bar(), type);
            event.setChild(current);
            QAccessibleInterface *tab = event.accessibleInterface();
            QVERIFY(tab);
            QCOMPARE(tab->role(), QAccessible::PageTab);
            QCOMPARE(tab->text(QAccessible::Name), f.Bar()->tabText(current));
            QCOMPARE(QAccessible::queryAccessibleInterface(f.Bar())->indexOfChild(tab), 0);
        }
    }

    // The bar is laid out and drawn as a plain tab widget's, tab for tab.
    void tabLooksAsBefore() {
        ScriptedForm f;
        f.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        f.Trigger(StatementsMode);
        TPageControl *pages = f.form->Pages();

        // A plain one in the same window, so that it inherits the same font and colours.
        auto &plain = *new QTabWidget(f.form.get());
        for (int i = 0; i < pages->count(); ++i) {
            plain.addTab(new QWidget, pages->tabText(i));
            plain.setTabVisible(i, pages->isTabVisible(i));
        }
        plain.setCurrentIndex(pages->currentIndex());
        plain.setGeometry(pages->geometry());
        plain.show();

        QCOMPARE(pages->tabBar()->objectName(), plain.tabBar()->objectName());
        QCOMPARE(pages->tabBar()->drawBase(), plain.tabBar()->drawBase());
        QCOMPARE(pages->tabBar()->geometry(), plain.tabBar()->geometry());
        QCOMPARE(pages->tabBar()->tabRect(3), plain.tabBar()->tabRect(3));
        QCOMPARE(pages->tabBar()->grab().toImage(), plain.tabBar()->grab().toImage());
        QCOMPARE(pages->focusProxy(), pages->tabBar());
    }
};

QTEST_MAIN(ShownPageTest)
#include "tst_shownpage.moc"
