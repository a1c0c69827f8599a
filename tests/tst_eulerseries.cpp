#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QVector>

#include "euler.h"
#include "testsupport.h"

namespace {

// Menu actions of the four Euler modes.
constexpr int Grade7 = 21, Grade8 = 4, Grade9 = 5, Grade10 = 6;
constexpr int KarnaughMode = 19;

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

}  // namespace

class EulerSeriesTest : public QObject {
    Q_OBJECT

private slots:
    void controls() {
        ScriptedForm f;
        f.form->show();
        f.Trigger(Grade8);
        QWidget *tab = f.Find<QWidget>("TabSheet2");
        auto *label = f.Find<QLabel>("Label2");
        QCOMPARE(label->parentWidget(), tab);
        QCOMPARE(label->pos(), QPoint(16, 256));
        QCOMPARE(label->font().families().value(0), QStringLiteral("Times New Roman"));
        QCOMPARE(label->font().pixelSize(), 24);
        QVERIFY(label->text().isEmpty());
        const struct {
            int number;
            QRect geometry;
            const char *caption;
            int action;  // 0: its own click handler
        } buttons[] = {
            {2, {280, 0, 75, 57}, "ОЧИСТИТЬ", 13},
            {4, {280, 64, 75, 25}, "ЗАДАНИЕ", 0},
            {3, {280, 96, 75, 25}, "ПРОВЕРИТЬ", 17},
        };
        for (const auto &row : buttons) {
            QPushButton *button = Button(f, row.number);
            QVERIFY(button);
            QCOMPARE(button->parentWidget(), tab);
            QCOMPARE(button->geometry(), row.geometry);
            QCOMPARE(button->text(), QString::fromUtf8(row.caption));
            QVERIFY(button->isEnabled());
        }
        QCOMPARE(Button(f, 2)->nextInFocusChain(), Button(f, 3));
        QCOMPARE(Button(f, 3)->nextInFocusChain(), Button(f, 4));
        auto *bar = f.Find<QProgressBar>("ProgressBar1");
        QCOMPARE(bar->parentWidget(), tab);
        QCOMPARE(bar->geometry(), QRect(16, 344, 873, 25));
        QCOMPARE((QList<int>{bar->minimum(), bar->maximum(), bar->value()}),
                 (QList<int>{0, 25, 0}));
        QVERIFY(!bar->isTextVisible());
        // Each bound button fires its action once; the task button has its own handler.
        for (const auto &row : buttons) {
            f.random.Push({0, 0, 0, 0, 0, 0, 0});
            const QList<QAction *> fired = ActionsFiredBy(Button(f, row.number), f.form.get());
            QCOMPARE(fired,
                     row.action ? QList<QAction *>{f.Action(row.action)} : QList<QAction *>{});
        }
    }

    // The first task of each mode, with the highest pick each range allows:
    // every pick is drawn below the mode's counts, operands first.
    void firstTask_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("operands");
        QTest::addColumn<int>("operators");
        QTest::addColumn<QString>("text");
        QTest::newRow("7 класс") << Grade7 << 2 << 2 << "Y && Y";
        QTest::newRow("8 класс") << Grade8 << 3 << 2 << "Z && Z";
        QTest::newRow("9 класс") << Grade9 << 6 << 2 << "неZ && неZ";
        QTest::newRow("10-11") << Grade10 << 6 << 4 << "неZ == неZ";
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
        QCOMPARE(f.form->State().ExpressionText, text);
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

    // The level follows the bar's position: one task per level's first and
    // last position, answered right by colouring the expected sectors. Every
    // level's form is in the task-generation tables.
    void levels_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("position");
        QTest::addColumn<QList<int>>("picks");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // clang-format off
        QTest::newRow("1 at 4") << Grade9 << 4 << QList<int>{3, 1, 0, 0, 1, 0, 0} << "неX && Y" << "00100100";
        QTest::newRow("2 at 5") << Grade8 << 5 << QList<int>{0, 1, 2, 0, 1, 0, 0} << "(X && Y) | Z" << "01011110";
        QTest::newRow("3 at 14") << Grade9 << 14 << QList<int>{0, 1, 3, 2, 0, 1, 0} << "(X | Y) && (неX | Z)" << "00111100";
        QTest::newRow("5 two pairs at 24") << Grade10 << 24 << QList<int>{0, 1, 2, 3, 2, 0, 2} << "X -> Y | Z -> неX" << "11101111";
        // clang-format on
    }
    void levels() {
        QFETCH(int, mode);
        QFETCH(int, position);
        QFETCH(QList<int>, picks);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        ScriptedForm f;
        f.form->show();
        f.Trigger(mode);
        ClimbTo(f, position);
        QCOMPARE(f.Bar(1), position);
        f.random.Push(std::vector<int>(picks.begin(), picks.end()));
        ClickButton(Button(f, 4));
        QCOMPARE(f.random.Faults(), 0);
        QCOMPARE(Label2(f), text);
        QCOMPARE(f.form->State().Expected1, expected);
        QCOMPARE(f.Caption(), QStringLiteral("Круги Эйлера, задание №%1").arg(position + 1));
        QCOMPARE(f.Bar(1), position + 1);
        ColourSectors(f.Surface(1), expected);
        ClickButton(Button(f, 3));
        QCOMPARE(RedSectors(f.Surface(1)), QStringLiteral("00000000"));
        QCOMPARE(f.Bar(1), position + 1);
    }

    void wrongAnswer_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("after");
        QTest::addColumn<QString>("nextText");
        QTest::newRow("at 1") << 1 << 0 << "X | X";
        QTest::newRow("at 2") << 2 << 0 << "X | X";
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
        const QString expected = f.form->State().Expected1;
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
        QCOMPARE(f.form->State().Expected1, QStringLiteral("01001000"));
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

    // Twenty-five right answers fill the bar; from there the last task is posed
    // again, and a wrong answer to it takes the bar to 22.
    void repeatAtTheEnd() {
        ScriptedForm f;
        f.form->show();
        f.Trigger(Grade10);
        ClimbTo(f, 24);
        f.random.Push({0, 1, 2, 3, 2, 0, 2});
        ClickButton(Button(f, 4));
        ColourSectors(f.Surface(1), QStringLiteral("11101111"));
        ClickButton(Button(f, 3));
        QCOMPARE(f.Bar(1), 25);

        f.random.Push({1, 1, 1, 1, 1, 1, 1});
        ClickButton(Button(f, 4));
        QCOMPARE(f.random.Remaining(), size_t(0));  // all seven are drawn even so
        QCOMPARE(Label2(f), QStringLiteral("X -> Y | Z -> неX"));
        QCOMPARE(f.form->State().ExpressionText, QStringLiteral("X -> Y | Z -> неX"));
        QCOMPARE(f.form->State().Expected1, QStringLiteral("11101111"));
        QCOMPARE(f.Caption(), QStringLiteral("Круги Эйлера, задание №26"));
        QCOMPARE(f.Bar(1), 25);
        QCOMPARE(ReadEulerSectors(*f.Surface(1)), QStringLiteral("00000000"));

        ClickButton(Button(f, 3));
        QCOMPARE(f.Bar(1), 22);
        f.random.Push({0, 1, 2, 0, 0, 0, 0});
        ClickButton(Button(f, 4));
        QCOMPARE(Label2(f), QStringLiteral("X | Y | Z | X"));
        QCOMPARE(f.Caption(), QStringLiteral("Круги Эйлера, задание №23"));
    }

    // Before any task the check judges nothing: it swaps the buttons and
    // leaves the diagram and the bar as they are. Once a task is posed, it
    // judges that task, whatever another exercise left in the shared answer.
    void checkJudgesOwnTask_data() {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("red");
        QTest::addColumn<int>("bar");
        // clang-format off
        QTest::newRow("before any task") << "none" << "00000000" << 0;
        QTest::newRow("Karnaugh task in between") << "karnaugh" << "11001000" << 0;
        QTest::newRow("sector-table count") << "137" << "11001000" << 0;
        QTest::newRow("Karnaugh group") << "0000000000000001" << "11001000" << 0;
        // clang-format on
    }
    void checkJudgesOwnTask() {
        QFETCH(QString, writer);
        QFETCH(QString, red);
        QFETCH(int, bar);
        ScriptedForm f;
        f.form->show();
        f.Trigger(Grade8);
        if (writer != QLatin1String("none")) {
            f.random.Push({0, 1, 0, 0, 1, 0, 0});  // X & Y
            ClickButton(Button(f, 4));
        }
        if (writer == QLatin1String("karnaugh")) {
            f.Trigger(KarnaughMode);
            f.random.Push({0, 1, 2, 3, 4, 5, 6, 7});
            ClickButton(Button(f, 19));
            QCOMPARE(f.form->State().Expected1.size(), 16);
            f.Trigger(Grade8);
        } else if (writer != QLatin1String("none")) {
            f.form->State().Expected1 = writer;  // as that exercise's task leaves it
        }
        TPaintBox *box = f.Surface(1);
        ColourSectors(box, QStringLiteral("10000000"));
        const QImage before = box->Image();
        ClickButton(Button(f, 3));
        QCOMPARE(RedSectors(box), red);
        if (writer == QLatin1String("none")) QCOMPARE(box->Image(), before);
        QCOMPARE(f.Bar(1), bar);
        QVERIFY(Button(f, 4)->isEnabled());
        QVERIFY(!Button(f, 3)->isEnabled());
        QCOMPARE(f.random.Faults(), 0);
    }
};

QTEST_MAIN(EulerSeriesTest)
#include "tst_eulerseries.moc"
