// The sector tables' model without a window: the problem it opens, the rows
// the pupil fills, and the verdict on them and the typed number.
#include <QSignalSpy>
#include <QTest>

#include "logic/sectormodel.h"
#include "logicsupport.h"

namespace {

using Outcome = Verdict::Outcome;
const QString NoSectors = QStringLiteral("00000000");

// Question k's row filled with the given cells, sector 1 first.
void FillRow(TSectorModel &model, int k, const QStringList &cells) {
    for (int j = 1; j <= cells.size(); ++j) model.SetEntry(k, j, cells[j - 1]);
}

QStringList RowOf(const TSectorModel &model, int k) {
    QStringList cells;
    for (int j = 1; j <= TSectorModel::SectorCount; ++j) cells << model.Entry(k, j);
    return cells;
}

}  // namespace

class SectorModelTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<Verdict>(); }

    // Task 1: two variables; counts 10 to 80; question 3 (X&Y) hidden: 20 + 50.
    void sectorTable() {
        TSectorModel model;
        QSignalSpy selected(&model, &TSectorModel::SelectedRowChanged);
        QCOMPARE(model.SelectedRow(), 4);
        model.SetSelectedRow(7);
        QCOMPARE(selected.size(), 1);
        QCOMPARE(model.Judge(QString()).outcome, Outcome::None);
        ScriptedRandom random({0, 1, 2, 3, 4, 5, 6, 7, 2});
        model.Open(1, random);
        QCOMPARE(model.CurrentTask(), 1);
        QCOMPARE(model.CircleCount(), 2);
        QCOMPARE(model.Counts(), (RegionCountArray{10, 20, 30, 40, 50, 60, 70, 80}));
        QCOMPARE(model.ExpectedNumber(), QStringLiteral("70"));
        QCOMPARE(model.QuestionText(3), QStringLiteral("Новый год&Дед мороз=?"));
        QCOMPARE(model.QuestionText(4), QStringLiteral("Новый год|Дед мороз=210"));

        // Sectors 4 to 7 are hidden in a two-variable task: whatever they hold.
        for (int k = 1; k <= model.Task().QuestionCount; ++k) {
            const RegionString &mask = model.Task().Masks[size_t(k - 1)];
            QStringList cells;
            for (int j = 0; j < 8; ++j)
                cells << (j >= 3 && j <= 6 ? QStringLiteral("x") : mask.mid(j, 1));
            FillRow(model, k, cells);
        }
        QVERIFY(model.Judge("70").IsRight());
        const Verdict &wrong = model.Judge("70 ");
        QVERIFY(wrong.numberWrong);
        QCOMPARE(wrong.wrongRegions, QList<RegionString>(4, NoSectors));
        model.SetEntry(2, 1, QStringLiteral("1"));  // question 2, Y, has no sector 1
        QCOMPARE(model.Judge("70").wrongRegions[1], QStringLiteral("10000000"));
        // A row below the last question is not compared.
        model.SetEntry(5, 1, QStringLiteral("1"));
        QCOMPARE(model.Judge("70").wrongRegions.size(), 4);

        model.Close();
        QCOMPARE(model.CurrentTask(), TSectorModel::NoTask);
        QCOMPARE(model.CircleCount(), 2);  // the last task's diagram stays
        QCOMPARE(model.Judge("70").outcome, Outcome::None);
    }

    // Tasks 6 and 7 leave two sectors empty; a task with no questions stays closed.
    void sectorTableEmptySectors() {
        TSectorModel model;
        ScriptedRandom random(std::vector<int>(8, 19));
        random.Push({0});
        model.Open(6, random);
        QCOMPARE(model.Counts(), (RegionCountArray{200, 0, 200, 200, 0, 200, 200, 200}));
        QCOMPARE(model.CircleCount(), 3);
        model.Close();
        model.Open(8, random);
        QCOMPARE(model.CurrentTask(), TSectorModel::NoTask);
        QCOMPARE(random.Remaining(), size_t(0));
    }

    // The pupil's rows belong to no task: closing it and opening another
    // leaves them as they were, and they are judged as they stand.
    void rowsOutlastTheTask() {
        TSectorModel model;
        QSignalSpy changed(&model, &TSectorModel::EntryChanged);
        const QStringList typed = {"1", "0", "x", "", "10", " ", "1", "0"};
        FillRow(model, 8, typed);
        FillRow(model, 1, {"1", "1", "0"});
        QCOMPARE(changed.size(), 10);  // the blank cell was blank already
        QCOMPARE(changed.last(), (QList<QVariant>{1, 3}));
        QCOMPARE(RowOf(model, 8), typed);

        ScriptedRandom random({0, 1, 2, 3, 4, 5, 6, 7, 0, 0, 1, 2, 3, 4, 5, 6, 7, 0});
        model.Open(3, random);
        model.Close();
        model.Open(1, random);
        QCOMPARE(RowOf(model, 8), typed);
        QCOMPARE(RowOf(model, 1), (QStringList{"1", "1", "0", "", "", "", "", ""}));
        QCOMPARE(random.Faults(), 0);
        const Verdict &verdict = model.Judge(model.ExpectedNumber());
        QVERIFY(verdict.IsWrong());
        QVERIFY(!verdict.numberWrong);
        // Question 1 is X, "11011000": sectors 4 to 7 are hidden, and a blank
        // sector 8 is no 0.
        QCOMPARE(verdict.wrongRegions.first(), QStringLiteral("00000001"));

        // Setting a cell to what it holds, or outside the rows, tells nothing.
        changed.clear();
        model.SetEntry(8, 1, QStringLiteral("1"));
        const std::pair<int, int> outside[] = {{0, 1}, {9, 1}, {1, 0}, {1, 9}};
        for (const auto &[k, j] : outside) {
            model.SetEntry(k, j, QStringLiteral("1"));
            QCOMPARE(model.Entry(k, j), QString());
        }
        QCOMPARE(changed.size(), 0);
    }
};

QTEST_GUILESS_MAIN(SectorModelTest)
#include "tst_sectormodel.moc"
