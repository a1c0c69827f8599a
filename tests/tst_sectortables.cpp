/*
 * Drives the sector-table exercise through its real widgets and compares what the grid, the
 * diagram, the list and the model then hold. A test builds its own `Tables`, queues the random
 * picks a task will draw, opens the task by a double click in the list, and works it with mouse
 * and keys. Picks must be queued before the action that draws them: opening a task, or giving a
 * wrong answer, which draws again at once. Clicks on the diagram go into the selected row, while
 * typed digits reach the diagram only at a later click. A right answer closes the task and brings
 * the list back.
 */
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "exercises/sectortables.h"
#include "logic/eulermodel.h"
#include "surface/euler.h"
#include "testsupport.h"

namespace {

// A pixel on the bottom of circle Z's outline, outside the other two circles.
constexpr QPoint ZOutline(120, 204);

// Sectors that are distinct areas of the picture; with two circles the points
// of sectors 3 to 6 fall into areas already named by 0, 1, 2 and 7.
QList<int> DistinctSectors(int circleCount) {
    // Counting from 0, sectors 0 and 3, 1 and 4, 2 and 5, and 6 and 7 differ only by the third
    // circle, so without it each pair is one area and one point per pair is enough.
    return circleCount == 2 ? QList<int>{0, 1, 2, 7} : QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
}

// The form with the widgets and the model the tests touch. Members are initialised in the order
// they are declared, so the form must stay first: the pointers and references after it are taken
// from it and live no longer than it does.
struct Tables {
    ScriptedForm f;
    TSectorTables *tables = f.form->findChild<TSectorTables *>();
    QListWidget *list = f.Find<QListWidget>("ListBox1");
    QTableWidget *grid = f.Find<QTableWidget>("StringGrid1");
    TPaintBox *diagram = f.Surface(5);
    QLineEdit *edit1 = f.Find<QLineEdit>("Edit1");
    const TSectorModel &model = f.form->SectorModel();

    // Finds a selector by its `tag`, which equals the grid row it picks: 1 to 3 for the variables,
    // 4 and up for the questions. Returns null when no button on the tab carries the tag.
    QRadioButton *Selector(int tag) const {
        for (auto *button : f.Find<QWidget>("TabSheet3")->findChildren<QRadioButton *>()) {
            if (button->property("tag").toInt() == tag) return button;
        }
        return nullptr;
    }

    // `item` counts from 0, so task 4 is item 3. The item's rectangle is in viewport coordinates,
    // hence the events go to the viewport and not to the list itself.
    void DoubleClickItem(int item) const {
        const QRect rect = list->visualItemRect(list->item(item));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    }

    // Shows the list through its action and opens a task from it.
    void Open(int task, std::vector<int> picks) {
        // The picks go in first because the double click draws them.
        random.Push(std::move(picks));
        f.Trigger(8);
        DoubleClickItem(task - 1);
    }

    // Takes row before column, the reverse of `Cell(column, row)`: `ClickCell(4, 1)` followed by a
    // typed digit is read back as `Cell(1, 4)`. The click also makes the cell current, which
    // `TypeDigit` relies on.
    void ClickCell(int row, int column) const {
        const QRect rect = grid->visualRect(grid->model()->index(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    }

    // Closed editors linger, hidden, until the event loop deletes them.
    QLineEdit *OpenEditor() const {
        for (auto *editor : grid->viewport()->findChildren<QLineEdit *>()) {
            if (!editor->isHidden()) return editor;
        }
        return nullptr;
    }

    // Types one character into the current cell and ends the edit with Return.
    void TypeDigit(char digit) const {
        // The key goes to the grid, which opens an editor already holding the character. Return
        // must go to that editor, since it is what commits the text.
        QTest::keyClick(grid, digit);
        QLineEdit *editor = OpenEditor();
        // A failed check leaves only this helper, not the test that called it, which runs on with
        // the failure recorded.
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    // Colours each question's row on the diagram and types the expected count.
    void AnswerRight() const {
        // Needs an open task: with none, `CurrentTask()` is -1 and the index would fall outside
        // the table.
        const SectorTask &task = SectorTasks[size_t(model.CurrentTask() - 1)];
        for (int k = 1; k <= task.QuestionCount; ++k) {
            // Question 1 sits in row 4, so question k has selector 3 + k. Selecting it first loads
            // that row into the diagram, and the clicks below then correct what is already there.
            ClickButton(Selector(3 + k));
            for (int s : DistinctSectors(model.CircleCount())) {
                // The picture is read again before each decision because a click can change two
                // sectors at once: with two circles, point 1 turns "00000000" into "01001000". A
                // click toggles, so areas that already match the mask are left alone.
                if (ReadEulerSectors(*diagram)[s] != task.Masks[size_t(k - 1)][s]) {
                    ClickSurface(diagram, SectorPoints[size_t(s)]);
                }
            }
            // Twice outside the circles: the row takes the picture even when it
            // already looked right.
            ClickSurface(diagram, SectorPoints[7]);
            // The second click undoes the first, so the outside area ends as it was.
            ClickSurface(diagram, SectorPoints[7]);
        }
        edit1->setText(model.ExpectedNumber());
        ClickButton(f.Find<QPushButton>("Button9"));
    }

    // Joins the model-side cells of columns 1 to 8. A blank cell adds nothing, so positions are
    // lost: digits 1, 1, 0 in columns 4 to 6 give "110", not a string of eight.
    QString Row(int row) const {
        QString digits;
        for (int column = 1; column <= 8; ++column) digits += tables->Cell(column, row);
        return digits;
    }
    // The row as the grid shows it; "?" for a cell it has no item for.
    QString ShownRow(int row) const {
        // An item with empty text also adds nothing, so a result of "1" means one digit and seven
        // blank items, whereas missing items would show as question marks.
        QString digits;
        for (int column = 1; column <= 8; ++column)
            digits +=
                grid->item(row, column) ? grid->item(row, column)->text() : QStringLiteral("?");
        return digits;
    }

    // Object names of the pages whose tabs can be seen, in tab order. The tests use it to tell the
    // list page, TabSheet10, from the task page, TabSheet3.
    QStringList VisibleTabs() const {
        QStringList names;
        TPageControl *pages = f.form->Pages();
        for (int i = 0; i < pages->count(); ++i) {
            if (pages->isTabVisible(i)) names << pages->widget(i)->objectName();
        }
        return names;
    }
    QString ActiveTab() const { return f.form->Pages()->currentWidget()->objectName(); }

    ScriptedRandom &random = f.random;
};

// The order in which a task draws: eight sector counts, then the hidden question. A count pick p
// stands for (p + 1) * 10, so 0 gives 10 and 19 gives 200; the hidden pick counts from 0, so 2
// hides question 3.
std::vector<int> Picks(std::initializer_list<int> counts, int hidden) {
    std::vector<int> picks(counts);
    picks.push_back(hidden);
    return picks;
}

// Counts 10 to 80 in sector order, with question 1 hidden.
const std::vector<int> Tens = Picks({0, 1, 2, 3, 4, 5, 6, 7}, 0);

}  // namespace

// Each test function makes a new form, so marks in the list, filled rows and queued picks do not
// pass from one test to the next.
class SectorTablesTest : public QObject {
    Q_OBJECT

private slots:
    // Each selector picks its grid row for the diagram.
    void selectors_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("row");
        const struct {
            const char *name;
            int row;
        } rows[] = {
            {"RadioButton2", 1}, {"RadioButton3", 2},   {"RadioButton4", 3}, {"RadioButton1", 4},
            {"RadioButton5", 5}, {"RadioButton6", 6},   {"RadioButton7", 7}, {"RadioButton8", 8},
            {"RadioButton9", 9}, {"RadioButton10", 10},
        };
        // The names do not follow the rows: RadioButton1 picks row 4, and RadioButton2 to
        // RadioButton4 pick rows 1 to 3.
        for (const auto &row : rows) QTest::newRow(row.name) << row.name << row.row;
    }
    void selectors() {
        QFETCH(QString, name);
        QFETCH(int, row);
        Tables t;
        auto *selector = t.f.Find<QRadioButton>(name);
        QVERIFY(selector);
        // Holds for row 4's selector too, although the model starts with row 4 selected.
        QVERIFY(!selector->isChecked());
        // Task 4 has a grid of nine rows, 0 to 8, so the selectors for rows 9 and 10 are tried
        // with no such row on screen.
        t.Open(4, Tens);
        ClickButton(selector);
        QCOMPARE(t.model.SelectedRow(), row);
        QCOMPARE(selector->property("tag").toInt(), row);
    }

    void actionShowsTheList() {
        Tables t;
        t.f.Trigger(8);
        QCOMPARE(t.f.Action(8)->text(), QStringLiteral("Запросы (массивы)"));
        QCOMPARE(t.VisibleTabs(), QStringList{"TabSheet10"});
        QCOMPARE(t.ActiveTab(), QStringLiteral("TabSheet10"));
        QStringList items;
        for (int i = 0; i < t.list->count(); ++i) items << t.list->item(i)->text();
        QCOMPARE(items, (QStringList{"Задача 1", "Задача 2", "Задача 3", "Задача 4", "Задача 5",
                                     "Задача 6", "Задача 7"}));
        QVERIFY(t.list->selectedItems().isEmpty());
        // Showing the list opens no task; -1 means none is open.
        QCOMPARE(t.model.CurrentTask(), -1);
        QCOMPARE(t.model.SelectedRow(), 4);
    }

    void workedExample() {
        Tables t;
        // The hidden pick 2 makes question 3, X&Y, the asked one. Its sectors are 2 and 5, so the
        // expected number is 20 + 50 = 70.
        t.Open(1, Picks({0, 1, 2, 3, 4, 5, 6, 7}, 2));
        QCOMPARE(t.VisibleTabs(), QStringList{"TabSheet3"});
        QCOMPARE(t.ActiveTab(), QStringLiteral("TabSheet3"));
        QCOMPARE(t.model.CurrentTask(), 1);
        QCOMPARE(t.model.Counts(), (RegionCountArray{10, 20, 30, 40, 50, 60, 70, 80}));
        QCOMPARE(t.model.HiddenQuestion(), 3);
        QCOMPARE(t.model.ExpectedNumber(), QStringLiteral("70"));
        QStringList column0;
        // Rows 1 to 3 name the variables, the third blank in a two-variable task, and the
        // questions start at row 4. Their totals take in the hidden sectors as well: X is 10 + 20
        // + 40 + 50 = 120.
        for (int row = 1; row <= 7; ++row) column0 << t.tables->Cell(0, row);
        QCOMPARE(column0, (QStringList{"Новый год (X)", "Дед мороз (Y)", "", "Новый год=120",
                                       "Дед мороз=160", "Новый год&Дед мороз=?",
                                       "Новый год|Дед мороз=210"}));
        // Nothing left over and no faults: opening the task took exactly the nine picks queued.
        QCOMPARE(t.random.Remaining(), size_t(0));
        QCOMPARE(t.random.Faults(), 0);
    }

    void twoVariableLayout() {
        Tables t;
        t.Open(1, Tens);
        QTableWidget *grid = t.grid;
        // Four fixed rows and four questions.
        QCOMPARE(grid->rowCount(), 8);
        QCOMPARE(grid->columnCount(), 9);
        QVERIFY(grid->horizontalHeader()->isHidden());
        QVERIFY(grid->verticalHeader()->isHidden());
        for (int column = 0; column < 9; ++column) {
            // Columns 4 to 7 are hidden, not removed, so column 8 keeps its index and still stands
            // for the last sector. Just its heading changes, to X4.
            QCOMPARE(grid->isColumnHidden(column), column >= 4 && column <= 7);
        }
        QCOMPARE(grid->columnWidth(0), 200);
        QCOMPARE(grid->columnWidth(8), 40);
        for (int row = 0; row < 8; ++row) QCOMPARE(grid->rowHeight(row), 24);
        QStringList headers;
        for (int column : {1, 2, 3, 8}) headers << t.tables->Cell(column, 0);
        QCOMPARE(headers, (QStringList{"X1", "X2", "X3", "X4"}));
        // The variable rows are filled across all eight columns, the hidden ones included.
        QCOMPARE(t.Row(1), QStringLiteral("11011000"));
        QCOMPARE(t.Row(2), QStringLiteral("01101100"));
        for (int column = 0; column < 9; ++column) QCOMPARE(t.tables->Cell(column, 3), QString());
        // Header rows and column 0 are never edited; the question cells are.
        for (int row = 0; row < 8; ++row) {
            for (int column = 0; column < 9; ++column) {
                const bool fixed = row < 4 || column == 0;
                QCOMPARE(bool(grid->model()->flags(grid->model()->index(row, column)) &
                              Qt::ItemIsEditable),
                         !fixed);
            }
        }

        // `isHidden()` reports the label's own state. `isVisible()` would also depend on the form
        // being on screen, and this test never shows it.
        QVERIFY(!t.f.Find<QLabel>("Label34")->isHidden());
        for (int number : {3, 8, 9})
            QVERIFY(!t.f.Find<QLabel>(QStringLiteral("Label%1").arg(number))->isHidden());
        for (int number = 10; number <= 14; ++number) {
            QVERIFY(t.f.Find<QLabel>(QStringLiteral("Label%1").arg(number))->isHidden());
        }

        QCOMPARE(t.model.CircleCount(), 2);
        QCOMPARE(ReadEulerSectors(*t.diagram), QStringLiteral("00000000"));
        ClickSurface(t.diagram, SectorPoints[1]);  // the lens of X and Y
        QCOMPARE(ReadEulerSectors(*t.diagram), QStringLiteral("01001000"));
        // No selector was clicked: row 4 is selected from the start, so the first click on the
        // diagram lands there.
        QCOMPARE(t.Row(4), QStringLiteral("01001000"));
        QCOMPARE(t.ShownRow(4), QStringLiteral("01001000"));
    }

    // In a task of two variables the pupil sees only columns X1, X2, X3 and X4;
    // the hidden columns play no part in the verdict.
    void twoVariableAnswerTypedByHand() {
        Tables t;
        MessageBoxAnswerer answerer;
        t.Open(1, Picks({0, 0, 0, 0, 0, 0, 0, 0}, 0));  // question 1 (X) hidden: 4 times 10
        const SectorTask &task = SectorTasks[0];
        for (int k = 1; k <= task.QuestionCount; ++k) {
            for (int column = 1; column <= 8; ++column) {
                // Hidden columns are left blank on purpose, though the masks have ones there: X is
                // "11011000", and its fourth and fifth digits are never entered.
                if (t.grid->isColumnHidden(column)) continue;
                // Question 1 goes to row 4. Mask positions count from 0 and sector columns from 1,
                // hence `column - 1`. The grid takes ownership of the new item and deletes the one
                // it replaces.
                t.grid->setItem(TSectorTables::FixedRowCount - 1 + k, column,
                                new QTableWidgetItem(task.Masks[size_t(k - 1)].mid(column - 1, 1)));
            }
        }
        t.edit1->setText(QStringLiteral("40"));
        ClickButton(t.f.Find<QPushButton>("Button9"));
        QCOMPARE(answerer.texts, QStringList{"Верно"});
        QVERIFY(t.list->item(0)->text().startsWith(QStringLiteral("+ ")));
    }

    void switchingBetweenTaskKinds() {
        Tables t;
        MessageBoxAnswerer answerer;
        t.Open(3, Tens);
        // Task 3 has three circles, so the outline pixel is black here; the same pixel shows below
        // whether the third circle has gone and come back.
        QCOMPARE(t.diagram->Pixel(ZOutline.x(), ZOutline.y()), Colors::Black);
        t.AnswerRight();
        QCOMPARE(answerer.texts, QStringList{"Верно"});

        t.random.Push(Tens);
        // No action is triggered first, because the right answer has already returned to the list.
        t.DoubleClickItem(0);
        QCOMPARE(t.model.CurrentTask(), 1);
        // Row 3 held the third variable's name and digits in the task before; a two-variable task
        // must blank all nine cells.
        for (int column = 0; column < 9; ++column) QCOMPARE(t.tables->Cell(column, 3), QString());
        for (int column = 4; column <= 7; ++column) QVERIFY(t.grid->isColumnHidden(column));
        QCOMPARE(t.tables->Cell(8, 0), QStringLiteral("X4"));
        // The two-circle picture keeps nothing of the three-circle one.
        QCOMPARE(t.diagram->Pixel(ZOutline.x(), ZOutline.y()), Colors::ButtonFace);
        t.AnswerRight();

        t.random.Push(Tens);
        t.DoubleClickItem(3);
        QCOMPARE(t.model.CurrentTask(), 4);
        QCOMPARE(t.grid->rowCount(), 9);
        for (int column = 1; column <= 8; ++column) {
            QVERIFY(!t.grid->isColumnHidden(column));
            // Columns 4 to 7 were hidden a moment ago and must come back at full width.
            QCOMPARE(t.grid->columnWidth(column), 40);
        }
        QCOMPARE(t.grid->columnWidth(0), 200);
        QCOMPARE(t.tables->Cell(8, 0), QStringLiteral("X8"));
        QCOMPARE(t.tables->Cell(0, 3), QStringLiteral("Ёж (Z)"));
        QCOMPARE(t.Row(3), QStringLiteral("00011110"));
        QVERIFY(t.f.Find<QLabel>("Label34")->isHidden());
        for (int number = 10; number <= 14; ++number) {
            QVERIFY(!t.f.Find<QLabel>(QStringLiteral("Label%1").arg(number))->isHidden());
        }
        QCOMPARE(t.model.CircleCount(), 3);
        QCOMPARE(t.diagram->Pixel(ZOutline.x(), ZOutline.y()), Colors::Black);
        // The texts pile up over the test, so two entries mean that both checks, with three
        // circles and with two, were right.
        QCOMPARE(answerer.texts, (QStringList{"Верно", "Верно"}));
        QCOMPARE(t.random.Faults(), 0);
    }

    void emptySectors_data() {
        QTest::addColumn<int>("task");
        QTest::addColumn<int>("hiddenPick");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        // Every other sector holds 200.
        QTest::newRow("task 6, X&Y shown") << 6 << 0 << "400" << 9 << "Лувр&Кремль=0";
    }
    // Task 6 forces sectors 2 and 5 to 0 whatever is drawn for them, so X&Y is 0 and the hidden X
    // is 200 + 0 + 200 + 0 = 400. X&Y is question 6 and therefore stands in row 9.
    void emptySectors() {
        QFETCH(int, task);
        QFETCH(int, hiddenPick);
        QFETCH(QString, expected);
        QFETCH(int, row);
        QFETCH(QString, text);
        Tables t;
        t.Open(task, Picks({19, 19, 19, 19, 19, 19, 19, 19}, hiddenPick));
        QCOMPARE(t.model.Counts(), (RegionCountArray{200, 0, 200, 200, 0, 200, 200, 200}));
        QCOMPARE(t.model.ExpectedNumber(), expected);
        QCOMPARE(t.tables->Cell(0, row), text);
        QCOMPARE(t.grid->rowCount(), 11);
    }

    void rightAnswerMarksTheItem() {
        Tables t;
        MessageBoxAnswerer answerer;
        t.Open(3, Tens);
        t.AnswerRight();
        QCOMPARE(answerer.texts, QStringList{"Верно"});
        QCOMPARE(Announcement(t.f), QStringLiteral("Верно"));  // said as well
        QCOMPARE(t.list->item(2)->text(), QStringLiteral("+ Задача 3"));
        // The task must be closed here, or the double click below would return to it and draw
        // nothing.
        QCOMPARE(t.model.CurrentTask(), -1);
        QCOMPARE(t.VisibleTabs(), QStringList{"TabSheet10"});
        QCOMPARE(t.ActiveTab(), QStringLiteral("TabSheet10"));

        t.random.Push(Picks({5, 5, 5, 5, 5, 5, 5, 5}, 3));
        t.DoubleClickItem(2);
        QCOMPARE(t.model.CurrentTask(), 3);
        t.AnswerRight();
        QCOMPARE(answerer.texts, (QStringList{"Верно", "Верно"}));
        // Each right answer puts one more mark in front of the text.
        QCOMPARE(t.list->item(2)->text(), QStringLiteral("+ + Задача 3"));
        QCOMPARE(t.random.Faults(), 0);
    }

    void wrongAnswerKeepsTheWork() {
        Tables t;
        MessageBoxAnswerer answerer;
        t.Open(2, Picks({0, 1, 2, 3, 4, 5, 6, 7}, 0));
        t.ClickCell(4, 1);
        t.TypeDigit('1');
        t.ClickCell(5, 3);
        t.TypeDigit('1');
        QTest::keyClicks(t.edit1, "999");

        // Queued before the button is pressed, because a wrong answer draws the new numbers within
        // that same click. Pick 9 makes each count 100, and pick 4 hides question 5, which is in
        // row 8.
        t.random.Push(Picks({9, 9, 9, 9, 9, 9, 9, 9}, 4));
        ClickButton(t.f.Find<QPushButton>("Button9"));
        QCOMPARE(answerer.texts, QStringList{"Ответ другой"});
        QCOMPARE(t.model.CurrentTask(), 2);
        QCOMPARE(t.list->currentRow(), 1);
        QVERIFY(t.list->item(1)->isSelected());
        QCOMPARE(t.list->item(1)->text(), QStringLiteral("Задача 2"));
        QCOMPARE(t.VisibleTabs(), QStringList{"TabSheet3"});
        // New numbers and a new hidden question...
        QCOMPARE(t.model.Counts(), (RegionCountArray{100, 100, 100, 100, 100, 100, 100, 100}));
        QCOMPARE(t.model.HiddenQuestion(), 5);
        QCOMPARE(t.tables->Cell(0, 8), QStringLiteral("неШахматы&Шашки=?"));
        // Question 1 was the hidden one before; now its total is shown, four sectors of 100.
        QCOMPARE(t.tables->Cell(0, 4), QStringLiteral("Шахматы=400"));
        // ...over the learner's own work, and a blank diagram.
        QCOMPARE(t.tables->Cell(1, 4), QStringLiteral("1"));
        QCOMPARE(t.tables->Cell(3, 5), QStringLiteral("1"));
        // The other seven cells have items with no text, so a single digit is left.
        QCOMPARE(t.ShownRow(4), QStringLiteral("1"));
        QCOMPARE(t.ShownRow(5), QStringLiteral("1"));
        QCOMPARE(t.edit1->text(), QStringLiteral("999"));
        QCOMPARE(ReadEulerSectors(*t.diagram), QStringLiteral("00000000"));
        QCOMPARE(t.random.Faults(), 0);
    }

    void backThenAnotherItemReturnsToTheOpenTask() {
        Tables t;
        t.Open(2, Tens);
        const QString hiddenQuestion = t.tables->Cell(0, 4);
        ClickSurface(t.diagram, SectorPoints[0]);
        // Going back shows the list but leaves the task open.
        ClickButton(t.f.Find<QPushButton>("Button1"));
        QCOMPARE(t.VisibleTabs(), QStringList{"TabSheet10"});
        QCOMPARE(t.ActiveTab(), QStringLiteral("TabSheet10"));
        QCOMPARE(t.model.CurrentTask(), 2);

        // Item 5 is task 6, yet the open task 2 comes back. No picks were queued for this, so a
        // fresh draw would be counted as a fault below.
        t.DoubleClickItem(5);
        QCOMPARE(t.VisibleTabs(), QStringList{"TabSheet3"});
        QCOMPARE(t.model.CurrentTask(), 2);
        QCOMPARE(t.model.CircleCount(), 2);
        QCOMPARE(t.tables->Cell(0, 4), hiddenQuestion);
        QCOMPARE(t.grid->rowCount(), 9);
        QCOMPARE(t.Row(4), QStringLiteral("10010000"));
        // The row keeps its digits over the round trip, while the diagram starts blank.
        QCOMPARE(ReadEulerSectors(*t.diagram), QStringLiteral("00000000"));
        QCOMPARE(t.random.Remaining(), size_t(0));
        QCOMPARE(t.random.Faults(), 0);
    }

    void twoCircleEulerModeInBetween() {
        Tables t;
        t.Open(3, Tens);
        ClickButton(t.f.Find<QPushButton>("Button1"));
        t.f.Trigger(21);  // 7th-grade Euler circles: two circles
        // The Euler exercise and the sector tables keep separate circle counts, so switching one
        // to two circles must not reach the other.
        QCOMPARE(t.f.form->EulerModel().CircleCount(), 2);
        QCOMPARE(t.model.CircleCount(), 3);
        t.f.Trigger(8);
        t.DoubleClickItem(0);
        QCOMPARE(t.model.CurrentTask(), 3);
        QCOMPARE(t.model.CircleCount(), 3);
        // Sector 6, counted from 0, lies in the third circle alone. With two circles the point
        // would be part of the outside area and share its colour with sector 7, so a lone 1 shows
        // that three circles are back.
        ClickSurface(t.diagram, SectorPoints[6]);
        QCOMPARE(ReadEulerSectors(*t.diagram), QStringLiteral("00000010"));
        QCOMPARE(t.random.Faults(), 0);
    }

    void termSelectorsOnlyShow_data() {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("region");
        QTest::newRow("X") << 1 << "11011000";
        QTest::newRow("Y") << 2 << "01101100";
        QTest::newRow("Z") << 3 << "00011110";
    }
    void termSelectorsOnlyShow() {
        QFETCH(int, tag);
        QFETCH(QString, region);
        Tables t;
        t.Open(4, Tens);
        QStringList before;
        // Reads rows 0 to 8, the headings included, so a write into any row of this task's grid
        // would show.
        for (int row = 0; row < 9; ++row) before << t.Row(row);
        ClickButton(t.Selector(tag));
        QCOMPARE(t.model.SelectedRow(), tag);
        QCOMPARE(ReadEulerSectors(*t.diagram), region);
        // One point outside all the circles and one inside all three: the clicks must leave the
        // variable's row untouched.
        ClickSurface(t.diagram, SectorPoints[7]);
        ClickSurface(t.diagram, SectorPoints[4]);
        QStringList after;
        for (int row = 0; row < 9; ++row) after << t.Row(row);
        QCOMPARE(after, before);
    }

    void typedDigitsReachTheDiagramOnAGridClick() {
        Tables t;
        t.Open(4, Tens);
        t.ClickCell(4, 4);
        t.TypeDigit('1');
        // Return ended the edit but left the current cell in place, so the arrow key is what moves
        // to the next column.
        QTest::keyClick(t.grid, Qt::Key_Right);
        t.TypeDigit('1');
        QTest::keyClick(t.grid, Qt::Key_Right);
        t.TypeDigit('0');
        QCOMPARE(t.Row(4), QStringLiteral("110"));
        QCOMPARE(t.tables->Cell(6, 4), QStringLiteral("0"));
        QCOMPARE(ReadEulerSectors(*t.diagram), QStringLiteral("00000000"));
        t.ClickCell(0, 0);  // a header cell will do
        // Row 4 is still the selected one, and its ones in columns 4 and 5 are positions 3 and 4
        // of the string.
        QCOMPARE(ReadEulerSectors(*t.diagram), QStringLiteral("00011000"));

        ClickButton(t.Selector(5));
        QCOMPARE(ReadEulerSectors(*t.diagram), QStringLiteral("00000000"));
        // This click also refreshes the diagram, but row 5 is still blank at that moment; the
        // digit comes after it.
        t.ClickCell(5, 2);
        t.TypeDigit('1');
        QCOMPARE(ReadEulerSectors(*t.diagram), QStringLiteral("00000000"));
        // The selector is already checked, so nothing toggles; the click itself has to load the
        // row again.
        ClickButton(t.Selector(5));
        QCOMPARE(ReadEulerSectors(*t.diagram), QStringLiteral("01000000"));
    }

    void pressEndingAnEditShowsTheTypedDigit() {
        Tables t;
        t.f.form->show();
        QApplication::setActiveWindow(t.f.form.get());
        // The edit below ends through a change of focus, which needs an active window.
        QVERIFY(QTest::qWaitForWindowActive(t.f.form.get()));
        t.Open(4, Tens);
        t.ClickCell(4, 2);
        QTest::keyClick(t.grid, '1');
        QVERIFY(t.OpenEditor());
        // The digit has to be stored before the diagram is redrawn from the row, or the picture
        // would lag one press behind. Row 4 is drawn, not row 6, because the selectors choose the
        // row and the clicked cell does not.
        t.ClickCell(6, 0);  // no Return: the press itself ends the edit
        QCOMPARE(t.tables->Cell(2, 4), QStringLiteral("1"));
        QCOMPARE(ReadEulerSectors(*t.diagram), QStringLiteral("01000000"));
    }

    void clickThroughASectorLabel() {
        Tables t;
        t.f.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(t.f.form.get()));
        t.Open(4, Tens);
        QLabel *label = t.f.Find<QLabel>("Label11");  // "Х5" stands on sector 4's point
        const QPoint point = t.diagram->mapTo(t.f.form.get(), SectorPoints[4]);
        // A label's geometry is in its parent's coordinates, so the diagram's point is mapped to
        // the parent as well. Without this check the click might miss the label and prove nothing.
        QVERIFY(label->geometry().contains(t.diagram->mapToParent(SectorPoints[4])));
        QVERIFY(label->isVisible());
        QCOMPARE(ReadEulerSectors(*t.diagram), QStringLiteral("00000000"));

        // Sent to the window, so that Qt itself finds the widget under the point. An event sent
        // straight to the diagram would bypass the label.
        QTest::mouseClick(t.f.form->windowHandle(), Qt::LeftButton, Qt::NoModifier, point);
        QCOMPARE(ReadEulerSectors(*t.diagram), QStringLiteral("00001000"));
        QCOMPARE(t.Row(4), QStringLiteral("00001000"));
        QTest::mouseClick(t.f.form->windowHandle(), Qt::LeftButton, Qt::NoModifier, point);
        QCOMPARE(ReadEulerSectors(*t.diagram), QStringLiteral("00000000"));
    }

    void rowBelowTheLastQuestion() {
        Tables t;
        MessageBoxAnswerer answerer;
        t.Open(1, Tens);
        // Row 9 would be question 6, but task 1 has four questions and its grid ends at row 7. The
        // click is kept in the model all the same.
        ClickButton(t.Selector(9));
        ClickSurface(t.diagram, SectorPoints[0]);
        QCOMPARE(t.grid->rowCount(), 8);
        QCOMPARE(t.Row(9), QStringLiteral("10010000"));
        // Kept, but not compared.
        t.AnswerRight();
        QCOMPARE(answerer.texts, QStringList{"Верно"});

        t.random.Push(Tens);
        t.DoubleClickItem(5);
        QCOMPARE(t.grid->rowCount(), 11);
        // Task 6 has seven questions, so its grid reaches row 10 and shows what was coloured
        // during task 1.
        QCOMPARE(t.ShownRow(9), QStringLiteral("10010000"));
        QCOMPARE(t.random.Faults(), 0);
    }

    void doubleClickWithoutSelectionDoesNothing() {
        Tables t;
        t.f.Trigger(8);
        QVERIFY(t.list->selectedItems().isEmpty());
        // Item 6 is the last of the seven, so a point 40 pixels below it hits empty space in the
        // list.
        const QRect last = t.list->visualItemRect(t.list->item(6));
        QTest::mouseDClick(t.list->viewport(), Qt::LeftButton, Qt::NoModifier,
                           QPoint(last.center().x(), last.bottom() + 40));
        // Called directly as well, to cover an empty selection without relying on how the list
        // treats the double click.
        t.tables->OpenChosenTask();
        QCOMPARE(t.model.CurrentTask(), -1);
        QCOMPARE(t.VisibleTabs(), QStringList{"TabSheet10"});
        QCOMPARE(t.ActiveTab(), QStringLiteral("TabSheet10"));
        // No picks were queued, so even an attempt to draw a task would be counted here.
        QCOMPARE(t.random.Faults(), 0);
    }
};

// The tests use real widgets, so this main creates a `QApplication`.
QTEST_MAIN(SectorTablesTest)
#include "tst_sectortables.moc"
