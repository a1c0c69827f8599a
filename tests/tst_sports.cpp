#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <random>

#include "euler.h"
#include "sports.h"
#include "sportsmodel.h"
#include "testsupport.h"

namespace {

// Menu actions of the two sports modes and of the two-circle Euler mode.
constexpr int Grade7 = 10, Grade8 = 11, TwoCircleEuler = 21;
constexpr int ShuffleSteps = 1001;

std::vector<int> Repeat(int pick, int times) { return std::vector<int>(size_t(times), pick); }

// The picks of one task: the shuffle, the eight sector counts, the hidden number.
std::vector<int> TaskPicks(std::vector<int> shuffle, const std::vector<int> &counts,
                           int hiddenPick) {
    shuffle.insert(shuffle.end(), counts.begin(), counts.end());
    shuffle.push_back(hiddenPick);
    return shuffle;
}

// Every pick 7 swaps the last two entries; an odd number of swaps leaves the
// first four questions as the first four groups of the mode's pool.
std::vector<int> WorkedExample() {
    return TaskPicks(Repeat(7, ShuffleSteps), {1, 2, 3, 4, 5, 6, 7, 8}, 3);
}

// The group the question of a check button (Button12 .. Button16) asks about.
int Group(const ScriptedForm &f, int button) {
    return f.Model<TSportsModel>()->QuestionGroup(button - 12);
}

QLineEdit *Edit2(const ScriptedForm &f) { return f.Find<QLineEdit>("Edit2"); }

// A sports task whose questions are groups 0 to 3, with the worked example's
// counts and the dance group hidden.
void PoseWorkedExample(ScriptedForm &f) {
    f.random.Push(WorkedExample());
    f.Trigger(Grade7);
}

QList<bool> Enabled(const ScriptedForm &f) {
    QList<bool> result;
    for (int n = 12; n <= 16; ++n) result << Button(f, n)->isEnabled();
    return result;
}

const QList<bool> AllEnabled = {true, true, true, true, true};

}  // namespace

class SportsTest : public QObject {
    Q_OBJECT

private slots:
    void workedExample() {
        ScriptedForm f;
        PoseWorkedExample(f);
        QCOMPARE(f.random.Remaining(), size_t(0));
        QCOMPARE(f.random.Faults(), 0);
        QCOMPARE(f.Find<QLabel>("Label19")->text(),
                 QStringLiteral("В классе 36 ребят. Спортом занимаются - 12, программированием - "
                                "16, танцами - X.Одновременно спортом и программированием - 7, "
                                "программированием и танцами - 11, танцами и спортом - 9. Ничем "
                                "не занимаются - 8. Во всех трех секциях занимаются - 5"));
        QCOMPARE(f.Bar(3), 5);
        QCOMPARE(Enabled(f), AllEnabled);
        QCOMPARE(Group(f, 16), 3);

        ColourSectors(f.Surface(6), QStringLiteral("00011110"));
        QCOMPARE(ReadEulerSectors(*f.Surface(6)), QStringLiteral("00011110"));
        Edit2(f)->setText(QStringLiteral("22"));
        ClickButton(Button(f, 16));
        QCOMPARE(Enabled(f), (QList<bool>{true, true, true, true, false}));
        QCOMPARE(f.Bar(3), 5);
    }

    void drawOrder() {
        RecordingRandom random(WorkedExample());
        TForm1 form(&random);
        form.findChild<QAction *>("Action10")->trigger();
        std::vector<int> expected = Repeat(8, ShuffleSteps);
        expected.insert(expected.end(), 8, 50);
        expected.push_back(9);
        QCOMPARE(random.ranges, expected);
        QCOMPARE(random.Faults(), 0);
    }

    // Shuffles worked out by hand: picks of 0 rotate the list by one.
    void questionOrder_data() {
        QTest::addColumn<int>("action");
        QTest::addColumn<std::vector<int>>("shuffle");
        QTest::addColumn<QList<int>>("groups");
        std::vector<int> eightFirst = Repeat(0, 998);  // rotates by 8: "8" leads
        eightFirst.insert(eightFirst.end(), {7, 7, 7});
        std::vector<int> mixed = Repeat(7, 999);
        mixed.insert(mixed.end(), {4, 0});
        for (const auto &[action, name, base] :
             {std::tuple{Grade7, "7th", 0}, std::tuple{Grade8, "8th", 8}}) {
            QTest::addRow("%s, all picks 0", name)
                << action << Repeat(0, ShuffleSteps)
                << QList<int>{base + 2, base + 3, base + 4, base + 5};
            QTest::addRow("%s, all picks 7", name)
                << action << Repeat(7, ShuffleSteps)
                << QList<int>{base + 0, base + 1, base + 2, base + 3};
            QTest::addRow("%s, last entry brought first", name)
                << action << eightFirst << QList<int>{base + 8, base + 0, base + 1, base + 2};
            QTest::addRow("%s, mixed picks", name)
                << action << mixed << QList<int>{base + 1, base + 2, base + 3, base + 5};
        }
    }
    void questionOrder() {
        QFETCH(int, action);
        QFETCH(std::vector<int>, shuffle);
        QFETCH(QList<int>, groups);
        ScriptedForm f;
        f.random.Push(TaskPicks(shuffle, Repeat(0, 8), 8));
        f.Trigger(action);
        QCOMPARE(f.random.Remaining(), size_t(0));
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(Group(f, 12 + i), groups[i]);
            auto *label = f.Find<QLabel>(QStringLiteral("Label%1").arg(21 + i));
            QCOMPARE(label->text(), GroupDescriptions[size_t(groups[i])]);
            QVERIFY2(label->width() >= label->sizeHint().width(), "the whole text shows");
        }
        QCOMPARE(Group(f, 16), 8);
    }

    void questionPools_data() {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("first");
        QTest::newRow("7th grade") << Grade7 << 0;
        QTest::newRow("8th grade") << Grade8 << 8;
    }
    void questionPools() {
        QFETCH(int, action);
        QFETCH(int, first);
        std::mt19937 engine(20240917);
        std::uniform_int_distribution<int> shufflePick(0, 7), countPick(0, 49), hiddenPick(0, 8);
        ScriptedForm f;
        for (int task = 0; task < 40; ++task) {
            std::vector<int> shuffle, counts;
            for (int i = 0; i < ShuffleSteps; ++i) shuffle.push_back(shufflePick(engine));
            for (int i = 0; i < 8; ++i) counts.push_back(countPick(engine));
            const int hidden = hiddenPick(engine);
            f.random.Push(TaskPicks(shuffle, counts, hidden));
            f.Trigger(action);
            QSet<int> groups;
            for (int n = 12; n <= 15; ++n) {
                const int group = Group(f, n);
                QVERIFY2(group >= first && group <= first + 8, qPrintable(QString::number(group)));
                groups.insert(group);
            }
            QCOMPARE(groups.size(), 4);
            QCOMPARE(Group(f, 16), hidden);
        }
        QCOMPARE(f.random.Faults(), 0);
    }

    void wholeClassNeedsTheOutside() {
        ScriptedForm f;
        PoseWorkedExample(f);
        QCOMPARE(Group(f, 12), 0);
        Edit2(f)->setText(QStringLiteral("36"));
        ColourSectors(f.Surface(6), QStringLiteral("11111110"));
        ClickButton(Button(f, 12));
        QVERIFY(Button(f, 12)->isEnabled());
        QCOMPARE(f.Bar(3), 4);

        ClickSurface(f.Surface(6), SectorPoints[7]);
        ClickButton(Button(f, 12));
        QVERIFY(!Button(f, 12)->isEnabled());
        QCOMPARE(f.Bar(3), 4);
    }

    // Button16 asks for the dance group: sectors 00011110 and 22 pupils.
    void halfRightIsWrong_data() {
        QTest::addColumn<QString>("sectors");
        QTest::addColumn<QString>("number");
        QTest::newRow("right number, a sector missing") << "00011100"
                                                        << "22";
        QTest::newRow("right number, a sector too many") << "10011110"
                                                         << "22";
        QTest::newRow("right sectors, wrong number") << "00011110"
                                                     << "21";
        QTest::newRow("right sectors, leading zero") << "00011110"
                                                     << "022";
        QTest::newRow("right sectors, blank") << "00011110"
                                              << "22 ";
    }
    void halfRightIsWrong() {
        QFETCH(QString, sectors);
        QFETCH(QString, number);
        ScriptedForm f;
        PoseWorkedExample(f);
        ColourSectors(f.Surface(6), sectors);
        Edit2(f)->setText(number);
        ClickButton(Button(f, 16));
        QVERIFY(Button(f, 16)->isEnabled());
        QCOMPARE(f.Bar(3), 4);
    }

    void barStopsAtItsMinimum() {
        ScriptedForm f;
        PoseWorkedExample(f);
        for (int expected : {4, 3, 2, 2}) {
            ClickButton(Button(f, 13));
            QCOMPARE(f.Bar(3), expected);
        }
        ColourSectors(f.Surface(6), QStringLiteral("00011110"));
        Edit2(f)->setText(QStringLiteral("22"));
        ClickButton(Button(f, 16));
        QVERIFY(!Button(f, 16)->isEnabled());
        QCOMPARE(f.Bar(3), 2);
    }

    void newTaskKeepsDiagramAndNumber() {
        ScriptedForm f;
        PoseWorkedExample(f);
        ColourSectors(f.Surface(6), QStringLiteral("00011110"));
        Edit2(f)->setText(QStringLiteral("22"));
        ClickButton(Button(f, 16));
        ClickButton(Button(f, 12));
        QCOMPARE(Enabled(f), (QList<bool>{true, true, true, true, false}));
        QCOMPARE(f.Bar(3), 4);

        f.random.Push(TaskPicks(Repeat(0, ShuffleSteps), Repeat(49, 8), 0));
        ClickButton(Button(f, 11));
        QCOMPARE(f.random.Remaining(), size_t(0));
        QCOMPARE(Enabled(f), AllEnabled);
        QCOMPARE(f.Bar(3), 5);
        QCOMPARE(ReadEulerSectors(*f.Surface(6)), QStringLiteral("00011110"));
        QCOMPARE(Edit2(f)->text(), QStringLiteral("22"));
        QVERIFY(f.Find<QLabel>("Label19")->text().startsWith(
            QStringLiteral("В классе X ребят. Спортом занимаются - 196,")));
    }

    void threeCirclesAfterTwoCircleMode() {
        ScriptedForm f;
        f.Trigger(TwoCircleEuler);
        PoseWorkedExample(f);
        // With two circles this point lies in the lens of X and Y alone.
        ClickSurface(f.Surface(6), SectorPoints[4]);
        QCOMPARE(ReadEulerSectors(*f.Surface(6)), QStringLiteral("00001000"));
    }

    // The section names stand where the circles' letters are drawn; a click
    // on a name colours the area beneath it, and the name takes that colour.
    void sectionNamesLetClicksThrough() {
        ScriptedForm f;
        f.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        PoseWorkedExample(f);
        auto *label = f.Find<QLabel>("Label16");
        QCOMPARE(label->text(), QStringLiteral("Спорт"));
        // Below the name's letters and clear of the letter beneath.
        const QPoint spot = label->rect().bottomLeft() + QPoint(2, -1);
        QCOMPARE(label->grab().toImage().pixel(spot), Colors::ButtonFace);

        QTest::mouseClick(f.form->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          label->mapTo(f.form.get(), spot));
        QCOMPARE(ReadEulerSectors(*f.Surface(6)), QStringLiteral("00000001"));
        QCOMPARE(label->grab().toImage().pixel(spot), Colors::SelectionGreen);
    }

    // The panel of questions overlaps the story's box from below.
    void storyFitsAbovePanel() {
        ScriptedForm f;
        f.random.Push(TaskPicks(Repeat(0, ShuffleSteps), Repeat(49, 8), 8));
        f.Trigger(Grade8);
        auto *story = f.Find<QLabel>("Label19");
        QCOMPARE(story->size(), QSize(577, 169));
        const int room = f.Find<QWidget>("Panel2")->y() - story->y();
        const QRect used = QFontMetrics(story->font())
                               .boundingRect(QRect(QPoint(), story->size()),
                                             Qt::TextWordWrap | story->alignment(), story->text());
        QVERIFY2(used.bottom() < room, qPrintable(QString::number(used.bottom())));
    }
};

QTEST_MAIN(SportsTest)
#include "tst_sports.moc"
