// The whole trainer with the keyboard alone: Tab reaches every control, Enter
// presses buttons and opens tasks, arrows and Space colour the diagrams. The
// verdicts equal those of the mouse.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include "exercises/karnaughseries.h"
#include "exercises/sectortables.h"
#include "exercises/sports.h"
#include "logic/sectormodel.h"
#include "surface/euler.h"
#include "surface/karnaugh.h"
#include "testsupport.h"

namespace {

constexpr int TrainingAction = 3, EulerAction = 4, SectorList = 8, SportsAction = 10,
              KarnaughAction = 19;

// A window that holds the keyboard focus.
struct KeyboardForm : ScriptedForm {
    KeyboardForm() {
        form->show();
        QApplication::setActiveWindow(form.get());
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    static void Key(Qt::Key key) {
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::keyClick(focus, key);
    }

    // Presses Tab until the target has the focus, as a pupil would.
    void TabTo(const QString &name) const {
        QWidget *target = Find<QWidget>(name);
        QVERIFY(target);
        for (int presses = 0; presses < 60 && QApplication::focusWidget() != target; ++presses) {
            Key(Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget(), target);
    }

    // Tab to a button and press Enter; the press shows before it acts.
    void Press(const QString &name) const {
        TabTo(name);
        auto *button = Find<QAbstractButton>(name);
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        Key(Qt::Key_Return);
        QTRY_COMPARE(clicked.count(), 1);
    }

    // Tab to a diagram and make each region's colour follow the digits, one
    // Right arrow per region and Space to toggle.
    void KeyColour(const QString &name, const QString &digits,
                   RegionString (*read)(const TPaintBox &)) const {
        TabTo(name);
        auto *surface = Find<TPaintBox>(name);
        for (int visited = 0; visited < surface->Regions().size(); ++visited) {
            const QPoint p = surface->Regions()[surface->CurrentRegion()].point;
            const int digit = read == ReadKarnaughCells ? KarnaughCellAt(p) : SectorAt(p);
            if (digit >= 0 && read(*surface)[digit] != digits[digit]) Key(Qt::Key_Space);
            Key(Qt::Key_Right);
        }
        QCOMPARE(read(*surface), digits);
    }

    static int SectorAt(QPoint p) {
        for (int s = 0; s < 8; ++s) {
            if (SectorPoints[size_t(s)] == p) return s;
        }
        return -1;
    }
    static int KarnaughCellAt(QPoint p) {
        for (int k = 0; k < 16; ++k) {
            if (KarnaughPoint(k) == p) return k;
        }
        return -1;
    }
};

RegionString Euler(const TPaintBox &surface) { return ReadEulerSectors(surface); }

}  // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void eulerTaskByKeyboard() {
        KeyboardForm f;
        f.Trigger(EulerAction);
        f.random.Push({0, 1, 0, 0, 1, 0, 0});  // X && Y
        f.Press("Button4");
        QCOMPARE(f.Caption(), QStringLiteral("Круги Эйлера, задание №1"));
        f.KeyColour("PaintBox1", QStringLiteral("01001000"), Euler);
        f.Press("Button3");
        QCOMPARE(RedSectors(f.Surface(1)), QStringLiteral("00000000"));
        QCOMPARE(f.Bar(1), 1);
    }

    void trainingTaskByKeyboard() {
        KeyboardForm f;
        f.Trigger(TrainingAction);
        f.random.Push({0, 0, 1});  // X | Y
        f.Press("Button6");
        f.KeyColour("PaintBox2", QStringLiteral("11011000"), Euler);
        f.KeyColour("PaintBox3", QStringLiteral("01101100"), Euler);
        f.KeyColour("PaintBox4", QStringLiteral("11111000"), Euler);  // sector 6 left out
        f.Press("Button7");
        QCOMPARE(RedSectors(f.Surface(2)) + RedSectors(f.Surface(3)) + RedSectors(f.Surface(4)),
                 QStringLiteral("00000000"
                                "00000000"
                                "00000100"));
    }

    void karnaughTaskByKeyboard() {
        KeyboardForm f;
        f.Trigger(KarnaughAction);
        f.Press("Button18");  // the grids
        const QList<int> picks = {0, 4, 2, 7, 3, 1, 5, 6};
        f.random.Push(std::vector<int>(picks.begin(), picks.end()));
        f.Press("Button19");
        const auto task = BuildKarnaughTask(KarnaughLevels[0], {0, 4, 2, 7}, {3, 1, 5, 6});
        for (int i = 0; i < 3; ++i) {
            f.KeyColour(QStringLiteral("PaintBox%1").arg(7 + i), task.expected[size_t(i)],
                        ReadKarnaughCells);
        }
        f.Press("Button20");
        QCOMPARE(f.Bar(4), 1);
        QCOMPARE(f.Caption(), QStringLiteral("Карты Карно, задание №2"));
    }

    void sportsQuestionByKeyboard() {
        KeyboardForm f;
        std::vector<int> picks(SportsShuffleSteps, 7);  // questions: groups 0 to 3
        picks.insert(picks.end(), {1, 2, 3, 4, 5, 6, 7, 8, 3});
        f.random.Push(picks);
        f.Trigger(SportsAction);
        f.KeyColour("PaintBox6", QStringLiteral("11011000"), Euler);  // group 1: sport
        f.TabTo("Edit2");
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
        f.Press("Button13");
        QVERIFY(!Button(f, 13)->isEnabled());
        QCOMPARE(f.Bar(3), 5);
    }

    // A keyboard toggle on the sector-table diagram writes the selected row, as
    // a click does.
    void sectorDiagramEchoesIntoRow() {
        KeyboardForm f;
        f.random.Push({0, 0, 0, 0, 0, 0, 0, 0, 0});
        f.Trigger(SectorList);
        f.TabTo("ListBox1");
        KeyboardForm::Key(Qt::Key_Return);  // the first task, under the cursor
        auto *tables = f.form->findChild<TSectorTables *>();
        QCOMPARE(f.form->SectorModel().CurrentTask(), 1);
        f.KeyColour("PaintBox5", QStringLiteral("11011000"), Euler);
        QString row;
        for (int column = 1; column <= 8; ++column) row += tables->Cell(column, 4);
        QCOMPARE(row, QStringLiteral("11011000"));
    }

    // A mouse user's check switches its button off, and Qt passes the focus on
    // to the diagram: no marker shows there for the mouse.
    void noMarkerAfterMouseCheck() {
        KeyboardForm f;
        f.Trigger(EulerAction);
        f.random.Push({0, 1, 0, 0, 1, 0, 0});
        ClickButton(Button(f, 4));
        ColourSectors(f.Surface(1), QStringLiteral("01001000"));
        ClickButton(Button(f, 3));
        TPaintBox *box = f.Surface(1);
        QCOMPARE(QApplication::focusWidget(), box);
        QCOMPARE(box->grab().toImage().convertToFormat(QImage::Format_RGB32), box->Image());
        KeyboardForm::Key(Qt::Key_Right);  // the keyboard now: the marker shows
        QVERIFY(box->grab().toImage().convertToFormat(QImage::Format_RGB32) != box->Image());
    }

    // Enter on the list opens the selected task, and later returns to it.
    void enterOpensTask() {
        KeyboardForm f;
        f.random.Push({0, 0, 0, 0, 0, 0, 0, 0, 0});
        f.Trigger(SectorList);
        f.TabTo("ListBox1");
        KeyboardForm::Key(Qt::Key_Down);
        KeyboardForm::Key(Qt::Key_Enter);
        QCOMPARE(f.form->SectorModel().CurrentTask(), 2);
        QVERIFY(f.Find<QWidget>("TabSheet3")->isVisible());
        f.Trigger(SectorList);
        f.TabTo("ListBox1");
        KeyboardForm::Key(Qt::Key_Return);
        QCOMPARE(f.form->SectorModel().CurrentTask(), 2);
        QVERIFY(f.Find<QWidget>("TabSheet3")->isVisible());
        QCOMPARE(f.random.Remaining(), size_t(0));
    }

    // Enter presses a focused button and leaves its look alone.
    void enterPressesButton() {
        KeyboardForm f;
        f.Trigger(EulerAction);
        QPushButton *button = Button(f, 4);
        const QSize size = button->size();
        f.random.Push({0, 0, 0, 0, 0, 0, 0});
        f.Press("Button4");
        QVERIFY(!button->isEnabled());
        QVERIFY(!button->isDefault() && !button->autoDefault());
        QCOMPARE(button->size(), size);
        // A home button, too.
        f.Trigger(20);
        f.Press("SpeedButton8");  // training, 10th and 11th grade
        QVERIFY(f.Find<QWidget>("TabSheet1")->isVisible());
    }

    // Tab walks a question row's shown cells and goes on to the next row's
    // question, then its cells; typing lands in each cell in turn.
    void tabWalksLearnerCells() {
        KeyboardForm f;
        f.random.Push({0, 0, 0, 0, 0, 0, 0, 0, 0});
        f.Trigger(SectorList);
        f.TabTo("ListBox1");
        KeyboardForm::Key(Qt::Key_Return);  // task 1: columns 4 to 7 hidden
        auto *grid = f.Find<QTableWidget>("StringGrid1");
        f.TabTo("StringGrid1");
        QCOMPARE(grid->currentIndex(), grid->model()->index(4, 1));
        // "" is the next row's question, where nothing is typed.
        for (const char *digit : {"1", "1", "0", "1", "", "0"}) {
            if (!*digit) QCOMPARE(grid->currentIndex(), grid->model()->index(5, 0));
            QTest::keyClicks(QApplication::focusWidget(), QLatin1String(digit));
            KeyboardForm::Key(Qt::Key_Tab);
        }
        QCOMPARE(grid->currentIndex(), grid->model()->index(5, 2));
        auto *tables = f.form->findChild<TSectorTables *>();
        QCOMPARE(tables->Cell(1, 4) + tables->Cell(2, 4) + tables->Cell(3, 4) + tables->Cell(8, 4) +
                     tables->Cell(1, 5),
                 QStringLiteral("11010"));
        // The arrows stay off the headers.
        KeyboardForm::Key(Qt::Key_Up);
        KeyboardForm::Key(Qt::Key_Up);
        KeyboardForm::Key(Qt::Key_Left);
        KeyboardForm::Key(Qt::Key_Left);
        QCOMPARE(grid->currentIndex(), grid->model()->index(4, 1));
        // Before the first question and past the last cell, Tab leaves the
        // grid: no trap.
        KeyboardForm::Key(Qt::Key_Backtab);
        QCOMPARE(grid->currentIndex(), grid->model()->index(4, 0));
        KeyboardForm::Key(Qt::Key_Backtab);
        QVERIFY(QApplication::focusWidget() != grid);
        f.TabTo("StringGrid1");
        grid->setCurrentIndex(grid->model()->index(grid->rowCount() - 1, 8));
        KeyboardForm::Key(Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != grid);
    }
};

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
