/*
 * Builds a worksheet for a kind, level and variant, then works through its tasks in a window
 * started with the same variant. One data-driven test picks a play helper by kind; the helper has
 * the window pose each task, compares its text with the sheet's, enters the sheet's answer and
 * requires the check to come out right. Tasks are matched by position, so window and sheet must
 * stay in step from the first draw. Two further tests cover the point where a sheet leaves the
 * window's sequence and a window started without a variant.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>

#include "app/teacherdesk.h"
#include "exercises/sports.h"
#include "logic/eulermodel.h"
#include "logic/karnaughmodel.h"
#include "logic/sportsmodel.h"
#include "logic/statementmodel.h"
#include "teacher/worksheet.h"
#include "teachersupport.h"
#include "testsupport.h"

// Lets the enum travel through QVariant, which addColumn and QFETCH use for the test data.
Q_DECLARE_METATYPE(ExerciseKind)

// A window started with --variant N poses, at a level, the tasks of the sheet
// of variant N at that level; and what the sheet's key gives as the answer is
// what the window accepts.
class WorksheetWindowTest : public QObject {
    Q_OBJECT

    IsolatedSettings settings_;

    // One running window with its check recorder. The order of the members matters: checks is
    // initialised from f.form, so f has to be built first, and it is destroyed last.
    struct Session {
        ScriptedForm f;
        CheckRecorder checks{f.form->Checks()};
        explicit Session(int variant) {
            f.form->show();
            // As main() starts a window given --variant.
            f.form->TeacherDesk().StartRun(variant, QString());
        }
        // The empty test comes first because last() must not be called on an empty list. A check
        // that recorded nothing therefore counts as not right.
        bool LastRight() const { return !checks.records.isEmpty() && checks.records.last().right; }
        QString Text(const char *label) const { return f.Find<QLabel>(label)->text(); }
        // The level of the next task, as the series' bar would show it.
        template <typename Model>
        void SetLevel(int level) const {
            // The scale is the model's own, so callers convert: level 3 becomes 10 for the Euler
            // model, 3 for statements and 2 for Karnaugh.
            f.Model<Model>()->SetLevel(level);
        }
    };

    static int EulerAction(ExerciseKind kind) {
        switch (kind) {
            case ExerciseKind::Euler7:
                return 21;
            case ExerciseKind::Euler8:
                return 4;
            case ExerciseKind::Euler9:
                return 5;
            default:
                return 6;
        }
    }

    // The play helpers use QCOMPARE and QVERIFY, which on failure return from the helper only. The
    // calling test has to look at currentTestFailed() itself.
    void PlayEuler(Session &s, const Worksheet &sheet, int level) {
        s.f.Trigger(EulerAction(sheet.kind));
        for (const SheetTask &task : sheet.tasks) {
            // Sheet levels start at 1 and the model's advance in steps of five: level 1 gives 0,
            // level 5 gives 20.
            s.SetLevel<TEulerModel>((level - 1) * 5);
            ClickButton(Button(s.f, 4));
            QCOMPARE(s.Text("Label2"), task.text);
            ColourSectors(s.f.Surface(1), task.diagrams[0].answer);
            ClickButton(Button(s.f, 3));
            QVERIFY(s.LastRight());
        }
    }

    void PlayTraining(Session &s, const Worksheet &sheet, int level) {
        const int actions[] = {1, 2, 3};  // grades 8, 9 and 10-11
        s.f.Trigger(actions[level - 1]);
        for (const SheetTask &task : sheet.tasks) {
            ClickButton(Button(s.f, 6));
            QCOMPARE(s.Text("Label7"), task.text);
            // Diagrams 0, 1 and 2 of the task go to surfaces 2, 3 and 4.
            for (int i = 0; i < 3; ++i) ColourSectors(s.f.Surface(2 + i), task.diagrams[i].answer);
            ClickButton(Button(s.f, 7));
            QVERIFY(s.LastRight());
        }
    }

    void PlayStatements(Session &s, const Worksheet &sheet, int level) {
        s.f.Trigger(9);
        for (const SheetTask &task : sheet.tasks) {
            s.SetLevel<TStatementModel>(level);
            ClickButton(Button(s.f, 5));
            QCOMPARE(s.Text("Label15"), task.text);
            // Set both ways, not just ticked when true, so the state left by the previous task
            // cannot leak into this one.
            s.f.Find<QCheckBox>("CheckBox1")->setChecked(task.truth);
            ClickButton(Button(s.f, 10));
            QVERIFY(s.LastRight());
        }
    }

    void PlayKarnaugh(Session &s, const Worksheet &sheet, int level) {
        s.f.Trigger(19);
        for (const SheetTask &task : sheet.tasks) {
            ClickButton(Button(s.f, 18));  // clean grids
            s.SetLevel<TKarnaughModel>(level - 1);
            ClickButton(Button(s.f, 19));
            QCOMPARE(s.Text("Label29"), task.text);
            for (int i = 0; i < 3; ++i) ShadeCells(s.f.Surface(7 + i), task.diagrams[i].answer);
            ClickButton(Button(s.f, 20));
            QVERIFY(s.LastRight());
        }
    }

    void PlaySports(Session &s, const Worksheet &sheet, int level) {
        s.f.Trigger(level == 1 ? 10 : 11);  // poses the first task at once
        for (int t = 0; t < sheet.tasks.size(); ++t) {
            const SheetTask &task = sheet.tasks[t];
            // Pressed only from the second task on; pressing it for t = 0 would replace the task
            // that the trigger has already posed.
            if (t > 0) ClickButton(Button(s.f, 11));
            QCOMPARE(s.Text("Label19"), task.text);
            for (int q = 0; q < 5; ++q) {
                QPushButton *check = Button(s.f, 12 + q);
                // Only the first four questions have their text compared, in Label21 to Label24.
                // The fifth is still answered and checked below.
                if (q < 4)
                    QCOMPARE(s.Text(qPrintable(QStringLiteral("Label%1").arg(21 + q))),
                             task.questions[q].text);
                // The group to colour is read from the window's model, while the number typed into
                // Edit2 comes from the sheet. The check thus tests the sheet's number, not its
                // diagram.
                const int group = s.f.Model<TSportsModel>()->QuestionGroup(q);
                ClickButton(Button(s.f, 17));  // a clean diagram
                ColourSectors(s.f.Surface(6), GroupMasks[size_t(group)]);
                s.f.Find<QLineEdit>("Edit2")->setText(task.questions[q].answer);
                ClickButton(check);
                QVERIFY(s.LastRight());
            }
        }
    }

    void PlaySectors(Session &s, const Worksheet &sheet, int level) {
        MessageBoxAnswerer answerer;
        s.f.Trigger(8);
        auto *list = s.f.Find<QListWidget>("ListBox1");
        auto *grid = s.f.Find<QTableWidget>("StringGrid1");
        for (int t = 0; t < sheet.tasks.size(); ++t) {
            const SheetTask &task = sheet.tasks[t];
            // Level 0 takes the list's rows in turn, starting over after seven; a higher level
            // stays on one row, so level 4 is row 3.
            list->setCurrentRow(level > 0 ? level - 1 : t % 7);
            QTest::keyClick(list, Qt::Key_Return);
            const bool three = task.table.columns.size() == 8;
            const int firstQuestion = three ? 3 : 2;
            // The sheet's table has two or three leading rows before its questions, the window's
            // grid has four. Question k is thus row firstQuestion + k on the sheet and row 4 + k
            // in the grid.
            const int questions = int(task.table.rows.size()) - firstQuestion;
            QCOMPARE(grid->rowCount(), 4 + questions);
            for (int k = 0; k < questions; ++k) {
                const SheetTableRow &row = task.table.rows[firstQuestion + k];
                QCOMPARE(grid->item(4 + k, 0)->text(), row.label);
                for (int i = 0; i < row.digits.size(); ++i) {
                    // With eight columns digit i goes to column i + 1. In the smaller table digits
                    // 0 to 2 go to columns 1 to 3 and the fourth goes to column 8, leaving 4 to 7
                    // untouched.
                    const int column = three || i < 3 ? i + 1 : 8;
                    // The grid takes ownership of the new item and deletes the one it replaces.
                    grid->setItem(4 + k, column, new QTableWidgetItem(row.digits.mid(i, 1)));
                }
            }
            s.f.Find<QLineEdit>("Edit1")->setText(task.questions[0].answer);
            ClickButton(Button(s.f, 9));
            // Counts on one message per task, so that entry t belongs to task t. value() yields an
            // empty string if no message came, which fails the comparison instead of reading past
            // the end.
            QCOMPARE(answerer.texts.value(t), QStringLiteral("Верно"));
            QVERIFY(s.LastRight());
        }
    }

private slots:
    // Qt Test runs no test function when initTestCase fails, so no window is opened without valid
    // settings.
    void initTestCase() { QVERIFY(settings_.isValid()); }

    void sameTasksInTheWindowAndOnTheSheet_data() {
        QTest::addColumn<ExerciseKind>("kind");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("variant");
        // Each variant must give two different tasks in a row, since the sheet replaces a repeat
        // and the texts would then differ.
        QTest::newRow("euler-7 level 1") << ExerciseKind::Euler7 << 1 << 3;
        QTest::newRow("euler-8 level 3") << ExerciseKind::Euler8 << 3 << 14;
        QTest::newRow("euler-9 level 2") << ExerciseKind::Euler9 << 2 << 15;
        QTest::newRow("euler-10 level 5") << ExerciseKind::Euler10 << 5 << 92;
        QTest::newRow("training 8th grade") << ExerciseKind::Training << 1 << 5;
        QTest::newRow("training 10-11") << ExerciseKind::Training << 3 << 6;
        QTest::newRow("statements level 1") << ExerciseKind::Statements << 1 << 77;
        QTest::newRow("statements level 19") << ExerciseKind::Statements << 19 << 78;
        QTest::newRow("karnaugh level 1") << ExerciseKind::Karnaugh << 1 << 40;
        QTest::newRow("karnaugh level 10") << ExerciseKind::Karnaugh << 10 << 41;
        QTest::newRow("sports 7th grade") << ExerciseKind::Sports << 1 << 50;
        QTest::newRow("sports 8th grade") << ExerciseKind::Sports << 2 << 51;
        QTest::newRow("sectors in turn") << ExerciseKind::Sectors << 0 << 60;
        QTest::newRow("sectors task 4") << ExerciseKind::Sectors << 4 << 61;
    }
    void sameTasksInTheWindowAndOnTheSheet() {
        QFETCH(ExerciseKind, kind);
        QFETCH(int, level);
        QFETCH(int, variant);
        // Two tasks, so that moving on to a next task is tested as well as the first one.
        const Worksheet sheet = BuildWorksheet(kind, 2, level, variant);
        Session s(variant);
        switch (kind) {
            case ExerciseKind::Training:
                PlayTraining(s, sheet, level);
                break;
            case ExerciseKind::Statements:
                PlayStatements(s, sheet, level);
                break;
            case ExerciseKind::Karnaugh:
                PlayKarnaugh(s, sheet, level);
                break;
            case ExerciseKind::Sports:
                PlaySports(s, sheet, level);
                break;
            case ExerciseKind::Sectors:
                PlaySectors(s, sheet, level);
                break;
            default:
                PlayEuler(s, sheet, level);
                break;
        }
        // Stops here after a failure inside a play helper, which could not end this function
        // itself.
        if (QTest::currentTestFailed()) return;
        // Without this the loop below would pass on an empty list.
        QVERIFY(!s.checks.records.isEmpty());
        for (const CheckRecord &record : s.checks.records) QCOMPARE(record.exercise, kind);
        QCOMPARE(s.f.random.Faults(), 0);
    }

    // The sheet poses the window's tasks up to the window's first repeat, and
    // there draws another task instead.
    void theSheetPartsFromTheWindowAtItsFirstRepeat() {
        constexpr int Count = 6, Variant = 3;
        Session s(Variant);
        s.f.Trigger(EulerAction(ExerciseKind::Euler7));
        QStringList window;
        for (int i = 0; i < Count; ++i) {
            s.SetLevel<TEulerModel>(0);
            ClickButton(Button(s.f, 4));
            window << s.Text("Label2");
            ClickButton(Button(s.f, 3));  // checked, even blank: the next task is new
        }
        // Finds the index of the first text already seen, starting at 1 because the first has
        // nothing before it. Texts A, B, A give 2; no repeat gives Count.
        int repeat = 1;
        while (repeat < Count && !window.mid(0, repeat).contains(window[repeat])) ++repeat;
        // Also keeps the index below within the sheet's Count tasks.
        QVERIFY2(repeat < Count, "the window repeats no task in this variant");

        const Worksheet sheet = BuildWorksheet(ExerciseKind::Euler7, Count, 1, Variant);
        for (int i = 0; i < repeat; ++i) QCOMPARE(sheet.tasks[i].text, window[i]);
        QVERIFY(!window.mid(0, repeat).contains(sheet.tasks[repeat].text));
        QCOMPARE(s.f.random.Faults(), 0);
    }

    // Without a variant the window draws from its own source, as before.
    void noVariantLeavesTheWindowsOwnDraws() {
        // A bare form, since Session always starts a run with a variant.
        ScriptedForm f;
        f.random.Push({1, 0, 2});
        f.form->TeacherDesk().StartRun(std::nullopt, QString());
        f.Trigger(1);  // 8th-grade training
        ClickButton(Button(f, 6));
        QCOMPARE(f.Find<QLabel>("Label7")->text(), QStringLiteral("Y | Z"));
        // All three pushed values are used up, which shows that the task was drawn from this
        // source.
        QCOMPARE(f.random.Remaining(), std::size_t(0));
        QVERIFY(!f.form->TeacherDesk().Variant());
    }
};

QTEST_MAIN(WorksheetWindowTest)
#include "tst_worksheetwindow.moc"
