/*
 * Drives the exam's tasks 3 and 8 through the application's window, from the menu and home buttons
 * to the judged answer. Most tests take a task number, which TabOf turns into the widget names an
 * ExamForm works with; Pose then sets a task at a level, Type hands in an answer, and the outcome
 * is read from the level bar, the verdict line, the spoken text and the recorded checks. The menu
 * and home button tests need no posed task and use a plain ScriptedForm. Each test builds its own
 * form, so no level or record passes from one to the next.
 */
#include <QApplication>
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
#include "logic/oge3model.h"
#include "logic/oge8model.h"
#include "logic/regionwhy.h"
#include "surface/euler.h"
#include "surface/paintbox.h"
#include "testsupport.h"

namespace {

// The strings are object names looked up in the form at run time, so a renamed widget breaks the
// tests, not the build. The values fill ExamTab by position and must keep its field order.
const ExamTab Task3 = {"Action22", "TabSheet11", "Edit3",        "Button21",
                       "Button22", "Label37",    "ProgressBar5", &TOge3Model::staticMetaObject};
const ExamTab Task8 = {"Action23", "TabSheet12", "Edit4",        "Button23",
                       "Button24", "Label41",    "ProgressBar6", &TOge8Model::staticMetaObject};

// Any number but 3 gives task 8, so a data row for another exercise would quietly test the wrong
// tab.
const ExamTab &TabOf(int exercise) { return exercise == 3 ? Task3 : Task8; }

}  // namespace

class OgeSeriesTest : public QObject {
    Q_OBJECT

private:
    // Rows shared by the right and wrong answer tests, whose own _data slots just call this. It
    // stands outside the private slots, or Qt Test would run it as a test of its own. The outer
    // levels are there for the clamping at the ends of the scale, task 3's level 6 for a plain
    // step either way.
    static void Exercises() {
        QTest::addColumn<int>("exercise");
        QTest::addColumn<int>("level");
        QTest::newRow("task 3, level 1") << 3 << 1;
        QTest::newRow("task 3, level 6") << 3 << 6;
        QTest::newRow("task 3, level 10") << 3 << 10;
        QTest::newRow("task 8, level 1") << 8 << 1;
        QTest::newRow("task 8, level 8") << 8 << 8;
    }

private slots:
    // Grade 9's menu keeps its topics and ends with the exam's two tasks.
    void gradeNineMenuEndsWithTheExam() {
        ScriptedForm f;
        QMenu *menu = f.Find<QMenu>("Grade9Menu");
        QStringList items;
        // A separator is written as a dash, so the comparison below also fixes where the menu is
        // divided.
        for (QAction *action : menu->actions()) {
            items << (action->isSeparator() ? QStringLiteral("—") : action->objectName());
        }
        // The extra parentheses keep the commas of the braced list from splitting the macro's
        // arguments.
        QCOMPARE(items,
                 (QStringList{"Action2", "Action5", "Action8", "—", "Action22", "Action23"}));
        QCOMPARE(f.Action("Action22")->text(), QStringLiteral("ОГЭ: задание 3"));
        QCOMPARE(f.Action("Action23")->text(), QStringLiteral("ОГЭ: задание 8"));
    }

    void commandsOpenTheirTab_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("tip");
        // The two places share a row and a size: the first button ends at x = 241 and the second
        // starts at 248, a gap of 7 pixels.
        QTest::addColumn<QRect>("place");
        QTest::newRow("task 3") << "SpeedButton13"
                                << "TabSheet11"
                                << "ОГЭ: задание 3 — 9 класс" << QRect(0, 296, 241, 89);
        QTest::newRow("task 8") << "SpeedButton14"
                                << "TabSheet12"
                                << "ОГЭ: задание 8 — 9 класс" << QRect(248, 296, 241, 89);
    }
    // A home button of the fourth row and its menu item open the same tab.
    void commandsOpenTheirTab() {
        QFETCH(QString, button);
        QFETCH(QString, tab);
        ScriptedForm f;
        // The form has to be shown before isVisible() can hold for the button or a click can reach
        // it.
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
        // Leaves for another tab first; otherwise the action triggered next would pass by doing
        // nothing.
        f.Trigger("Action20");
        QCOMPARE(f.form->Pages()->currentWidget()->objectName(), QStringLiteral("TabSheet8"));
        home->defaultAction()->trigger();
        QCOMPARE(f.form->Pages()->currentWidget()->objectName(), tab);
        QCOMPARE(f.random.Faults(), 0);  // opening draws nothing
    }

    // The keyboard's way through a tab: ЗАДАНИЕ first, then the answer, the
    // check and back to ЗАДАНИЕ.
    void keyboardAlone_data() {
        QTest::addColumn<int>("exercise");
        QTest::newRow("task 3") << 3;
        QTest::newRow("task 8") << 8;
    }
    void keyboardAlone() {
        QFETCH(int, exercise);
        ExamForm f(TabOf(exercise));
        QCOMPARE(QApplication::focusWidget(), f.TaskButton());
        QTest::keyClick(f.TaskButton(), Qt::Key_Return);
        // Polls for a while instead of comparing once, so the focus may also move after the key
        // press has been handled.
        QTRY_COMPARE(QApplication::focusWidget(), f.Answer());
        QCOMPARE(f.Answer()->nextInFocusChain(), f.CheckButton());
        QVERIFY(!f.Answer()->accessibleName().isEmpty());
        QCOMPARE(f.Answer()->accessibleDescription(), f.model->TaskText());
        f.Type(f.Expected());
        // No button is pressed here: Type alone both enters the text and has it checked.
        QCOMPARE(f.checks.size(), 1);
        QCOMPARE(QApplication::focusWidget(), f.TaskButton());
        QVERIFY(!f.CheckButton()->isEnabled());
    }

    // A right answer: one level up, «Верно» said, the check logged.
    void rightAnswerRaisesTheLevel_data() { Exercises(); }
    void rightAnswerRaisesTheLevel() {
        QFETCH(int, exercise);
        QFETCH(int, level);
        ExamForm f(TabOf(exercise));
        f.Pose(level);
        const QString typed = f.Expected();
        f.Type(typed);
        // At the highest level a right answer leaves the level where it is; below it, level 6 must
        // become 7.
        const int after = qMin(level + 1, f.model->MaximumLevel());
        QCOMPARE(f.Bar(), after);
        QVERIFY2(f.Line().startsWith(QStringLiteral("Верно")), qPrintable(f.Line()));
        QCOMPARE(f.Said(), f.Line());
        QCOMPARE(f.Note(), QString());
        QCOMPARE(f.checks.size(), 1);
        const CheckRecord &record = f.checks.first();
        QVERIFY(record.right);
        QCOMPARE(record.levelBefore, level);
        QCOMPARE(record.levelAfter, after);
        QCOMPARE(record.exercise, exercise == 3 ? ExerciseKind::Oge3 : ExerciseKind::Oge8);
        QVERIFY(!record.task.isEmpty());
        // The bar says the level in words; the caption stays the window's.
        QCOMPARE(f.Find<QProgressBar>(f.tab.bar)->text(),
                 QStringLiteral("Уровень %1 из %2").arg(after).arg(f.model->MaximumLevel()));
        QCOMPARE(f.form->windowTitle(), QStringLiteral("МО Квазорск"));
    }

    // A wrong answer: one level down, «Неверно» and the why said.
    void wrongAnswerLowersTheLevel_data() { Exercises(); }
    void wrongAnswerLowersTheLevel() {
        QFETCH(int, exercise);
        QFETCH(int, level);
        ExamForm f(TabOf(exercise));
        f.Pose(level);
        // One more than the right number is still a well-formed number, so it is judged wrong and
        // not refused with a note.
        f.Type(QString::number(f.Expected().toLongLong() + 1));
        // Level 6 must drop to 5, while the lowest level stays as it is.
        const int after = qMax(level - 1, f.model->MinimumLevel());
        QCOMPARE(f.Bar(), after);
        QVERIFY2(f.Line().startsWith(QStringLiteral("Неверно")), qPrintable(f.Line()));
        // The reason is taken from the model and looked for in the line, so the test holds
        // whatever task was drawn.
        const QString why = f.model->LastVerdict().why;
        QVERIFY(!why.isEmpty());
        QVERIFY2(f.Line().contains(why), qPrintable(f.Line()));
        QCOMPARE(f.checks.size(), 1);
        QVERIFY(!f.checks.first().right);
        QCOMPARE(f.checks.first().levelAfter, after);
    }

    // Text that is no number is refused with a note and judges nothing.
    void badInputIsRefused_data() {
        QTest::addColumn<int>("exercise");
        QTest::addColumn<QString>("typed");
        // The field takes letters and stray minuses, so those are refused only when the answer is
        // checked. It cuts 12 typed digits to 10, and that is still too long to be judged.
        QTest::addColumn<int>("kept");  // characters the field holds
        for (int exercise : {3, 8}) {
            const QByteArray task = "task " + QByteArray::number(exercise) + ", ";
            QTest::newRow(task + "letters") << exercise << "12а" << 3;
            QTest::newRow(task + "lone minus") << exercise << "-" << 1;
            QTest::newRow(task + "minus inside") << exercise << "1-2" << 3;
            QTest::newRow(task + "empty") << exercise << "" << 0;
            QTest::newRow(task + "too long") << exercise << "123456789012" << 10;
        }
    }
    void badInputIsRefused() {
        QFETCH(int, exercise);
        QFETCH(QString, typed);
        QFETCH(int, kept);
        ExamForm f(TabOf(exercise));
        // Level 3 leaves room both ways, so a wrongly judged refusal would show as 2 or 4.
        f.Pose(3);
        f.Type(typed);
        QCOMPARE(f.Answer()->text().size(), kept);
        QVERIFY(!f.Note().isEmpty());
        QCOMPARE(f.Line(), f.Note());
        QCOMPARE(f.Said(), f.Note());
        QCOMPARE(f.Bar(), 3);
        QVERIFY(f.checks.isEmpty());
        QVERIFY(f.model->AwaitsAnswer());
        QVERIFY(f.CheckButton()->isEnabled());
        QCOMPARE(QApplication::focusWidget(), f.Answer());
        // The right number after the note is judged as ever.
        f.Answer()->clear();
        f.Type(f.Expected());
        // One step up from 3: had the refusal cost a level, the right answer would only bring the
        // bar back to 3.
        QCOMPARE(f.Bar(), 4);
        QCOMPARE(f.Note(), QString());
        QCOMPARE(f.checks.size(), 1);
    }

    // Task 8's table shows the given queries, the diagram the task's words;
    // the asked query coloured and counted is right, and «Показать решение»
    // lists every region's pages.
    void queriesTableAndDiagram() {
        ExamForm f(Task8);
        // Level 8 draws three words and six given queries, the fullest table to fit on the tab.
        f.Pose(8);
        const Oge8Task &task = f.form->Oge8Model().Task();
        QCOMPARE(task.words.size(), 3);
        auto *table = f.Find<QTableWidget>("StringGrid2");
        // The heading on two lines, read as one.
        QCOMPARE(
            table->horizontalHeaderItem(1)->text().replace(QLatin1Char('\n'), QLatin1Char(' ')),
            QStringLiteral("Найдено страниц (в тысячах)"));
        // The last row must end above the viewport's lower edge, so the whole table is read
        // without scrolling.
        QVERIFY(table->visualItemRect(table->item(table->rowCount() - 1, 1)).bottom() <
                table->viewport()->height());
        QCOMPARE(table->rowCount(), task.table.size());
        for (int row = 0; row < table->rowCount(); ++row) {
            QCOMPARE(table->item(row, 0)->text(), task.table[row].text);
            QCOMPARE(table->item(row, 1)->text(), QString::number(task.table[row].count));
        }
        QVERIFY(f.Find<QLabel>("Label39")->text().contains(task.asked.text));
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(f.Find<QLabel>(QByteArray("Label4" + QByteArray::number(3 + i)))->text(),
                     task.words[i]);
        }

        TPaintBox *diagram = f.Find<TPaintBox>("PaintBox10");
        QVERIFY(diagram->Regions().first().name.contains(task.words[0]));
        // The diagram numbers its regions in its own order, while the region string goes by sector
        // position; RegionPosition translates. Toggling gives the asked colouring only because the
        // diagram starts uncoloured.
        for (int r = 0; r < RegionCount(RegionDiagram::ThreeCircles); ++r) {
            const int position = RegionPosition(RegionDiagram::ThreeCircles, r);
            if (task.asked.regions[position] == QLatin1Char('1')) diagram->ToggleRegion(r);
        }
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
        // Three circles make seven regions; the outside is the eighth position of the region
        // string and gets no row.
        QCOMPARE(solution->rowCount(), 7);
        // Every region in sight at once, and the words on their diagram.
        QVERIFY(solution->visualItemRect(solution->item(6, 1)).bottom() <
                solution->viewport()->height());
        for (const char *word : {"Label43", "Label44", "Label45"}) {
            QVERIFY(diagram->geometry().contains(f.Find<QLabel>(word)->geometry()));
        }
        // Adds up the pages of the regions the asked query covers, so the rows shown are proved to
        // lead to the answer: covered regions of 120 and 30 pages would need an answer of 150.
        qint64 asked = 0;
        for (int row = 0; row < 7; ++row) {
            const int position = RegionPosition(RegionDiagram::ThreeCircles, row);
            QCOMPARE(solution->item(row, 1)->text(), QString::number(task.regions[position]));
            if (task.asked.regions[position] == QLatin1Char('1')) asked += task.regions[position];
        }
        QCOMPARE(asked, task.Answer());
        QVERIFY(f.Said().startsWith(QStringLiteral("Решение.")));

        // The next task hides the solution and uncolours the diagram.
        ClickButton(f.TaskButton());
        QVERIFY(!solution->isVisible());
        QVERIFY(!ReadEulerSectors(*diagram).contains(QLatin1Char('1')));
    }
};

// Widgets need a QApplication, which this macro creates. The .moc include below is needed because
// the Q_OBJECT class is defined in a source file.
QTEST_MAIN(OgeSeriesTest)
#include "tst_ogeseries.moc"
