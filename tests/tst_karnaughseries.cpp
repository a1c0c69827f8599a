/*
 * Drives the Karnaugh map tab of the form as a user would and compares the grids, level bar,
 * caption and buttons with what each step should leave. A test opens the tab at a level, queues
 * random picks for a new task, shades grids 7 to 9 by clicking and presses the check button. Grids
 * are compared as strings of sixteen characters, one per cell, with '1' for a shaded or red cell.
 * Each test builds its own form, so no state passes between tests.
 */
#include <QAccessible>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "logic/karnaughmodel.h"
#include "surface/karnaugh.h"
#include "testsupport.h"

namespace {

// First group (X&&Y, Z&&W), second group (неX, Z, Y, неW): no group or result
// is all "0" or all "1" at any level, so every grid can be got wrong.
const QList<int> PicksA = {0, 1, 2, 6, 3, 2, 1, 7};
// The caption before the first check and again after the tab is re-entered. A check replaces it
// with the task number.
const QString GeneralTitle = QStringLiteral("МО Квазорск");
// Stands both for a grid with nothing shaded and for one with nothing marked red.
const QString NoCells = QStringLiteral("0000000000000000");

// The tests read the current level from this bar's value.
QProgressBar *Bar4(const ScriptedForm &f) { return f.Find<QProgressBar>("ProgressBar4"); }
// The tab entered, its grids drawn when asked, at the given level.
void Open(ScriptedForm &f, int level, bool drawGrids = true) {
    f.form->show();
    f.Trigger(19);
    if (drawGrids) f.Trigger(18);
    // Must come after the tab is entered, because entering sets the level back to 0.
    f.Model<TKarnaughModel>()->SetLevel(level);
}

// The picks are queued before the click, since the click draws them. The first four make the first
// group and the last four the second.
void NewTask(ScriptedForm &f, const QList<int> &picks) {
    f.random.Push(std::vector<int>(picks.begin(), picks.end()));
    ClickButton(Button(f, 19));
}

// A check disables its own button, so a second one in the same test needs a new task in between.
void Check(const ScriptedForm &f) { ClickButton(Button(f, 20)); }

// Clicks the cells the model expects on each grid. A click on a shaded cell clears it, so callers
// use this on grids where nothing is shaded yet.
void ShadeAnswer(const ScriptedForm &f) {
    const KarnaughTask &task = f.form->KarnaughModel().Task();
    ShadeCells(f.Surface(7), task.expected[0]);
    ShadeCells(f.Surface(8), task.expected[1]);
    ShadeCells(f.Surface(9), task.expected[2]);
}

// "1" for each cell showing marking red.
QString RedCells(const TPaintBox *surface) {
    // Samples one pixel per cell, at the same point the tests click, so the string index equals
    // the cell number.
    QString cells;
    for (int k = 0; k < 16; ++k) {
        const QPoint p = KarnaughPoint(k);
        cells += surface->Pixel(p.x(), p.y()) == Colors::MarkingRed ? '1' : '0';
    }
    return cells;
}

// For example, OnlyCell(5) is "0000010000000000".
QString OnlyCell(int k) {
    QString cells = NoCells;
    cells[k] = '1';
    return cells;
}

}  // namespace

class KarnaughSeriesTest : public QObject {
    Q_OBJECT

private slots:
    // The tab's controls as the window starts (their places are in tst_layout).
    void tabControls() {
        ScriptedForm f;
        auto *label29 = f.Find<QLabel>("Label29");
        QVERIFY(label29->text().isEmpty());
        QCOMPARE(label29->font().pixelSize(), 24);
        QCOMPARE(ActionsFiredBy(Button(f, 18), f.form.get()), QList<QAction *>{f.Action(18)});

        // Keyboard focus runs through buttons 18, 19 and 20. The bar follows them in the chain but
        // takes no focus.
        QCOMPARE(Button(f, 18)->nextInFocusChain(), Button(f, 19));
        QCOMPARE(Button(f, 19)->nextInFocusChain(), Button(f, 20));
        QCOMPARE(Button(f, 20)->nextInFocusChain(), Bar4(f));
        QCOMPARE(Bar4(f)->focusPolicy(), Qt::NoFocus);
    }

    void newTask_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<QList<int>>("picks");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected1");
        QTest::addColumn<QString>("expected2");
        QTest::addColumn<QString>("expected3");
        // Rows of four run over XY and columns over ZW, both in the order 00, 01, 11, 10. Cell 9
        // is row 2, column 1: X = 1, Y = 1, Z = 0, W = 1. There X&&Y makes the first group true,
        // while неX&&Z and Y&&неW are both false, so the implication 1 -> 0 gives "0" in the third
        // string.
        QTest::newRow("worked example at level 4")
            << 4 << PicksA << "(X&&Y|Z&&W) -> (неX&&Z|Y&&неW)"
            << "0010001011110010"
            << "0011101110010000"
            << "1111111110011101";
    }
    void newTask() {
        QFETCH(int, level);
        QFETCH(QList<int>, picks);
        QFETCH(QString, text);
        ScriptedForm f;
        Open(f, level);
        NewTask(f, picks);
        const TKarnaughModel &model = f.form->KarnaughModel();
        QCOMPARE(f.Find<QLabel>("Label29")->text(), text);
        QCOMPARE(model.TaskText(), text);
        QTEST(model.Task().expected[0], "expected1");
        QTEST(model.Task().expected[1], "expected2");
        QTEST(model.Task().expected[2], "expected3");
        const std::array<int, 4> &group1 = model.Group1(), &group2 = model.Group2();
        // The model keeps the picks in the order drawn, four to a group.
        QCOMPARE(QList<int>(group1.begin(), group1.end()), picks.mid(0, 4));
        QCOMPARE(QList<int>(group2.begin(), group2.end()), picks.mid(4));
        QCOMPARE(f.random.Faults(), 0);
        // All eight queued picks must have been used; a leftover would mean the task drew fewer.
        QCOMPARE(f.random.Remaining(), std::size_t(0));
        QCOMPARE(Bar4(f)->value(), level);
        QCOMPARE(f.Caption(), GeneralTitle);
    }

    void checkMovesLevel_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<int>("newLevel");
        QTest::addColumn<QString>("caption");
        // A right answer raises the level by one and a wrong one lowers it by two: 2 becomes 3,
        // and 5 becomes 3. The caption shows the new level plus one, hence №4 in both rows.
        QTest::newRow("right at 2") << 2 << true << 3 << "Карты Карно, задание №4";
        QTest::newRow("wrong at 5") << 5 << false << 3 << "Карты Карно, задание №4";
    }
    void checkMovesLevel() {
        QFETCH(int, level);
        QFETCH(bool, answered);
        ScriptedForm f;
        Open(f, level);
        NewTask(f, PicksA);
        if (answered) ShadeAnswer(f);
        Check(f);
        QTEST(Bar4(f)->value(), "newLevel");
        QTEST(f.Caption(), "caption");
        // One comparison serves both rows: grid 7 must be free of red when answered and must show
        // some when left blank. Grids 8 and 9 stay unmarked even when they are wrong too.
        QCOMPARE(RedCells(f.Surface(7)) == NoCells, answered);
        QCOMPARE(RedCells(f.Surface(8)), NoCells);
        QCOMPARE(RedCells(f.Surface(9)), NoCells);
    }

    void wrongGridMarksOnlyThatGrid_data() {
        QTest::addColumn<QList<int>>("wrongGrids");
        QTest::addColumn<int>("markedGrid");
        // Why the marked cell X = 0, Y = 1, Z = 0, W = 1 is wrong: at level 4
        // both groups are false there and the result, 0 -> 0, is true.
        QTest::addColumn<QString>("why");
        const QString cell = QStringLiteral("X = 0, Y = 1, Z = 0, W = 1: здесь ");
        QTest::newRow("grid 1") << QList<int>{7} << 7
                                << cell +
                                       "выражение 1 группы ложно — клетку закрашивать не нужно; "
                                       "красная клетка считается незакрашенной — оставьте её так";
        // With several grids wrong, only the first in the order 7, 8, 9 is marked and explained.
        QTest::newRow("grids 1, 2 and 3")
            << QList<int>{7, 8, 9} << 7
            << cell +
                   "выражение 1 группы ложно — клетку закрашивать не нужно; красная клетка "
                   "считается незакрашенной — оставьте её так";
        QTest::newRow("grids 2 and 3")
            << QList<int>{8, 9} << 8
            << cell +
                   "выражение 2 группы ложно — клетку закрашивать не нужно; красная клетка "
                   "считается незакрашенной — оставьте её так";
        // The opposite case: this cell belongs to the answer, so the extra click clears it and the
        // advice is to shade it.
        QTest::newRow("grid 3") << QList<int>{9} << 9
                                << cell +
                                       "выражение истинно — клетку нужно закрасить; красная клетка "
                                       "считается незакрашенной — закрасьте её";
    }
    void wrongGridMarksOnlyThatGrid() {
        QFETCH(QList<int>, wrongGrids);
        QFETCH(int, markedGrid);
        QFETCH(QString, why);
        // Cell 5 is "0" in the first two expected grids and "1" in the third. One more click after
        // the right answer therefore adds a cell on grids 7 and 8 but removes one on grid 9.
        const int wrongCell = 5;
        ScriptedForm f;
        Open(f, 4);
        NewTask(f, PicksA);
        ShadeAnswer(f);
        for (int grid : wrongGrids) ClickSurface(f.Surface(grid), KarnaughPoint(wrongCell));
        // Indexed by grid number, so only entries 7 to 9 are filled. The deep copies keep later
        // painting from changing them.
        QImage before[10];
        for (int grid = 7; grid <= 9; ++grid) before[grid] = f.Surface(grid)->Image().copy();
        const QString left = ReadKarnaughCells(*f.Surface(markedGrid));

        Check(f);
        for (int grid = 7; grid <= 9; ++grid) {
            if (grid == markedGrid) {
                QCOMPARE(RedCells(f.Surface(grid)), OnlyCell(wrongCell));
                // A red cell reads as unshaded. On grids 7 and 8 that turns the wrong "1" into
                // "0"; on grid 9 the cell was "0" already. The other fifteen cells must read as
                // before.
                QString unmarked = left;
                unmarked[wrongCell] = '0';
                QCOMPARE(ReadKarnaughCells(*f.Surface(grid)), unmarked);
                // The explanation is exposed as the accessible description of the cell, and the
                // child index is the cell number.
                QCOMPARE(QAccessible::queryAccessibleInterface(f.Surface(grid))
                             ->child(wrongCell)
                             ->text(QAccessible::Description),
                         why);
            } else {
                QVERIFY2(f.Surface(grid)->Image() == before[grid],
                         qPrintable(QString::number(grid)));
            }
        }
        // A wrong answer at level 4 leads to 4 - 2 = 2, shown as task №3.
        QCOMPARE(Bar4(f)->value(), 2);
        QCOMPARE(f.Caption(), QStringLiteral("Карты Карно, задание №3"));
    }

    void allFalseAnsweredByBlankGrids() {
        ScriptedForm f;
        Open(f, 0);
        // Each group joins a variable with its own negation, so both are false everywhere. The
        // result is false too, unlike the implication at level 4, where two false groups give
        // true. Untouched grids are then the right answer.
        NewTask(f, {0, 3, 1, 2, 6, 7, 0, 1});  // X&&неX&&..., W&&неW&&...
        const KarnaughTask &task = f.form->KarnaughModel().Task();
        QCOMPARE(task.expected[0], NoCells);
        QCOMPARE(task.expected[1], NoCells);
        QCOMPARE(task.expected[2], NoCells);
        Check(f);
        QCOMPARE(Bar4(f)->value(), 1);
        QCOMPARE(f.Caption(), QStringLiteral("Карты Карно, задание №2"));
        for (int grid = 7; grid <= 9; ++grid) QCOMPARE(RedCells(f.Surface(grid)), NoCells);
    }

    void clickOnNeverDrawnSurface_data() {
        QTest::addColumn<int>("grid");
        QTest::newRow("PaintBox7") << 7;
        QTest::newRow("PaintBox9") << 9;
    }
    void clickOnNeverDrawnSurface() {
        QFETCH(int, grid);
        ScriptedForm f;
        Open(f, 0, false);
        TPaintBox *surface = f.Surface(grid);
        // The tab was opened without drawing the grids, so no lines divide the surface and a
        // single click at cell 6 turns all sixteen cells green.
        ClickSurface(surface, KarnaughPoint(6));
        QCOMPARE(ReadKarnaughCells(*surface), QStringLiteral("1111111111111111"));
        QCOMPARE(surface->Pixel(0, 0), Colors::SelectionGreen);
        QCOMPARE(surface->Pixel(304, 272), Colors::SelectionGreen);
        // The fill stays on the surface that was clicked.
        QCOMPARE(ReadKarnaughCells(*f.Surface(8)), NoCells);
    }

    void shadingCarriesIntoNextCheck() {
        ScriptedForm f;
        Open(f, 1);
        NewTask(f, PicksA);
        ShadeAnswer(f);
        ClickSurface(f.Surface(7), KarnaughPoint(0));  // one cell too many
        Check(f);
        QCOMPARE(RedCells(f.Surface(7)), OnlyCell(0));
        // Two levels down from 1 would be below zero; the level stops at 0.
        QCOMPARE(Bar4(f)->value(), 0);

        // Levels 0 and 1 share their form: the same picks pose the same task.
        QImage before[10];
        for (int grid = 7; grid <= 9; ++grid) before[grid] = f.Surface(grid)->Image().copy();
        NewTask(f, PicksA);
        // A new task does not clear the grids: the shading and the red cell remain, pixel for
        // pixel.
        for (int grid = 7; grid <= 9; ++grid) QVERIFY(f.Surface(grid)->Image() == before[grid]);
        QCOMPARE(Bar4(f)->value(), 0);
        QCOMPARE(f.Caption(), QStringLiteral("Карты Карно, задание №1"));

        // The red cell reads "0", which is now right.
        Check(f);
        QCOMPARE(Bar4(f)->value(), 1);
        QCOMPARE(f.Caption(), QStringLiteral("Карты Карно, задание №2"));
        // A right answer repaints nothing, so the earlier mark is still red.
        QCOMPARE(RedCells(f.Surface(7)), OnlyCell(0));
    }

    void buttonsAlternate() {
        ScriptedForm f;
        Open(f, 0, false);
        // Enabled states of buttons 18, 19 and 20, in that order. All three start enabled; a new
        // task disables 19, and a check disables 20 and enables 19 again.
        auto states = [&f] {
            return QList<bool>{Button(f, 18)->isEnabled(), Button(f, 19)->isEnabled(),
                               Button(f, 20)->isEnabled()};
        };
        QCOMPARE(states(), (QList<bool>{true, true, true}));
        NewTask(f, PicksA);
        QCOMPARE(states(), (QList<bool>{true, false, true}));
        // Drawing the grids again is not a turn and leaves the other two buttons alone.
        ClickButton(Button(f, 18));
        QCOMPARE(states(), (QList<bool>{true, false, true}));
        Check(f);
        QCOMPARE(states(), (QList<bool>{true, true, false}));
        f.Trigger(20);  // home, then back: the buttons stay as they are
        f.Trigger(19);
        QCOMPARE(states(), (QList<bool>{true, true, false}));
        NewTask(f, PicksA);
        QCOMPARE(states(), (QList<bool>{true, false, true}));
    }

    void enteringTabRestartsLevel() {
        ScriptedForm f;
        Open(f, 6);
        NewTask(f, PicksA);
        ShadeAnswer(f);
        Check(f);
        QCOMPARE(Bar4(f)->value(), 7);
        const QImage before = f.Surface(9)->Image().copy();
        // Re-entering resets the level and the caption only. The grids and the task text stay, so
        // the text must still agree with the model.
        f.Trigger(19);
        QCOMPARE(Bar4(f)->value(), 0);
        QCOMPARE(f.Caption(), GeneralTitle);
        QVERIFY(f.Surface(9)->Image() == before);
        QCOMPARE(f.Find<QLabel>("Label29")->text(), f.form->KarnaughModel().TaskText());
    }

    // Before any task the check has nothing of its own to judge: the grids,
    // the level and the caption stay as they are.
    void checkBeforeAnyTask() {
        ScriptedForm f;
        Open(f, 4);
        // Some cells are shaded first, so that a check wrongly judging them would have something
        // to mark.
        ClickSurface(f.Surface(7), KarnaughPoint(3));
        ClickSurface(f.Surface(9), KarnaughPoint(12));
        QImage before[10];
        for (int grid = 7; grid <= 9; ++grid) before[grid] = f.Surface(grid)->Image().copy();
        const QString caption = f.Caption();
        Check(f);
        for (int grid = 7; grid <= 9; ++grid) QVERIFY(f.Surface(grid)->Image() == before[grid]);
        QCOMPARE(Bar4(f)->value(), 4);
        QCOMPARE(f.Caption(), caption);
        // The press still counts as a turn for the buttons: only a new task can follow, just as
        // after a real check.
        QVERIFY(Button(f, 19)->isEnabled());
        QVERIFY(!Button(f, 20)->isEnabled());
    }
};

// These tests need real widgets, fonts and focus, so they run under a full GUI application.
QTEST_MAIN(KarnaughSeriesTest)
#include "tst_karnaughseries.moc"
