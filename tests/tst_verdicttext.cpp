// What a screen reader says after each exercise's check: the verdict first,
// then what was wrong and the new level, in Russian with the plural forms the
// numbers take. The models judge real tasks posed from fixed picks.
#include <QTest>

#include "logic/eulermodel.h"
#include "logic/karnaughmodel.h"
#include "logic/sectormodel.h"
#include "logic/sportsmodel.h"
#include "logic/statementmodel.h"
#include "logic/trainingmodel.h"
#include "logic/verdicttext.h"
#include "logicsupport.h"

namespace {

// Makes the vector handed to ScriptedRandom from a test row's list. The braces select the
// iterator-range constructor, not a list of two elements.
std::vector<int> Picks(const QList<int> &picks) { return {picks.begin(), picks.end()}; }

// The right answer with its first n regions turned over.
RegionString Spoiled(RegionString right, int n) {
    // Each region turned over was right before, so exactly n become wrong, or all of them when n
    // exceeds the length. Spoiled("10010011", 2) gives "01010011", two errors. The parameter is a
    // copy, so the caller's right answer stays intact.
    for (int i = 0; i < n && i < right.size(); ++i) {
        right[i] = right[i] == QLatin1Char('1') ? QLatin1Char('0') : QLatin1Char('1');
    }
    return right;
}

// Judges the model's three diagrams, each right but for its first regions.
template <typename Model>
void JudgeSpoiled(Model &model, const QList<int> &spoiled) {
    // The right answers belong to the posed task, so Pose has to run first. The training and
    // Karnaugh models both use this, and spoiled needs one number for each of the three diagrams.
    const QStringList right = model.ExpectedAnswer();
    model.Judge({Spoiled(right[0], spoiled[0]), Spoiled(right[1], spoiled[1]),
                 Spoiled(right[2], spoiled[2])});
}

}  // namespace

// Gives each exercise's model a scripted task and a pupil's answer, then compares the sentence
// VerdictText builds from the judged model. Answers with regions are the model's own expected ones
// with a chosen number turned over, so a row can state an exact error count without spelling out
// the masks.
class VerdictTextTest : public QObject {
    Q_OBJECT

private slots:
    // The exercise column picks the branch in verdicts(), which decides how the other columns are
    // read. spoiled holds three numbers for training and karnaugh, one for euler, sports and
    // sectors, and none for statement. The sports rows leave picks empty because their branch
    // takes SportsExample() instead.
    void verdicts_data() {
        QTest::addColumn<QString>("exercise");
        QTest::addColumn<int>("level");
        QTest::addColumn<QList<int>>("picks");
        // Regions turned over in each part the pupil colours.
        QTest::addColumn<QList<int>>("spoiled");
        // The statement's answer ("1" true), the sports question and the typed
        // number, or the sector table's typed number; the sector problem's
        // number is its level.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        const QList<int> trueAt1{0, 1, 2, 3}, falseAt1{5, 6, 0, 0}, trueAt20{5, 6, 7, 0};
        const QList<int> form1{0, 1, 0, 0, 1, 0, 0}, form2{0, 1, 2, 0, 1, 0, 0};
        const QList<int> karnaugh{0, 1, 2, 6, 3, 2, 1, 7}, training{3, 1, 1};
        const QList<int> sectors{0, 1, 2, 3, 4, 5, 6, 7, 2};
        // clang-format off
        QTest::newRow("statement true, said true") << "statement" << 1 << trueAt1 << QList<int>{} << "1" << "Верно: высказывание истинно. Уровень 2";
        QTest::newRow("statement false, said false") << "statement" << 1 << falseAt1 << QList<int>{} << "0" << "Верно: высказывание ложно. Уровень 2";
        QTest::newRow("statement false, said true") << "statement" << 1 << falseAt1 << QList<int>{} << "1" << "Неверно: высказывание ложно. Уровень 1";
        QTest::newRow("statement true, said false at 20") << "statement" << 20 << trueAt20 << QList<int>{} << "0" << "Неверно: высказывание истинно. Уровень 16";
        QTest::newRow("euler right: the next task") << "euler" << 0 << form1 << QList<int>{0} << "" << "Верно. Следующее задание №2";
        QTest::newRow("euler 1 sector, held at the start") << "euler" << 0 << form1 << QList<int>{1} << "" << "Неверно: 1 сектор с ошибкой. Следующее задание №1";
        // The number shown is one above the level: level 0, held after a miss, reads №1. So №4
        // here stands for level 3, two below the starting 5.
        QTest::newRow("euler 2 sectors") << "euler" << 5 << form2 << QList<int>{2} << "" << "Неверно: 2 сектора с ошибкой. Следующее задание №4";
        QTest::newRow("euler 5 sectors") << "euler" << 5 << form2 << QList<int>{5} << "" << "Неверно: 5 секторов с ошибкой. Следующее задание №4";
        QTest::newRow("training right") << "training" << 0 << training << QList<int>{0, 0, 0} << "" << "Верно";
        // Parts without errors are left out, so the second statement is not mentioned, and each
        // count takes its own plural form.
        QTest::newRow("training first and result") << "training" << 0 << training << QList<int>{1, 0, 2} << "" << "Неверно: в первом высказывании 1 сектор с ошибкой, в результате 2 сектора с ошибкой";
        QTest::newRow("training second, all 8") << "training" << 0 << training << QList<int>{0, 8, 0} << "" << "Неверно: во втором высказывании 8 секторов с ошибкой";
        QTest::newRow("karnaugh right") << "karnaugh" << 4 << karnaugh << QList<int>{0, 0, 0} << "" << "Верно. Уровень 6";
        // The third grid has 5 wrong cells as well, but the Karnaugh check stops at the first
        // wrong grid, unlike training, which reports the first statement and the result together.
        QTest::newRow("karnaugh first grid ends the check") << "karnaugh" << 4 << karnaugh << QList<int>{2, 0, 5} << "" << "Неверно: в первой карте 2 клетки с ошибкой. Уровень 3";
        QTest::newRow("karnaugh second grid, 11 cells") << "karnaugh" << 4 << karnaugh << QList<int>{0, 11, 0} << "" << "Неверно: во второй карте 11 клеток с ошибкой. Уровень 3";
        QTest::newRow("karnaugh third grid, 1 cell, at 0") << "karnaugh" << 0 << karnaugh << QList<int>{0, 0, 1} << "" << "Неверно: в третьей карте 1 клетка с ошибкой. Уровень 1";
        QTest::newRow("karnaugh third grid, 16 cells") << "karnaugh" << 0 << karnaugh << QList<int>{0, 0, 16} << "" << "Неверно: в третьей карте 16 клеток с ошибкой. Уровень 1";
        // In the sports rows typed is the question's index, a space and the number, and level is
        // the tries left. A right answer keeps all 5.
        QTest::newRow("sports hidden number right") << "sports" << 5 << QList<int>{} << QList<int>{0} << "4 22" << "Верно. Осталось попыток: 5";
        QTest::newRow("sports hidden number wrong") << "sports" << 5 << QList<int>{} << QList<int>{0} << "4 21" << "Неверно: правильное число 22. Осталось попыток: 4";
        QTest::newRow("sports 3 sectors, number right") << "sports" << 5 << QList<int>{} << QList<int>{3} << "1 12" << "Неверно: 3 сектора с ошибкой. Осталось попыток: 4";
        QTest::newRow("sports all wrong, no number") << "sports" << 5 << QList<int>{} << QList<int>{8} << "0 " << "Неверно: 8 секторов с ошибкой, правильное число 36. Осталось попыток: 4";
        // 36 is the right number for question 0, so the sectors alone are reported. With 2 tries
        // left a miss takes none away, whereas from 5 it leaves 4.
        QTest::newRow("sports last tries held") << "sports" << 2 << QList<int>{} << QList<int>{4} << "0 36" << "Неверно: 4 сектора с ошибкой. Осталось попыток: 2";
        QTest::newRow("sector table right") << "sectors" << 1 << sectors << QList<int>{0} << "70" << "Верно";
        // The sector exercise does not say what is wrong: a wrong sector and a wrong number give
        // the same text.
        QTest::newRow("sector table, a sector wrong") << "sectors" << 1 << sectors << QList<int>{1} << "70" << "Ответ другой";
        QTest::newRow("sector table, the number wrong") << "sectors" << 1 << sectors << QList<int>{0} << "71" << "Ответ другой";
        // clang-format on
    }
    void verdicts() {
        QFETCH(QString, exercise);
        QFETCH(int, level);
        QFETCH(QList<int>, picks);
        QFETCH(QList<int>, spoiled);
        QFETCH(QString, typed);
        if (exercise == QLatin1String("statement")) {
            TStatementModel model;
            model.SetLevel(level);
            ScriptedRandom random(Picks(picks));
            model.Pose(random);
            model.Judge(typed == QLatin1String("1"));
            // QTEST fetches the text column itself, so the branches need no QFETCH for it.
            QTEST(VerdictText(model), "text");
        } else if (exercise == QLatin1String("euler")) {
            TEulerModel model;
            model.SetMode(3, 6, 4);
            model.SetLevel(level);
            ScriptedRandom random(Picks(picks));
            model.Pose(random);
            model.Judge(Spoiled(model.Task().expected, spoiled[0]));
            QTEST(VerdictText(model), "text");
        } else if (exercise == QLatin1String("training")) {
            TTrainingModel model;
            model.SetMode(6, 4, 3);
            ScriptedRandom random(Picks(picks));
            model.Pose(random);
            JudgeSpoiled(model, spoiled);
            QTEST(VerdictText(model), "text");
        } else if (exercise == QLatin1String("karnaugh")) {
            TKarnaughModel model;
            model.SetLevel(level);
            ScriptedRandom random(Picks(picks));
            model.Pose(random);
            JudgeSpoiled(model, spoiled);
            QTEST(VerdictText(model), "text");
        } else if (exercise == QLatin1String("sectors")) {
            TSectorModel model;
            ScriptedRandom random(Picks(picks));
            model.Open(level, random);
            // Question 1's row spoiled, the others right.
            for (int k = 1; k <= model.Task().QuestionCount; ++k) {
                // SetEntry counts questions and sectors from 1, while Masks and the row string
                // count from 0, hence the two shifts by one. With 1 region spoiled, the entry for
                // question 1, sector 1 is the one that is wrong.
                const RegionString row =
                    Spoiled(model.Task().Masks[size_t(k - 1)], k == 1 ? spoiled[0] : 0);
                for (int j = 1; j <= TSectorModel::SectorCount; ++j)
                    model.SetEntry(k, j, row.mid(j - 1, 1));
            }
            model.Judge(typed);
            QTEST(VerdictText(model), "text");
        } else {
            TSportsModel model;
            model.SetMode(9);
            ScriptedRandom random(SportsExample());
            model.Pose(random);
            // Set after Pose, unlike in the other branches, so Judge starts from the row's number
            // of tries whatever posing did to it.
            model.SetLevel(level);
            const int question = typed.section(QLatin1Char(' '), 0, 0).toInt();
            // "4 22" gives question 4 and "22". "0 " leaves an empty string, as when the pupil
            // typed no number, and that row expects it to count as wrong.
            const QString number = typed.section(QLatin1Char(' '), 1);
            const RegionString mask = model.ExpectedAnswer()[question].left(8);
            model.Judge(question, Spoiled(mask, spoiled[0]), number);
            QTEST(VerdictText(model), "text");
        }
    }

    // Before any task (or with no hidden number yet) a check judges nothing,
    // and nothing is said.
    void nothingJudgedSaysNothing() {
        TStatementModel statements;
        statements.Judge(true);
        QVERIFY(VerdictText(statements).isEmpty());
        TKarnaughModel karnaugh;
        // An empty list lacks the three grids, so the missing task has to end the check before a
        // grid is read.
        karnaugh.Judge({});
        QVERIFY(VerdictText(karnaugh).isEmpty());
        TSportsModel sports;
        sports.Judge(4, QStringLiteral("00000000"), QString());
        QVERIFY(VerdictText(sports).isEmpty());
        TSectorModel sectors;
        sectors.Judge(QString());
        QVERIFY(VerdictText(sectors).isEmpty());
    }

    // Russian chooses the form by the last digits: 1 takes the first form, 2 to 4 the second and
    // the rest the third, except that 11 to 14 take the third too. The rows sit at the edges of
    // these ranges.
    void pluralForms_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("sectors");
        QTest::addColumn<QString>("cells");
        QTest::newRow("0") << 0 << "0 секторов"
                           << "0 клеток";
        QTest::newRow("1") << 1 << "1 сектор"
                           << "1 клетка";
        QTest::newRow("2") << 2 << "2 сектора"
                           << "2 клетки";
        QTest::newRow("4") << 4 << "4 сектора"
                           << "4 клетки";
        QTest::newRow("5") << 5 << "5 секторов"
                           << "5 клеток";
        QTest::newRow("11") << 11 << "11 секторов"
                            << "11 клеток";
        QTest::newRow("12") << 12 << "12 секторов"
                            << "12 клеток";
        QTest::newRow("14") << 14 << "14 секторов"
                            << "14 клеток";
        QTest::newRow("21") << 21 << "21 сектор"
                            << "21 клетка";
        QTest::newRow("22") << 22 << "22 сектора"
                            << "22 клетки";
        // The last two digits have to be looked at, not just the last one or the whole number: 111
        // ends in 11 and takes the third form, while 101 ends in 01 and takes the first.
        QTest::newRow("111") << 111 << "111 секторов"
                             << "111 клеток";
        QTest::newRow("101") << 101 << "101 сектор"
                             << "101 клетка";
    }
    void pluralForms() {
        QFETCH(int, n);
        // The forms are passed in the order for 1, for 2 to 4 and for 5 or more. Two nouns with
        // different endings show that the words come from the caller and the function merely
        // chooses.
        QTEST(CountedNoun(n, QStringLiteral("сектор"), QStringLiteral("сектора"),
                          QStringLiteral("секторов")),
              "sectors");
        QTEST(CountedNoun(n, QStringLiteral("клетка"), QStringLiteral("клетки"),
                          QStringLiteral("клеток")),
              "cells");
    }
};

// The models and the text need no widgets, so this macro's QCoreApplication is enough and the test
// can run without a display.
QTEST_GUILESS_MAIN(VerdictTextTest)
#include "tst_verdicttext.moc"
