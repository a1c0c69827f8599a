#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "exercises/sports.h"
#include "logic/sportsmodel.h"
#include "surface/euler.h"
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
        // Each question's label names its group, whole.
        const char *const labels[] = {"Label21", "Label22", "Label23", "Label24"};
        for (int i = 0; i < 4; ++i) {
            auto *label = f.Find<QLabel>(QLatin1String(labels[i]));
            QCOMPARE(label->text(), GroupDescriptions[size_t(Group(f, 12 + i))]);
            QVERIFY2(label->width() >= label->sizeHint().width(), labels[i]);
        }
        QCOMPARE(Group(f, 16), 3);

        ColourSectors(f.Surface(6), QStringLiteral("00011110"));
        QCOMPARE(ReadEulerSectors(*f.Surface(6)), QStringLiteral("00011110"));
        Edit2(f)->setText(QStringLiteral("22"));
        ClickButton(Button(f, 16));
        QCOMPARE(Enabled(f), (QList<bool>{true, true, true, true, false}));
        QCOMPARE(f.Bar(3), 5);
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
