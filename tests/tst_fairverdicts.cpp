// A pupil poses a task on one tab, poses another on a second tab, comes back
// and answers: the check judges the task the first tab shows. The models
// themselves are shown blind to each other's tasks in tst_models; this is
// the window's end of it, that each tab asks its own model.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "exercises/karnaughseries.h"
#include "exercises/sectortables.h"
#include "surface/karnaugh.h"
#include "testsupport.h"

namespace {

// Actions of the window.
constexpr int TrainingMode = 3, EulerMode = 4, SectorList = 8, StatementsMode = 9,
              KarnaughMode = 19, KarnaughClear = 18;

// Counts all 10, the first question hidden: in task 4 it covers sectors 4 and
// 5, so the answer is 20.
const std::vector<int> SectorPicks = {0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr int SectorTaskNumber = 4;
const QList<int> KarnaughPicks = {0, 1, 2, 6, 3, 2, 1, 7};

void OpenListItem(const ScriptedForm &f, int item) {
    auto *list = f.Find<QListWidget>("ListBox1");
    const QRect rect = list->visualItemRect(list->item(item));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

// Types the digits of each question row straight into the grid.
void TypeSectorRows(const ScriptedForm &f, int taskNumber) {
    auto *grid = f.Find<QTableWidget>("StringGrid1");
    const SectorTask &task = SectorTasks[size_t(taskNumber - 1)];
    for (int k = 1; k <= task.QuestionCount; ++k) {
        for (int column = 1; column <= 8; ++column) {
            if (grid->isColumnHidden(column)) continue;
            grid->setItem(TSectorTables::FixedRowCount - 1 + k, column,
                          new QTableWidgetItem(task.Masks[size_t(k - 1)].mid(column - 1, 1)));
        }
    }
}

// One exercise as a pupil meets it: enter it, pose a task, come back to it,
// answer, check, and read the verdict as "right", "wrong" or "none".
struct Exercise {
    void (*pose)(ScriptedForm &);
    void (*comeBack)(ScriptedForm &);
    void (*answer)(ScriptedForm &, bool right);
    QString (*check)(ScriptedForm &);
};

const Exercise Sectors = {
    [](ScriptedForm &f) {
        f.random.Push(SectorPicks);
        f.Trigger(SectorList);
        OpenListItem(f, SectorTaskNumber - 1);
    },
    [](ScriptedForm &f) {
        f.Trigger(SectorList);
        OpenListItem(f, SectorTaskNumber - 1);  // back to the open task
    },
    [](ScriptedForm &f, bool right) {
        TypeSectorRows(f, SectorTaskNumber);
        f.Find<QLineEdit>("Edit1")->setText(right ? QStringLiteral("20") : QStringLiteral("30"));
    },
    [](ScriptedForm &f) {
        MessageBoxAnswerer answerer;
        f.random.Push(SectorPicks);  // a wrong answer opens the task again
        ClickButton(Button(f, 9));
        if (answerer.texts.isEmpty()) return QStringLiteral("none");
        return answerer.texts.last() == QStringLiteral("Верно") ? QStringLiteral("right")
                                                                : QStringLiteral("wrong");
    },
};

const Exercise Euler = {
    [](ScriptedForm &f) {
        f.Trigger(EulerMode);
        f.random.Push({0, 1, 0, 0, 1, 0, 0});  // X && Y
        ClickButton(Button(f, 4));
    },
    [](ScriptedForm &f) { f.Trigger(EulerMode); },
    [](ScriptedForm &f, bool right) {
        ColourSectors(f.Surface(1),
                      right ? QStringLiteral("01001000") : QStringLiteral("10000000"));
    },
    [](ScriptedForm &f) {
        const int bar = f.Bar(1);
        ClickButton(Button(f, 3));
        if (RedSectors(f.Surface(1)) != QStringLiteral("00000000")) {
            return f.Bar(1) == bar - 3 || f.Bar(1) == 0 ? QStringLiteral("wrong")
                                                        : QStringLiteral("marked, bar kept");
        }
        return f.Bar(1) == bar ? QStringLiteral("right or none") : QStringLiteral("bar moved");
    },
};

const Exercise Karnaugh = {
    [](ScriptedForm &f) {
        f.Trigger(KarnaughMode);
        f.Trigger(KarnaughClear);
        f.random.Push(std::vector<int>(KarnaughPicks.begin(), KarnaughPicks.end()));
        ClickButton(Button(f, 19));
    },
    [](ScriptedForm &f) { f.Trigger(KarnaughMode); },
    [](ScriptedForm &f, bool right) {
        std::array<int, 4> group1, group2;
        std::copy(KarnaughPicks.begin(), KarnaughPicks.begin() + 4, group1.begin());
        std::copy(KarnaughPicks.begin() + 4, KarnaughPicks.end(), group2.begin());
        const auto task = BuildKarnaughTask(KarnaughLevels[0], group1, group2);
        for (int i = 0; i < 3; ++i) ShadeCells(f.Surface(7 + i), task.expected[size_t(i)]);
        if (!right) ClickSurface(f.Surface(9), KarnaughPoint(0));
    },
    [](ScriptedForm &f) {
        ClickButton(Button(f, 20));
        if (f.Caption() == QStringLiteral("Карты Карно, задание №2"))
            return QStringLiteral("right");
        if (f.Caption() == QStringLiteral("Карты Карно, задание №1"))
            return QStringLiteral("wrong");
        return QStringLiteral("none");
    },
};

const Exercise Training = {
    [](ScriptedForm &f) {
        f.Trigger(TrainingMode);
        f.random.Push({0, 0, 1});  // X | Y
        ClickButton(Button(f, 6));
    },
    [](ScriptedForm &f) { f.Trigger(TrainingMode); },
    [](ScriptedForm &f, bool right) {
        ColourSectors(f.Surface(2), QStringLiteral("11011000"));
        ColourSectors(f.Surface(3), QStringLiteral("01101100"));
        ColourSectors(f.Surface(4),
                      right ? QStringLiteral("11111100") : QStringLiteral("11011000"));
    },
    [](ScriptedForm &f) {
        ClickButton(Button(f, 7));
        QString red;
        for (int n = 2; n <= 4; ++n) red += RedSectors(f.Surface(n));
        if (red == QStringLiteral("000000000000000000000000"))
            return QStringLiteral("right or none");
        // Only the result's sectors 3 and 6 (Y alone) were left out.
        return red == QStringLiteral("000000000000000000100100") ? QStringLiteral("wrong")
                                                                 : QStringLiteral("misjudged");
    },
};

const Exercise Statements = {
    [](ScriptedForm &f) {
        f.Trigger(StatementsMode);
        f.random.Push({0, 5, 0, 0});  // a true "or" at level 1
        ClickButton(Button(f, 5));
    },
    [](ScriptedForm &f) { f.Trigger(StatementsMode); },
    [](ScriptedForm &f, bool right) { f.Find<QCheckBox>("CheckBox1")->setChecked(right); },
    [](ScriptedForm &f) {
        const int level = f.Bar(2);
        ClickButton(Button(f, 10));
        return f.Bar(2) == level + 1 ? QStringLiteral("right") : QStringLiteral("wrong");
    },
};

const QMap<QString, const Exercise *> Exercises = {
    {QStringLiteral("sectors"), &Sectors},       {QStringLiteral("euler"), &Euler},
    {QStringLiteral("karnaugh"), &Karnaugh},     {QStringLiteral("training"), &Training},
    {QStringLiteral("statements"), &Statements},
};

}  // namespace

class FairVerdictsTest : public QObject {
    Q_OBJECT

private slots:
    void checkJudgesOwnTab_data() {
        QTest::addColumn<QString>("here");
        QTest::addColumn<QString>("there");
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("verdict");
        // One row per exercise, the verdict that only its own task gives.
        // clang-format off
        QTest::newRow("sector table after an Euler task, right") << "sectors" << "euler" << true << "right";
        QTest::newRow("Karnaugh after an Euler task, right") << "karnaugh" << "euler" << true << "right";
        QTest::newRow("Euler after a Karnaugh task, wrong") << "euler" << "karnaugh" << false << "wrong";
        QTest::newRow("training after a sector task, wrong") << "training" << "sectors" << false << "wrong";
        QTest::newRow("statements after a Karnaugh task, right") << "statements" << "karnaugh" << true << "right";
        // clang-format on
    }
    void checkJudgesOwnTab() {
        QFETCH(QString, here);
        QFETCH(QString, there);
        QFETCH(bool, right);
        ScriptedForm f;
        f.form->show();
        const Exercise &mine = *Exercises[here];
        mine.pose(f);
        if (here == QLatin1String("sectors") || here == QLatin1String("karnaugh")) {
            mine.answer(f, right);  // answered before leaving, as a pupil may
        }
        Exercises[there]->pose(f);
        mine.comeBack(f);
        if (here != QLatin1String("sectors") && here != QLatin1String("karnaugh")) {
            mine.answer(f, right);
        }
        QTEST(mine.check(f), "verdict");
        QCOMPARE(f.random.Faults(), 0);
    }
};

QTEST_MAIN(FairVerdictsTest)
#include "tst_fairverdicts.moc"
