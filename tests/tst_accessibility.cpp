// The window as a screen reader meets it: every control a pupil sees, reaches
// or reads has a Russian name, the bars say where the series stands, and the
// diagrams' regions follow the colouring and the checks.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTest>

#include "surface/euler.h"
#include "testsupport.h"

namespace {

QString NameOf(QObject *object) {
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(QAccessible::Name) : QString();
}

// Shown widgets a pupil can reach with Tab or that tell the state of a task.
QStringList Unnamed(QWidget *tab) {
    QStringList unnamed;
    for (QWidget *w : tab->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(tab) || w->inherits("QLabel") || w->objectName().isEmpty()) continue;
        const bool reachable = w->focusPolicy() & Qt::TabFocus;
        const bool informative = w->inherits("QProgressBar") || w->inherits("TPaintBox");
        if ((reachable || informative) && NameOf(w).trimmed().isEmpty()) unnamed << w->objectName();
    }
    return unnamed;
}

const QRegularExpression Latin(QStringLiteral("[A-Za-z]{2,}"));

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    // Each tab as an action shows it.
    void everyControlNamed_data() {
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("tab");
        // clang-format off
        QTest::newRow("home") << 20 << "TabSheet8";
        QTest::newRow("training") << 3 << "TabSheet1";
        QTest::newRow("Euler series") << 4 << "TabSheet2";
        QTest::newRow("task list") << 8 << "TabSheet10";
        QTest::newRow("statements") << 9 << "TabSheet4";
        QTest::newRow("sports") << 10 << "TabSheet6";
        QTest::newRow("Karnaugh") << 19 << "TabSheet7";
        QTest::newRow("exam task 3") << 22 << "TabSheet11";
        QTest::newRow("exam task 8") << 23 << "TabSheet12";
        // clang-format on
    }
    void everyControlNamed() {
        QFETCH(int, action);
        QFETCH(QString, tab);
        ScriptedForm f;
        f.form->show();
        if (action == 10) f.random.Push(std::vector<int>(1010, 0));
        f.Trigger(action);
        QWidget *page = f.Find<QWidget>(tab);
        QVERIFY(page->isVisible());
        QCOMPARE(Unnamed(page), QStringList());
        for (QWidget *w : page->findChildren<QWidget *>()) {
            if (w->isVisibleTo(page) && !w->inherits("QLabel")) {
                QVERIFY2(!Latin.match(NameOf(w)).hasMatch(), qPrintable(NameOf(w)));
            }
        }
    }

    void sectorTableNamed() {
        ScriptedForm f;
        f.form->show();
        f.random.Push({0, 0, 0, 0, 0, 0, 0, 0, 0});
        f.Trigger(8);
        auto *list = f.Find<QListWidget>("ListBox1");
        list->setCurrentRow(0);
        QTest::keyClick(list, Qt::Key_Return);
        QWidget *page = f.Find<QWidget>("TabSheet3");
        QVERIFY(page->isVisible());
        QCOMPARE(Unnamed(page), QStringList());
        QCOMPARE(NameOf(f.Find<QWidget>("StringGrid1")), QStringLiteral("Таблица секторов"));
    }

    // The bars read as the position in the series.
    void barsReadTheirPosition() {
        ScriptedForm f;
        f.form->show();
        f.Trigger(4);
        f.random.Push({0, 0, 0, 0, 0, 0, 0});
        ClickButton(Button(f, 4));
        QAccessibleInterface *bar =
            QAccessible::queryAccessibleInterface(f.Find<QProgressBar>("ProgressBar1"));
        QCOMPARE(bar->text(QAccessible::Value), QStringLiteral("1"));
        QCOMPARE(bar->valueInterface()->currentValue().toInt(), 1);
        QCOMPARE(bar->valueInterface()->maximumValue().toInt(), 25);
        QVERIFY(!bar->text(QAccessible::Name).isEmpty());
    }

    // A region's states follow a click, a key and a check, and a new task
    // clears the wrong marks.
    void regionStatesThroughTheWindow() {
        ScriptedForm f;
        f.form->show();
        QApplication::setActiveWindow(f.form.get());
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        f.Trigger(4);
        f.random.Push({0, 1, 0, 0, 1, 0, 0});  // X && Y: sectors 2 and 5
        ClickButton(Button(f, 4));
        TPaintBox *box = f.Surface(1);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(box);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Круги Эйлера"));
        QCOMPARE(iface->childCount(), 8);
        auto checked = [&] {
            QString digits;
            for (int i = 0; i < iface->childCount(); ++i) {
                digits += iface->child(i)->state().checked ? QLatin1Char('1') : QLatin1Char('0');
            }
            return digits;
        };
        auto wrong = [&] {
            QString digits;
            for (int i = 0; i < iface->childCount(); ++i) {
                const bool marked = !iface->child(i)->text(QAccessible::Description).isEmpty();
                digits += marked ? QLatin1Char('1') : QLatin1Char('0');
            }
            return digits;
        };
        ClickSurface(box, SectorPoints[1]);  // a mouse click
        box->setFocus(Qt::TabFocusReason);
        while (box->CurrentRegion() != 0) QTest::keyClick(box, Qt::Key_Right);
        QTest::keyClick(box, Qt::Key_Space);  // a key
        QCOMPARE(checked(), QStringLiteral("11000000"));
        ClickButton(Button(f, 3));
        QCOMPARE(wrong(), QStringLiteral("10001000"));
        f.random.Push({0, 0, 0, 0, 0, 0, 0});
        ClickButton(Button(f, 4));
        QCOMPARE(wrong(), QStringLiteral("00000000"));
        QCOMPARE(checked(), QStringLiteral("00000000"));
    }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
