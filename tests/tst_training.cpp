/*
 * Plays the training exercise through the real window with scripted random numbers and checks what
 * a pupil sees. A typical test shows its own form, enters a mode with Trigger and queues three
 * picks: first operand, operator, second operand. The queue has to be filled before button 6 is
 * clicked, because that click poses the task from it; button 7 then judges the drawings. Surfaces
 * 2 to 4 show the first operand, the second operand and the result, so loops over n find their
 * expectations at n - 2.
 */
#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QVector>

#include "surface/euler.h"
#include "testsupport.h"

namespace {

// Menu actions of the three training modes.
constexpr int Grade8 = 1, Grade9 = 2, Grade10 = 3;

// Holds the bare heading "Выражение:" until a task is posed, then the task itself, such as "X ->
// Y".
QString Label7(const ScriptedForm &f) { return f.Find<QLabel>("Label7")->text(); }

// Blank means that even the circles' outlines are missing. This is stricter than ReadEulerSectors
// giving eight zeros, which a posed but uncoloured diagram does as well. The reference image takes
// the box's size and format, so the pixels alone decide.
bool IsBlank(const TPaintBox *box) {
    QImage blank(box->Image().size(), box->Image().format());
    blank.fill(Colors::ButtonFace);
    return box->Image() == blank;
}

QList<int> Bars(const ScriptedForm &f) { return {f.Bar(1), f.Bar(2), f.Bar(3), f.Bar(4)}; }

}  // namespace

class TrainingTest : public QObject {
    Q_OBJECT

private slots:
    // The tab's controls as the window starts (their places are in tst_layout).
    void controls() {
        ScriptedForm f;
        f.form->show();
        f.Trigger(Grade8);
        for (const char *name : {"Label4", "Label5", "Label6", "Label7"}) {
            auto *label = f.Find<QLabel>(QLatin1String(name));
            QCOMPARE(label->font().family(), WindowFont().family());
            QCOMPARE(label->font().pixelSize(), 24);
            QVERIFY(label->width() >= label->sizeHint().width());
        }
        const struct {
            int button;
            int action;
        } bindings[] = {{6, 14}, {7, 15}};
        for (const auto &row : bindings) {
            QPushButton *button = Button(f, row.button);
            QCOMPARE(button->text(), f.Action(row.action)->text());
            // Clicking button 6 poses a real task, which draws three picks; 0 is in range for
            // operands and operators alike.
            f.random.Push({0, 0, 0});
            QCOMPARE(ActionsFiredBy(button, f.form.get()), QList<QAction *>{f.Action(row.action)});
        }
        QCOMPARE(Button(f, 6)->nextInFocusChain(), Button(f, 7));
    }

    // Picks at the top of each mode's ranges are taken, one past them refused;
    // the diagrams stay blank until the first task.
    void modes_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("operands");
        QTest::addColumn<int>("operators");
        QTest::addColumn<QString>("text");
        // With six operands and four operators the last valid picks are 5, 3 and 5, which read
        // неZ, == and неZ.
        QTest::newRow("10-11") << Grade10 << 6 << 4 << "неZ == неZ";
    }
    void modes() {
        QFETCH(int, mode);
        QFETCH(int, operands);
        QFETCH(int, operators);
        QFETCH(QString, text);
        ScriptedForm f;
        f.form->show();
        f.Trigger(mode);
        for (int n = 2; n <= 4; ++n) QVERIFY(IsBlank(f.Surface(n)));
        QCOMPARE(Label7(f), QStringLiteral("Выражение:"));
        f.random.Push({operands - 1, operators - 1, operands - 1});
        ClickButton(Button(f, 6));
        QCOMPARE(f.random.Faults(), 0);
        QCOMPARE(Label7(f), text);
        for (int n = 2; n <= 4; ++n) {
            TPaintBox *box = f.Surface(n);
            QCOMPARE(box->Pixel(20, 80), Colors::Black);  // the left edge of circle X
            QCOMPARE(ReadEulerSectors(*box), QStringLiteral("00000000"));
        }
        // Picks count from 0, so 6, 4 and 6 are the first values out of range. Each adds one
        // fault, hence 3 after the earlier 0.
        f.random.Push({operands, operators, operands});
        ClickButton(Button(f, 6));
        QCOMPARE(f.random.Faults(), 3);
    }

    // Each diagram is judged by itself: the operands' masks and the true result.
    void check_data() {
        QTest::addColumn<QList<int>>("picks");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("colours");
        QTest::addColumn<QStringList>("red");
        // X is 11011000 and Y is 01101100, so X -> Y is 01101111. The learner coloured Y -> X,
        // 11011011; the two differ in 10110100, the sectors expected in red.
        QTest::newRow("reverse implication")
            << QList<int>{0, 2, 1} << "X -> Y" << QStringList{"11011000", "01101100", "11011011"}
            << QStringList{"00000000", "00000000", "10110100"};
        // The true masks are 10010011 for неY and 11100001 for неZ, and their equivalence is
        // 10001101. The learner coloured X and Y instead, so both operands are marked. The result
        // gets no mark, because it is judged against the true operands and not against 01001011,
        // which the coloured ones would give.
        QTest::newRow("result from the learner's wrong operands")
            << QList<int>{4, 3, 5} << "неY == неZ"
            << QStringList{"11011000", "01101100", "10001101"}
            << QStringList{"01001011", "10001101", "00000000"};
    }
    void check() {
        QFETCH(QList<int>, picks);
        QFETCH(QString, text);
        QFETCH(QStringList, colours);
        QFETCH(QStringList, red);
        ScriptedForm f;
        f.form->show();
        f.Trigger(Grade10);
        f.random.Push(std::vector<int>(picks.begin(), picks.end()));
        ClickButton(Button(f, 6));
        QCOMPARE(Label7(f), text);
        QVector<QImage> before;
        for (int n = 2; n <= 4; ++n) {
            ColourSectors(f.Surface(n), colours[n - 2]);
            QCOMPARE(ReadEulerSectors(*f.Surface(n)), colours[n - 2]);
            before << f.Surface(n)->Image();
        }
        ClickButton(Button(f, 7));
        for (int n = 2; n <= 4; ++n) {
            QCOMPARE(RedSectors(f.Surface(n)), red[n - 2]);
            // A right diagram is left exactly as it was.
            QCOMPARE(f.Surface(n)->Image() == before[n - 2], !red[n - 2].contains('1'));
        }
    }

    // Each diagram's wrong regions name what that diagram shows.
    void eachDiagramSaysWhy() {
        ScriptedForm f;
        f.form->show();
        f.Trigger(Grade10);
        f.random.Push({4, 3, 5});
        ClickButton(Button(f, 6));
        QCOMPARE(Label7(f), QStringLiteral("неY == неZ"));
        ClickButton(Button(f, 7));  // nothing coloured: X only is wrong everywhere
        const QStringList why = {
            "внутри X, вне Y и Z: здесь первое высказывание истинно — сектор нужно закрасить",
            "внутри X, вне Y и Z: здесь второе высказывание истинно — сектор нужно закрасить",
            "внутри X, вне Y и Z: здесь выражение истинно — сектор нужно закрасить"};
        for (int n = 2; n <= 4; ++n) {
            // Child 0 is sector 1, which belongs to неY, to неZ and to the result, so all three
            // blank diagrams miss it.
            QCOMPARE(QAccessible::queryAccessibleInterface(f.Surface(n))
                         ->child(0)
                         ->text(QAccessible::Description),
                     why[n - 2]);
        }
    }

    void newTaskClearsAndChecksRepeat() {
        ScriptedForm f;
        f.form->show();
        f.Trigger(Grade8);
        f.random.Push({0, 0, 1});
        ClickButton(Button(f, 6));
        ClickButton(Button(f, 7));
        // Nothing was coloured, so the red sectors spell out the whole right result: X 11011000 or
        // Y 01101100 gives 11111100.
        QCOMPARE(RedSectors(f.Surface(4)), QStringLiteral("11111100"));
        // The learner fixes the result and checks again: nothing new is marked.
        ColourSectors(f.Surface(4), QStringLiteral("11111100"));
        QCOMPARE(ReadEulerSectors(*f.Surface(4)), QStringLiteral("11111100"));
        // Diagrams 2 and 3 are still uncoloured at the second check, so the comparison covers the
        // corrected result alone.
        const QImage fixed = f.Surface(4)->Image();
        ClickButton(Button(f, 7));
        QCOMPARE(f.Surface(4)->Image(), fixed);
        f.random.Push({2, 1, 2});
        ClickButton(Button(f, 6));
        QCOMPARE(Label7(f), QStringLiteral("Z && Z"));
        // Both readings are needed: one would find colour left by the pupil, the other marks left
        // by the check.
        for (int n = 2; n <= 4; ++n) {
            QCOMPARE(ReadEulerSectors(*f.Surface(n)), QStringLiteral("00000000"));
            QCOMPARE(RedSectors(f.Surface(n)), QStringLiteral("00000000"));
        }
    }

    void leavesTabCaptionAndBars() {
        ScriptedForm f;
        f.form->show();
        f.Trigger(Grade9);
        // Read once the mode is entered, so the comparison covers the task and the check but not
        // the mode change.
        const QList<int> bars = Bars(f);
        f.random.Push({0, 1, 4});
        ClickButton(Button(f, 6));
        ClickButton(Button(f, 7));
        QCOMPARE(f.Caption(), QStringLiteral("МО Квазорск"));
        QCOMPARE(Bars(f), bars);
        QCOMPARE(f.form->Pages()->currentWidget()->objectName(), QStringLiteral("TabSheet1"));
        QCOMPARE(VisibleTabCount(f.form->Pages()), 1);
    }

    // Before the first task the check judges nothing: the diagrams stay as they are.
    void checkBeforeTheFirstTask() {
        ScriptedForm f;
        f.form->show();
        f.Trigger(Grade10);
        QVector<QImage> before;
        for (int n = 2; n <= 4; ++n) before << f.Surface(n)->Image();
        ClickButton(Button(f, 7));
        for (int n = 2; n <= 4; ++n) QCOMPARE(f.Surface(n)->Image(), before[n - 2]);
        for (int n = 2; n <= 4; ++n) QVERIFY(IsBlank(f.Surface(n)));
    }
};

QTEST_MAIN(TrainingTest)
#include "tst_training.moc"
