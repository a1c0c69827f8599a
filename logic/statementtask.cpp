/*
 * Builds compound statements from a table of simple ones and a table of joining patterns. The
 * level picks the pattern, and the four picks choose the statements. BuildStatementTask then makes
 * the text from the pattern's pieces and the truth from its function, two separate paths that must
 * agree. Statement truth is not stored but follows from the position in the table.
 */
#include "logic/statementtask.h"

#include "logic/random.h"

// Hexadecimal digits A and E of 71, 73, 76 and 78 are Latin; every other
// letter is Cyrillic.
const char *const StatementTexts[StatementCount] = {
    // 0 to 4, true
    "У собаки четыре лапы",
    "У кошки есть хвост",
    "У слона большие уши",
    "Зебра - полосатая",
    "Рыба живет в воде",

    // 5 to 9, false
    "У собаки восемь лап",
    "У кошки есть рога",
    "У слона большие крылья",
    "Зебра - в зеленую полоску",
    "Рыба летает в небе",

    // 10 to 14, true
    "2+2=4",
    "8+6=14",
    "5*5=25",
    "8*7=56",
    "7*7=49",

    // 15 to 19, false
    "2+2=5",
    "8*6=46",
    "5*5=27",
    "8*7=49",
    "7*7=56",

    // 20 to 24, true
    "Москва - столица России",
    "Суп едят ложкой",
    "Лирамон - поэт",
    "Зимой холодно",
    "Птицы летают в небе",

    // 25 to 29, false
    "Париж - столица России",
    "Суп едят вилкой",
    "Лирамон - программист",
    "Зимой на улице совсем жарко",
    "Птицы летают под землей",

    // 30 to 34, true
    "2<5",
    "8<19",
    "13<40",
    "100>10",
    "2>1",

    // 35 to 39, false
    "2>5",
    "8>19",
    "13>40",
    "100<10",
    "2<1",

    // 40 to 44, true
    "2 - четное",
    "5 - нечетное",
    "8 - четное",
    "7 - нечетное",
    "101 - нечетное",

    // 45 to 49, false
    "2 - нечетное",
    "5 - четное",
    "8 - нечетное",
    "7 - четное",
    "101 - четное",

    // 50 to 54, true
    "8 делится на 4",
    "100 делится на 5",
    "100 делится на 4",
    "100 делится на 25",
    "100 делится на 10",

    // 55 to 59, false
    "8 делится на 3",
    "100 делится на 3",
    "100 делится на 6",
    "100 делится на 15",
    "100 не делится на 10",

    // 60 to 64, true
    "мяч круглый",
    "луна имеет форму шара",
    "На дубе растут желуди",
    "на березе растут сережки (бруньки)",
    "кактус колючий",

    // 65 to 69, false
    "мяч квадратный",
    "луна формой тора",
    "На дубе растут апельсины",
    "на березе растут шишки",
    "кактус пушистый",

    // 70 to 74, true
    "10(2)=2",
    "A(16)=10",
    "14(8)=12",
    "1E(16)=30",
    "2^6=64",

    // 75 to 79, false
    "10(2)=20",
    "A(16)=112",
    "14(8)=10",
    "1E(16)=26",
    "2^6=32",

    // 80 to 84, true
    "На руке 5 пальцев",
    "человек прямоходящий",
    "Корова дает молоко",
    "Снег идет зимой",
    "Попугаи - птицы",

    // 85 to 89, false
    "На руке 8 пальцев",
    "червяк прямоходящий",
    "Корова дает простоквашу",
    "Зимой падают пуговицы",
    "Попугаи - рыбы",

    // 90 to 94, true
    "Яблоко - фрукт",
    "Малина - ягода",
    "Картошка - овощ",
    "Таракан - насекомое",
    "Земля - шар",

    // 95 to 99, false
    "Яблоко - ягода",
    "Малина - овощ",
    "Картошка - орех",
    "Таракан - птица",
    "Земля - плоская",
};

// Blocks of five alternate, starting with true: 7 / 5 = 1 is odd, so false; 52 / 5 = 10 is even,
// so true. A text inserted or moved across a block border would change the truth of its neighbours
// too.
bool StatementIsTrue(int index) { return (index / 5) % 2 == 0; }

namespace {

constexpr int LevelCount = 20;

// A pattern joins `count` statements: pieces[0], S1, pieces[1], S2, ...,
// S<count>, pieces[count]. Its truth reads the text with "не" negating the
// group after it and "&&" binding before "|".
struct Pattern {
    int count;
    // Four statements need five pieces. A shorter pattern leaves the rest null, and they are not
    // read because the building loop stops at count.
    const char *pieces[5];
    // Takes four values for every pattern so that all share one signature; those beyond count are
    // ignored.
    bool (*truth)(bool t1, bool t2, bool t3, bool t4);
};

// The order is part of the grading, as PatternOfLevel returns an index into this table. Pieces and
// function must be changed together, because neither is derived from the other. The last pattern
// reads не(S1)&&((S2)| не(S3)&& (S4)): S1 must be false, and either S2 true or S3 false with S4
// true.
const Pattern Patterns[] = {
    {2, {"(", ")|(", ")"}, [](bool t1, bool t2, bool, bool) { return t1 || t2; }},
    {2, {"(", ")&&(", ")"}, [](bool t1, bool t2, bool, bool) { return t1 && t2; }},
    {2, {"(", ")| не(", ")"}, [](bool t1, bool t2, bool, bool) { return t1 || !t2; }},
    {3,
     {"(", ")|(", ")&&(", ")"},
     [](bool t1, bool t2, bool t3, bool) { return t1 || (t2 && t3); }},
    {3,
     {"(", ")&&(", ")|(", ")"},
     [](bool t1, bool t2, bool t3, bool) { return (t1 && t2) || t3; }},
    {3,
     {"(", ")&&(", ")| не(", ")"},
     [](bool t1, bool t2, bool t3, bool) { return (t1 && t2) || !t3; }},
    {4,
     {"(", ")&&(", ")|(", ")|(", ")"},
     [](bool t1, bool t2, bool t3, bool t4) { return (t1 && t2) || t3 || t4; }},
    {4,
     {"(", ")&&(", ")|(", ")&&(", ")"},
     [](bool t1, bool t2, bool t3, bool t4) { return (t1 && t2) || (t3 && t4); }},
    {4,
     {"(", ")&&(", ")&&(", ")|(", ")"},
     [](bool t1, bool t2, bool t3, bool t4) { return (t1 && t2 && t3) || t4; }},
    {4,
     {"(", ")&&(", ")|(", ")| не(", ")"},
     [](bool t1, bool t2, bool t3, bool t4) { return (t1 && t2) || t3 || !t4; }},
    {4,
     {"(", ")&&(", ")|(", ")&& не(", ")"},
     [](bool t1, bool t2, bool t3, bool t4) { return (t1 && t2) || (t3 && !t4); }},
    {4,
     {"(", ")&&((", ")|(", ")&& не(", "))"},
     [](bool t1, bool t2, bool t3, bool t4) { return t1 && (t2 || (t3 && !t4)); }},
    {4,
     {"(", ")&& не((", ")|(", ")&&(", "))"},
     [](bool t1, bool t2, bool t3, bool t4) { return t1 && !(t2 || (t3 && t4)); }},
    {4,
     {"не(", ")&&((", ")| не(", ")&& (", "))"},
     [](bool t1, bool t2, bool t3, bool t4) { return !t1 && (t2 || (!t3 && t4)); }},
};

// Levels 4 to 6 and 10 to 12 repeat the three patterns before them.
int PatternOfLevel(int level) {
    // Levels 1 and 4 give 0, levels 3 and 6 give 2.
    if (level <= 6) return (level - 1) % 3;
    // Levels 7 and 10 give 3, levels 9 and 12 give 5.
    if (level <= 12) return 3 + (level - 7) % 3;
    // From here each level has its own pattern: 13 gives 6 and 20 gives 13, the last entry.
    return level - 7;
}

}  // namespace

StatementTask BuildStatementTask(int level, const std::array<int, 4> &statements) {
    // Clamping keeps the index inside the table: level 0 uses the first pattern, level 25 the
    // last.
    const Pattern &pattern = Patterns[PatternOfLevel(qBound(1, level, LevelCount))];
    StatementTask task;
    // At level 1 with statements 0 and 5 the text grows to (У собаки четыре лапы)|(У собаки восемь
    // лап), which is true because statement 0 is.
    task.text = QString::fromUtf8(pattern.pieces[0]);
    for (int i = 0; i < pattern.count; ++i) {
        task.text += QString::fromUtf8(StatementTexts[statements[size_t(i)]]);
        task.text += QString::fromUtf8(pattern.pieces[i + 1]);
    }
    task.truth = pattern.truth(StatementIsTrue(statements[0]), StatementIsTrue(statements[1]),
                               StatementIsTrue(statements[2]), StatementIsTrue(statements[3]));
    return task;
}

// Four picks are drawn whatever the level, so a random source advances equally for each task. The
// picks are independent, so one statement can appear twice in a task.
std::array<int, 4> DrawStatementPicks(RandomSource &random) {
    std::array<int, 4> picks;
    for (int &pick : picks) pick = random.RandomBelow(StatementCount);
    return picks;
}
