/*
 * Drives the tabs for exercises 2 and 15 through the form and compares what a pupil sees, hears
 * and reaches by keyboard with what the model holds. Tests that need a posed task build an
 * ExamForm from one of two tables of object names, pose at a level, type an answer, then read the
 * bar, the verdict line, the spoken text and the logged checks. The expected answer comes from the
 * posed task, so posing has to come before typing. The `_data` slots supply the rows, and each
 * test builds its own form, so no level or log carries over.
 */
#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "examform.h"
#include "logic/ege15model.h"
#include "logic/ege2model.h"
#include "logic/ege2table.h"
#include "testsupport.h"

namespace {

// Filled by position, so the order has to follow the members of ExamTab. The strings are object
// names; the last entry identifies the model class by its meta-object.
const ExamTab Task2 = {"Action24", "TabSheet13", "Edit5",        "Button27",
                       "Button28", "Label48",    "ProgressBar7", &TEge2Model::staticMetaObject};
const ExamTab Task15 = {"Action25", "TabSheet14", "Edit6",        "Button30",
                        "Button31", "Label51",    "ProgressBar8", &TEge15Model::staticMetaObject};

// Any number other than 2 selects the table for 15, so a further exercise needs its own branch
// here. The reference stays valid because both tables live at namespace scope.
const ExamTab &TabOf(int exercise) { return exercise == 2 ? Task2 : Task15; }

// Another answer than the right one, as a pupil would type it: the columns'
// letters turned round by one, or A one past the answer.
QString WrongAnswer(int exercise, const QString &right) {
    // "xyzw" becomes "yzwx", and "41" becomes "42". The rotation differs from the right answer
    // only while the letters are not all the same, so it needs at least two distinct letters.
    return exercise == 2 ? right.mid(1) + right.left(1) : QString::number(right.toLongLong() + 1);
}

}  // namespace

// Qt Test runs the private slots as tests and pairs each with the `_data` slot of the same name.
class EgeSeriesTest : public QObject {
    Q_OBJECT

private:
    // Shared by the right-answer and wrong-answer tests. It is a plain static function outside the
    // slots section, so Qt Test does not run it as a test. Both readers fetch the columns by these
    // exact names.
    static void Exercises() {
        QTest::addColumn<int>("exercise");
        QTest::addColumn<int>("level");
        QTest::newRow("task 2, level 1") << 2 << 1;
        QTest::newRow("task 2, level 4") << 2 << 4;
        QTest::newRow("task 2, level 8") << 2 << 8;
        QTest::newRow("task 15, level 1") << 15 << 1;
        QTest::newRow("task 15, level 2") << 15 << 2;
        QTest::newRow("task 15, level 3") << 15 << 3;
        QTest::newRow("task 15, level 4") << 15 << 4;
        QTest::newRow("task 15, level 5") << 15 << 5;
        QTest::newRow("task 15, level 10") << 15 << 10;
    }

private slots:
    // "10-11" keeps its items and its unwritten task, then the exam's two.
    void gradeElevenMenuEndsWithTheExam() {
        ScriptedForm f;
        QMenu *menu = f.Find<QMenu>("Grade10Menu");
        QStringList items;
        for (QAction *action : menu->actions()) {
            // The dash stands in for a separator, so the comparison below pins its position as
            // well as the order of the items.
            items << (action->isSeparator() ? QStringLiteral("—") : action->objectName());
        }
        // The extra parentheses keep the commas in the braces from splitting the macro's
        // arguments.
        QCOMPARE(items, (QStringList{"Action3", "Action6", "Action19", "Task23Item", "—",
                                     "Action24", "Action25"}));
        QVERIFY(!f.Find<QAction>("Task23Item")->isEnabled());
        QCOMPARE(f.Action("Action24")->text(), QStringLiteral("ЕГЭ: задание 2"));
        QCOMPARE(f.Action("Action25")->text(), QStringLiteral("ЕГЭ: задание 15"));
    }

    void commandsOpenTheirTab_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QRect>("place");
        QTest::newRow("task 2") << "SpeedButton15"
                                << "TabSheet13"
                                << "ЕГЭ: задание 2 — 10-11 класс" << QRect(496, 296, 193, 89);
        QTest::newRow("task 15") << "SpeedButton16"
                                 << "TabSheet14"
                                 << "ЕГЭ: задание 15 — 10-11 класс" << QRect(696, 296, 201, 89);
    }
    // A home button under the grade's column and its menu item open the same tab.
    void commandsOpenTheirTab() {
        QFETCH(QString, button);
        QFETCH(QString, tab);
        ScriptedForm f;
        // isVisible() is false for a child of a window that has not been shown, so this has to
        // come before the checks below.
        f.form->show();
        auto *home = f.Find<QToolButton>(button);
        QVERIFY(home);
        // QTEST takes the expected value straight from the named column of the current row, which
        // is why "tip" and "place" are not fetched above.
        QTEST(home->toolTip(), "tip");
        QTEST(home->geometry(), "place");
        QVERIFY(!home->icon().isNull());
        QVERIFY(home->isVisible());
        QTest::mouseClick(home, Qt::LeftButton);
        QCOMPARE(f.form->Pages()->currentWidget()->objectName(), tab);
        // The click has already opened the tab, so this step stands between it and the second
        // route.
        f.Trigger("Action20");
        home->defaultAction()->trigger();
        QCOMPARE(f.form->Pages()->currentWidget()->objectName(), tab);
        QCOMPARE(f.random.Faults(), 0);  // opening draws nothing
    }

    // ЗАДАНИЕ first, then the answer, the check and back to ЗАДАНИЕ, all by keys.
    void keyboardAlone_data() {
        QTest::addColumn<int>("exercise");
        QTest::newRow("task 2") << 2;
        QTest::newRow("task 15") << 15;
    }
    void keyboardAlone() {
        QFETCH(int, exercise);
        ExamForm f(TabOf(exercise));
        QCOMPARE(QApplication::focusWidget(), f.TaskButton());
        QTest::keyClick(f.TaskButton(), Qt::Key_Return);
        // Retries while events are processed, since the focus may move only after the key press
        // has been handled.
        QTRY_COMPARE(QApplication::focusWidget(), f.Answer());
        QCOMPARE(f.Answer()->nextInFocusChain(), f.CheckButton());
        QVERIFY(!f.Answer()->accessibleName().isEmpty());
        // The answer field carries the question as its description, so a screen reader can give it
        // when the field gets the focus.
        QCOMPARE(f.Answer()->accessibleDescription(), f.model->TaskText());
        f.Type(f.Expected());
        // A single Type call is enough for one logged check, so it submits the answer as well as
        // typing it.
        QCOMPARE(f.checks.size(), 1);
        QCOMPARE(QApplication::focusWidget(), f.TaskButton());
    }

    // A right answer: one level up, «Верно» shown and said, the check logged.
    void rightAnswerRaisesTheLevel_data() { Exercises(); }
    void rightAnswerRaisesTheLevel() {
        QFETCH(int, exercise);
        QFETCH(int, level);
        ExamForm f(TabOf(exercise));
        f.Pose(level);
        // Task 2's letters in capitals are the same answer.
        f.Type(exercise == 2 ? f.Expected().toUpper() : f.Expected());
        // Level 4 expects 5. A task posed at the maximum stays there, and the message, the log and
        // the bar must all show that capped number.
        const int after = qMin(level + 1, f.model->MaximumLevel());
        QCOMPARE(f.Bar(), after);
        QCOMPARE(f.Line(), QStringLiteral("Верно. Уровень %1").arg(after));
        QCOMPARE(f.Said(), f.Line());
        QCOMPARE(f.checks.size(), 1);
        const CheckRecord &record = f.checks.first();
        QVERIFY(record.right);
        QCOMPARE(record.levelBefore, level);
        QCOMPARE(record.levelAfter, after);
        QCOMPARE(record.exercise, exercise == 2 ? ExerciseKind::Ege2 : ExerciseKind::Ege15);
        QCOMPARE(record.task, f.model->TaskText());
        QCOMPARE(f.Find<QProgressBar>(f.tab.bar)->text(),
                 QStringLiteral("Уровень %1 из %2").arg(after).arg(f.model->MaximumLevel()));
    }

    // A wrong answer: one level down; the why (task 2's row that does not
    // fit, task 15's counterexample) shown and said with the verdict.
    void wrongAnswerSaysWhy_data() { Exercises(); }
    void wrongAnswerSaysWhy() {
        QFETCH(int, exercise);
        QFETCH(int, level);
        ExamForm f(TabOf(exercise));
        f.Pose(level);
        f.Type(WrongAnswer(exercise, f.Expected()));
        // Mirrors the cap for right answers: level 4 expects 3, and a task at the minimum stays
        // there.
        const int after = qMax(level - 1, f.model->MinimumLevel());
        QCOMPARE(f.Bar(), after);
        const QString why = f.model->LastVerdict().why;
        // An empty reason would still match the line built from it below, so it has to be ruled
        // out separately.
        QVERIFY(!why.isEmpty());
        QCOMPARE(f.Line(), QStringLiteral("Неверно: %1. Уровень %2").arg(why).arg(after));
        QCOMPARE(f.Said(), f.Line());
        if (exercise == 2) {
            // Only the stem is matched, so the Russian word for "row" may carry any case ending.
            QVERIFY2(why.contains(QStringLiteral("строк")), qPrintable(why));
        } else {
            // The counterexample stays on the tab until the next task.
            auto *shown = f.Find<QLabel>("Label52");
            // The label repeats the reason as a sentence, with a capital first and a full stop
            // last. at(0) needs a non-empty string, which the check above ensures.
            QCOMPARE(shown->text(), why.at(0).toUpper() + why.mid(1) + '.');
            QVERIFY(shown->isVisible());
            ClickButton(f.TaskButton());
            QCOMPARE(shown->text(), QString());
        }
        // For exercise 15 a new task has been requested by now, so this also shows that posing one
        // logs nothing.
        QCOMPARE(f.checks.size(), 1);
        QVERIFY(!f.checks.first().right);
        QCOMPARE(f.checks.first().levelAfter, after);
    }

    // What is no answer is refused with a note and judges nothing.
    void badInputIsRefused_data() {
        QTest::addColumn<int>("exercise");
        QTest::addColumn<QString>("typed");
        QTest::newRow("task 2, empty") << 2 << "";
        QTest::newRow("task 2, a digit") << 2 << "xyz1";
        QTest::newRow("task 2, a letter twice") << 2 << "xxyz";
        QTest::newRow("task 2, other letters") << 2 << "abcd";
        // This row counts as too short only while level 3 tasks have more than two letters.
        QTest::newRow("task 2, a letter short") << 2 << "xy";
        QTest::newRow("task 15, letters") << 15 << "12а";
        QTest::newRow("task 15, a fraction") << 15 << "1,5";
        QTest::newRow("task 15, lone minus") << 15 << "-";
        // Ten digits, yet the value still fits a signed 32-bit integer, so the refusal is about
        // length and not overflow.
        QTest::newRow("task 15, too long") << 15 << "1234567890";
    }
    void badInputIsRefused() {
        QFETCH(int, exercise);
        QFETCH(QString, typed);
        ExamForm f(TabOf(exercise));
        // Starting at 3 leaves room both ways: a refusal wrongly judged would move the bar, and
        // the right answer later has to bring it to 4.
        f.Pose(3);
        f.Type(typed);
        QVERIFY(!f.Note().isEmpty());
        QCOMPARE(f.Line(), f.Note());
        QCOMPARE(f.Said(), f.Note());
        QCOMPARE(f.Bar(), 3);
        QVERIFY(f.checks.isEmpty());
        // The same task stays open after the refusal, so Expected() can still be typed below.
        QVERIFY(f.model->AwaitsAnswer());
        QCOMPARE(QApplication::focusWidget(), f.Answer());
        // Empties the field so that the right answer stands alone in it.
        f.Answer()->clear();
        f.Type(f.Expected());
        QCOMPARE(f.Bar(), 4);
        QCOMPARE(f.Note(), QString());
        QCOMPARE(f.checks.size(), 1);
    }

    // The fragment under «Перем. 1» … and F, blanks empty and said «пусто»;
    // after the check «Показать таблицу» gives F's whole table, every row of
    // the fragment marked where the answer's order reads it.
    void fragmentAndWholeTable() {
        ExamForm f(Task2);
        f.Pose(8);
        // Held by reference and read only before the next task is requested at the end of the
        // test.
        const Ege2Task &task = f.form->Ege2Model().Task();
        const int n = task.VariableCount();
        auto *fragment = f.Find<QTableWidget>("StringGrid4");
        // Columns 0 to n - 1 hold the variables and column n holds F; with four variables that
        // makes five columns.
        QCOMPARE(fragment->columnCount(), n + 1);
        QCOMPARE(fragment->horizontalHeaderItem(0)->text(), QStringLiteral("Перем. 1"));
        QCOMPARE(fragment->horizontalHeaderItem(n)->text(), QStringLiteral("F"));
        QCOMPARE(fragment->rowCount(), task.fragment.size());
        // Records that at least one blank was met; without it the accessibility checks in the loop
        // could be skipped unnoticed.
        bool blank = false;
        for (int row = 0; row < fragment->rowCount(); ++row) {
            for (int column = 0; column < n; ++column) {
                const QChar cell = task.fragment[row].cells[column];
                QCOMPARE(fragment->item(row, column)->text(), QString(cell));
                if (cell == QLatin1Char(' ')) {
                    blank = true;
                    // A screen reader says the empty cell, under its column's head.
                    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(fragment);
                    QVERIFY(table && table->tableInterface());
                    QAccessibleInterface *read = table->tableInterface()->cellAt(row, column);
                    QVERIFY(read);
                    QCOMPARE(read->text(QAccessible::Name), QStringLiteral("пусто"));
                    QCOMPARE(table->tableInterface()->columnDescription(column),
                             QStringLiteral("Перем. %1").arg(column + 1));
                }
            }
            QCOMPARE(fragment->item(row, n)->text(), task.fragment[row].value ? "1" : "0");
        }
        QVERIFY(blank);  // the top level leaves cells blank
        // Every row in sight, under the question and above the answer.
        QVERIFY(fragment->visualItemRect(fragment->item(fragment->rowCount() - 1, 0)).bottom() <
                fragment->viewport()->height());
        // geometry() is relative to the parent widget, so this comparison relies on both widgets
        // having the same parent.
        QVERIFY(fragment->geometry().bottom() < f.Answer()->geometry().top());

        auto *show = f.Find<QPushButton>("Button29");
        auto *table = f.Find<QTableWidget>("StringGrid5");
        QVERIFY(!show->isEnabled());  // the table would give the answer away
        f.Type(WrongAnswer(2, f.Expected()));
        QVERIFY(show->isEnabled());
        ClickButton(show);
        QVERIFY(table->isVisible());
        // One row for each combination of values: four variables give 16 rows.
        QCOMPARE(table->rowCount(), 1 << n);
        QCOMPARE(table->horizontalHeaderItem(0)->text(), QString(task.letters[0]));
        QList<int> marked;
        for (int row = 0; row < table->rowCount(); ++row) {
            unsigned values = 0;
            for (int i = 0; i < n; ++i) {
                // Column i sets bit i, so cells 1, 0, 1, 1 give 1 + 4 + 8 = 13. Reading the cells
                // instead of the row index keeps the test independent of the order of the rows.
                if (table->item(row, i)->text() == QLatin1String("1")) values |= 1u << i;
            }
            QCOMPARE(table->item(row, n)->text(), Ege2Value(task, values) ? "1" : "0");
            // The column after F lists the matching fragment rows, counted from 1: "1, 3" adds 1
            // and 3 to the marked list. An empty cell means no match, and the row is skipped.
            const QString rows = table->item(row, n + 1)->text();
            if (rows.isEmpty()) continue;
            QVERIFY(table->item(row, 0)->font().bold());
            for (const QString &r : rows.split(QStringLiteral(", "))) marked << r.toInt();
        }
        // Each fragment row has to turn up at least once; repeats are accepted.
        for (int r = 1; r <= task.fragment.size(); ++r) QVERIFY(marked.contains(r));
        QVERIFY(f.Said().startsWith(QStringLiteral("Таблица истинности F")));
        // A new task has to hide the table and lock its button again, or the table would be open
        // while an answer is due.
        ClickButton(f.TaskButton());
        QVERIFY(!table->isVisible());
        QVERIFY(!show->isEnabled());
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(EgeSeriesTest)
#include "tst_egeseries.moc"
