// Task generation as values: the picks go in, the text and the answers come
// out. The window tests check only that each series feeds these its picks.
#include <QTest>

#include "eulertask.h"
#include "karnaughtask.h"
#include "sectortask.h"
#include "sportstask.h"
#include "statementtask.h"
#include "trainingtask.h"

namespace {

using ShufflePicks = std::array<int, SportsShuffleSteps>;

ShufflePicks Shuffle(int pick, std::initializer_list<int> last = {}) {
    ShufflePicks shuffle;
    shuffle.fill(pick);
    std::copy(last.begin(), last.end(), shuffle.end() - last.size());
    return shuffle;
}

}  // namespace

class TaskGenerationTest : public QObject {
    Q_OBJECT

private slots:
    void eulerLevels_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<QList<int>>("picks");  // four operands, three operators
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // clang-format off
        QTest::newRow("1") << 1 << QList<int>{3, 1, 0, 0, 1, 0, 0} << "неX && Y" << "00100100";
        QTest::newRow("2") << 2 << QList<int>{0, 1, 2, 0, 1, 0, 0} << "(X && Y) | Z" << "01011110";
        QTest::newRow("3") << 3 << QList<int>{0, 1, 3, 2, 0, 1, 0} << "(X | Y) && (неX | Z)" << "00111100";
        QTest::newRow("4, and first") << 4 << QList<int>{0, 1, 2, 0, 1, 0, 0} << "X && Y | Z" << "01011110";
        QTest::newRow("4, middle and binds") << 4 << QList<int>{0, 1, 2, 0, 2, 1, 0} << "X -> Y && Z" << "00101111";
        QTest::newRow("4, left to right") << 4 << QList<int>{0, 1, 2, 0, 3, 0, 0} << "X == Y | Z" << "01011111";
        QTest::newRow("5, and and") << 5 << QList<int>{0, 1, 2, 3, 0, 1, 1} << "X | Y && Z && неX" << "11011100";
        QTest::newRow("5, and then implies") << 5 << QList<int>{0, 1, 2, 3, 0, 1, 2} << "X | Y && Z -> неX" << "00100111";
        QTest::newRow("5, two pairs") << 5 << QList<int>{0, 1, 2, 3, 2, 0, 2} << "X -> Y | Z -> неX" << "11101111";
        // clang-format on
    }
    void eulerLevels() {
        QFETCH(int, level);
        QFETCH(QList<int>, picks);
        EulerPicks p;
        std::copy(picks.begin(), picks.begin() + 4, p.args.begin());
        std::copy(picks.begin() + 4, picks.end(), p.ops.begin());
        const EulerTask task = BuildEulerTask(level, p);
        QTEST(task.text, "text");
        QTEST(task.expected, "expected");
    }

    void trainingTasks_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("op");
        QTest::addColumn<int>("second");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        // clang-format off
        QTest::newRow("X or Y") << 0 << 0 << 1 << "X | Y" << QStringList{"11011000", "01101100", "11111100"};
        QTest::newRow("not Z and X") << 5 << 1 << 0 << "неZ && X" << QStringList{"11100001", "11011000", "11000000"};
        QTest::newRow("Y implies Z") << 1 << 2 << 2 << "Y -> Z" << QStringList{"01101100", "00011110", "10011111"};
        // clang-format on
    }
    void trainingTasks() {
        QFETCH(int, first);
        QFETCH(int, op);
        QFETCH(int, second);
        const TrainingTask task{first, op, second};
        QTEST(task.Text(), "text");
        const auto expected = task.Expected();
        QTEST((QStringList{expected[0], expected[1], expected[2]}), "expected");
    }

    void karnaughLevels_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<QList<int>>("picks");  // group 1, then group 2
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        const QList<int> picksA = {0, 1, 2, 6, 3, 2, 1, 7};
        QTest::newRow("worked example at level 0")
            << 0 << QList<int>{0, 4, 2, 7, 3, 1, 5, 6} << "X&&неY&&Z&&неW | неX&&Y&&неZ&&W"
            << QStringList{"0000000000000001", "0000010000000000", "0000010000000001"};
        QTest::newRow("worked example at level 4")
            << 4 << picksA << "(X&&Y|Z&&W) -> (неX&&Z|Y&&неW)"
            << QStringList{"0010001011110010", "0011101110010000", "1111111110011101"};
        const struct {
            int level;
            const char *text, *expected2, *expected3;
        } rows[] = {
            {1, "X&&Y&&Z&&W | неX&&Z&&Y&&неW", "0000000100000000", "0000000100100000"},
            {2, "(X&&Y|Z&&W) | (неX&&Z|Y&&неW)", "0011101110010000", "0011101111110010"},
            {3, "(X&&Y|Z&&W) && (неX&&Z|Y&&неW)", "0011101110010000", "0010001010010000"},
            {5, "(X&&Y|Z&&W) == (неX&&Z|Y&&неW)", "0011101110010000", "1110011010011101"},
            {6, "(X&&Y|Z&&W) && (неX&&Z->Y&&неW)", "1100110111111111", "0000000011110010"},
            {7, "(X&&Y|Z&&W) -> (неX&&Z==Y&&неW)", "1100010101101111", "1101110101101111"},
            {8, "(X&&Y|Z&&W) -> (неX&&Z->Y&&неW)", "1100110111111111", "1101110111111111"},
            {9, "(X&&Y|Z&&W) == (неX->Z|Y&&неW)", "0011101111111111", "1110011011110010"},
            {10, "(X&&Y|Z&&W) == (неX&&Z&&Y&&неW)", "0000000100000000", "1101110000001101"},
            {11, "(X&&Y|Z&&W) -> (неX&&Z==Y&&неW)", "1100010101101111", "1101110101101111"},
        };
        for (const auto &row : rows) {
            QTest::addRow("level %d", row.level)
                << row.level << picksA << QString::fromUtf8(row.text)
                << QStringList{row.level < 2 ? "0000000000100000" : "0010001011110010",
                               row.expected2, row.expected3};
        }
    }
    void karnaughLevels() {
        QFETCH(int, level);
        QFETCH(QList<int>, picks);
        std::array<int, 4> group1, group2;
        std::copy(picks.begin(), picks.begin() + 4, group1.begin());
        std::copy(picks.begin() + 4, picks.end(), group2.begin());
        const auto task = BuildKarnaughTask(KarnaughLevels[size_t(level)], group1, group2);
        QTEST(task.text, "text");
        QTEST((QStringList{task.expected[0], task.expected[1], task.expected[2]}), "expected");
    }

    // One row per pattern form, tricky statements among them.
    void statementLevels_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<QList<int>>("picks");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("truth");
        // clang-format off
        QTest::newRow("1: or") << 1 << QList<int>{0, 5, 99, 99} << "(У собаки четыре лапы)|(У собаки восемь лап)" << true;
        QTest::newRow("2: and") << 2 << QList<int>{3, 3, 99, 99} << "(Зебра - полосатая)&&(Зебра - полосатая)" << true;
        QTest::newRow("3: or not") << 3 << QList<int>{59, 70, 99, 99} << "(100 не делится на 10)| не(10(2)=2)" << false;
        QTest::newRow("6 repeats 3") << 6 << QList<int>{35, 45, 0, 0} << "(2>5)| не(2 - нечетное)" << true;
        QTest::newRow("7: and binds first") << 7 << QList<int>{0, 5, 15, 99} << "(У собаки четыре лапы)|(У собаки восемь лап)&&(2+2=5)" << true;
        QTest::newRow("9: and, or not") << 9 << QList<int>{20, 21, 78, 99} << "(Москва - столица России)&&(Суп едят ложкой)| не(1E(16)=26)" << true;
        QTest::newRow("13: four") << 13 << QList<int>{40, 45, 55, 65} << "(2 - четное)&&(2 - нечетное)|(8 делится на 3)|(мяч квадратный)" << false;
        QTest::newRow("18: nested") << 18 << QList<int>{74, 79, 72, 77} << "(2^6=64)&&((2^6=32)|(14(8)=12)&& не(14(8)=10))" << true;
        QTest::newRow("19: not of a group") << 19 << QList<int>{0, 5, 10, 15} << "(У собаки четыре лапы)&& не((У собаки восемь лап)|(2+2=4)&&(2+2=5))" << true;
        QTest::newRow("20: leading not") << 20 << QList<int>{5, 6, 7, 0} << "не(У собаки восемь лап)&&((У кошки есть рога)| не(У слона большие крылья)&& (У собаки четыре лапы))" << true;
        QTest::newRow("below the levels reads as 1") << 0 << QList<int>{0, 5, 99, 99} << "(У собаки четыре лапы)|(У собаки восемь лап)" << true;
        // clang-format on
    }
    void statementLevels() {
        QFETCH(int, level);
        QFETCH(QList<int>, picks);
        std::array<int, 4> statements;
        std::copy(picks.begin(), picks.end(), statements.begin());
        const StatementTask task = BuildStatementTask(level, statements);
        QTEST(task.text, "text");
        QTEST(task.truth, "truth");
    }

    // Shuffles worked out by hand: picks of 0 rotate the list by one.
    void sportsQuestions_data() {
        QTest::addColumn<int>("groupCount");
        QTest::addColumn<ShufflePicks>("shuffle");
        QTest::addColumn<QList<int>>("groups");
        ShufflePicks eightFirst = Shuffle(0, {7, 7, 7});  // "8" leads
        for (const auto &[groupCount, name, base] :
             {std::tuple{9, "7th", 0}, std::tuple{17, "8th", 8}}) {
            QTest::addRow("%s, all picks 0", name)
                << groupCount << Shuffle(0) << QList<int>{base + 2, base + 3, base + 4, base + 5};
            QTest::addRow("%s, all picks 7", name)
                << groupCount << Shuffle(7) << QList<int>{base + 0, base + 1, base + 2, base + 3};
            QTest::addRow("%s, last entry brought first", name)
                << groupCount << eightFirst << QList<int>{base + 8, base + 0, base + 1, base + 2};
            QTest::addRow("%s, mixed picks", name)
                << groupCount << Shuffle(7, {4, 0})
                << QList<int>{base + 1, base + 2, base + 3, base + 5};
        }
    }
    void sportsQuestions() {
        QFETCH(int, groupCount);
        QFETCH(ShufflePicks, shuffle);
        QFETCH(QList<int>, groups);
        const SportsTask task = BuildSportsTask(groupCount, shuffle, RegionCountArray{}, 9);
        QCOMPARE((QList<int>(task.questions.begin(), task.questions.end())), groups);
    }

    void sportsStory_data() {
        QTest::addColumn<int>("hiddenSlot");
        QTest::addColumn<QString>("story");
        QTest::newRow("dance hidden, the worked example")
            << 4
            << "В классе 36 ребят. Спортом занимаются - 12, программированием - 16, танцами - "
               "X.Одновременно спортом и программированием - 7, программированием и танцами - "
               "11, танцами и спортом - 9. Ничем не занимаются - 8. Во всех трех секциях "
               "занимаются - 5";
        QTest::newRow("the class hidden")
            << 1
            << "В классе X ребят. Спортом занимаются - 12, программированием - 16, танцами - "
               "22.Одновременно спортом и программированием - 7, программированием и танцами - "
               "11, танцами и спортом - 9. Ничем не занимаются - 8. Во всех трех секциях "
               "занимаются - 5";
        QTest::newRow("all three hidden")
            << 9
            << "В классе 36 ребят. Спортом занимаются - 12, программированием - 16, танцами - "
               "22.Одновременно спортом и программированием - 7, программированием и танцами - "
               "11, танцами и спортом - 9. Ничем не занимаются - 8. Во всех трех секциях "
               "занимаются - X";
    }
    void sportsStory() {
        QFETCH(int, hiddenSlot);
        const RegionCountArray counts = {1, 2, 3, 4, 5, 6, 7, 8};
        const SportsTask task = BuildSportsTask(9, Shuffle(7), counts, hiddenSlot);
        QTEST(task.story, "story");
        QCOMPARE(task.hiddenSlot, hiddenSlot);
        QCOMPARE(task.counts, counts);
    }

    // Each term goes in once: a term that itself holds X, Y or Z is not
    // rewritten by the terms after it.
    void sectorQuestionText_data() {
        QTest::addColumn<QStringList>("terms");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("text");
        // clang-format off
        QTest::newRow("plain terms") << QStringList{"Кот", "Сом", "Ёж"} << "(X|Y)&Z" << "(Кот|Сом)&Ёж=?";
        QTest::newRow("Latin y in the first term") << QStringList{"Python", "Java", "Go"} << "X&Y" << "Python&Java=?";
        QTest::newRow("Latin z and x in terms") << QStringList{"Jazz", "Xbox", "Zoo"} << "X|Y|Z" << "Jazz|Xbox|Zoo=?";
        QTest::newRow("small letters in the formula") << QStringList{"Кот", "Сом", "Ёж"} << "x&неy" << "Кот&неСом=?";
        // clang-format on
    }
    void sectorQuestionText() {
        QFETCH(QStringList, terms);
        QFETCH(QString, formula);
        SectorTask task;
        task.QuestionCount = 1;
        for (int i = 0; i < 3; ++i) task.Terms[size_t(i)] = terms[i];
        task.Formulas[0] = formula;
        task.Masks[0] = QStringLiteral("11111111");
        QTEST(SectorQuestionText(task, 1, RegionCountArray{}, true), "text");
    }
};

QTEST_MAIN(TaskGenerationTest)
#include "tst_taskgeneration.moc"
