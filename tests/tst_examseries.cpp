/*
 * Works the exam tabs of the real window as a pupil does, by click, key and typed answer, and
 * checks what is shown, said and logged. An ExamTab names a tab's widgets and its model class, and
 * an ExamForm built on it poses a task at a level, types an answer and has it checked. The tests
 * then compare the level bar, the verdict line, the note, the spoken text and the list of checks
 * with the model. Most tests run as tables over the exercises, while the last two look at what
 * only task 8 and task 2 have: the diagram with its solution, and the truth table.
 */
#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "examform.h"
#include "exercises/verdictline.h"
#include "logic/ege15model.h"
#include "logic/ege2model.h"
#include "logic/ege2table.h"
#include "logic/oge3model.h"
#include "logic/oge8model.h"
#include "logic/regionwhy.h"
#include "surface/euler.h"
#include "surface/paintbox.h"
#include "testsupport.h"

// Needed in this program too, as its data tables also pass the kind through addColumn and QFETCH.
Q_DECLARE_METATYPE(ExerciseKind)

namespace {

// Widgets are named by their object names, so renaming one in the window means renaming it here.
// The metaobject at the end stands for the model's class, which lets one struct type describe tabs
// with different models.
const ExamTab Task3 = {"Action22", "TabSheet11", "Edit3",        "Button21",
                       "Button22", "Label37",    "ProgressBar5", &TOge3Model::staticMetaObject};
const ExamTab Task8 = {"Action23", "TabSheet12", "Edit4",        "Button23",
                       "Button24", "Label41",    "ProgressBar6", &TOge8Model::staticMetaObject};

const ExamTab Task2 = {"Action24", "TabSheet13", "Edit5",        "Button27",
                       "Button28", "Label48",    "ProgressBar7", &TEge2Model::staticMetaObject};
const ExamTab Task15 = {"Action25", "TabSheet14", "Edit6",        "Button30",
                        "Button31", "Label51",    "ProgressBar8", &TEge15Model::staticMetaObject};

// Returns a reference to one of the constants above, which live as long as the program, so a
// caller may keep it. A kind without a case falls through to Task15.
const ExamTab &TabOf(ExerciseKind exercise) {
    switch (exercise) {
        case ExerciseKind::Oge3:
            return Task3;
        case ExerciseKind::Oge8:
            return Task8;
        case ExerciseKind::Ege2:
            return Task2;
        default:
            return Task15;
    }
}

// Another answer than the right one, as a pupil would type it: task 2's
// letters turned round by one, or the number one past the answer.
QString WrongAnswer(ExerciseKind exercise, const QString &right) {
    // The letters differ from one another, so a turn by one moves each of them and still leaves a
    // well-formed answer: "xyzw" gives "yzwx". A number such as 12 gives 13. The result has to be
    // judged wrong, not refused with a note.
    return exercise == ExerciseKind::Ege2 ? right.mid(1) + right.left(1)
                                          : QString::number(right.toLongLong() + 1);
}

}  // namespace

// Each test function builds its own form, so no level, task or logged check passes from one row to
// the next.
class ExamSeriesTest : public QObject {
    Q_OBJECT

private:
    // Rows shared by the right-answer and wrong-answer tests. It is a plain static function and
    // not a slot, so QTest does not run it as a test. Level 1 of every exercise is there for the
    // lower stop, and 10, or 8 for ege-2, for the upper one.
    static void Exercises() {
        QTest::addColumn<ExerciseKind>("exercise");
        QTest::addColumn<int>("level");
        QTest::newRow("oge-3, level 1") << ExerciseKind::Oge3 << 1;
        QTest::newRow("oge-3, level 6") << ExerciseKind::Oge3 << 6;
        QTest::newRow("oge-3, level 10") << ExerciseKind::Oge3 << 10;
        QTest::newRow("oge-8, level 1") << ExerciseKind::Oge8 << 1;
        QTest::newRow("oge-8, level 8") << ExerciseKind::Oge8 << 8;
        QTest::newRow("ege-2, level 1") << ExerciseKind::Ege2 << 1;
        QTest::newRow("ege-2, level 4") << ExerciseKind::Ege2 << 4;
        QTest::newRow("ege-2, level 8") << ExerciseKind::Ege2 << 8;
        for (int level = 1; level <= 5; ++level) {
            // addRow formats the row's name as printf does, so levels 1 to 5 each get a name of
            // their own.
            QTest::addRow("ege-15, level %d", level) << ExerciseKind::Ege15 << level;
        }
        QTest::newRow("ege-15, level 10") << ExerciseKind::Ege15 << 10;
    }

private slots:
    // The grades' menus keep their topics (and 10-11 its unwritten task),
    // then the exam's two tasks.
    void menusEndWithTheExam_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("items");
        // clang-format off
        QTest::newRow("9 класс") << "Grade9Menu" << QStringList{"Action2", "Action5", "Action8", "—", "Action22", "Action23"};
        QTest::newRow("10-11") << "Grade10Menu" << QStringList{"Action3", "Action6", "Action19", "Task23Item", "—", "Action24", "Action25"};
        // clang-format on
    }
    void menusEndWithTheExam() {
        QFETCH(QString, menu);
        ScriptedForm f;
        QStringList items;
        // actions() gives the items in menu order, so comparing the lists checks the order as well
        // as the content. A separator is written as a dash, to match the dash in the expected
        // list.
        for (QAction *action : f.Find<QMenu>(menu)->actions()) {
            items << (action->isSeparator() ? QStringLiteral("—") : action->objectName());
        }
        QTEST(items, "items");
        QVERIFY(!f.Find<QAction>("Task23Item")->isEnabled());
        QCOMPARE(f.Action("Action22")->text(), QStringLiteral("ОГЭ: задание 3"));
        QCOMPARE(f.Action("Action23")->text(), QStringLiteral("ОГЭ: задание 8"));
        QCOMPARE(f.Action("Action24")->text(), QStringLiteral("ЕГЭ: задание 2"));
        QCOMPARE(f.Action("Action25")->text(), QStringLiteral("ЕГЭ: задание 15"));
    }

    // The four places form one row at y 296 with gaps of 7 pixels: the first button spans 0 to 241
    // and the second starts at 248, then 248 + 241 + 7 = 496 and 496 + 193 + 7 = 696. Changing one
    // width means moving the buttons to its right.
    void commandsOpenTheirTab_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QRect>("place");
        QTest::newRow("task 3") << "SpeedButton13"
                                << "TabSheet11"
                                << "ОГЭ: задание 3 — 9 класс" << QRect(0, 296, 241, 89);
        QTest::newRow("task 8") << "SpeedButton14"
                                << "TabSheet12"
                                << "ОГЭ: задание 8 — 9 класс" << QRect(248, 296, 241, 89);
        QTest::newRow("ege-2") << "SpeedButton15"
                               << "TabSheet13"
                               << "ЕГЭ: задание 2 — 10-11 класс" << QRect(496, 296, 193, 89);
        QTest::newRow("ege-15") << "SpeedButton16"
                                << "TabSheet14"
                                << "ЕГЭ: задание 15 — 10-11 класс" << QRect(696, 296, 201, 89);
    }
    // A home button of the fourth row and its menu item open the same tab.
    void commandsOpenTheirTab() {
        QFETCH(QString, button);
        QFETCH(QString, tab);
        ScriptedForm f;
        // isVisible() is false for a child until its window is shown, so this has to come before
        // the checks on the button.
        f.form->show();
        auto *home = f.Find<QToolButton>(button);
        QVERIFY(home);
        QTEST(home->toolTip(), "tip");
        QTEST(home->geometry(), "place");
        QCOMPARE(home->iconSize(), QSize(64, 64));
        QVERIFY(!home->icon().isNull());
        QVERIFY(home->isVisible());
        QTest::mouseClick(home, Qt::LeftButton);
        QCOMPARE(f.form->Pages()->currentWidget()->objectName(), tab);
        // Leaves the tab first; otherwise the second opening would pass even if the action did
        // nothing.
        f.Trigger("Action20");
        QCOMPARE(f.form->Pages()->currentWidget()->objectName(), QStringLiteral("TabSheet8"));
        // Triggers the QAction behind the button, so the command is tested without the mouse.
        home->defaultAction()->trigger();
        QCOMPARE(f.form->Pages()->currentWidget()->objectName(), tab);
        QCOMPARE(f.random.Faults(), 0);  // opening draws nothing
    }

    // The keyboard's way through a tab: ЗАДАНИЕ first, then the answer, the
    // check and back to ЗАДАНИЕ.
    void keyboardAlone_data() {
        QTest::addColumn<ExerciseKind>("exercise");
        for (ExerciseKind kind :
             {ExerciseKind::Oge3, ExerciseKind::Oge8, ExerciseKind::Ege2, ExerciseKind::Ege15}) {
            // newRow copies the name, so the temporary string behind qPrintable need only last for
            // this statement.
            QTest::newRow(qPrintable(KindId(kind))) << kind;
        }
    }
    void keyboardAlone() {
        QFETCH(ExerciseKind, exercise);
        ExamForm f(TabOf(exercise));
        // Nothing has been clicked yet: the focus must be on the task button as soon as the tab is
        // open.
        QCOMPARE(QApplication::focusWidget(), f.TaskButton());
        QTest::keyClick(f.TaskButton(), Qt::Key_Return);
        // Retries while events are processed, because the focus need not have moved by the time
        // the key click returns.
        QTRY_COMPARE(QApplication::focusWidget(), f.Answer());
        QCOMPARE(f.Answer()->nextInFocusChain(), f.CheckButton());
        QVERIFY(!f.Answer()->accessibleName().isEmpty());
        // A screen reader that lands on the field reads the task from its description, so the
        // pupil need not leave the field to hear it.
        QCOMPARE(f.Answer()->accessibleDescription(), f.model->TaskText());
        f.Type(f.Expected());
        QCOMPARE(f.checks.size(), 1);
        QCOMPARE(QApplication::focusWidget(), f.TaskButton());
        // The task has been judged, so the check stays closed until the next one is posed.
        QVERIFY(!f.CheckButton()->isEnabled());
    }

    // A right answer: one level up, «Верно» said, the check logged.
    void rightAnswerRaisesTheLevel_data() { Exercises(); }
    void rightAnswerRaisesTheLevel() {
        QFETCH(ExerciseKind, exercise);
        QFETCH(int, level);
        ExamForm f(TabOf(exercise));
        f.Pose(level);
        // Task 2's letters in capitals are the same answer.
        f.Type(f.Expected().toUpper());
        // The level rises by one but stops at the model's maximum: for oge-3, 6 becomes 7 while 10
        // stays 10.
        const int after = qMin(level + 1, f.model->MaximumLevel());
        QCOMPARE(f.Bar(), after);
        QCOMPARE(f.Line(), QStringLiteral("Верно. Уровень %1").arg(after));
        // What is said aloud must be the verdict line word for word, so that a pupil who cannot
        // see it gets the same message.
        QCOMPARE(f.Said(), f.Line());
        QCOMPARE(f.Note(), QString());
        QCOMPARE(f.checks.size(), 1);
        const CheckRecord &record = f.checks.first();
        QVERIFY(record.right);
        QCOMPARE(record.levelBefore, level);
        QCOMPARE(record.levelAfter, after);
        QCOMPARE(record.exercise, exercise);
        // Task 8 logs its table in one line, the others their text.
        if (exercise == ExerciseKind::Oge8) {
            // Only the asked query is looked for, since the logged line holds the table as well.
            QVERIFY(record.task.contains(f.form->Oge8Model().Task().asked.text));
        } else {
            QCOMPARE(record.task, f.model->TaskText());
        }
        // The bar says the level in words; the caption stays the window's.
        QCOMPARE(f.Find<QProgressBar>(f.tab.bar)->text(),
                 QStringLiteral("Уровень %1 из %2").arg(after).arg(f.model->MaximumLevel()));
        QCOMPARE(f.form->windowTitle(), QStringLiteral("МО Квазорск"));
    }

    // A wrong answer: one level down; the why (task 2's row that does not
    // fit, task 15's counterexample) shown and said with the verdict.
    void wrongAnswerSaysWhy_data() { Exercises(); }
    void wrongAnswerSaysWhy() {
        QFETCH(ExerciseKind, exercise);
        QFETCH(int, level);
        ExamForm f(TabOf(exercise));
        f.Pose(level);
        f.Type(WrongAnswer(exercise, f.Expected()));
        // The level falls by one but not below the minimum, so a wrong answer at level 1 leaves
        // the bar at 1 and still has to give its why.
        const int after = qMax(level - 1, f.model->MinimumLevel());
        QCOMPARE(f.Bar(), after);
        // Taken from the model before the next task is posed, since the label is compared with it
        // further down.
        const QString why = f.model->LastVerdict().why;
        QVERIFY(!why.isEmpty());
        QCOMPARE(f.Line(), QStringLiteral("Неверно: %1. Уровень %2").arg(why).arg(after));
        QCOMPARE(f.Said(), f.Line());
        if (exercise == ExerciseKind::Ege2) {
            // Only the stem is sought, so the word for "row" may stand in any case or number.
            QVERIFY2(why.contains(QStringLiteral("строк")), qPrintable(why));
        } else if (exercise == ExerciseKind::Ege15) {
            // The counterexample stays on the tab, a sentence of its own, until the next task.
            auto *shown = f.Find<QLabel>("Label52");
            // In the verdict line the why follows a colon, but here it stands alone, so it gets a
            // capital and a full stop. Taking at(0) relies on the check above that the why is not
            // empty.
            QCOMPARE(shown->text(), why.at(0).toUpper() + why.mid(1) + '.');
            QVERIFY(shown->isVisible());
            ClickButton(f.TaskButton());
            QCOMPARE(shown->text(), QString());
        }
        // Still one after the button was pressed for ege-15: posing a new task logs nothing.
        QCOMPARE(f.checks.size(), 1);
        QVERIFY(!f.checks.first().right);
        QCOMPARE(f.checks.first().levelAfter, after);
    }

    // What is no answer is refused with a note and judges nothing.
    void badInputIsRefused_data() {
        // The field takes letters and stray signs as typed, so the refusal has to come from the
        // check. Only the length is cut while typing: of the twelve digits the first ten stay,
        // which is still one digit more than an answer may have. Ten characters leave room for
        // nine digits with a minus.
        QTest::addColumn<ExerciseKind>("exercise");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("kept");  // characters the field holds
        for (ExerciseKind kind : {ExerciseKind::Oge3, ExerciseKind::Oge8, ExerciseKind::Ege15}) {
            const QByteArray task = KindId(kind).toLatin1() + ", ";
            QTest::newRow(task + "letters") << kind << "12а" << 3;
            QTest::newRow(task + "lone minus") << kind << "-" << 1;
            QTest::newRow(task + "minus inside") << kind << "1-2" << 3;
            QTest::newRow(task + "a fraction") << kind << "1,5" << 3;
            QTest::newRow(task + "empty") << kind << "" << 0;
            QTest::newRow(task + "too long") << kind << "123456789012" << 10;
        }
        QTest::newRow("ege-2, empty") << ExerciseKind::Ege2 << "" << 0;
        QTest::newRow("ege-2, a digit") << ExerciseKind::Ege2 << "xyz1" << 4;
        QTest::newRow("ege-2, a letter twice") << ExerciseKind::Ege2 << "xxyz" << 4;
        // Right in length and with no letter twice, so only the choice of letters can cause the
        // refusal.
        QTest::newRow("ege-2, other letters") << ExerciseKind::Ege2 << "abcd" << 4;
        QTest::newRow("ege-2, a letter short") << ExerciseKind::Ege2 << "xy" << 2;
    }
    void badInputIsRefused() {
        QFETCH(ExerciseKind, exercise);
        QFETCH(QString, typed);
        QFETCH(int, kept);
        ExamForm f(TabOf(exercise));
        f.Pose(3);
        f.Type(typed);
        // Shows that the refused text is kept for the pupil to correct, not wiped by the check.
        QCOMPARE(f.Answer()->text().size(), kept);
        QVERIFY(!f.Note().isEmpty());
        // The same note has to appear in three places: its own label, the verdict line and the
        // spoken text.
        QCOMPARE(f.Line(), f.Note());
        QCOMPARE(f.Said(), f.Note());
        QCOMPARE(f.Bar(), 3);
        QVERIFY(f.checks.isEmpty());
        QVERIFY(f.model->AwaitsAnswer());
        QVERIFY(f.CheckButton()->isEnabled());
        // The focus goes back to the field and not to the task button, since the same task still
        // waits for its answer.
        QCOMPARE(QApplication::focusWidget(), f.Answer());
        // The right number after the note is judged as ever.
        f.Answer()->clear();
        f.Type(f.Expected());
        // From 3 to 4, as if the refused text had never been entered: a refusal costs no level.
        QCOMPARE(f.Bar(), 4);
        QCOMPARE(f.Note(), QString());
        QCOMPARE(f.checks.size(), 1);
    }

    // Task 8's table shows the given queries, the diagram the task's words;
    // the asked query coloured and counted is right, and «Показать решение»
    // lists every region's pages.
    void queriesTableAndDiagram() {
        ExamForm f(TabOf(ExerciseKind::Oge8));
        f.Pose(8);
        // Used only up to the click that poses the next task, as a reference into the model may
        // show another task after that.
        const Oge8Task &task = f.form->Oge8Model().Task();
        QCOMPARE(task.words.size(), 3);
        auto *table = f.Find<QTableWidget>("StringGrid2");
        // The heading on two lines, read as one.
        QCOMPARE(
            table->horizontalHeaderItem(1)->text().replace(QLatin1Char('\n'), QLatin1Char(' ')),
            QStringLiteral("Найдено страниц (в тысячах)"));
        // Item rectangles are measured in the viewport, so a last row that ends above its height
        // means no scrolling is needed.
        QVERIFY(table->visualItemRect(table->item(table->rowCount() - 1, 1)).bottom() <
                table->viewport()->height());
        QCOMPARE(table->rowCount(), task.table.size());
        for (int row = 0; row < table->rowCount(); ++row) {
            QCOMPARE(table->item(row, 0)->text(), task.table[row].text);
            QCOMPARE(table->item(row, 1)->text(), QString::number(task.table[row].count));
        }
        QVERIFY(f.Find<QLabel>("Label39")->text().contains(task.asked.text));
        for (int i = 0; i < 3; ++i) {
            // The index picks the label: 0, 1 and 2 give Label43, Label44 and Label45, in the
            // order of the task's words.
            QCOMPARE(f.Find<QLabel>(QByteArray("Label4" + QByteArray::number(3 + i)))->text(),
                     task.words[i]);
        }

        TPaintBox *diagram = f.Find<TPaintBox>("PaintBox10");
        QVERIFY(diagram->Regions().first().name.contains(task.words[0]));
        for (int r = 0; r < RegionCount(RegionDiagram::ThreeCircles); ++r) {
            // The diagram numbers its regions in one order and the task's string of regions uses
            // another; RegionPosition turns the first into the second. Indexing the string with r
            // directly would colour the wrong parts.
            const int position = RegionPosition(RegionDiagram::ThreeCircles, r);
            if (task.asked.regions[position] == QLatin1Char('1')) diagram->ToggleRegion(r);
        }
        // Compares the whole string, so a region coloured without being asked fails here just as a
        // missing one does.
        QCOMPARE(ReadEulerSectors(*diagram), task.asked.regions);
        auto *solution = f.Find<QTableWidget>("StringGrid3");
        auto *show = f.Find<QPushButton>("Button25");
        QVERIFY(!show->isEnabled());  // not before the answer is judged
        f.Answer()->setFocus();
        f.Type(f.Expected());
        QVERIFY(f.Line().startsWith(QStringLiteral("Верно")));
        QVERIFY(show->isEnabled());
        QVERIFY(!solution->isVisible());
        ClickButton(show);
        QVERIFY(solution->isVisible());
        QCOMPARE(solution->rowCount(), 7);
        // Every region in sight at once, and the words on their diagram.
        QVERIFY(solution->visualItemRect(solution->item(6, 1)).bottom() <
                solution->viewport()->height());
        for (const char *word : {"Label43", "Label44", "Label45"}) {
            // geometry() is measured in the parent's coordinates, so this holds only while the
            // labels and the diagram share a parent.
            QVERIFY(diagram->geometry().contains(f.Find<QLabel>(word)->geometry()));
        }
        qint64 asked = 0;
        for (int row = 0; row < 7; ++row) {
            const int position = RegionPosition(RegionDiagram::ThreeCircles, row);
            QCOMPARE(solution->item(row, 1)->text(), QString::number(task.regions[position]));
            // Adds up the page counts of the asked regions: if those hold 5 and 7 pages, the sum
            // is 12. It must equal the task's answer, which ties the solution's rows to the number
            // the pupil had to type.
            if (task.asked.regions[position] == QLatin1Char('1')) asked += task.regions[position];
        }
        QCOMPARE(asked, task.Answer());
        QVERIFY(f.Said().startsWith(QStringLiteral("Решение.")));

        // The next task hides the solution and uncolours the diagram.
        ClickButton(f.TaskButton());
        QVERIFY(!solution->isVisible());
        // A region left coloured would be carried over into the next task's diagram.
        QVERIFY(!ReadEulerSectors(*diagram).contains(QLatin1Char('1')));
    }

    // The fragment under «Перем. 1» … and F, blanks empty and said «пусто»;
    // after the check «Показать таблицу» gives F's whole table, every row of
    // the fragment marked where the answer's order reads it.
    void fragmentAndWholeTable() {
        ExamForm f(TabOf(ExerciseKind::Ege2));
        f.Pose(8);
        const Ege2Task &task = f.form->Ege2Model().Task();
        // The number of variables fixes the layout of both tables: columns 0 to n - 1 are the
        // variables and column n is F.
        const int n = task.VariableCount();
        auto *fragment = f.Find<QTableWidget>("StringGrid4");
        QCOMPARE(fragment->columnCount(), n + 1);
        QCOMPARE(fragment->horizontalHeaderItem(0)->text(), QStringLiteral("Перем. 1"));
        QCOMPARE(fragment->horizontalHeaderItem(n)->text(), QStringLiteral("F"));
        QCOMPARE(fragment->rowCount(), task.fragment.size());
        bool blank = false;
        for (int row = 0; row < fragment->rowCount(); ++row) {
            for (int column = 0; column < n; ++column) {
                const QChar cell = task.fragment[row].cells[column];
                QCOMPARE(fragment->item(row, column)->text(), QString(cell));
                // A blank is a space in the task's data and stays a space in the cell. The flag
                // remembers that one was met, as otherwise the screen-reader checks could pass
                // without having run.
                if (cell == QLatin1Char(' ')) {
                    blank = true;
                    // A screen reader says the empty cell, under its column's head.
                    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(fragment);
                    QVERIFY(table && table->tableInterface());
                    QAccessibleInterface *read = table->tableInterface()->cellAt(row, column);
                    QVERIFY(read);
                    // The cell's text alone would give a screen reader nothing to say, so the
                    // accessible name carries the word instead.
                    QCOMPARE(read->text(QAccessible::Name), QStringLiteral("пусто"));
                    QCOMPARE(table->tableInterface()->columnDescription(column),
                             QStringLiteral("Перем. %1").arg(column + 1));
                }
            }
            // F's column has no blanks: it shows 1 or 0 in every row of the fragment.
            QCOMPARE(fragment->item(row, n)->text(), task.fragment[row].value ? "1" : "0");
        }
        QVERIFY(blank);  // the top level leaves cells blank
        // Every row in sight, under the question and above the answer.
        QVERIFY(fragment->visualItemRect(fragment->item(fragment->rowCount() - 1, 0)).bottom() <
                fragment->viewport()->height());
        QVERIFY(fragment->geometry().bottom() < f.Answer()->geometry().top());

        auto *show = f.Find<QPushButton>("Button29");
        auto *table = f.Find<QTableWidget>("StringGrid5");
        QVERIFY(!show->isEnabled());  // the table would give the answer away
        // A wrong answer is given on purpose: the table opens once the task is judged, whatever
        // the verdict.
        f.Type(WrongAnswer(ExerciseKind::Ege2, f.Expected()));
        QVERIFY(show->isEnabled());
        ClickButton(show);
        QVERIFY(table->isVisible());
        // One row for each set of values, so four variables give 16 rows.
        QCOMPARE(table->rowCount(), 1 << n);
        QCOMPARE(table->horizontalHeaderItem(0)->text(), QString(task.letters[0]));
        QList<int> marked;
        for (int row = 0; row < table->rowCount(); ++row) {
            unsigned values = 0;
            for (int i = 0; i < n; ++i) {
                // Packs the row into bits, column i into bit i: ones in columns 0 and 2 give 1 + 4
                // = 5. Ege2Value then works out F for that set, so the test does not depend on the
                // order of the table's rows.
                if (table->item(row, i)->text() == QLatin1String("1")) values |= 1u << i;
            }
            QCOMPARE(table->item(row, n)->text(), Ege2Value(task, values) ? "1" : "0");
            // The column after F lists the numbers of the fragment's rows that are read here,
            // parted by a comma and a space, as "1, 3". It is empty for a row that the fragment
            // does not use.
            const QString rows = table->item(row, n + 1)->text();
            if (rows.isEmpty()) continue;
            QVERIFY(table->item(row, 0)->font().bold());
            for (const QString &r : rows.split(QStringLiteral(", "))) marked << r.toInt();
        }
        // The marks count from 1, as the pupil sees the rows. Each row of the fragment has to be
        // found at least once, wherever in the table it falls.
        for (int r = 1; r <= task.fragment.size(); ++r) QVERIFY(marked.contains(r));
        QVERIFY(f.Said().startsWith(QStringLiteral("Таблица истинности F")));
        ClickButton(f.TaskButton());
        QVERIFY(!table->isVisible());
        // Posing a new task locks the button again, since the table would now answer a question
        // still open.
        QVERIFY(!show->isEnabled());
    }
};

// Widgets need a QApplication, which this macro creates before the tests run.
QTEST_MAIN(ExamSeriesTest)
#include "tst_examseries.moc"
