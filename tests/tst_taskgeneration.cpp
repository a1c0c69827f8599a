// The tasks each model poses, as values: the picks go in from a scripted
// source, the text and the answers come out. The window tests check only
// that each tab shows its model's task. The statement series has a table of
// its own (tst_statementtasks).
#include <QSet>
#include <QTest>
#include <random>

#include "logic/eulermodel.h"
#include "logic/karnaughmodel.h"
#include "logic/sectormodel.h"
#include "logic/sportsmodel.h"
#include "logic/trainingmodel.h"
#include "logicsupport.h"

namespace {

// The data rows carry picks as QList<int> while the scripted source is fed a std::vector<int>, so
// the values are copied over in the same order.
std::vector<int> Picks(const QList<int> &picks) { return {picks.begin(), picks.end()}; }

using ShufflePicks = std::array<int, SportsShuffleSteps>;

// Fills every step with one pick, then writes `last` over the final steps: Shuffle(0, {7, 7, 7})
// is all zeros but for three sevens at the end. `last` may hold at most SportsShuffleSteps picks,
// since a longer list would be copied to before the start of the array. An empty list leaves the
// fill as it is.
ShufflePicks Shuffle(int pick, std::initializer_list<int> last = {}) {
    ShufflePicks shuffle;
    shuffle.fill(pick);
    std::copy(last.begin(), last.end(), shuffle.end() - last.size());
    return shuffle;
}

// A sports task's picks: the shuffle, the eight sector counts, the hidden number.
std::vector<int> SportsPicks(const ShufflePicks &shuffle, const RegionCountArray &counts,
                             int hiddenPick) {
    // The order is a contract with the model's Pose, which draws from one flat sequence: the
    // shuffle first, then the eight counts, then the hidden number. A pick out of place would be
    // read as another choice.
    std::vector<int> picks(shuffle.begin(), shuffle.end());
    picks.insert(picks.end(), counts.begin(), counts.end());
    picks.push_back(hiddenPick);
    return picks;
}

// The worked example: questions of groups 0 to 3 (every pick 7 swaps the last
// two entries, an odd number of times), counts 1 to 8, the dance group hidden.
std::vector<int> WorkedExample() { return SportsPicks(Shuffle(7), {1, 2, 3, 4, 5, 6, 7, 8}, 3); }

}  // namespace

// Answers over three circles are strings of eight marks, one per sector, in this order: X alone, X
// with Y, Y alone, X with Z, all three, Y with Z, Z alone, outside. So X is 11011000, Y is
// 01101100 and Z is 00011110, and every expected string can be worked out from these three
// position by position. The same order holds for the sector counts of the sports tasks.
class TaskGenerationTest : public QObject {
    Q_OBJECT

private slots:
    // One row per expression form of the Euler series, at the form's first position.
    void eulerLevels_data() {
        // Operand picks 0 to 2 stand for X, Y, Z and 3 to 5 for their negations; operator picks 0
        // to 3 stand for |, &&, -> and ==. Each row gives all seven picks, also where a short form
        // shows fewer of them: form 1 uses only the first two operands and the first operator.
        QTest::addColumn<int>("form");
        QTest::addColumn<QList<int>>("picks");  // four operands, three operators
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // clang-format off
        QTest::newRow("1") << 1 << QList<int>{3, 1, 0, 0, 1, 0, 0} << "неX && Y" << "00100100";
        // X && Y is 11011000 and 01101100, that is 01001000; joined with Z, 00011110, it gives
        // 01011110.
        QTest::newRow("2") << 2 << QList<int>{0, 1, 2, 0, 1, 0, 0} << "(X && Y) | Z" << "01011110";
        QTest::newRow("3") << 3 << QList<int>{0, 1, 3, 2, 0, 1, 0} << "(X | Y) && (неX | Z)" << "00111100";
        QTest::newRow("4, and first") << 4 << QList<int>{0, 1, 2, 0, 1, 0, 0} << "X && Y | Z" << "01011110";
        // && binds tighter than the operator before it, so this is X -> (Y && Z): неX is 00100111,
        // Y && Z is 00001100, and together they give 00101111. Read from left to right it would
        // give another mask.
        QTest::newRow("4, middle and binds") << 4 << QList<int>{0, 1, 2, 0, 2, 1, 0} << "X -> Y && Z" << "00101111";
        QTest::newRow("4, left to right, bracketed") << 4 << QList<int>{0, 1, 2, 0, 3, 0, 0} << "(X == Y) | Z" << "01011111";
        QTest::newRow("5, and and") << 5 << QList<int>{0, 1, 2, 3, 0, 1, 1} << "X | Y && Z && неX" << "11011100";
        // Here -> binds weakest, so the left side is X | (Y && Z), 11011100. Its complement
        // 00100011 joined with неX, 00100111, gives 00100111.
        QTest::newRow("5, and then implies") << 5 << QList<int>{0, 1, 2, 3, 0, 1, 2} << "X | Y && Z -> неX" << "00100111";
        QTest::newRow("5, two bracketed pairs") << 5 << QList<int>{0, 1, 2, 3, 2, 0, 2} << "(X -> Y) | (Z -> неX)" << "11101111";
        // A chain of == is worked from left to right: ((a == b) == a) == b. The first three terms
        // reduce to b, and b == b is true in every sector.
        QTest::newRow("5, not Y and not Z") << 5 << QList<int>{4, 5, 4, 5, 3, 3, 3} << "неY == неZ == неY == неZ" << "11111111";
        // clang-format on
    }
    void eulerLevels() {
        QFETCH(int, form);
        QFETCH(QList<int>, picks);
        QFETCH(QString, expected);
        TEulerModel model;
        model.SetMode(3, 6, 4);
        // Levels are counted in positions of the series, so form 1 starts at position 0 and each
        // later form one PositionsPerLevel further on.
        model.SetLevel((form - 1) * TEulerModel::PositionsPerLevel);
        ScriptedRandom random(Picks(picks));
        model.Pose(random);
        // Checked before the text and the answer, so that a row the scripted source objects to
        // fails here and not as a puzzling difference in the task.
        QCOMPARE(random.Faults(), 0);
        QTEST(model.TaskText(), "text");
        QCOMPARE(model.ExpectedAnswer(), QStringList{expected});
    }

    void trainingTasks_data() {
        // The expected list has three masks: the first operand, the second operand, then the whole
        // expression. For "Y -> Z" these are 01101100, 00011110 and 10011111, the last being неY,
        // 10010011, joined with Z.
        QTest::addColumn<QList<int>>("picks");  // first operand, operator, second operand
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        // clang-format off
        QTest::newRow("X or Y") << QList<int>{0, 0, 1} << "X | Y" << QStringList{"11011000", "01101100", "11111100"};
        QTest::newRow("not Z and X") << QList<int>{5, 1, 0} << "неZ && X" << QStringList{"11100001", "11011000", "11000000"};
        QTest::newRow("Y implies Z") << QList<int>{1, 2, 2} << "Y -> Z" << QStringList{"01101100", "00011110", "10011111"};
        QTest::newRow("not Y equals not X") << QList<int>{4, 3, 3} << "неY == неX" << QStringList{"10010011", "00100111", "01001011"};
        // clang-format on
    }
    void trainingTasks() {
        QFETCH(QList<int>, picks);
        TTrainingModel model;
        model.SetMode(6, 4, 3);
        ScriptedRandom random(Picks(picks));
        model.Pose(random);
        QCOMPARE(random.Faults(), 0);
        QTEST(model.TaskText(), "text");
        QTEST(model.ExpectedAnswer(), "expected");
    }

    void karnaughLevels_data() {
        // The sixteen marks are the cells of a four by four map, row by row. Rows go by XY and
        // columns by ZW, both in the order 00, 01, 11, 10, so that neighbours differ in one
        // variable. X&&Y&&Z&&W is row 2, column 2, which is cell 2 * 4 + 2 = 10. The expected list
        // holds group 1, group 2 and the whole expression.
        QTest::addColumn<int>("level");
        QTest::addColumn<QList<int>>("picks");  // group 1, then group 2
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        // Picks 0 to 2 are X, Y, Z, 3 to 5 their negations, 6 is W and 7 is неW. So these picks
        // give X, Y, Z, W to group 1 and неX, Z, Y, неW to group 2.
        const QList<int> picksA = {0, 1, 2, 6, 3, 2, 1, 7};
        QTest::newRow("worked example at level 0")
            << 0 << QList<int>{0, 4, 2, 7, 3, 1, 5, 6} << "X&&неY&&Z&&неW | неX&&Y&&неZ&&W"
            << QStringList{"0000000000000001", "0000010000000000", "0000010000000001"};
        QTest::newRow("worked example at level 4")
            << 4 << picksA << "(X&&Y|Z&&W) -> (неX&&Z|Y&&неW)"
            << QStringList{"0010001011110010", "0011101110010000", "1111111110011101"};
        // The rows share picksA and differ only in the operators their level brings. The table
        // therefore holds just the second and third masks; the first is chosen in the loop below.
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
        // At level 1 group 1 is the single product X&&Y&&Z&&W, one cell. From level 2 on it is
        // X&&Y|Z&&W, which fills the whole third row and the whole third column of the map.
        for (const auto &row : rows) {
            QTest::addRow("level %d", row.level)
                << row.level << picksA << QString::fromUtf8(row.text)
                << QStringList{row.level < 2 ? "0000000000100000" : "0010001011110010",
                               row.expected2, row.expected3};
        }
        // Each group holds a variable together with its negation, X&&неX and W&&неW, so all three
        // masks are empty. An empty answer is a valid task here, not an error.
        QTest::newRow("nothing true at level 0")
            << 0 << QList<int>{0, 3, 1, 2, 6, 7, 0, 1} << "X&&неX&&Y&&Z | W&&неW&&X&&Y"
            << QStringList{"0000000000000000", "0000000000000000", "0000000000000000"};
    }
    void karnaughLevels() {
        QFETCH(int, level);
        QFETCH(QList<int>, picks);
        TKarnaughModel model;
        model.SetLevel(level);
        ScriptedRandom random(Picks(picks));
        model.Pose(random);
        QCOMPARE(random.Faults(), 0);
        QTEST(model.TaskText(), "text");
        QTEST(model.ExpectedAnswer(), "expected");
    }

    // Shuffles worked out by hand: picks of 0 rotate the list by one.
    void sportsQuestions_data() {
        QTest::addColumn<int>("groupCount");
        QTest::addColumn<ShufflePicks>("shuffle");
        QTest::addColumn<QList<int>>("groups");
        // The expected groups fit a step that moves the entry at the picked place to the end of
        // the list of nine. Pick 0 then rotates the list, and pick 7 swaps the last two entries.
        // Here the rotations stop with entry 8 in front, and the three swaps at the tail leave the
        // first four alone.
        ShufflePicks eightFirst = Shuffle(0, {7, 7, 7});  // "8" leads
        // The second mode draws from groups 8 to 16, so the same shuffles give the same places
        // with 8 added to each expected group.
        for (const auto &[groupCount, name, base] :
             {std::tuple{9, "7th", 0}, std::tuple{17, "8th", 8}}) {
            QTest::addRow("%s, all picks 0", name)
                << groupCount << Shuffle(0) << QList<int>{base + 2, base + 3, base + 4, base + 5};
            QTest::addRow("%s, all picks 7", name)
                << groupCount << Shuffle(7) << QList<int>{base + 0, base + 1, base + 2, base + 3};
            QTest::addRow("%s, last entry brought first", name)
                << groupCount << eightFirst << QList<int>{base + 8, base + 0, base + 1, base + 2};
            // After the swaps at the tail, pick 4 sends entry 4 to the end and pick 0 sends entry
            // 0 after it. The list then starts with 1, 2, 3, 5.
            QTest::addRow("%s, mixed picks", name)
                << groupCount << Shuffle(7, {4, 0})
                << QList<int>{base + 1, base + 2, base + 3, base + 5};
        }
    }
    void sportsQuestions() {
        QFETCH(int, groupCount);
        QFETCH(ShufflePicks, shuffle);
        QFETCH(QList<int>, groups);
        TSportsModel model;
        model.SetMode(groupCount);
        // The counts can all be zero, as this test looks only at which groups are asked about.
        ScriptedRandom random(SportsPicks(shuffle, RegionCountArray{}, 8));
        model.Pose(random);
        QCOMPARE(random.Faults(), 0);
        QList<int> asked;
        for (int question = 0; question < 4; ++question) asked << model.QuestionGroup(question);
        QCOMPARE(asked, groups);
        // The fifth question is about the hidden number, so its group is the hidden pick itself.
        // It counts from 0 in both modes, with no shift by 8 for the second one.
        QCOMPARE(model.QuestionGroup(4), 8);  // the last of the story's numbers
    }

    // Random tasks: four distinct groups of the mode's nine, the hidden number's group.
    void sportsQuestionPools_data() {
        QTest::addColumn<int>("groupCount");
        QTest::newRow("7th grade") << 9;
        QTest::newRow("8th grade") << 17;
    }
    void sportsQuestionPools() {
        QFETCH(int, groupCount);
        // 9 gives 0 and 17 gives 8, the first group of the mode's nine.
        const int first = groupCount - 9;
        // The seed is fixed so that a failure comes back on the next run. Another standard library
        // may draw other numbers from the distributions, but the checks below hold for whichever
        // picks come out.
        std::mt19937 engine(20240917);
        std::uniform_int_distribution<int> shufflePick(0, 7), countPick(0, 49), hiddenPick(0, 8);
        TSportsModel model;
        model.SetMode(groupCount);
        // One source serves all forty tasks. If a task took too few or too many picks, the next
        // one would start at the wrong place, which the comparisons of the hidden group and the
        // counts would show.
        ScriptedRandom random;
        for (int task = 0; task < 40; ++task) {
            ShufflePicks shuffle;
            for (int &r : shuffle) r = shufflePick(engine);
            RegionCountArray counts;
            for (int &count : counts) count = countPick(engine);
            const int hidden = hiddenPick(engine);
            random.Push(SportsPicks(shuffle, counts, hidden));
            model.Pose(random);
            QSet<int> groups;
            for (int question = 0; question < 4; ++question) {
                const int group = model.QuestionGroup(question);
                QVERIFY2(group >= first && group <= first + 8, qPrintable(QString::number(group)));
                groups.insert(group);
            }
            // A set drops duplicates, so a size of 4 means that no group is asked about twice.
            QCOMPARE(groups.size(), 4);
            QCOMPARE(model.QuestionGroup(4), hidden);
            QCOMPARE(model.Task().counts, counts);
        }
        QCOMPARE(random.Faults(), 0);
    }

    // A shuffle pick or a hidden slot out of range changes nothing it cannot.
    void sportsPicksOutOfRange() {
        const SportsTask task =
            BuildSportsTask(9, Shuffle(7, {9, -1, 1000}), RegionCountArray{}, 10);
        QCOMPARE(task.questions, (std::array<int, 4>{0, 1, 2, 3}));
        // X marks the hidden number in the story, so its absence shows that slot 10 hides nothing.
        QVERIFY(!task.story.contains(QLatin1Char('X')));
    }

    void sportsStory_data() {
        // With counts 1 to 8 the numbers are sums over sectors: the class is 1 + ... + 8 = 36,
        // sport 1 + 2 + 4 + 5 = 12, programming 2 + 3 + 5 + 6 = 16 and dancing 4 + 5 + 6 + 7 = 22.
        // Slot 0 hides the class, slot 3 dancing, slot 8 those in all three.
        QTest::addColumn<int>("hiddenPick");
        QTest::addColumn<QString>("story");
        QTest::newRow("dance hidden, the worked example")
            << 3
            << "В классе 36 ребят. Спортом занимаются - 12, программированием - 16, танцами - "
               "X.Одновременно спортом и программированием - 7, программированием и танцами - "
               "11, танцами и спортом - 9. Ничем не занимаются - 8. Во всех трех секциях "
               "занимаются - 5";
        QTest::newRow("the class hidden")
            << 0
            << "В классе X ребят. Спортом занимаются - 12, программированием - 16, танцами - "
               "22.Одновременно спортом и программированием - 7, программированием и танцами - "
               "11, танцами и спортом - 9. Ничем не занимаются - 8. Во всех трех секциях "
               "занимаются - 5";
        QTest::newRow("all three hidden")
            << 8
            << "В классе 36 ребят. Спортом занимаются - 12, программированием - 16, танцами - "
               "22.Одновременно спортом и программированием - 7, программированием и танцами - "
               "11, танцами и спортом - 9. Ничем не занимаются - 8. Во всех трех секциях "
               "занимаются - X";
    }
    void sportsStory() {
        QFETCH(int, hiddenPick);
        TSportsModel model;
        model.SetMode(9);
        ScriptedRandom random(SportsPicks(Shuffle(7), {1, 2, 3, 4, 5, 6, 7, 8}, hiddenPick));
        model.Pose(random);
        QTEST(model.TaskText(), "story");
        QCOMPARE(model.QuestionGroup(4), hiddenPick);
    }

    // The last question of the worked example: the dance group, 22 pupils.
    // Only the very sectors and the very number are right.
    void sportsAnswers_data() {
        // The dance group is sectors 4 to 7, hence 00011110. The nine-character reading starts
        // with the right eight marks, so comparing only a prefix would let it through. "022" and
        // "22 " would pass if the text were turned into a number first; the number has to match as
        // text.
        QTest::addColumn<QString>("sectors");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("right");
        QTest::newRow("right") << "00011110"
                               << "22" << true;
        QTest::newRow("right number, a sector missing") << "00011100"
                                                        << "22" << false;
        QTest::newRow("right number, a sector too many") << "10011110"
                                                         << "22" << false;
        QTest::newRow("right number, a reading too long") << "000111100"
                                                          << "22" << false;
        QTest::newRow("right sectors, wrong number") << "00011110"
                                                     << "21" << false;
        QTest::newRow("right sectors, leading zero") << "00011110"
                                                     << "022" << false;
        QTest::newRow("right sectors, blank") << "00011110"
                                              << "22 " << false;
    }
    void sportsAnswers() {
        QFETCH(QString, sectors);
        QFETCH(QString, number);
        QFETCH(bool, right);
        TSportsModel model;
        model.SetMode(9);
        ScriptedRandom random(WorkedExample());
        model.Pose(random);
        const Verdict &verdict = model.Judge(4, sectors, number);
        QCOMPARE(verdict.IsRight(), right);
        QCOMPARE(model.Solved(4), right);
        QCOMPARE(model.Level(), right ? 5 : 4);
    }

    // Each term goes in once: a term that itself holds X, Y or Z is not
    // rewritten by the terms after it.
    void sectorQuestionText_data() {
        QTest::addColumn<QStringList>("terms");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("text");
        // clang-format off
        QTest::newRow("plain terms") << QStringList{"Кот", "Сом", "Ёж"} << "(X|Y)&Z" << "(Кот|Сом)&Ёж=?";
        // Replacing X and then Y over the whole string would also hit the y inside the inserted
        // "Python" and give "PJavathon". Letters in the formula itself count in either case, as
        // the last row shows.
        QTest::newRow("Latin y in the first term") << QStringList{"Python", "Java", "Go"} << "X&Y" << "Python&Java=?";
        QTest::newRow("Latin z and x in terms") << QStringList{"Jazz", "Xbox", "Zoo"} << "X|Y|Z" << "Jazz|Xbox|Zoo=?";
        QTest::newRow("small letters in the formula") << QStringList{"Кот", "Сом", "Ёж"} << "x&неy" << "Кот&неСом=?";
        // clang-format on
    }
    void sectorQuestionText() {
        QFETCH(QStringList, terms);
        QFETCH(QString, formula);
        SectorTask task;
        // The smallest task that can be asked about: one question, three terms, one formula.
        // Questions are counted from 1, and the final `true` gives "=?" in place of a number.
        task.QuestionCount = 1;
        for (int i = 0; i < 3; ++i) task.Terms[size_t(i)] = terms[i];
        task.Formulas[0] = formula;
        task.Masks[0] = QStringLiteral("11111111");
        QTEST(SectorQuestionText(task, 1, RegionCountArray{}, true), "text");
    }

    // Every sector of tasks 6 and 7 holds 200 but the two they leave empty.
    void sectorTasks_data() {
        QTest::addColumn<int>("task");
        QTest::addColumn<int>("hiddenPick");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("question");
        QTest::addColumn<QString>("text");
        QTest::newRow("task 1, worked example") << 1 << 2 << "70" << 4 << "Новый год|Дед мороз=210";
        QTest::newRow("task 6, X&Y hidden") << 6 << 5 << "0" << 1 << "Лувр=400";
        QTest::newRow("task 6, X&Y shown") << 6 << 0 << "400" << 6 << "Лувр&Кремль=0";
        QTest::newRow("task 7, Z&Y shown") << 7 << 6 << "1000" << 6 << "Пион&Ирис=200";
    }
    void sectorTasks() {
        QFETCH(int, task);
        QFETCH(int, hiddenPick);
        QFETCH(int, question);
        TSectorModel model;
        ScriptedRandom random;
        // A pick p makes a sector of (p + 1) * 10, so picks 0 to 7 give 10 to 80 and pick 19 gives
        // 200. In task 1, X|Y is then 10 + 20 + 30 + 40 + 50 + 60 = 210. In task 6 the sectors
        // within X&Y stay empty whatever is picked, which leaves X with 2 * 200 = 400.
        random.Push(task == 1 ? std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7} : std::vector<int>(8, 19));
        random.Push({hiddenPick});
        model.Open(task, random);
        QCOMPARE(random.Faults(), 0);
        // The pick counts from 0 and the question number from 1.
        QCOMPARE(model.HiddenQuestion(), hiddenPick + 1);
        QTEST(model.ExpectedNumber(), "expected");
        QTEST(model.QuestionText(question), "text");
        QCOMPARE(model.ExpectedAnswer().last(), model.ExpectedNumber());
    }
};

// The class is defined in this source file, so the output of moc has to be included after it.
QTEST_MAIN(TaskGenerationTest)
#include "tst_taskgeneration.moc"
