#include <QCheckBox>
#include <QFontDatabase>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "exercises/statements.h"
#include "logic/karnaughmodel.h"
#include "logic/statementmodel.h"
#include "testsupport.h"

class StatementsTest : public QObject {
    Q_OBJECT

private:
    static QLabel *Label15(const ScriptedForm &f) { return f.Find<QLabel>("Label15"); }
    static QPushButton *Button5(const ScriptedForm &f) { return f.Find<QPushButton>("Button5"); }
    static QPushButton *Button10(const ScriptedForm &f) { return f.Find<QPushButton>("Button10"); }
    static QCheckBox *CheckBox1(const ScriptedForm &f) { return f.Find<QCheckBox>("CheckBox1"); }
    static QProgressBar *ProgressBar2(const ScriptedForm &f) {
        return f.Find<QProgressBar>("ProgressBar2");
    }
    static QString LevelCaption(int level) {
        return QStringLiteral("Высказывания, задание №%1").arg(level);
    }

    // The learner's way: "Высказывания" from the menu.
    static void Open(ScriptedForm &f) {
        f.form->show();
        f.Trigger(9);
    }
    static void Pose(ScriptedForm &f, const std::vector<int> &picks) {
        f.random.Push(picks);
        ClickButton(Button5(f));
    }
    // A click on the box's indicator.
    static void SetVerdict(ScriptedForm &f, bool verdict) {
        QCheckBox *box = CheckBox1(f);
        if (box->isChecked() != verdict) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, 8));
        QCOMPARE(box->isChecked(), verdict);
    }
    static void Check(ScriptedForm &f, bool verdict) {
        SetVerdict(f, verdict);
        ClickButton(Button10(f));
    }
    // Right answers from where the series stands up to the level.
    static void ReachLevel(ScriptedForm &f, int level) {
        while (ProgressBar2(f)->value() < level) {
            Pose(f, {0, 0, 0, 0});
            Check(f, f.form->StatementModel().Task().truth);
        }
    }

private slots:
    // The tab as the window starts (its controls' places are in tst_layout).
    void startsEmptyAndWaiting() {
        ScriptedForm f;
        QLabel *label = Label15(f);
        QCOMPARE(label->text(), QString());
        QCOMPARE(label->height(), 29);
        QCOMPARE(label->font().pixelSize(), 24);
        QVERIFY(!label->wordWrap());
        QVERIFY(Button5(f)->isEnabled());
        QVERIFY(!Button10(f)->isEnabled());
        QVERIFY(!CheckBox1(f)->isChecked());
        QCOMPARE(ProgressBar2(f)->value(), 1);
        QVERIFY(!f.form->StatementModel().Task().truth);

        QCOMPARE(Button5(f)->nextInFocusChain(), Button10(f));
        QCOMPARE(Button10(f)->nextInFocusChain(), CheckBox1(f));
        QCOMPARE(ProgressBar2(f)->focusPolicy(), Qt::NoFocus);
    }

    // The posed statement on one line that grows with it, the whole of it on
    // the tab: 24 pixels when it fits, smaller when not. The texts of every
    // level are in the statement tasks' tables.
    void statementFitsTheTab_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<QList<int>>("picks");
        QTest::newRow("short, level 1") << 1 << QList<int>{0, 5, 99, 99};
        QTest::newRow("long, level 15") << 15 << QList<int>{80, 81, 86, 97};
        QTest::newRow("long, level 17") << 17 << QList<int>{25, 25, 24, 29};
        QTest::newRow("long, level 20") << 20 << QList<int>{5, 6, 7, 0};
    }
    void statementFitsTheTab() {
        QFETCH(int, level);
        QFETCH(QList<int>, picks);
        ScriptedForm f;
        Open(f);
        f.Model<TStatementModel>()->SetLevel(level);
        Pose(f, {picks.begin(), picks.end()});
        const QString text = f.Model<TStatementModel>()->TaskText();
        QCOMPARE(Label15(f)->text(), text);
        QCOMPARE(Label15(f)->height(), 29);
        QVERIFY(Label15(f)->width() >= Label15(f)->fontMetrics().horizontalAdvance(text));
        const int pixels = Label15(f)->font().pixelSize();
        QVERIFY(pixels <= 24 && pixels >= 10);
        QVERIFY(Label15(f)->x() + Label15(f)->fontMetrics().horizontalAdvance(text) <= 896);
        QFont full = Label15(f)->font();
        full.setPixelSize(24);
        QCOMPARE(pixels == 24, QFontMetrics(full).horizontalAdvance(text) <= 880);
    }

    // A line that fits only at the smallest size gets it; the loop once
    // stopped one pixel short. Checked in each face the window may fall back to.
    void fittingPixelSize_data() {
        QTest::addColumn<QString>("family");
        for (const char *family : {"Liberation Sans", "DejaVu Sans"}) {
            if (QFontDatabase::hasFamily(QLatin1String(family))) QTest::newRow(family) << family;
        }
    }
    void fittingPixelSize() {
        QFETCH(QString, family);
        QFont font(family);
        constexpr int Room = 880;
        auto width = [&](const QString &text, int pixels) {
            QFont sized = font;
            sized.setPixelSize(pixels);
            return QFontMetrics(sized).horizontalAdvance(text);
        };
        // The longest run of the letter that still fits the room at 10 pixels.
        QString text;
        while (width(text + QLatin1Char('m'), 10) <= Room) text += QLatin1Char('m');
        QVERIFY(width(text, 11) > Room);
        QCOMPARE(FittingPixelSize(font, text, Room, 24, 10), 10);
        QCOMPARE(FittingPixelSize(font, text + text, Room, 24, 10), 10);  // never below
        QCOMPARE(FittingPixelSize(font, QStringLiteral("m"), Room, 24, 10), 24);
        const QString middle = text.left(text.size() * 10 / 16);
        const int pixels = FittingPixelSize(font, middle, Room, 24, 10);
        QVERIFY(pixels > 10 && pixels < 24);
        QVERIFY(width(middle, pixels) <= Room);
        QVERIFY(width(middle, pixels + 1) > Room);
    }

    void firstTaskIsLevelOne() {
        ScriptedForm f;
        Open(f);
        ReachLevel(f, 9);
        f.Trigger(9);
        QCOMPARE(f.Caption(), QStringLiteral("МО Квазорск"));
        Pose(f, {70, 63, 0, 0});
        QCOMPARE(Label15(f)->text(),
                 QStringLiteral("(10(2)=2)|(на березе растут сережки (бруньки))"));
        QVERIFY(!Button5(f)->isEnabled());
        QVERIFY(Button10(f)->isEnabled());
        QCOMPARE(f.Caption(), QStringLiteral("МО Квазорск"));
        QCOMPARE(ProgressBar2(f)->value(), 1);
    }

    // The verdict reaches the model and its level the bar and the caption;
    // every level's moves are in the statement tasks' tables.
    void verdictMovesLevel_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<QList<int>>("picks");
        QTest::addColumn<bool>("verdict");
        QTest::addColumn<int>("after");
        QTest::newRow("right at 1") << 1 << QList<int>{5, 6, 0, 0} << false << 2;
        QTest::newRow("wrong at 20") << 20 << QList<int>{5, 0, 5, 5} << false << 16;
    }
    void verdictMovesLevel() {
        QFETCH(int, level);
        QFETCH(QList<int>, picks);
        QFETCH(bool, verdict);
        QFETCH(int, after);
        ScriptedForm f;
        Open(f);
        f.Model<TStatementModel>()->SetLevel(level);
        Pose(f, {picks.begin(), picks.end()});
        Check(f, verdict);
        QCOMPARE(ProgressBar2(f)->value(), after);
        QCOMPARE(f.Caption(), LevelCaption(after));
        QVERIFY(Button5(f)->isEnabled());
        QVERIFY(!Button10(f)->isEnabled());
    }

    void untouchedBoxAnswersFalse() {
        ScriptedForm f;
        Open(f);
        Pose(f, {5, 6, 0, 0});  // false
        ClickButton(Button10(f));
        QCOMPARE(ProgressBar2(f)->value(), 2);
        Pose(f, {0, 1, 0, 0});  // true at level 2
        ClickButton(Button10(f));
        QCOMPARE(ProgressBar2(f)->value(), 1);
        QCOMPARE(CheckBox1(f)->text(), QStringLiteral("ложь"));
    }

    void boxFollowsLearnerNotTasks() {
        ScriptedForm f;
        Open(f);
        Pose(f, {0, 5, 0, 0});  // true
        SetVerdict(f, true);
        QCOMPARE(CheckBox1(f)->text(), QStringLiteral("истина"));
        ClickButton(Button10(f));
        Pose(f, {0, 1, 0, 0});  // true at level 2, answered by the box as left
        QVERIFY(CheckBox1(f)->isChecked());
        QCOMPARE(CheckBox1(f)->text(), QStringLiteral("истина"));
        ClickButton(Button10(f));
        QCOMPARE(ProgressBar2(f)->value(), 3);
        SetVerdict(f, false);
        QCOMPARE(CheckBox1(f)->text(), QStringLiteral("ложь"));
    }

    // Coming back restarts the level but keeps the open task; the check
    // judges that task, not picks another exercise drew in between.
    void returningKeepsOpenTask_data() {
        QTest::addColumn<bool>("verdict");
        QTest::addColumn<int>("after");
        QTest::newRow("right") << false << 2;
        QTest::newRow("wrong") << true << 1;
    }
    void returningKeepsOpenTask() {
        QFETCH(bool, verdict);
        QFETCH(int, after);
        ScriptedForm f;
        Open(f);
        ReachLevel(f, 5);
        SetVerdict(f, true);
        Pose(f, {0, 5, 0, 0});  // level 5: true and false, so false
        const QString text = Label15(f)->text();
        const TStatementModel &model = f.form->StatementModel();
        QVERIFY(!model.Task().truth);

        f.Trigger(19);  // a Karnaugh task in between draws other picks
        f.random.Push({0, 0, 0, 0, 0, 0, 0, 0});
        ClickButton(f.Find<QPushButton>("Button19"));
        QCOMPARE(f.form->KarnaughModel().Group2(), (std::array<int, 4>{0, 0, 0, 0}));
        QCOMPARE(model.Picks(), (std::array<int, 4>{0, 5, 0, 0}));
        f.Trigger(9);
        QCOMPARE(f.Caption(), QStringLiteral("МО Квазорск"));
        QCOMPARE(ProgressBar2(f)->value(), 1);
        QCOMPARE(Label15(f)->text(), text);
        QVERIFY(!Button5(f)->isEnabled());
        QVERIFY(Button10(f)->isEnabled());
        QVERIFY(CheckBox1(f)->isChecked());
        QVERIFY(!model.Task().truth);
        QCOMPARE(model.TaskText(), text);

        Check(f, verdict);
        QCOMPARE(ProgressBar2(f)->value(), after);
        QCOMPARE(f.Caption(), LevelCaption(after));
    }
};

QTEST_MAIN(StatementsTest)
#include "tst_statements.moc"
