#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QVector>

#include "euler.h"
#include "testsupport.h"

namespace {

// Menu actions of the three training modes.
constexpr int Grade8 = 1, Grade9 = 2, Grade10 = 3;
constexpr int KarnaughMode = 19;

QString Label7(const ScriptedForm &f) { return f.Find<QLabel>("Label7")->text(); }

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
    void controls() {
        ScriptedForm f;
        f.form->show();
        f.Trigger(Grade8);
        QWidget *tab = f.Find<QWidget>("TabSheet1");
        const struct {
            const char *name;
            QPoint position;
            const char *caption;
        } labels[] = {
            {"Label4", {8, 8}, "Первое высказывание"},
            {"Label5", {288, 8}, "Второе высказывание"},
            {"Label6", {592, 8}, "Результат"},
            {"Label7", {8, 296}, "Выражение:"},
        };
        for (const auto &row : labels) {
            auto *label = f.Find<QLabel>(QLatin1String(row.name));
            QVERIFY(label);
            QCOMPARE(label->parentWidget(), tab);
            QCOMPARE(label->pos(), row.position);
            QCOMPARE(label->text(), QString::fromUtf8(row.caption));
            QCOMPARE(label->font().family(), WindowFont().family());
            QCOMPARE(label->font().pixelSize(), 24);
            QVERIFY(label->width() >= label->sizeHint().width());
        }
        const struct {
            int number;
            QRect geometry;
            int action;
        } buttons[] = {{6, {512, 320, 75, 25}, 14}, {7, {632, 320, 75, 25}, 15}};
        for (const auto &row : buttons) {
            QPushButton *button = Button(f, row.number);
            QVERIFY(button);
            QCOMPARE(button->parentWidget(), tab);
            QCOMPARE(button->geometry(), row.geometry);
            QCOMPARE(button->text(), f.Action(row.action)->text());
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
        QTest::newRow("8 класс") << Grade8 << 3 << 2 << "Z && Z";
        QTest::newRow("9 класс") << Grade9 << 6 << 2 << "неZ && неZ";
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
        f.random.Push({operands, operators, operands});
        ClickButton(Button(f, 6));
        QCOMPARE(f.random.Faults(), 3);
    }

    void picksInOrder() {
        ScriptedForm f;
        f.form->show();
        f.Trigger(Grade10);
        f.random.Push({3, 1, 1});
        ClickButton(Button(f, 6));
        QCOMPARE(Label7(f), QStringLiteral("неX && Y"));
        const ExerciseState &s = f.form->State();
        QCOMPARE((QList<int>{s.Arg1, s.Op1, s.Arg2}), (QList<int>{3, 1, 1}));
    }

    // Each diagram is judged by itself: the operands' masks and the true result.
    void check_data() {
        QTest::addColumn<QList<int>>("picks");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("colours");
        QTest::addColumn<QStringList>("red");
        QTest::newRow("reverse implication")
            << QList<int>{0, 2, 1} << "X -> Y" << QStringList{"11011000", "01101100", "11011011"}
            << QStringList{"00000000", "00000000", "10110100"};
        QTest::newRow("equal operands")
            << QList<int>{1, 0, 1} << "Y | Y" << QStringList{"01101100", "01101100", "01101100"}
            << QStringList{"00000000", "00000000", "00000000"};
        QTest::newRow("nothing coloured")
            << QList<int>{3, 1, 2} << "неX && Z" << QStringList{"00000000", "00000000", "00000000"}
            << QStringList{"00100111", "00011110", "00000110"};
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

    void newTaskClearsAndChecksRepeat() {
        ScriptedForm f;
        f.form->show();
        f.Trigger(Grade8);
        f.random.Push({0, 0, 1});
        ClickButton(Button(f, 6));
        ClickButton(Button(f, 7));
        QCOMPARE(RedSectors(f.Surface(4)), QStringLiteral("11111100"));
        // The learner fixes the result and checks again: nothing new is marked.
        ColourSectors(f.Surface(4), QStringLiteral("11111100"));
        QCOMPARE(ReadEulerSectors(*f.Surface(4)), QStringLiteral("11111100"));
        const QImage fixed = f.Surface(4)->Image();
        ClickButton(Button(f, 7));
        QCOMPARE(f.Surface(4)->Image(), fixed);
        f.random.Push({2, 1, 2});
        ClickButton(Button(f, 6));
        QCOMPARE(Label7(f), QStringLiteral("Z && Z"));
        for (int n = 2; n <= 4; ++n) {
            QCOMPARE(ReadEulerSectors(*f.Surface(n)), QStringLiteral("00000000"));
            QCOMPARE(RedSectors(f.Surface(n)), QStringLiteral("00000000"));
        }
    }

    void leavesTabCaptionAndBars() {
        ScriptedForm f;
        f.form->show();
        f.Trigger(Grade9);
        const QList<int> bars = Bars(f);
        f.random.Push({0, 1, 4});
        ClickButton(Button(f, 6));
        ClickButton(Button(f, 7));
        QCOMPARE(f.Caption(), QStringLiteral("МО Квазорск"));
        QCOMPARE(Bars(f), bars);
        QCOMPARE(f.form->PageControl1()->currentWidget()->objectName(),
                 QStringLiteral("TabSheet1"));
        QCOMPARE(VisibleTabCount(f.form->PageControl1()), 1);
    }

    // Before the first task the check judges nothing. Once a task is posed,
    // it judges that task's diagrams, whatever picks another exercise left in
    // the shared state.
    void checkJudgesOwnTask_data() {
        QTest::addColumn<QString>("writer");
        QTest::newRow("before the first task") << "none";
        QTest::newRow("Karnaugh picks up to 7") << "karnaugh";
        QTest::newRow("statement index 99") << "statement";
        QTest::newRow("sector-table question 7") << "sectors";
    }
    void checkJudgesOwnTask() {
        QFETCH(QString, writer);
        ScriptedForm f;
        f.form->show();
        f.Trigger(Grade10);
        if (writer != QLatin1String("none")) {
            f.random.Push({0, 0, 1});  // X | Y
            ClickButton(Button(f, 6));
            for (int n = 2; n <= 4; ++n) ColourSectors(f.Surface(n), QStringLiteral("00100000"));
        }
        ExerciseState &s = f.form->State();
        if (writer == QLatin1String("karnaugh")) {
            f.Trigger(KarnaughMode);
            f.random.Push({0, 1, 2, 3, 7, 6, 7, 6});
            ClickButton(Button(f, 19));
            QCOMPARE((QList<int>{s.Arg1, s.Arg2}), (QList<int>{7, 6}));
            f.Trigger(Grade10);
        } else if (writer == QLatin1String("statement")) {
            s.Arg1 = 99;  // as a statement task leaves it
            s.Arg2 = 2;
        } else if (writer == QLatin1String("sectors")) {
            s.Op1 = 7;  // as opening a sector-table task leaves it
        }
        QVector<QImage> before;
        for (int n = 2; n <= 4; ++n) before << f.Surface(n)->Image();
        ClickButton(Button(f, 7));
        if (writer == QLatin1String("none")) {
            for (int n = 2; n <= 4; ++n) QCOMPARE(f.Surface(n)->Image(), before[n - 2]);
            for (int n = 2; n <= 4; ++n) QVERIFY(IsBlank(f.Surface(n)));
        } else {
            // Against X, Y and X | Y, from the colouring "00100000".
            QCOMPARE(RedSectors(f.Surface(2)), QStringLiteral("11111000"));
            QCOMPARE(RedSectors(f.Surface(3)), QStringLiteral("01001100"));
            QCOMPARE(RedSectors(f.Surface(4)), QStringLiteral("11011100"));
        }
        QCOMPARE(f.random.Faults(), 0);
    }
};

QTEST_MAIN(TrainingTest)
#include "tst_training.moc"
