// The statement series' tasks and levels as its model poses and judges
// them: the table of simple statements, every level's pattern, and the
// level's moves. The window tests check only the wiring.
#include <QTest>
#include <memory>

#include "logic/statementmodel.h"
#include "logicsupport.h"

namespace {

// A model at the level with a task posed from the picks.
std::unique_ptr<TStatementModel> PosedAt(int level, const QList<int> &picks) {
    // The level is set before posing because the pattern is chosen by it, while the scripted picks
    // decide which statements fill the pattern.
    auto model = std::make_unique<TStatementModel>();
    model->SetLevel(level);
    ScriptedRandom random(std::vector<int>(picks.begin(), picks.end()));
    model->Pose(random);
    // Pose has to use up the four picks exactly, even at a level whose text shows only two
    // statements. A fault or a leftover pick turns the result into null, so callers check the
    // pointer with QVERIFY before they use it.
    if (random.Faults() != 0 || random.Remaining() != 0) model.reset();
    return model;
}

}  // namespace

// Qt Test runs the private slots as tests and calls a slot ending in _data first to fill the rows
// for its namesake. A new case is therefore usually one more row, and the column names must match
// those in QFETCH and QTEST.
class StatementTasksTest : public QObject {
    Q_OBJECT

private slots:
    // Whole texts from known picks at every level, tricky statements among them.
    void patternTexts_data() {
        // Levels 1 to 6 show two statements, 7 to 12 three, and 13 to 20 four; the picks past
        // those are fillers that must not affect the text or the truth. && binds tighter than |:
        // at level 7 the picks 0, 5, 15 give true | false && false, which is true, while reading
        // from left to right would give false.
        QTest::addColumn<int>("level");
        QTest::addColumn<QList<int>>("picks");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("truth");
        const struct {
            int level;
            int picks[4];
            // The text is compared character by character, so the uneven spacing counts: there is
            // a space before "не" after an operator, and at level 20 also one between && and the
            // last bracket.
            const char *text;
            bool truth;
        } rows[] = {
            {1, {0, 5, 99, 99}, "(У собаки четыре лапы)|(У собаки восемь лап)", true},
            {2, {3, 3, 99, 99}, "(Зебра - полосатая)&&(Зебра - полосатая)", true},
            {3, {59, 70, 99, 99}, "(100 не делится на 10)| не(10(2)=2)", false},
            {4, {8, 88, 0, 0}, "(Зебра - в зеленую полоску)|(Зимой падают пуговицы)", false},
            {5, {63, 71, 0, 0}, "(на березе растут сережки (бруньки))&&(A(16)=10)", true},
            {6, {35, 45, 0, 0}, "(2>5)| не(2 - нечетное)", true},
            {7, {0, 5, 15, 99}, "(У собаки четыре лапы)|(У собаки восемь лап)&&(2+2=5)", true},
            {8, {73, 76, 27, 99}, "(1E(16)=30)&&(A(16)=112)|(Лирамон - программист)", false},
            {9,
             {20, 21, 78, 99},
             "(Москва - столица России)&&(Суп едят ложкой)| не(1E(16)=26)",
             true},
            {10, {5, 60, 64, 99}, "(У собаки восемь лап)|(мяч круглый)&&(кактус колючий)", true},
            {11, {10, 15, 62, 0}, "(2+2=4)&&(2+2=5)|(На дубе растут желуди)", true},
            {12, {30, 35, 32, 0}, "(2<5)&&(2>5)| не(13<40)", false},
            {13,
             {40, 45, 55, 65},
             "(2 - четное)&&(2 - нечетное)|(8 делится на 3)|(мяч квадратный)",
             false},
            {14,
             {50, 51, 85, 90},
             "(8 делится на 4)&&(100 делится на 5)|(На руке 8 пальцев)&&(Яблоко - фрукт)",
             true},
            {15,
             {80, 81, 86, 97},
             "(На руке 5 пальцев)&&(человек прямоходящий)&&(червяк прямоходящий)|(Картошка - орех)",
             false},
            {16,
             {1, 6, 11, 16},
             "(У кошки есть хвост)&&(У кошки есть рога)|(8+6=14)| не(8*6=46)",
             true},
            {17,
             {25, 25, 24, 29},
             "(Париж - столица России)&&(Париж - столица России)|(Птицы летают в небе)&& не(Птицы "
             "летают под землей)",
             true},
            {18, {74, 79, 72, 77}, "(2^6=64)&&((2^6=32)|(14(8)=12)&& не(14(8)=10))", true},
            {19,
             {0, 5, 10, 15},
             "(У собаки четыре лапы)&& не((У собаки восемь лап)|(2+2=4)&&(2+2=5))",
             true},
            {20,
             {5, 6, 7, 0},
             "не(У собаки восемь лап)&&((У кошки есть рога)| не(У слона большие крылья)&& (У "
             "собаки четыре лапы))",
             true},
        };
        for (const auto &row : rows) {
            QTest::addRow("level %d", row.level)
                << row.level << QList<int>{row.picks[0], row.picks[1], row.picks[2], row.picks[3]}
                << QString::fromUtf8(row.text) << row.truth;
        }
    }
    void patternTexts() {
        QFETCH(int, level);
        QFETCH(QList<int>, picks);
        const auto model = PosedAt(level, picks);
        QVERIFY(model);
        // QTEST compares with the current row's column of that name, so "text" and "truth" need no
        // QFETCH.
        QTEST(model->TaskText(), "text");
        QTEST(model->Task().truth, "truth");
        // The model keeps the picks in the order drawn, including the fillers its pattern does not
        // show.
        QCOMPARE(model->Picks(), (std::array<int, 4>{picks[0], picks[1], picks[2], picks[3]}));
    }

    // The builder keeps to the levels it knows: below the first reads as the first.
    void levelsOutsideTheSeries() {
        // Level 0 has to give the text of level 1, and level 21 that of level 20. The builder is
        // called directly here, so the result does not depend on what SetLevel does with such a
        // level.
        const std::array<int, 4> picks = {0, 5, 99, 99};
        QCOMPARE(BuildStatementTask(0, picks).text, BuildStatementTask(1, picks).text);
        QCOMPARE(BuildStatementTask(21, picks).text, BuildStatementTask(20, picks).text);
    }

    // Statement truths as T and F, in order; a true one is drawn from 30 to
    // 34, a false one from 35 to 39.
    void patternTruth_data() {
        // These rows test the operators apart from the wording. At level 20 "TTFT" checks the
        // outer brackets: не(T)&&(T | не(F)&&T) is false, but without the brackets the right-hand
        // part alone would make it true.
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("truths");
        QTest::addColumn<bool>("expected");
        const struct {
            int level;
            const char *truths;
            bool expected;
        } rows[] = {
            {1, "FF", false},    {1, "FT", true},     {4, "TF", true},     {2, "TT", true},
            {2, "TF", false},    {5, "FT", false},    {3, "FT", false},    {3, "FF", true},
            {6, "TT", true},     {7, "TFF", true},    {7, "FTT", true},    {10, "FTF", false},
            {8, "FFT", true},    {8, "TFF", false},   {11, "TTF", true},   {9, "FFF", true},
            {9, "FFT", false},   {12, "TTT", true},   {13, "FFFT", true},  {13, "FFTF", true},
            {13, "TFFF", false}, {13, "TTFF", true},  {14, "FFTT", true},  {14, "TFTF", false},
            {14, "TTFF", true},  {14, "FTTF", false}, {15, "FFFT", true},  {15, "TTTF", true},
            {15, "TTFF", false}, {16, "FFFF", true},  {16, "FFFT", false}, {16, "FFTT", true},
            {16, "TTFT", true},  {17, "FFTF", true},  {17, "FFTT", false}, {17, "TTFT", true},
            {17, "FFFF", false}, {18, "TFTF", true},  {18, "TFTT", false}, {18, "TTFF", true},
            {18, "FTFF", false}, {19, "TFTF", true},  {19, "TTFF", false}, {19, "TTTT", false},
            {19, "TFTT", false}, {19, "FFFF", false}, {20, "FFFT", true},  {20, "FFFF", false},
            {20, "TTFT", false}, {20, "TFFT", false}, {20, "FTTF", true},  {20, "FFTT", false},
        };
        for (const auto &row : rows) {
            // A level has several rows, so the truths go into the row name to tell them apart in a
            // failure report.
            QTest::addRow("level %d %s", row.level, row.truths)
                << row.level << QString::fromLatin1(row.truths) << row.expected;
        }
    }
    void patternTruth() {
        QFETCH(int, level);
        QFETCH(QString, truths);
        // Shorter strings leave the remaining picks at 0, since PosedAt still needs four of them.
        QList<int> picks(4, 0);
        // Adding the position gives each place a different statement without leaving its block of
        // five, as i is at most 3. "FTTF" becomes 35, 31, 32, 38.
        for (int i = 0; i < truths.size(); ++i) picks[i] = (truths[i] == 'T' ? 30 : 35) + i;
        const auto model = PosedAt(level, picks);
        QVERIFY(model);
        QTEST(model->Task().truth, "expected");
    }

    void tableBytes_data() {
        // Comparing bytes tells apart letters that look the same: Latin A is one byte in UTF-8,
        // the Cyrillic one is two. This file must therefore stay saved as UTF-8.
        QTest::addColumn<int>("index");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("0") << 0 << QByteArray("У собаки четыре лапы");
        QTest::newRow("3 hyphen") << 3 << QByteArray("Зебра - полосатая");
        QTest::newRow("27") << 27 << QByteArray("Лирамон - программист");
        QTest::newRow("59 не") << 59 << QByteArray("100 не делится на 10");
        QTest::newRow("63 parentheses") << 63 << QByteArray("на березе растут сережки (бруньки)");
        QTest::newRow("70") << 70 << QByteArray("10(2)=2");
        QTest::newRow("71 Latin A") << 71 << QByteArray("A(16)=10");
        QTest::newRow("73 Latin E") << 73 << QByteArray("1E(16)=30");
        QTest::newRow("76 Latin A") << 76 << QByteArray("A(16)=112");
        QTest::newRow("78 Latin E") << 78 << QByteArray("1E(16)=26");
        QTest::newRow("99") << 99 << QByteArray("Земля - плоская");
    }
    void tableBytes() {
        QFETCH(int, index);
        QFETCH(QByteArray, bytes);
        QCOMPARE(QByteArray(StatementTexts[index]), bytes);
    }

    // Look-alike letters would pass a reading by eye: check the script of each.
    void tableLettersAndHyphens() {
        // The statements with a hexadecimal digit written as a letter, the only ones allowed a
        // Latin letter. If the table is reordered, this list has to follow.
        const QList<int> hexIndexes = {71, 73, 76, 78};
        for (int i = 0; i < StatementCount; ++i) {
            const QString text = QString::fromUtf8(StatementTexts[i]);
            // An empty text would otherwise pass, because the loop over its characters would not
            // run and the Latin count would be 0 as expected.
            QVERIFY2(!text.isEmpty(), qPrintable(QString::number(i)));
            int latin = 0;
            for (int c = 0; c < text.size(); ++c) {
                const QChar ch = text[c];
                const QString where = QStringLiteral("%1: %2").arg(i).arg(text);
                // Digits and signs are not letters and skip this branch. A Latin "c" or "o" inside
                // a Russian word enters it and fails, as only A and E are accepted.
                if (ch.isLetter() && ch.script() != QChar::Script_Cyrillic) {
                    QVERIFY2(ch == 'A' || ch == 'E', qPrintable(where));
                    ++latin;
                }
                // Letters have had their script checked above; anything else must be ASCII, so a
                // long dash or a typographic quote fails here.
                QVERIFY2(ch.isLetter() || ch.unicode() < 0x80, qPrintable(where));
                if (ch == '-') {
                    // The bounds are tested before the neighbours are read, so a hyphen at either
                    // end of the text fails the check instead of indexing outside it.
                    QVERIFY2(
                        c > 0 && c + 1 < text.size() && text[c - 1] == ' ' && text[c + 1] == ' ',
                        qPrintable(where));
                }
            }
            // The exact count catches the opposite slip too: a Cyrillic А in "A(16)=10" passes the
            // script check but leaves the count at 0 where 1 is due.
            QCOMPARE(latin, hexIndexes.contains(i) ? 1 : 0);
        }
    }

    // The rows sit mostly at the edges of the blocks: within each ten, the indexes ending in 0 to
    // 4 are true and those ending in 5 to 9 false. So 94 is true and 95 false, whatever the
    // wording says.
    void truthFollowsBlocks_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("truth");
        const struct {
            int index;
            bool truth;
        } rows[] = {{0, true},  {4, true},   {5, false},  {9, false},  {10, true},
                    {14, true}, {15, false}, {19, false}, {59, false}, {63, true},
                    {71, true}, {76, false}, {94, true},  {95, false}, {99, false}};
        for (const auto &row : rows) QTest::addRow("%d", row.index) << row.index << row.truth;
    }
    void truthFollowsBlocks() {
        QFETCH(int, index);
        QFETCH(bool, truth);
        QCOMPARE(StatementIsTrue(index), truth);
    }

    // A task whose truth is known, then the given verdict.
    void verdictMovesLevel_data() {
        // A right verdict moves up one level and stays at 20 once there; a wrong one moves down
        // four but not below 1. So 6 falls to 2 and 20 to 16, while 2 to 5 all end at 1.
        QTest::addColumn<int>("level");
        QTest::addColumn<QList<int>>("picks");
        QTest::addColumn<bool>("verdict");
        QTest::addColumn<int>("after");
        QTest::newRow("wrong at 1") << 1 << QList<int>{5, 6, 0, 0} << true << 1;
        QTest::newRow("wrong at 2") << 2 << QList<int>{0, 5, 0, 0} << true << 1;
        QTest::newRow("wrong at 3") << 3 << QList<int>{5, 0, 0, 0} << true << 1;
        QTest::newRow("wrong at 4") << 4 << QList<int>{0, 5, 0, 0} << false << 1;
        QTest::newRow("wrong at 5") << 5 << QList<int>{0, 1, 0, 0} << false << 1;
        QTest::newRow("wrong at 6") << 6 << QList<int>{5, 5, 0, 0} << false << 2;
        // The picks make не(F)&&(T | не(F)&&F), which is true, so the verdict false is wrong.
        QTest::newRow("wrong at 20") << 20 << QList<int>{5, 0, 5, 5} << false << 16;
        QTest::newRow("right at 1") << 1 << QList<int>{5, 6, 0, 0} << false << 2;
        QTest::newRow("right at 19") << 19 << QList<int>{0, 5, 0, 5} << true << 20;
        QTest::newRow("right at 20") << 20 << QList<int>{5, 5, 5, 0} << true << 20;
    }
    void verdictMovesLevel() {
        QFETCH(int, level);
        QFETCH(QList<int>, picks);
        QFETCH(bool, verdict);
        const auto model = PosedAt(level, picks);
        QVERIFY(model);
        const Verdict &judged = model->Judge(verdict);
        // Posing must not have moved the level set in PosedAt, or the move would be measured from
        // the wrong start.
        QCOMPARE(judged.levelBefore, level);
        QTEST(judged.levelAfter, "after");
        // The returned verdict and the model's own level are held to the same column, so a move
        // that is reported but not stored, or stored but not reported, fails.
        QTEST(model->Level(), "after");
    }
};

// The class with Q_OBJECT is declared in this source file, so its moc file has to be included
// here, after the class.
QTEST_MAIN(StatementTasksTest)
#include "tst_statementtasks.moc"
