#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <QVector>

#include "logic/eulermodel.h"
#include "surface/euler.h"
#include "testsupport.h"

namespace {

// Menu actions of the four Euler modes.
constexpr int Grade7 = 21, Grade8 = 4, Grade9 = 5;

const QString XMask = QStringLiteral("11011000");

QString Label2(const ScriptedForm &f) { return f.Find<QLabel>("Label2")->text(); }

// Poses tasks of X alone (all picks 0, so every level expects X's sectors) and
// answers each right, until the bar stands at the position.
void ClimbTo(ScriptedForm &f, int position) {
    while (f.Bar(1) < position) {
        f.random.Push({0, 0, 0, 0, 0, 0, 0});
        ClickButton(Button(f, 4));
        ColourSectors(f.Surface(1), XMask);
        ClickButton(Button(f, 3));
    }
}

// What the pupil reads of a region: the tooltip shown when the pointer rests
// on its point, then the accessible description; each empty for none.
QStringList WordsOf(TPaintBox *box, int region) {
    const QPoint point = box->Regions()[region].point;
    QHelpEvent help(QEvent::ToolTip, point, box->mapToGlobal(point));
    QApplication::sendEvent(box, &help);
    // The surface takes a request only where it shows a tip.
    QString tip;
    if (help.isAccepted()) tip = QToolTip::isVisible() ? QToolTip::text() : QStringLiteral("?");
    return {tip, QAccessible::queryAccessibleInterface(box)->child(region)->text(
                     QAccessible::Description)};
}

// The same words twice: as the tooltip and as the description.
QStringList Twice(const QString &why) { return {why, why}; }

}  // namespace

class EulerSeriesTest : public QObject {
    Q_OBJECT

private slots:
    // The tab's controls as the window starts (their places are in tst_layout).
    void controls() {
        ScriptedForm f;
        f.form->show();
        f.Trigger(Grade8);
        auto *label = f.Find<QLabel>("Label2");
        QCOMPARE(label->font().families().value(0), QStringLiteral("Times New Roman"));
        QCOMPARE(label->font().pixelSize(), 24);
        QVERIFY(label->text().isEmpty());
        for (int number : {2, 3, 4}) QVERIFY(Button(f, number)->isEnabled());
        QCOMPARE(Button(f, 2)->nextInFocusChain(), Button(f, 3));
        QCOMPARE(Button(f, 3)->nextInFocusChain(), Button(f, 4));
        auto *bar = f.Find<QProgressBar>("ProgressBar1");
        QCOMPARE((QList<int>{bar->minimum(), bar->maximum(), bar->value()}),
                 (QList<int>{0, 25, 0}));
        QVERIFY(!bar->isTextVisible());
        // Each bound button fires its action once; the task button has its own handler.
        const struct {
            int button;
            int action;  // 0: none
        } bindings[] = {{2, 13}, {4, 0}, {3, 17}};
        for (const auto &row : bindings) {
            f.random.Push({0, 0, 0, 0, 0, 0, 0});
            const QList<QAction *> fired = ActionsFiredBy(Button(f, row.button), f.form.get());
            QCOMPARE(fired,
                     row.action ? QList<QAction *>{f.Action(row.action)} : QList<QAction *>{});
        }
    }

    // The tab's wiring: a mode's first task, with the highest pick each range
    // allows, drawn below the mode's counts (every mode's counts are in the
    // window's command table, the draws in the model's tests).
    void firstTask_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("operands");
        QTest::addColumn<int>("operators");
        QTest::addColumn<QString>("text");
        QTest::newRow("8 класс") << Grade8 << 3 << 2 << "Z && Z";
    }
    void firstTask() {
        QFETCH(int, mode);
        QFETCH(int, operands);
        QFETCH(int, operators);
        QFETCH(QString, text);
        ScriptedForm f;
        f.form->show();
        f.Trigger(mode);
        const int a = operands - 1, o = operators - 1;
        f.random.Push({a, a, a, a, o, o, o});
        ClickButton(Button(f, 4));
        QCOMPARE(f.random.Faults(), 0);
        QCOMPARE(f.random.Remaining(), size_t(0));
        QCOMPARE(Label2(f), text);
        QCOMPARE(f.form->EulerModel().TaskText(), text);
        QCOMPARE(f.Caption(), QStringLiteral("Круги Эйлера, задание №1"));
        QCOMPARE(f.Bar(1), 1);
        QVERIFY(!Button(f, 4)->isEnabled());
        QVERIFY(Button(f, 3)->isEnabled());
        QCOMPARE(ReadEulerSectors(*f.Surface(1)), QStringLiteral("00000000"));

        ClickButton(Button(f, 3));
        QVERIFY(Button(f, 4)->isEnabled());
        QVERIFY(!Button(f, 3)->isEnabled());
        // One past each range is refused by the scripted source, all seven times.
        f.random.Push({a + 1, a + 1, a + 1, a + 1, o + 1, o + 1, o + 1});
        ClickButton(Button(f, 4));
        QCOMPARE(f.random.Faults(), 7);
    }

    // Coming from a three-circle mode, the task's diagram still has two circles.
    void sevenGradeHasTwoCircles() {
        ScriptedForm f;
        f.form->show();
        f.Trigger(Grade8);
        f.Trigger(Grade7);
        f.random.Push({1, 0, 1, 1, 1, 0, 1});
        ClickButton(Button(f, 4));
        QCOMPARE(Label2(f), QStringLiteral("Y && X"));
        TPaintBox *box = f.Surface(1);
        // Without a Z circle the point of "Z only" lies outside both circles.
        ClickSurface(box, SectorPoints[6]);
        QCOMPARE(ReadEulerSectors(*box), QStringLiteral("00000011"));
        ClickSurface(box, SectorPoints[6]);
        ColourSectors(box, QStringLiteral("01001000"));
        ClickButton(Button(f, 3));
        QCOMPARE(RedSectors(box), QStringLiteral("00000000"));
        QCOMPARE(f.Bar(1), 1);
    }

    void wrongAnswer_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("after");
        QTest::addColumn<QString>("nextText");
        QTest::newRow("at 10") << 10 << 7 << "(X | X) | X";
    }
    void wrongAnswer() {
        QFETCH(int, position);
        QFETCH(int, after);
        QFETCH(QString, nextText);
        ScriptedForm f;
        f.form->show();
        f.Trigger(Grade8);
        ClimbTo(f, position - 1);
        f.random.Push({0, 1, 1, 1, 1, 1, 1});  // X && Y, Y, ... whatever the level
        ClickButton(Button(f, 4));
        QCOMPARE(f.Bar(1), position);
        const QString expected = f.form->EulerModel().Task().expected;
        QVERIFY(expected.contains(QLatin1Char('1')));
        ClickButton(Button(f, 3));  // nothing coloured
        QCOMPARE(f.Bar(1), after);
        QCOMPARE(RedSectors(f.Surface(1)), expected);
        f.random.Push({0, 0, 0, 0, 0, 0, 0});
        ClickButton(Button(f, 4));
        QCOMPARE(Label2(f), nextText);
        QCOMPARE(f.Bar(1), after + 1);
    }

    void clearKeepsTheTask() {
        ScriptedForm f;
        f.form->show();
        f.Trigger(Grade8);
        f.random.Push({0, 1, 0, 0, 1, 0, 0});
        ClickButton(Button(f, 4));
        TPaintBox *box = f.Surface(1);
        ColourSectors(box, QStringLiteral("01001000"));
        ClickButton(Button(f, 2));
        QCOMPARE(ReadEulerSectors(*box), QStringLiteral("00000000"));
        QCOMPARE(Label2(f), QStringLiteral("X && Y"));
        QCOMPARE(f.form->EulerModel().Task().expected, QStringLiteral("01001000"));
        QVERIFY(!Button(f, 4)->isEnabled());
        QVERIFY(Button(f, 3)->isEnabled());
        QCOMPARE(f.Bar(1), 1);
        QCOMPARE(f.Caption(), QStringLiteral("Круги Эйлера, задание №1"));
        ClickButton(Button(f, 3));
        QCOMPARE(RedSectors(box), QStringLiteral("01001000"));
        QCOMPARE(f.Bar(1), 0);
    }

    void modeChangeResumesAnOpenTask() {
        ScriptedForm f;
        f.form->show();
        f.Trigger(Grade9);
        f.random.Push({0, 1, 0, 0, 0, 0, 0});
        ClickButton(Button(f, 4));
        ColourSectors(f.Surface(1), QStringLiteral("11111100"));
        f.Trigger(Grade9);
        QCOMPARE(f.Bar(1), 0);
        QCOMPARE(f.Caption(), QStringLiteral("МО Квазорск"));
        QCOMPARE(Label2(f), QStringLiteral("X | Y"));
        QVERIFY(!Button(f, 4)->isEnabled());
        QVERIFY(Button(f, 3)->isEnabled());
        ClickButton(Button(f, 3));
        QCOMPARE(RedSectors(f.Surface(1)), QStringLiteral("11111100"));
        QCOMPARE(f.Bar(1), 0);
    }

    // At the series' last position the task before is posed again, and the
    // caption counts it as the next one.
    void captionCountsTheRepeatedTask() {
        ScriptedForm f;
        f.form->show();
        f.Trigger(Grade9);
        f.Model<TEulerModel>()->SetLevel(24);
        f.random.Push({0, 1, 0, 0, 1, 0, 0, 2, 2, 2, 2, 1, 1, 1});
        ClickButton(Button(f, 4));
        QCOMPARE(f.Caption(), QStringLiteral("Круги Эйлера, задание №25"));
        ClickButton(Button(f, 3));  // wrong: nothing coloured
        f.Model<TEulerModel>()->SetLevel(25);
        ClickButton(Button(f, 4));
        QCOMPARE(f.Caption(), QStringLiteral("Круги Эйлера, задание №26"));
        QCOMPARE(Label2(f), QStringLiteral("X && Y | X | X"));
        QCOMPARE(f.Bar(1), 25);
        QCOMPARE(f.random.Remaining(), size_t(0));
    }

    // After a wrong check each region marked says why, in its tooltip and its
    // accessible description alike, until it is toggled, a new task is drawn
    // or the diagram is cleared.
    void wrongRegionSaysWhy() {
        ScriptedForm f;
        f.form->show();
        f.Trigger(Grade8);
        f.random.Push({0, 1, 0, 0, 1, 0, 0});
        ClickButton(Button(f, 4));
        QCOMPARE(Label2(f), QStringLiteral("X && Y"));
        TPaintBox *box = f.Surface(1);
        ColourSectors(box, QStringLiteral("10000000"));
        ClickButton(Button(f, 3));
        QCOMPARE(RedSectors(box), QStringLiteral("11001000"));
        const QString xOnly = QStringLiteral(
            "внутри X, вне Y и Z: здесь выражение ложно — сектор закрашивать не нужно");
        const QString xAndY =
            QStringLiteral("внутри X и Y, вне Z: здесь выражение истинно — сектор нужно закрасить");
        const QString all =
            QStringLiteral("внутри X, Y и Z: здесь выражение истинно — сектор нужно закрасить");
        QCOMPARE(WordsOf(box, 0), Twice(xOnly));
        QCOMPARE(WordsOf(box, 1), Twice(xAndY));
        QCOMPARE(WordsOf(box, 4), Twice(all));
        QCOMPARE(WordsOf(box, 2), Twice(QString()));  // right: neither marked nor noted
        QCOMPARE(WordsOf(box, 7), Twice(QString()));

        ClickSurface(box, SectorPoints[0]);
        QCOMPARE(WordsOf(box, 0), Twice(QString()));
        QCOMPARE(WordsOf(box, 1), Twice(xAndY));

        f.random.Push({0, 1, 0, 0, 1, 0, 0});
        ClickButton(Button(f, 4));
        for (int region : {0, 1, 4}) QCOMPARE(WordsOf(box, region), Twice(QString()));

        ClickButton(Button(f, 3));  // nothing coloured
        QCOMPARE(WordsOf(box, 1), Twice(xAndY));
        ClickButton(Button(f, 2));
        QCOMPARE(RedSectors(box), QStringLiteral("00000000"));
        for (int region : {1, 4}) QCOMPARE(WordsOf(box, region), Twice(QString()));
    }

    // Before any task the check judges nothing: it swaps the buttons and
    // leaves the diagram and the bar as they are.
    void checkBeforeAnyTask() {
        ScriptedForm f;
        f.form->show();
        f.Trigger(Grade8);
        TPaintBox *box = f.Surface(1);
        ColourSectors(box, QStringLiteral("10000000"));
        const QImage before = box->Image();
        ClickButton(Button(f, 3));
        QCOMPARE(box->Image(), before);
        QCOMPARE(f.Bar(1), 0);
        QVERIFY(Button(f, 4)->isEnabled());
        QVERIFY(!Button(f, 3)->isEnabled());
        QCOMPARE(f.random.Faults(), 0);
    }
};

QTEST_MAIN(EulerSeriesTest)
#include "tst_eulerseries.moc"
