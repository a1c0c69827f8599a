// The exam's task 2 as its generator draws it and its model judges it. Each
// drawn task's formula is read back from its text, its truth table computed
// anew, and every column order tried with every filling of the blanks.
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <memory>
#include <numeric>

#include "ege2brute.h"
#include "logic/ege2model.h"
#include "logic/ege2table.h"
#include "logicsupport.h"

namespace {

// Number of tasks drawn for one level in drawsAtEveryLevel; the other tests set their own smaller
// counts.
constexpr int DrawsPerLevel = 500;

// The limits of one level, both ends included: binary operations in the formula, rows in the
// fragment, and blank cells in the whole fragment rather than in a row.
struct LevelShape {
    int binaryFrom, binaryTo, rowsFrom, rowsTo, blanksFrom, blanksTo;
};

// The level's shape as the series promises it.
LevelShape ShapeAt(int level) {
    // One entry a level, in order, found by level − 1. The index is not checked, so a new level
    // needs its entry here first. The third entry reads: 2 to 3 binary operations, exactly 3 rows,
    // 1 to 2 blanks.
    static const LevelShape shapes[] = {
        {2, 2, 2, 3, 0, 0}, {2, 2, 2, 3, 0, 0}, {2, 3, 3, 3, 1, 2}, {3, 3, 3, 4, 0, 0},
        {3, 3, 3, 3, 1, 2}, {3, 4, 3, 4, 2, 3}, {4, 4, 3, 4, 3, 5}, {4, 5, 3, 3, 4, 6},
    };
    return shapes[level - 1];
}

// Puts the letters as the question lists them: "xyz" becomes "x, y, z".
QString Listed(const QString &letters) {
    QStringList names;
    for (const QChar c : letters) names << QString(c);
    return names.join(QStringLiteral(", "));
}

// The question the pupil reads, from the formula and the letters.
QString QuestionOf(const QString &formula, const QString &letters, bool blanks) {
    // Built apart from the generator and compared with its text in full, so any change to the
    // wording there must be repeated here. The words «частично заполненный» appear only when the
    // level may leave blanks.
    return QStringLiteral("Логическая функция F задаётся выражением ") + formula +
           QStringLiteral(". Ниже приведён ") +
           (blanks ? QStringLiteral("частично заполненный ") : QString()) +
           QStringLiteral(
               "фрагмент таблицы истинности функции F, содержащий неповторяющиеся строки. "
               "Определите, какому столбцу таблицы истинности соответствует каждая из "
               "переменных ") +
           Listed(letters) + QStringLiteral(". В ответе напишите буквы ") + Listed(letters) +
           QStringLiteral(
               " в том порядке, в котором идут соответствующие им столбцы (сначала буква, "
               "соответствующая первому столбцу; затем буква, соответствующая второму столбцу, "
               "и т. д.). Буквы в ответе пишите подряд, никаких разделителей между буквами "
               "ставить не нужно.");
}

QString FormulaOf(const QString &text) {
    // The capture is lazy and ends at the first ". Ниже". If the text does not match, the result
    // is an empty string, which then fails the comparison with the task's formula.
    static const QRegularExpression form(
        QStringLiteral("^Логическая функция F задаётся выражением (.+?)\\. Ниже"));
    return form.match(text).captured(1);
}

// Describes a task for failure messages: formula, answer, then the rows as cells and value. A row
// 0, 1, blank with F = 1 shows as [01 |1].
QString Where(const Ege2Task &task) {
    QString where = task.formula + QStringLiteral(" — ") + task.answer;
    for (const Ege2Row &row : task.fragment)
        where += QStringLiteral(" [%1|%2]").arg(row.cells).arg(int(row.value));
    return where;
}

}  // namespace

// The tests share one way of numbering assignments: bit i of the number is the value of the i-th
// letter in task.letters. Formulas are read anew by ReadEge2Formula into a table indexed by that
// number, while a fragment's cells stand in column order, so an order of letters is needed to go
// from one to the other. The brute functions work on that table and are set against the model's
// answer, its explanations and its marked truth table.
class Ege2TaskTest : public QObject {
    Q_OBJECT

private slots:
    void drawsAtEveryLevel_data() {
        QTest::addColumn<int>("level");
        for (int level = 1; level <= TEge2Model::LevelCount; ++level)
            QTest::addRow("level %d", level) << level;
    }
    // Every draw read back from its text: one order fits, the answer; the
    // rows differ and show one value of F, the rarer; the level's shape kept.
    void drawsAtEveryLevel() {
        QFETCH(int, level);
        const LevelShape shape = ShapeAt(level);
        ClockRandom random(std::uint64_t(104729 * level));
        for (int draw = 0; draw < DrawsPerLevel; ++draw) {
            const Ege2Task task = DrawEge2Task(level, random);
            const QByteArray where = Where(task).toUtf8();
            // Three variables up to level 3 and four from level 4 on, so the truth table has 8 or
            // 16 rows.
            const int n = level <= 3 ? 3 : 4;
            QCOMPARE(task.letters, QStringLiteral("xyzw").left(n));
            QCOMPARE(FormulaOf(task.text), task.formula);
            // The whole question is compared, not just the formula, so the letters listed and the
            // mention of blanks are checked too.
            QCOMPARE(task.text, QuestionOf(task.formula, task.letters, shape.blanksTo > 0));

            const Ege2Formula f = ReadEge2Formula(FormulaOf(task.text), task.letters);
            QVERIFY2(f.ok, where);
            int agreeing = 0;
            // The formula as read and the model's own evaluation must agree on all assignments.
            // With the letters xyz, number 5 is binary 101: x = 1, y = 0, z = 1.
            for (unsigned a = 0; a < (1u << n); ++a) agreeing += f.table[a] == Ege2Value(task, a);
            QCOMPARE(agreeing, 1 << n);
            QVERIFY2(f.binary >= shape.binaryFrom && f.binary <= shape.binaryTo, where);
            // Which demand applies depends on the level: plain "and" and "or" at 1 and 4, an arrow
            // at 2 and 5, nesting from 6 on. Level 3 is held to its shape alone.
            if (level == 1 || level == 4) QVERIFY2(f.onlyAndOr, where);
            if (level == 2 || level == 5) QVERIFY2(f.arrows > 0, where);
            if (level >= 6) QVERIFY2(f.nested, where);

            const qsizetype rows = task.fragment.size();
            QVERIFY2(rows >= shape.rowsFrom && rows <= shape.rowsTo, where);
            int blanks = 0;
            for (const Ege2Row &row : task.fragment) {
                QCOMPARE(row.cells.size(), n);
                for (const QChar c : row.cells) QVERIFY2(QStringLiteral("01 ").contains(c), where);
                // A row may not be wholly blank: at least one cell has to be shown.
                QVERIFY2(row.cells.count(u' ') < n, where);
                blanks += int(row.cells.count(u' '));
                QCOMPARE(row.value, task.fragment[0].value);
            }
            QVERIFY2(blanks >= shape.blanksFrom && blanks <= shape.blanksTo, where);
            const auto shown = std::count(f.table.begin(), f.table.end(), task.fragment[0].value);
            // The value shown may be taken by at most half of the assignments, that is 4 of 8 or 8
            // of 16. An even split passes.
            QVERIFY2(2 * shown <= (1 << n), where);

            // The proof, by brute force: one order, and at the lower levels
            // one already by the rows taken singly.
            QCOMPARE(BruteFittingOrders(f, task.fragment), QStringList{task.answer});
            QCOMPARE(Ege2FittingOrders(task), QStringList{task.answer});
            // Here each row is judged by itself, without asking that the rows differ. Levels 7 and
            // 8 are left out, since there the order may follow only from the rows being distinct.
            if (level <= 6)
                QCOMPARE(BruteRowWiseOrders(f, task.fragment), QStringList{task.answer});

            // The rows drawn are the fragment's under the answer, distinct.
            QList<unsigned> drawn;
            for (int r = 0; r < rows; ++r) {
                // The assignment from which the generator made row r, in the numbering by letters.
                const unsigned a = Ege2DrawnAssignment(task, r);
                QVERIFY2(!drawn.contains(a), where);
                drawn << a;
                QCOMPARE(f.table[a], task.fragment[r].value);
                for (int c = 0; c < n; ++c) {
                    const QChar cell = task.fragment[r].cells[c];
                    // Column c belongs to the letter answer[c], whose place in the letters is its
                    // bit. With the letters xyzw and the answer zyxw, the first column is z, bit
                    // 2, so assignment 5 has a 1 there.
                    const bool one = (a >> task.letters.indexOf(task.answer[c])) & 1u;
                    QVERIFY2(cell == u' ' || (cell == u'1') == one, where);
                }
            }
        }
    }

    // Every wrong order of a few draws a level: the row named cannot be
    // filled (the first such), or the rows named cannot all differ.
    void whyNamesARowThatFails() {
        // The groups are the row counted from 1, the values of the variables, F under them, and
        // the value in the table.
        static const QRegularExpression full(QStringLiteral(
            "^строка (\\d) фрагмента не подходит: при (.+) функция F равна ([01]), а в таблице "
            "([01])$"));
        static const QRegularExpression blank(QStringLiteral(
            "^строку (\\d) фрагмента не заполнить: при любых значениях пустых клеток F ≠ "
            "([01])$"));
        static const QRegularExpression alike(
            QStringLiteral("^строки (\\d) и (\\d) фрагмента пришлось бы заполнить одинаково$"));
        // For three rows or more: the first group holds all but the last of them, separated by
        // commas, the second group the last one.
        static const QRegularExpression many(QStringLiteral(
            "^строки ([\\d, ]+) и (\\d) фрагмента не заполнить так, чтобы все они были "
            "разными$"));
        ClockRandom random(2026);
        int fulls = 0, blanks = 0, pairs = 0;
        for (int draw = 0; draw < 400; ++draw) {
            const Ege2Task task = DrawEge2Task(1 + draw % 8, random);
            const Ege2Formula f = ReadEge2Formula(task.formula, task.letters);
            QCOMPARE(Ege2Why(task, task.answer), QString());
            // One letter too many makes the text no order at all, and for that too no reason is
            // given.
            QCOMPARE(Ege2Why(task, task.answer + task.answer[0]), QString());
            // With three letters there are 5 wrong orders, with four 23, and the explanation of
            // each is checked.
            for (const QString &order : AllOrders(task.letters)) {
                if (order == task.answer) continue;
                const QString why = Ege2Why(task, order);
                const QByteArray where =
                    (Where(task) + QStringLiteral(" / ") + order + QStringLiteral(": ") + why)
                        .toUtf8();
                // The rows each alone, as the brute force fills them.
                QList<bool> alone;
                // Notes for each row whether it can be filled under this order with the other rows
                // left aside. The explanation must follow from this: a row that fails alone is
                // named before any clash between rows.
                for (int r = 0; r < task.fragment.size(); ++r)
                    alone << BruteFillable(f, task.fragment, order, {r});
                QRegularExpressionMatch m;
                // The assignments inside the condition leave in m the match that succeeded, and
                // its regularExpression() tells below which of the two sentences it was.
                if ((m = full.match(why)).hasMatch() || (m = blank.match(why)).hasMatch()) {
                    const int row = m.captured(1).toInt() - 1;
                    // The first row that fails alone must be the one named. If none fails, indexOf
                    // gives −1 and the comparison fails as well.
                    QCOMPARE(alone.indexOf(false), row);
                    const Ege2Row &shown = task.fragment[row];
                    // The sentence about blanks belongs to rows that have some; a fully shown row
                    // must be explained by its values.
                    QCOMPARE(shown.cells.contains(u' '), m.regularExpression() == blank);
                    if (m.regularExpression() == blank) {
                        ++blanks;
                        QCOMPARE(m.captured(2).toInt(), int(shown.value));
                        continue;
                    }
                    ++fulls;
                    unsigned a = 0;
                    QStringList values;
                    // Sets the bits of the assignment the wrong order gives this row. With the
                    // letters xyz, the order zxy and the cells 101, z sets bit 2 and y bit 1, so a
                    // = 6.
                    for (int c = 0; c < order.size(); ++c)
                        a |= unsigned(shown.cells[c] == u'1') << task.letters.indexOf(order[c]);
                    // The values are listed in the order of the letters, not of the columns: for a
                    // = 6 that is "x = 0, y = 1, z = 1".
                    for (int i = 0; i < task.letters.size(); ++i)
                        values << QStringLiteral("%1 = %2").arg(task.letters[i]).arg((a >> i) & 1);
                    QCOMPARE(m.captured(2), values.join(QStringLiteral(", ")));
                    QCOMPARE(m.captured(3).toInt(), int(f.table[a]));
                    QCOMPARE(m.captured(4).toInt(), int(shown.value));
                    QVERIFY2(f.table[a] != shown.value, where);
                } else if ((m = alike.match(why)).hasMatch() || (m = many.match(why)).hasMatch()) {
                    ++pairs;
                    // A clash may be given as the reason only if each row can be filled by itself.
                    QVERIFY2(!alone.contains(false), where);
                    // Puts the row numbers of both groups into one list: "1, 2" and "4" give 1, 2,
                    // 4. They are lowered by one for the brute force, which counts rows from 0.
                    const QStringList numbers = m.captured(1).split(QStringLiteral(", "))
                                                << m.captured(2);
                    std::vector<int> named;
                    for (const QString &number : numbers) named.push_back(number.toInt() - 1);
                    QCOMPARE(named.size() == 2, m.regularExpression() == alike);
                    // Taken together, the named rows must have no filling that makes them all
                    // different.
                    QVERIFY2(!BruteFillable(f, task.fragment, order, named), where);
                    // The fewest rows: any two of more named ones can differ.
                    for (size_t i = 0; named.size() > 2 && i < named.size(); ++i) {
                        for (size_t j = i + 1; j < named.size(); ++j)
                            QVERIFY2(BruteFillable(f, task.fragment, order, {named[i], named[j]}),
                                     where);
                    }
                } else {
                    // An unknown sentence, or none at all for a wrong order, ends the test with
                    // the task and the order in the message.
                    QFAIL(where.constData());
                }
            }
        }
        QVERIFY(fulls > 0 && blanks > 0 && pairs > 0);
    }

    void readsTheLetters_data() {
        QTest::addColumn<QString>("letters");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("note");
        // Stands both for "no order was read" and for "no note was left", depending on the column.
        const QString none;
        const QString empty4 =
            QStringLiteral("Впишите ответ — буквы x, y, z, w в порядке столбцов.");
        const QString only4 = QStringLiteral("В ответе только буквы x, y, z, w.");
        const QString once4 = QStringLiteral("Каждая из букв x, y, z, w — ровно один раз.");
        const QString xyzw = QStringLiteral("xyzw");
        QTest::newRow("an order") << xyzw << QStringLiteral("zyxw") << QStringLiteral("zyxw")
                                  << none;
        QTest::newRow("spaced, capitals")
            << xyzw << QStringLiteral(" Z y X\tw ") << QStringLiteral("zyxw") << none;
        // The Cyrillic letters that look like x and y are accepted in either case, but the order
        // read must come out in Latin letters, as the later comparisons need.
        QTest::newRow("Cyrillic х у")
            << xyzw << QStringLiteral("wzху") << QStringLiteral("wzxy") << none;
        QTest::newRow("Cyrillic Х У")
            << xyzw << QStringLiteral("ХzУw") << QStringLiteral("xzyw") << none;
        QTest::newRow("three of three")
            << QStringLiteral("xyz") << QStringLiteral("YZX") << QStringLiteral("yzx") << none;
        QTest::newRow("empty") << xyzw << QString() << none << empty4;
        QTest::newRow("spaces") << xyzw << QStringLiteral("  \t ") << none << empty4;
        QTest::newRow("empty of three")
            << QStringLiteral("xyz") << QString() << none
            << QStringLiteral("Впишите ответ — буквы x, y, z в порядке столбцов.");
        // Spaces and tabs are skipped, but other separators are not: a comma counts as a foreign
        // character.
        QTest::newRow("commas") << xyzw << QStringLiteral("z,y,x,w") << none << only4;
        QTest::newRow("other letter") << xyzw << QStringLiteral("zyxa") << none << only4;
        QTest::newRow("a digit") << xyzw << QStringLiteral("zyx1") << none << only4;
        QTest::newRow("fullwidth") << xyzw << QStringLiteral("ｚｙｘｗ") << none << only4;
        // The Cyrillic с has no counterpart among the variables, so one such letter spoils the
        // text although the others would be accepted.
        QTest::newRow("Cyrillic lookalike not x y")
            << xyzw << QStringLiteral("zухс") << none << only4;
        // What is allowed depends on the task: w is refused when the letters are xyz.
        QTest::newRow("w of three") << QStringLiteral("xyz") << QStringLiteral("zyxw") << none
                                    << QStringLiteral("В ответе только буквы x, y, z.");
        // From here on all the characters are allowed and only their number is wrong, which calls
        // for the other note.
        QTest::newRow("one missing") << xyzw << QStringLiteral("zyx") << none << once4;
        QTest::newRow("one twice") << xyzw << QStringLiteral("zyxx") << none << once4;
        QTest::newRow("one extra") << xyzw << QStringLiteral("zyxwz") << none << once4;
        // A Latin x and its Cyrillic twin count as the same letter, so this is x twice and y
        // missing.
        QTest::newRow("twice via Cyrillic") << xyzw << QStringLiteral("xхzw") << none << once4;
    }
    void readsTheLetters() {
        QFETCH(QString, letters);
        QFETCH(QString, typed);
        QFETCH(QString, read);
        QFETCH(QString, note);
        Ege2Task task;
        task.letters = letters;
        // Starts with a text so that a successful reading has to clear the note, not merely leave
        // it alone.
        QString said = QStringLiteral("old");
        const std::optional<QString> order = ReadEge2Answer(typed, task, &said);
        QCOMPARE(order.value_or(QString()), read);
        // value_or alone would not tell a missing order from an empty one, so the presence of a
        // value is checked apart.
        QCOMPARE(order.has_value(), !read.isEmpty());
        QCOMPARE(said, note);
    }

    // «Показать таблицу» and the key mark a table row with a fragment row
    // exactly when some filling of the blanks by distinct rows reads that
    // fragment row as it: the row filled so, the rest must still fit.
    void truthTableMarksWhatAFillingCanBe_data() {
        QTest::addColumn<int>("level");
        // Level 1 has no blanks, so there a fragment row can be read in one way only; the other
        // levels leave between 1 and 6 cells open.
        for (int level : {1, 3, 5, 7, 8}) QTest::addRow("level %d", level) << level;
    }
    void truthTableMarksWhatAFillingCanBe() {
        QFETCH(int, level);
        ClockRandom random(std::uint64_t(7919 * level));
        for (int draw = 0; draw < 100; ++draw) {
            const Ege2Task task = DrawEge2Task(level, random);
            const Ege2Formula f = ReadEge2Formula(task.formula, task.letters);
            QVERIFY(f.ok);
            const QList<Ege2TableRow> table = Ege2TruthTable(task);
            QCOMPARE(table.size(), 1 << task.VariableCount());
            // The indices of all fragment rows, since the filling below is asked for the whole
            // fragment and not for one row.
            std::vector<int> all(size_t(task.fragment.size()));
            std::iota(all.begin(), all.end(), 0);
            for (const Ege2TableRow &line : table) {
                for (int r = 0; r < task.fragment.size(); ++r) {
                    // The row's blanks filled from the table row; its shown cells must agree.
                    QList<Ege2Row> filled = task.fragment;
                    bool agrees = filled[r].value == line.value;
                    for (int column = 0; column < task.VariableCount(); ++column) {
                        // The table's cells stand in the order of the letters, the fragment's in
                        // the order of the answer. With the letters xyzw and the answer zyxw, the
                        // first column takes the table's third cell.
                        const QChar value = line.cells[task.letters.indexOf(task.answer[column])];
                        QChar &cell = filled[r].cells[column];
                        // A blank takes the table's value and so agrees with it; a shown cell
                        // stays as it is and may disagree on the next line.
                        if (cell == QLatin1Char(' ')) cell = value;
                        agrees = agrees && cell == value;
                    }
                    // Row r is now fixed while the other rows keep their blanks. If this table row
                    // is already needed for another fragment row, no distinct filling is left and
                    // the mark must be absent.
                    const bool can = agrees && BruteFillable(f, filled, task.answer, all);
                    // The model counts fragment rows from 1. Equality checks both directions: a
                    // missing mark fails as well as one too many.
                    QVERIFY2(line.fragmentRows.contains(r + 1) == can,
                             qPrintable(Where(task) + ' ' + line.cells));
                }
            }
        }
    }
};

// Nothing here opens a window, so a main without GUI support is enough.
QTEST_GUILESS_MAIN(Ege2TaskTest)
#include "tst_ege2task.moc"
