// The exam's task 8: every draw read back from its text alone (each query's
// sectors parsed from `&`, `|` and brackets), its counts summed again, and
// its answer shown to hold for every region count the table allows; then
// the graded series' verdicts.
#include <QSignalSpy>
#include <QTest>
#include <array>
#include <cmath>
#include <vector>

#include "logic/oge8model.h"
#include "logic/random.h"
#include "logic/verdicttext.h"
#include "logicsupport.h"

namespace {

using Outcome = Verdict::Outcome;

// Sector position p lies inside circles X, Y, Z as bits 1, 2, 4: X only, X
// and Y, Y only, X and Z, all three, Y and Z, Z only, outside.
constexpr std::array<int, 8> SectorCircles = {1, 3, 2, 5, 7, 6, 4, 0};

// A query's sectors as bits (position p at bit p), read from its text by
// recursive descent: `&` binds before `|`. -1 for text that is no query.
class QueryParser {
public:
    QueryParser(const QString &text, const QList<QString> &words) : text_(text), words_(words) {}

    int Sectors() {
        const int sectors = Or();
        Skip();
        return at_ == text_.size() ? sectors : -1;
    }

private:
    void Skip() {
        while (at_ < text_.size() && text_[at_] == u' ') ++at_;
    }
    bool Take(QChar c) {
        Skip();
        if (at_ < text_.size() && text_[at_] == c) return ++at_, true;
        return false;
    }
    int Or() {
        int sectors = And();
        while (sectors >= 0 && Take(u'|')) {
            const int right = And();
            sectors = right < 0 ? -1 : sectors | right;
        }
        return sectors;
    }
    int And() {
        int sectors = Operand();
        while (sectors >= 0 && Take(u'&')) {
            const int right = Operand();
            sectors = right < 0 ? -1 : sectors & right;
        }
        return sectors;
    }
    int Operand() {
        if (Take(u'(')) {
            const int sectors = Or();
            return Take(u')') ? sectors : -1;
        }
        Skip();
        qsizetype end = at_;
        while (end < text_.size() && !QStringLiteral(" &|()").contains(text_[end])) ++end;
        const int word = int(words_.indexOf(text_.mid(at_, end - at_)));
        if (word < 0) return -1;
        at_ = end;
        int sectors = 0;
        for (int p = 0; p < 8; ++p) {
            if (SectorCircles[size_t(p)] & (1 << word)) sectors |= 1 << p;
        }
        return sectors;
    }

    QString text_;
    QList<QString> words_;
    qsizetype at_ = 0;
};

RegionString AsRegions(int sectors) {
    RegionString regions;
    for (int p = 0; p < 8; ++p) regions += (sectors >> p) & 1 ? u'1' : u'0';
    return regions;
}

// Whether every real region count consistent with the table's counts gives
// the asked query the same count: the asked sectors take nothing from any
// vector of the table's null space. The null space comes from the table's
// reduced row echelon form, in doubles; each of its vectors added to the
// drawn counts must keep the table's counts.
bool AnswerIsUnique(const std::vector<int> &table, int asked, int sectors) {
    const int rows = int(table.size());
    std::vector<std::vector<double>> m(static_cast<size_t>(rows),
                                       std::vector<double>(static_cast<size_t>(sectors)));
    for (int r = 0; r < rows; ++r) {
        for (int s = 0; s < sectors; ++s) m[size_t(r)][size_t(s)] = (table[size_t(r)] >> s) & 1;
    }
    std::vector<int> pivotColumns;
    int r = 0;
    for (int c = 0; c < sectors && r < rows; ++c) {
        int best = r;
        for (int i = r; i < rows; ++i) {
            if (std::abs(m[size_t(i)][size_t(c)]) > std::abs(m[size_t(best)][size_t(c)])) best = i;
        }
        if (std::abs(m[size_t(best)][size_t(c)]) < 1e-9) continue;
        std::swap(m[size_t(best)], m[size_t(r)]);
        const double lead = m[size_t(r)][size_t(c)];
        for (double &v : m[size_t(r)]) v /= lead;
        for (int i = 0; i < rows; ++i) {
            const double f = m[size_t(i)][size_t(c)];
            if (i == r || f == 0) continue;
            for (int j = 0; j < sectors; ++j)
                m[size_t(i)][size_t(j)] -= f * m[size_t(r)][size_t(j)];
        }
        pivotColumns.push_back(c);
        ++r;
    }
    for (int free = 0; free < sectors; ++free) {
        if (std::find(pivotColumns.begin(), pivotColumns.end(), free) != pivotColumns.end()) {
            continue;
        }
        std::vector<double> v(size_t(sectors), 0.0);
        v[size_t(free)] = 1;
        for (size_t i = 0; i < pivotColumns.size(); ++i) {
            v[size_t(pivotColumns[i])] = -m[i][size_t(free)];
        }
        const auto change = [&](int query) {
            double sum = 0;
            for (int s = 0; s < sectors; ++s) sum += ((query >> s) & 1) * v[size_t(s)];
            return sum;
        };
        for (int row : table) {
            // Not a null space vector: the check itself is wrong.
            if (std::abs(change(row)) > 1e-9) return false;
        }
        if (std::abs(change(asked)) > 1e-9) return false;
    }
    return true;
}

}  // namespace

class Oge8TaskTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<Verdict>(); }

    // The uniqueness check itself tells a table that leaves the answer open.
    void uniquenessCheck() {
        const int x = 0b00011011, y = 0b00110110, z = 0b01111000;
        QVERIFY(AnswerIsUnique({x | y, x, y}, x & y, 3));
        QVERIFY(!AnswerIsUnique({x, y}, x & y, 3));
        QVERIFY(AnswerIsUnique({x, y, z, x & y, x & z, y & z, x & y & z}, x | y | z, 7));
        QVERIFY(!AnswerIsUnique({x, y, z, x & y, x & z, y & z}, x | y | z, 7));
    }

    void draws_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("rows");
        QTest::newRow("1") << 1 << 2 << 3;
        QTest::newRow("2") << 2 << 2 << 3;
        QTest::newRow("3") << 3 << 2 << 3;
        QTest::newRow("4") << 4 << 3 << 3;
        QTest::newRow("5") << 5 << 3 << 4;
        QTest::newRow("6") << 6 << 3 << 5;
        QTest::newRow("7") << 7 << 3 << 5;
        QTest::newRow("8") << 8 << 3 << 6;
    }

    void draws() {
        QFETCH(int, level);
        QFETCH(int, words);
        QFETCH(int, rows);
        ClockRandom random(std::uint64_t(8000 + level));
        const int sectors = words == 2 ? 3 : 7;
        int emptySectors = 0;
        for (int draw = 0; draw < 2000; ++draw) {
            const Oge8Task task = DrawOge8Task(level, random);
            QCOMPARE(task.words.size(), words);
            QCOMPARE(QSet<QString>(task.words.begin(), task.words.end()).size(), words);
            QCOMPARE(task.table.size(), rows);
            for (int p = sectors; p < 8; ++p) QCOMPARE(task.regions[size_t(p)], 0);
            for (int p = 0; p < sectors; ++p) {
                QVERIFY(task.regions[size_t(p)] >= 0 && task.regions[size_t(p)] <= 900);
                if (task.regions[size_t(p)] == 0) ++emptySectors;
            }

            // Each query's sectors and count from its text and the drawn
            // regions; a fault names the query.
            QString fault;
            const auto check = [&](const Oge8Query &query) {
                const int parsed = QueryParser(query.text, task.words).Sectors();
                qint64 count = 0;
                for (int p = 0; p < sectors; ++p) {
                    count += (parsed >> p) & 1 ? task.regions[size_t(p)] : 0;
                }
                if (parsed <= 0) {
                    fault = QStringLiteral("no query: ") + query.text;
                } else if (query.regions != AsRegions(parsed)) {
                    fault = QStringLiteral("sectors of ") + query.text;
                } else if (query.count != count) {
                    fault = QStringLiteral("count of ") + query.text;
                }
                return parsed & ((1 << sectors) - 1);
            };
            std::vector<int> table;
            for (const Oge8Query &row : task.table) {
                table.push_back(check(row));
                QVERIFY(row.count > 0);
                QVERIFY(row.count != task.Answer());
                QVERIFY(task.text.contains(row.text + QStringLiteral(" — ") +
                                           QString::number(row.count)));
            }
            const int question = check(task.asked);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            QVERIFY(task.Answer() > 0);
            QCOMPARE(std::count(table.begin(), table.end(), question), 0);
            QCOMPARE(QSet<int>(table.begin(), table.end()).size(), rows);
            QVERIFY(AnswerIsUnique(table, question, sectors));
            QVERIFY(task.text.contains(QStringLiteral("по запросу ") + task.asked.text + u'?'));
        }
        // Empty sectors only at the top level.
        QCOMPARE(emptySectors > 0, level == 8);
    }

    // A right number one level up, recorded with the table in one line.
    void rightAnswer() {
        TOge8Model model;
        model.SetLevel(4);
        ClockRandom random(84);
        model.Pose(random);
        const Oge8Task &task = model.Task();
        QCOMPARE(model.ExpectedAnswer(), QStringList{QString::number(task.Answer())});
        QString note = QStringLiteral("old");
        const Verdict &verdict =
            model.Judge(QStringLiteral(" %1 ").arg(task.Answer()), task.asked.regions, &note);
        QVERIFY(verdict.IsRight());
        QVERIFY(note.isEmpty());
        QVERIFY(verdict.why.isEmpty() && verdict.wrongRegions.isEmpty() && !verdict.numberWrong);
        QCOMPARE(model.Level(), 5);
        QCOMPARE(VerdictText(model), QStringLiteral("Верно. Уровень 5"));
        const CheckRecord &record = model.LastRecord();
        QCOMPARE(record.exercise, ExerciseKind::Oge8);
        QCOMPARE(record.levelBefore, 4);
        QCOMPARE(record.levelAfter, 5);
        QVERIFY(record.right);
        QCOMPARE(record.number, QString::number(task.Answer()));
        QCOMPARE(record.task.count(QStringLiteral("; ")), task.table.size());
        QVERIFY(record.task.startsWith(task.table[0].text + QStringLiteral(" = ") +
                                       QString::number(task.table[0].count) + u';'));
        QVERIFY(
            record.task.endsWith(QStringLiteral("; ") + task.asked.text + QStringLiteral(" = ?")));
        // A task is judged once.
        QCOMPARE(model.Judge(QStringLiteral("1"), {}, &note).outcome, Outcome::None);
        QCOMPARE(model.Level(), 5);
    }

    // A wrong number one level down; the why places each sector coloured
    // otherwise than the query covers, and never tells the number.
    void wrongAnswer_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("flip");  // the sector position coloured wrongly; -1: none
        QTest::addColumn<bool>("colour");
        QTest::newRow("two words, nothing coloured") << 2 << -1 << false;
        QTest::newRow("two words, coloured right") << 2 << -1 << true;
        QTest::newRow("two words, X only") << 2 << 0 << true;
        QTest::newRow("two words, both") << 3 << 1 << true;
        QTest::newRow("three words, all three") << 6 << 4 << true;
        QTest::newRow("three words, Z only") << 7 << 6 << true;
    }

    void wrongAnswer() {
        QFETCH(int, level);
        QFETCH(int, flip);
        QFETCH(bool, colour);
        TOge8Model model;
        model.SetLevel(level);
        ClockRandom random(std::uint64_t(level * 10 + flip));
        model.Pose(random);
        const Oge8Task &task = model.Task();
        const QList<QString> &w = task.words;
        RegionString coloured = colour ? task.asked.regions : QStringLiteral("00000000");
        if (flip >= 0) coloured[flip] = IsSetDigit(coloured[flip]) ? u'0' : u'1';
        QSignalSpy judged(&model, &TExerciseModel::Judged);
        QString note;
        const Verdict &verdict = model.Judge(QString::number(task.Answer() + 10), coloured, &note);
        QVERIFY(verdict.IsWrong());
        QVERIFY(verdict.numberWrong);
        QVERIFY(note.isEmpty());
        QCOMPARE(model.Level(), level - 1);
        QCOMPARE(judged.size(), 1);
        QVERIFY(!verdict.why.contains(QString::number(task.Answer())));

        QString why = QStringLiteral("число страниц другое");
        if (colour) why = QStringLiteral("запрос закрашен верно, а число страниц другое");
        if (flip >= 0) {
            // Where the sector lies, as the circles' words place it.
            QString place = QStringList{
                QStringLiteral("внутри A, вне B"),     QStringLiteral("внутри A и B"),
                QStringLiteral("внутри A, вне B и C"), QStringLiteral("внутри A и C, вне B"),
                QStringLiteral("внутри A, B и C"),     QStringLiteral("внутри B и C, вне A"),
                QStringLiteral("внутри C, вне A и B"),
            }[flip];
            for (int i = 0; i < w.size(); ++i) place.replace(QChar(u'A' + i), w[i]);
            why = (IsSetDigit(coloured[flip]) ? QStringLiteral("закрашен лишний сектор: ")
                                              : QStringLiteral("не закрашен сектор: ")) +
                  place;
        }
        QCOMPARE(verdict.why, why);
        QCOMPARE(verdict.wrongRegions,
                 colour ? QList<RegionString>{WrongRegions(coloured, task.asked.regions, 8)}
                        : QList<RegionString>{});
        QCOMPARE(VerdictText(model),
                 QStringLiteral("Неверно: %1. Уровень %2").arg(why).arg(level - 1));
        QVERIFY(!model.LastRecord().right);
        QCOMPARE(model.LastRecord().number, QString::number(task.Answer() + 10));
    }

    // Text that is no number gives a note and no verdict: the level stays
    // and nothing is recorded; the task still waits for its answer.
    void badInput_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << QString();
        QTest::newRow("spaces") << QStringLiteral("   ");
        QTest::newRow("minus alone") << QStringLiteral("-");
        QTest::newRow("plus") << QStringLiteral("+120");
        QTest::newRow("letter") << QStringLiteral("12a");
        QTest::newRow("inner space") << QStringLiteral("1 200");
        QTest::newRow("two minuses") << QStringLiteral("--5");
        QTest::newRow("fraction") << QStringLiteral("1,5");
        QTest::newRow("too long") << QStringLiteral("1234567890");
    }

    void badInput() {
        QFETCH(QString, typed);
        TOge8Model model;
        model.SetLevel(3);
        ClockRandom random(3);
        model.Pose(random);
        QSignalSpy levels(&model, &TExerciseModel::LevelChanged);
        QString note;
        const Verdict &verdict = model.Judge(typed, model.Task().asked.regions, &note);
        QCOMPARE(verdict.outcome, Outcome::None);
        QVERIFY(!note.isEmpty());
        QCOMPARE(model.Level(), 3);
        QCOMPARE(levels.size(), 0);
        QVERIFY(model.LastRecord().task.isEmpty());
        QVERIFY(VerdictText(model).isEmpty());
        QVERIFY(model.AwaitsAnswer());
        QVERIFY(model.Judge(QString::number(model.Task().Answer()), {}, &note).IsRight());
        QVERIFY(note.isEmpty());
    }
};

QTEST_GUILESS_MAIN(Oge8TaskTest)
#include "tst_oge8task.moc"
