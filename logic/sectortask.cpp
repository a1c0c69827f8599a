/*
 * Holds the table of sector word problems, turns a question into text and draws the numbers of a
 * posing. MakeTask fills the entries that have questions, and after that the table is only read. A
 * mask has eight digits, one per sector, in the same order as the counts, so adding the counts
 * under its ones gives a question's number.
 */
#include "logic/sectortask.h"

#include "logic/random.h"

namespace {

// With two terms Terms[2] stays empty, which is what HasThirdTerm tests. The lists are not checked
// against the arrays: at most three terms and eight questions fit.
SectorTask MakeTask(std::initializer_list<const char *> terms,
                    std::initializer_list<std::pair<const char *, const char *>> questions) {
    SectorTask task;
    int i = 0;
    for (const char *term : terms) task.Terms[size_t(i++)] = QString::fromUtf8(term);
    for (const auto &[formula, mask] : questions) {
        task.Formulas[size_t(task.QuestionCount)] = QString::fromUtf8(formula);
        task.Masks[size_t(task.QuestionCount)] = QString::fromLatin1(mask);
        ++task.QuestionCount;
    }
    return task;
}

}  // namespace

// The digits stand, left to right, for X only, X with Y, Y only, X with Z, all three, Y with Z, Z
// only and outside. So (X|Z)&Y is 01001100: sectors 2, 5 and 6. In a two-term task a sector inside
// Z repeats the digit of the same area outside Z, so X&неY is 10010000.
const std::array<SectorTask, SectorTaskCapacity> SectorTasks = {
    MakeTask({"Новый год", "Дед мороз"},
             {{"X", "11011000"}, {"Y", "01101100"}, {"X&Y", "01001000"}, {"X|Y", "11111100"}}),
    MakeTask({"Шахматы", "Шашки"}, {{"X", "11011000"},
                                    {"Y", "01101100"},
                                    {"X&Y", "01001000"},
                                    {"X&неY", "10010000"},
                                    {"неX&Y", "00100100"}}),
    MakeTask(
        {"Теннис", "Бадминтон", "Гольф"},
        {{"X&Y", "01001000"}, {"(X|Z)&Y", "01001100"}, {"Z&Y", "00001100"}, {"X&Y&Z", "00001000"}}),
    MakeTask({"Кот", "Сом", "Ёж"}, {{"X&Z", "00011000"},
                                    {"Z&Y", "00001100"},
                                    {"X&Y", "01001000"},
                                    {"X&Y&Z", "00001000"},
                                    {"(X|Y)&Z|(X|Z)&Y", "01011100"}}),
    MakeTask({"Сканер", "Принтер", "Монитор"}, {{"X&неZ", "11000000"},
                                                {"X&Y", "01001000"},
                                                {"X&Y&Z", "00001000"},
                                                {"X&неY&неZ", "10000000"}}),
    MakeTask({"Лувр", "Кремль", "Эрмитаж"}, {{"X", "11011000"},
                                             {"Y", "01101100"},
                                             {"Z", "00011110"},
                                             {"X|Y|Z", "11111110"},
                                             {"Y&Z", "00001100"},
                                             {"X&Y", "01001000"},
                                             {"X&Z", "00011000"}}),
    MakeTask({"Роза", "Ирис", "Пион"}, {{"X", "11011000"},
                                        {"Y", "01101100"},
                                        {"Z", "00011110"},
                                        {"X|Y", "11111100"},
                                        {"Y|Z", "01111110"},
                                        {"Z&Y", "00001100"},
                                        {"X|Y|Z", "11111110"}}),
    SectorTask{},
    SectorTask{},
    SectorTask{},
};

// k is used as an index unchecked, so the caller keeps it within 1 to QuestionCount.
QString SectorQuestionText(const SectorTask &task, int k, const RegionCountArray &counts,
                           bool hidden) {
    // One pass over the formula: a term may itself hold the letters X, Y or Z.
    const QString &formula = task.Formulas[size_t(k - 1)];
    QString text;
    for (QChar c : formula) {
        const int term = QStringLiteral("XYZ").indexOf(c.toUpper());
        // In task 2 X&неY becomes Шахматы&неШашки: signs and Cyrillic letters pass through as they
        // are.
        text += term >= 0 ? task.Terms[size_t(term)] : QString(c);
    }
    return text + (hidden
                       ? QStringLiteral("=?")
                       : QStringLiteral("=") + SumRegionCounts(task.Masks[size_t(k - 1)], counts));
}

SectorNumbers DrawSectorNumbers(RandomSource &random, int t) {
    SectorNumbers numbers;
    for (int &count : numbers.counts) count = (random.RandomBelow(20) + 1) * 10;
    // Indexes 1 and 4 are sectors 2 and 5, so X&Y (01001000) comes to 0 in task 6. They are
    // cleared after the draw, which keeps the number of draws the same for every task.
    if (t == 6 || t == 7) {
        numbers.counts[1] = 0;
        numbers.counts[4] = 0;
    }
    numbers.hidden = random.RandomBelow(SectorTasks[size_t(t - 1)].QuestionCount) + 1;
    return numbers;
}
