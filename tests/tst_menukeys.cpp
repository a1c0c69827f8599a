// The menu by keyboard alone, as in desktop programs: F10 opens the first
// menu, Alt alone puts the bar in keyboard mode, the arrows move, Enter
// chooses and Escape leaves.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "testsupport.h"

namespace {

struct KeyboardForm : ScriptedForm {
    KeyboardForm() {
        form->show();
        QApplication::setActiveWindow(form.get());
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        start = Find<QWidget>("SpeedButton5");
        start->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), start);
    }

    // A key where the keyboard goes: an open menu takes every key.
    static void Key(Qt::Key key) {
        QWidget *target = QApplication::activePopupWidget();
        if (!target) target = QApplication::focusWidget();
        QVERIFY(target);
        QTest::keyClick(target, key);
    }

    QMenuBar *Bar() const { return Find<QMenuBar>("MainMenu1"); }
    static QMenu *OpenMenu() { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); }
    QString Shown() const { return form->Pages()->currentWidget()->objectName(); }

    QWidget *start = nullptr;
};

// Pixels of the bar's highlight colour within rect, as the bar draws itself now.
int HighlightPixels(QMenuBar *bar, const QRect &rect) {
    const QImage image = bar->grab(rect).toImage();
    const QRgb highlight = bar->palette().color(QPalette::Highlight).rgb();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == highlight;
    }
    return count;
}

}  // namespace

class MenuKeysTest : public QObject {
    Q_OBJECT

private slots:
    // "7 класс → Высказывания" from the home tab by each way in.
    void reachStatements_data() {
        QTest::addColumn<QList<int>>("keys");
        // clang-format off
        QTest::newRow("F10") << QList<int>{Qt::Key_F10, Qt::Key_Return};
        QTest::newRow("F10, Enter on the keypad") << QList<int>{Qt::Key_F10, Qt::Key_Enter};
        QTest::newRow("Alt") << QList<int>{Qt::Key_Alt, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return};
        QTest::newRow("F10, to the end of the menu and round")
            << QList<int>{Qt::Key_F10, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return};
        QTest::newRow("F10, to the next menu and back")
            << QList<int>{Qt::Key_F10, Qt::Key_Right, Qt::Key_Left, Qt::Key_Return};
        QTest::newRow("Alt, Escape from the menu, Down")
            << QList<int>{Qt::Key_Alt, Qt::Key_Right, Qt::Key_Down, Qt::Key_Escape, Qt::Key_Down,
                          Qt::Key_Return};
        // clang-format on
    }
    void reachStatements() {
        QFETCH(QList<int>, keys);
        KeyboardForm f;
        QCOMPARE(f.Shown(), QStringLiteral("TabSheet8"));
        for (int key : keys) KeyboardForm::Key(Qt::Key(key));
        QTRY_COMPARE(f.Shown(), QStringLiteral("TabSheet4"));
        QCOMPARE(f.Caption(), QStringLiteral("МО Квазорск"));
        QVERIFY(!QApplication::activePopupWidget());
    }

    void f10OpensFirstMenu() {
        KeyboardForm f;
        KeyboardForm::Key(Qt::Key_F10);
        QMenu *menu = KeyboardForm::OpenMenu();
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), QStringLiteral("Grade7Menu"));
        QCOMPARE(menu->activeAction(), f.Action(9));
        QCOMPARE(f.Bar()->activeAction(), menu->menuAction());
    }

    void altAloneEntersKeyboardMode() {
        KeyboardForm f;
        const QRect exitItem = f.Bar()->actionGeometry(f.Action(16));
        QCOMPARE(HighlightPixels(f.Bar(), exitItem), 0);
        KeyboardForm::Key(Qt::Key_Alt);
        QCOMPARE(QApplication::focusWidget(), f.Bar());
        QCOMPARE(f.Bar()->activeAction(), f.Action(16));  // "Выход", highlighted only
        // Seen, so that Enter is no surprise: the item is drawn as an open menu's title.
        QVERIFY(HighlightPixels(f.Bar(), exitItem) > exitItem.width());
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(f.form->isVisible());
        KeyboardForm::Key(Qt::Key_Right);
        QCOMPARE(f.Bar()->activeAction()->text(), QStringLiteral("7 класс"));
    }

    // Escape closes the menu, then leaves the bar: the focus is back where it was.
    void escapeLeaves_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::newRow("F10") << QList<int>{Qt::Key_F10, Qt::Key_Escape, Qt::Key_Escape};
        QTest::newRow("Alt") << QList<int>{Qt::Key_Alt, Qt::Key_Escape};
        QTest::newRow("Alt, a menu")
            << QList<int>{Qt::Key_Alt, Qt::Key_Right, Qt::Key_Down, Qt::Key_Escape, Qt::Key_Escape};
        QTest::newRow("Alt twice") << QList<int>{Qt::Key_Alt, Qt::Key_Alt};
    }
    void escapeLeaves() {
        QFETCH(QList<int>, keys);
        KeyboardForm f;
        for (int key : keys) KeyboardForm::Key(Qt::Key(key));
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(f.Bar()->activeAction(), nullptr);
        QCOMPARE(QApplication::focusWidget(), f.start);
        QCOMPARE(f.Shown(), QStringLiteral("TabSheet8"));
        QVERIFY(f.form->isVisible());
    }

    // F10 also works from inside a page with a text box holding the focus.
    void f10FromTextBox() {
        KeyboardForm f;
        f.random.Push(std::vector<int>(1010, 0));
        f.Trigger(10);  // sports
        QWidget *edit = f.Find<QWidget>("Edit2");
        edit->setFocus(Qt::TabFocusReason);
        KeyboardForm::Key(Qt::Key_F10);
        QVERIFY(KeyboardForm::OpenMenu());
        KeyboardForm::Key(Qt::Key_Return);
        QTRY_COMPARE(f.Shown(), QStringLiteral("TabSheet4"));
    }

    // The menu's texts stay as they are: no mnemonic marks were added.
    void textsUnchanged() {
        KeyboardForm f;
        for (QAction *entry : f.Bar()->actions()) {
            QVERIFY2(!entry->text().contains(QLatin1Char('&')), qPrintable(entry->text()));
            if (QMenu *menu = entry->menu()) {
                for (QAction *item : menu->actions()) {
                    QVERIFY2(!item->text().contains(QLatin1Char('&')), qPrintable(item->text()));
                }
            }
        }
    }
};

QTEST_MAIN(MenuKeysTest)
#include "tst_menukeys.moc"
