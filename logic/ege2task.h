#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class RandomSource;

// The grade 11 state exam's task 2: a function F of three or four variables
// in the exam's notation, e.g. «(x ∧ ¬y) ∨ (y ≡ z) ∨ ¬w», and a fragment of
// its truth table: distinct rows, the variable columns unlabelled («Перем.
// 1» … «Перем. 4»), some cells blank. The pupil says which variable each
// column holds: the answer is a word such as «zyxw». Levels 1..8: three
// variables and two operators with a full fragment, up to four variables,
// nested implications and equivalences, and several blank cells.
struct Ege2Row {
    // One character per column: '0', '1', or ' ' for a blank cell.
    QString cells;
    bool value = false;  // F in this row
};

struct Ege2Task {
    QString letters;  // the variables, in the order the question names them: "xyzw"
    QString formula;  // F in the exam's notation
    QList<Ege2Row> fragment;
    QString answer;  // the column order: the letter of column 1, then 2 ...
    QString text;    // the question, table aside, as the pupil reads it
    // The formula's tree and the fragment's filling are the generator's own.
    struct Detail;
    std::shared_ptr<const Detail> detail;

    int VariableCount() const { return int(letters.size()); }
};

// The one draw of a task at a level, kept only when exactly one order of the
// variables over the columns admits a filling of the blanks by distinct rows
// (an exhaustive search over every order and every filling). At levels 1..6
// the rows taken one at a time already leave only the answer.
Ege2Task DrawEge2Task(int level, RandomSource &random);

// F at an assignment: bit i of `values` is the value of letters[i].
bool Ege2Value(const Ege2Task &task, unsigned values);

// The assignment row `row` of the fragment was drawn from (bit i: the value
// of letters[i]): its blanks filled as the generator had them, one filling
// the answer admits.
unsigned Ege2DrawnAssignment(const Ege2Task &task, int row);

// Every column order (a word over the task's letters) for which the
// fragment's blanks can be filled so that each row gives its F and no two
// rows are alike; the task's answer is the only one.
QStringList Ege2FittingOrders(const Ege2Task &task);

// The typed answer as a column order: the task's letters, each once, any
// case; Cyrillic «х» and «у», which look the same, read as x and y. Nothing,
// with `note` saying in Russian why, for anything else; nothing is judged then.
std::optional<QString> ReadEge2Answer(const QString &typed, const Ege2Task &task, QString *note);

// Why an order is not the answer, naming a row of the fragment it cannot
// fit: «строка 2 фрагмента не подходит: при x = 1, y = 0, z = 1 функция F
// равна 0, а в таблице 1», or, with blanks, that no filling of the row gives
// its F, or that two rows would be alike. Column i is read as order[i]; empty
// for the answer and for a word that is no order.
QString Ege2Why(const Ege2Task &task, const QString &order);
