// Every task readable by a screen reader: buttons of the same caption told
// apart, the sector grid's headers named and its questions reached by Tab,
// and each diagram described by its task, which is said when it is new.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "exercises/karnaughseries.h"
#include "exercises/sectortables.h"
#include "testsupport.h"

namespace {

// Gives the name an assistive tool gets from Qt for the object. The object must have an accessible
// interface, because the result of the query is used at once.
QString NameOf(QObject *object) {
    return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
}
// Reads the longer text that goes with the name. The diagram tests below compare it with the task,
// as the diagrams show the task only as a picture.
QString DescriptionOf(QObject *object) {
    return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Description);
}

// A scripted form that has the keyboard. Focus and Tab order work only in an active window, so the
// constructor shows the form, activates it and waits until the window system has done so.
struct KeyboardForm : ScriptedForm {
    KeyboardForm() {
        form->show();
        QApplication::setActiveWindow(form.get());
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    // The key goes to whichever widget has the focus at that moment, not to a fixed one, so a test
    // also notices when the focus has left the grid. Some widget must have the focus.
    static void Key(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    // Opens the first sector task from its list, as Enter does.
    QTableWidget *OpenFirstSectorTask() {
        // Eight picks for the sectors and a ninth for the hidden question: 0 hides the first
        // question, as 2 hides the third in the tests below. They are queued before the mode is
        // entered, so they are there when the task is drawn.
        random.Push({0, 0, 0, 0, 0, 0, 0, 0, 0});
        Trigger(8);
        auto *list = Find<QListWidget>("ListBox1");
        // The list must have the focus and a current row before Return is sent, since Key types
        // into the focused widget and Return opens the current row.
        list->setFocus(Qt::TabFocusReason);
        list->setCurrentRow(0);
        Key(Qt::Key_Return);
        return Find<QTableWidget>("StringGrid1");
    }
};

}  // namespace

class ReadableTest : public QObject {
    Q_OBJECT

private slots:
    // Buttons 12 to 16 show the same caption, so only the accessible name tells them apart: button
    // 12 belongs to question 1 and button 16 to question 5.
    void sportsChecksNamedByQuestion() {
        ScriptedForm f;
        // Queued before the trigger, because entering this mode poses the task by itself.
        f.random.Push(std::vector<int>(1010, 0));
        f.Trigger(10);
        for (int i = 0; i < 5; ++i) {
            QPushButton *button = Button(f, 12 + i);
            QCOMPARE(button->text(), QStringLiteral("Проверка"));
            QCOMPARE(NameOf(button), QStringLiteral("Проверка: вопрос %1").arg(i + 1));
        }
    }

    void homeButtonsCarryGrade_data() {
        // The captions repeat between grades, "Круги Эйлера" four times, so the accessible name
        // adds the grade to the caption.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("name");
        // clang-format off
        QTest::newRow("7, statements") << "SpeedButton5" << "Высказывания, 7 класс";
        QTest::newRow("7, Euler") << "SpeedButton12" << "Круги Эйлера, 7 класс";
        QTest::newRow("7, sports") << "SpeedButton3" << "Задача на спортивные секции, 7 класс";
        QTest::newRow("8, training") << "SpeedButton1" << "Тренировка, 8 класс";
        QTest::newRow("8, Euler") << "SpeedButton2" << "Круги Эйлера, 8 класс";
        QTest::newRow("8, sports") << "SpeedButton10" << "Задача на спортивные секции, 8 класс";
        QTest::newRow("9, training") << "SpeedButton4" << "Тренировка, 9 класс";
        QTest::newRow("9, Euler") << "SpeedButton6" << "Круги Эйлера, 9 класс";
        QTest::newRow("9, sector tables") << "SpeedButton7" << "Запросы (массивы), 9 класс";
        QTest::newRow("10-11, training") << "SpeedButton8" << "Тренировка, 10-11 класс";
        QTest::newRow("10-11, Euler") << "SpeedButton9" << "Круги Эйлера, 10-11 класс";
        QTest::newRow("10-11, Karnaugh") << "SpeedButton11" << "Карты Карно, 10-11 класс";
        // clang-format on
    }
    void homeButtonsCarryGrade() {
        QFETCH(QString, button);
        QFETCH(QString, name);
        ScriptedForm f;
        auto *home = f.Find<QToolButton>(button);
        QCOMPARE(NameOf(home), name);
        // The visible caption is the part of the name before the first ", ": "Круги Эйлера, 7
        // класс" must still show as "Круги Эйлера". A caption with ", " of its own would break
        // this split.
        QCOMPARE(home->text(), name.section(QStringLiteral(", "), 0, 0));
    }

    // A cell is read with its column's sector and its row's set or question.
    void gridHeadersNamed_data() {
        // Indices count the grid's own heading row and column: row 4 is the first question, so row
        // 6 is the third, and column 8 is the eighth sector though it is headed X4. With 10 in
        // every sector, the 40 for "Новый год" is the sum of four sectors.
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("rowHeader");
        QTest::addColumn<QString>("columnHeader");
        // clang-format off
        QTest::newRow("set X, sector 1") << 1 << 1 << "Новый год (X)" << "X1";
        QTest::newRow("set Y, sector 8") << 2 << 8 << "Дед мороз (Y)" << "X4";
        QTest::newRow("first question") << 4 << 2 << "Новый год=40" << "X2";
        QTest::newRow("a question itself") << 6 << 0 << "Новый год&Дед мороз=?" << "Вопрос";
        // clang-format on
    }
    void gridHeadersNamed() {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, rowHeader);
        QFETCH(QString, columnHeader);
        KeyboardForm f;
        f.random.Push({0, 0, 0, 0, 0, 0, 0, 0, 2});  // every sector 10, question 3 hidden
        f.Trigger(8);
        f.Find<QListWidget>("ListBox1")->setCurrentRow(0);
        QTest::keyClick(f.Find<QListWidget>("ListBox1"), Qt::Key_Return);
        auto *grid = f.Find<QTableWidget>("StringGrid1");
        QAccessibleTableInterface *table =
            QAccessible::queryAccessibleInterface(grid)->tableInterface();
        // A null table interface would crash the next line, so the test stops here instead.
        QVERIFY(table);
        QAccessibleTableCellInterface *cell = table->cellAt(row, column)->tableCellInterface();
        QVERIFY(cell);
        // Qt makes these header cells afresh on each call and never registers
        // them, so whoever asks owns them; registering lets Qt delete them.
        const QList<QAccessibleInterface *> rowHeaders = cell->rowHeaderCells();
        const QList<QAccessibleInterface *> columnHeaders = cell->columnHeaderCells();
        // The guard is set up before the first comparison, because a failed QCOMPARE returns from
        // the function at once and the header cells must be freed on that path too.
        const auto cleanup = qScopeGuard([&] {
            for (QAccessibleInterface *header : rowHeaders + columnHeaders)
                QAccessible::deleteAccessibleInterface(
                    QAccessible::registerAccessibleInterface(header));
        });
        // The sizes are checked before element 0 is read from each list.
        QCOMPARE(rowHeaders.size(), 1);
        QCOMPARE(columnHeaders.size(), 1);
        QCOMPARE(rowHeaders[0]->text(QAccessible::Name), rowHeader);
        QCOMPARE(columnHeaders[0]->text(QAccessible::Name), columnHeader);
        // The header widgets stay hidden: their texts serve the screen reader and change nothing
        // on screen.
        QVERIFY(grid->horizontalHeader()->isHidden() && grid->verticalHeader()->isHidden());
    }

    // Tab stops at each question before its row's cells; typing there changes
    // nothing, and the question shows the focus only when a key brought it.
    void tabReachesQuestions() {
        KeyboardForm f;
        QTableWidget *grid = f.OpenFirstSectorTask();
        grid->setFocus(Qt::TabFocusReason);
        auto at = [grid](int row, int column) { return grid->model()->index(row, column); };
        // Arriving by Tab lands on the first answer cell of the first question row, not on the
        // question. Shift+Tab then steps back to the question and must not leave the grid.
        QCOMPARE(grid->currentIndex(), at(4, 1));
        KeyboardForm::Key(Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), grid);
        QCOMPARE(grid->currentIndex(), at(4, 0));
        // The text is kept before typing so that both it and the current cell can be checked
        // afterwards.
        const QString question = grid->item(4, 0)->text();
        QTest::keyClicks(grid, QStringLiteral("1"));
        QCOMPARE(grid->item(4, 0)->text(), question);
        QCOMPARE(grid->currentIndex(), at(4, 0));
        // The rectangle is in viewport coordinates and serves three times: for this picture, for
        // the click and for the later pictures. This first picture shows the question reached by
        // key.
        const QRect cell = grid->visualRect(at(4, 0));
        const QImage keyed = grid->viewport()->grab(cell).toImage();

        // Tab passes over columns 4 to 7 in this row. After column 8 it goes on to the next row's
        // question and only then to that row's first cell.
        for (int column : {1, 2, 3, 8}) {
            KeyboardForm::Key(Qt::Key_Tab);
            QCOMPARE(grid->currentIndex(), at(4, column));
        }
        KeyboardForm::Key(Qt::Key_Tab);
        QCOMPARE(grid->currentIndex(), at(5, 0));
        KeyboardForm::Key(Qt::Key_Tab);
        QCOMPARE(grid->currentIndex(), at(5, 1));

        // The mouse on the same question: no focus frame, as before.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QCOMPARE(grid->currentIndex(), at(4, 0));
        const QImage clicked = grid->viewport()->grab(cell).toImage();
        // Were the two pictures equal, the key would not have made the focus visible at all.
        QVERIFY(clicked != keyed);
        // Moving the current cell away must leave the question looking as it did when clicked,
        // which shows that the click drew no focus frame on it.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                          grid->visualRect(at(5, 1)).center());
        QCOMPARE(grid->viewport()->grab(cell).toImage(), clicked);
    }

    // Each diagram is described by its task, and a new task is said.
    void diagramsDescribedByTask_data() {
        // The action enters the mode, the task button poses a task in it, and the surfaces are the
        // diagrams that must carry the text of the label.
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("taskButton");  // 0: entering the mode poses the task
        QTest::addColumn<QList<int>>("surfaces");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("blank");  // said after the task until the diagram is drawn
        // It opens with a full stop because it is appended straight to the task text.
        const QString clearFirst = QStringLiteral(". Нажмите «ОЧИСТИТЬ», чтобы нарисовать сетки");
        // clang-format off
        QTest::newRow("training") << 3 << 6 << QList<int>{2, 3, 4} << "Label7" << "";
        QTest::newRow("Euler series") << 4 << 4 << QList<int>{1} << "Label2" << "";
        QTest::newRow("sports") << 10 << 0 << QList<int>{6} << "Label19" << "";
        QTest::newRow("Karnaugh") << 19 << 19 << QList<int>{7, 8, 9} << "Label29" << clearFirst;
        // clang-format on
    }
    void diagramsDescribedByTask() {
        QFETCH(int, action);
        QFETCH(int, taskButton);
        QFETCH(QList<int>, surfaces);
        QFETCH(QString, label);
        ScriptedForm f;
        f.form->show();
        // The picks are queued before the trigger, since in the sports row the trigger already
        // poses the task.
        f.random.Push(std::vector<int>(1010, 1));
        f.Trigger(action);
        if (taskButton != 0) ClickButton(Button(f, taskButton));
        const QString task = f.Find<QLabel>(label)->text();
        // An empty label would match an empty description, so the text must be there before it is
        // compared.
        QVERIFY(!task.isEmpty());
        QFETCH(QString, blank);
        for (int number : surfaces) QCOMPARE(DescriptionOf(f.Surface(number)), task + blank);
        // The announcement holds the task alone, without the hint about the grids that follows it
        // in the description.
        QCOMPARE(Announcement(f), QStringLiteral("Задание: ") + task);
        if (blank.isEmpty()) return;
        // Pressing this button draws the grids, after which the hint must be gone from each
        // description.
        ClickButton(Button(f, 18));
        for (int number : surfaces) QCOMPARE(DescriptionOf(f.Surface(number)), task);
    }

    // The ninth pick, 2, hides the third question, so the task is the one that asks for "Новый
    // год&Дед мороз" and the diagram repeats it with its number.
    void sectorDiagramDescribedByTask() {
        KeyboardForm f;
        f.random.Push({0, 0, 0, 0, 0, 0, 0, 0, 2});
        f.Trigger(8);
        f.Find<QListWidget>("ListBox1")->setCurrentRow(0);
        QTest::keyClick(f.Find<QListWidget>("ListBox1"), Qt::Key_Return);
        const QString task = QStringLiteral("Задача 1: Новый год&Дед мороз=?");
        QCOMPARE(DescriptionOf(f.Surface(5)), task);
        QCOMPARE(Announcement(f), QStringLiteral("Задание: ") + task);
    }

    // The statements have no diagram: the answer box carries the statement.
    void statementSaidAndTied() {
        ScriptedForm f;
        f.form->show();
        f.Trigger(9);
        // Queued after the mode is entered and before button 5 is pressed, because that press is
        // what poses the statement.
        f.random.Push({0, 5, 0, 0});
        ClickButton(Button(f, 5));
        const QString task = QStringLiteral("(У собаки четыре лапы)|(У собаки восемь лап)");
        QCOMPARE(f.Find<QLabel>("Label15")->text(), task);
        QCOMPARE(DescriptionOf(f.Find<QCheckBox>("CheckBox1")), task);
        QCOMPARE(Announcement(f), QStringLiteral("Задание: ") + task);
    }
};

// The tests need a QApplication for their widgets, and QTEST_MAIN creates it.
QTEST_MAIN(ReadableTest)
#include "tst_readable.moc"
