#include "logic/ege2task.h"

#include <QtAlgorithms>
#include <algorithm>
#include <array>
#include <vector>

#include "logic/random.h"

// F is a tree of variables, ¬ and the four binary operators; `table` keeps
// its whole truth table, and `drawn` the assignment each row was drawn from.
struct Ege2Task::Detail {
    enum class Op { Var, Not, And, Or, Imp, Eqv };
    struct Node {
        Op op = Op::Var;
        int var = -1;  // a variable's index in letters
        int left = -1;
        int right = -1;
    };
    std::vector<Node> nodes;
    int root = -1;
    int count = 3;       // variables
    unsigned table = 0;  // bit a: F at assignment a (bit i of a: letters[i])
    std::vector<unsigned> drawn;
};

namespace {

using Detail = Ege2Task::Detail;
using Op = Detail::Op;

bool IsBinary(Op op) { return op != Op::Var && op != Op::Not; }
bool IsArrow(Op op) { return op == Op::Imp || op == Op::Eqv; }

bool Eval(const Detail &d, int index, unsigned a) {
    const Detail::Node &n = d.nodes[size_t(index)];
    switch (n.op) {
        case Op::Var:
            return (a >> n.var) & 1u;
        case Op::Not:
            return !Eval(d, n.left, a);
        case Op::And:
            return Eval(d, n.left, a) && Eval(d, n.right, a);
        case Op::Or:
            return Eval(d, n.left, a) || Eval(d, n.right, a);
        case Op::Imp:
            return !Eval(d, n.left, a) || Eval(d, n.right, a);
        case Op::Eqv:
            return Eval(d, n.left, a) == Eval(d, n.right, a);
    }
    return false;
}

QString Sign(Op op) {
    switch (op) {
        case Op::And:
            return QStringLiteral(" ∧ ");
        case Op::Or:
            return QStringLiteral(" ∨ ");
        case Op::Imp:
            return QStringLiteral(" → ");
        default:
            return QStringLiteral(" ≡ ");
    }
}

// The exam's writing: a compound operand always in brackets, except within a
// run of the same ∧ or ∨, which needs none; so the text reads the same under
// any usual order of the operators.
QString Written(const Detail &d, int index, const QString &letters) {
    const Detail::Node &n = d.nodes[size_t(index)];
    auto operand = [&](int child) {
        const Op op = d.nodes[size_t(child)].op;
        const QString text = Written(d, child, letters);
        const bool chained = op == n.op && (op == Op::And || op == Op::Or);
        return IsBinary(op) && !chained ? QLatin1Char('(') + text + QLatin1Char(')') : text;
    };
    if (n.op == Op::Var) return QString(letters[n.var]);
    if (n.op == Op::Not) return QStringLiteral("¬") + operand(n.left);
    return operand(n.left) + Sign(n.op) + operand(n.right);
}

int Add(Detail &d, Detail::Node node) {
    d.nodes.push_back(node);
    return int(d.nodes.size()) - 1;
}

// An → or ≡ with another below it.
bool Nested(const Detail &d, int index, bool under) {
    const Detail::Node &n = d.nodes[size_t(index)];
    if (n.op == Op::Var) return false;
    if (IsArrow(n.op) && under) return true;
    const bool below = under || IsArrow(n.op);
    return Nested(d, n.left, below) || (n.right >= 0 && Nested(d, n.right, below));
}

struct Shape {
    int count;       // variables
    int binaryFrom;  // binary operators
    int binaryTo;
    bool arrows;  // → and ≡ allowed
    bool nested;  // an → or ≡ under another
    int rowsFrom;
    int rowsTo;
    int blanksFrom;
    int blanksTo;
};

Shape ShapeOf(int level) {
    static const Shape shapes[] = {
        {3, 2, 2, false, false, 2, 3, 0, 0},  // 1
        {3, 2, 2, true, false, 2, 3, 0, 0},   // 2: with → or ≡
        {3, 2, 3, true, false, 3, 3, 1, 2},   // 3
        {4, 3, 3, false, false, 3, 4, 0, 0},  // 4
        {4, 3, 3, true, false, 3, 3, 1, 2},   // 5: with → or ≡
        {4, 3, 4, true, true, 3, 4, 2, 3},    // 6
        {4, 4, 4, true, true, 3, 4, 3, 5},    // 7
        {4, 4, 5, true, true, 3, 3, 4, 6},    // 8
    };
    return shapes[std::clamp(level, 1, 8) - 1];
}

int Between(int from, int to, RandomSource &random) {
    return from + random.RandomBelow(to - from + 1);
}

// A random formula: the leaves hold every variable, a few more at random, and
// are joined pairwise in a random order.
bool DrawFormula(Detail &d, const Shape &shape, int level, RandomSource &random) {
    const int binary = Between(shape.binaryFrom, shape.binaryTo, random);
    std::vector<int> vars;
    for (int i = 0; i <= binary; ++i) vars.push_back(i < d.count ? i : random.RandomBelow(d.count));
    for (size_t i = vars.size() - 1; i > 0; --i)
        std::swap(vars[i], vars[size_t(random.RandomBelow(int(i) + 1))]);
    std::vector<int> parts;
    for (const int var : vars) {
        int leaf = Add(d, {Op::Var, var});
        if (random.RandomBelow(3) == 0) leaf = Add(d, {Op::Not, -1, leaf});
        parts.push_back(leaf);
    }
    static const Op plain[] = {Op::And, Op::Or};
    static const Op any[] = {Op::And, Op::Or, Op::Imp, Op::Eqv, Op::Imp, Op::Eqv};
    bool arrow = false;
    while (parts.size() > 1) {
        const size_t at = size_t(random.RandomBelow(int(parts.size()) - 1));
        const Op op = shape.arrows ? any[random.RandomBelow(6)] : plain[random.RandomBelow(2)];
        arrow = arrow || IsArrow(op);
        const Detail::Node &l = d.nodes[size_t(parts[at])];
        const Detail::Node &r = d.nodes[size_t(parts[at + 1])];
        // x ∧ x, x ≡ ¬x and the like teach nothing.
        const int lv = l.op == Op::Var ? l.var : l.op == Op::Not ? d.nodes[size_t(l.left)].var : -1;
        const int rv = r.op == Op::Var ? r.var : r.op == Op::Not ? d.nodes[size_t(r.left)].var : -1;
        if (lv >= 0 && lv == rv) return false;
        int joined = Add(d, {op, -1, parts[at], parts[at + 1]});
        if (level >= 5 && parts.size() > 2 && random.RandomBelow(6) == 0)
            joined = Add(d, {Op::Not, -1, joined});
        parts[at] = joined;
        parts.erase(parts.begin() + std::ptrdiff_t(at) + 1);
    }
    d.root = parts[0];
    if (shape.arrows && !arrow) return false;
    return !shape.nested || Nested(d, d.root, false);
}

// The assignments a row can stand for when column c holds letters[order[c]]:
// the cells shown agree, F is the row's. Bit a of the result: assignment a.
unsigned Options(const Detail &d, const Ege2Row &row, const std::array<int, 4> &order) {
    unsigned care = 0, value = 0;
    for (int c = 0; c < d.count; ++c) {
        if (row.cells[c] == QLatin1Char(' ')) continue;
        care |= 1u << order[size_t(c)];
        if (row.cells[c] == QLatin1Char('1')) value |= 1u << order[size_t(c)];
    }
    unsigned options = 0;
    for (unsigned a = 0; a < (1u << d.count); ++a) {
        if ((a & care) == value && ((d.table >> a) & 1u) == unsigned(row.value)) options |= 1u << a;
    }
    return options;
}

// Whether the rows can take distinct assignments, each one of its options.
bool Distinct(const std::vector<unsigned> &options, size_t from, unsigned used) {
    if (from == options.size()) return true;
    for (unsigned free = options[from] & ~used; free != 0; free &= free - 1) {
        if (Distinct(options, from + 1, used | (free & (~free + 1)))) return true;
    }
    return false;
}

std::vector<unsigned> RowOptions(const Ege2Task &task, const std::array<int, 4> &order) {
    std::vector<unsigned> options;
    for (const Ege2Row &row : task.fragment) options.push_back(Options(*task.detail, row, order));
    return options;
}

QString OrderWord(const Ege2Task &task, const std::array<int, 4> &order) {
    QString word;
    for (int c = 0; c < task.VariableCount(); ++c) word += task.letters[order[size_t(c)]];
    return word;
}

// Every column order, each as the variables' indices column by column.
std::vector<std::array<int, 4>> Orders(int count) {
    std::array<int, 4> order{0, 1, 2, 3};
    std::vector<std::array<int, 4>> all;
    do {
        all.push_back(order);
    } while (std::next_permutation(order.begin(), order.begin() + count));
    return all;
}

const std::vector<std::array<int, 4>> &OrdersOf(int count) {
    static const std::vector<std::array<int, 4>> three = Orders(3), four = Orders(4);
    return count == 3 ? three : four;
}

QString Question(const Ege2Task &task, bool blanks) {
    QStringList names;
    for (const QChar letter : task.letters) names << QString(letter);
    const QString list = names.join(QStringLiteral(", "));
    return QStringLiteral(
               "Логическая функция F задаётся выражением %1. Ниже приведён %2фрагмент таблицы "
               "истинности функции F, содержащий неповторяющиеся строки. Определите, какому "
               "столбцу таблицы истинности соответствует каждая из переменных %3. В ответе "
               "напишите буквы %3 в том порядке, в котором идут соответствующие им столбцы "
               "(сначала буква, соответствующая первому столбцу; затем буква, соответствующая "
               "второму столбцу, и т. д.). Буквы в ответе пишите подряд, никаких разделителей "
               "между буквами ставить не нужно.")
        .arg(task.formula, blanks ? QStringLiteral("частично заполненный ") : QString(), list);
}

// The fragment admits only the answer's order; at the lower levels row by row.
//
// The pupil's method: count how often F takes the value shown, then take
// the rows one at a time and ask which columns each allows. So every row
// shows the value F takes less often, and at levels 1..6 the orders each row
// alone admits (some filling of its blanks gives its F) already meet in the
// answer alone. Only at levels 7 and 8 may the answer also need the rows to
// differ, as the exam's hardest fragments do.
bool Proven(const Ege2Task &task, int level) {
    int fitting = 0, rowWise = 0;
    for (const std::array<int, 4> &order : OrdersOf(task.VariableCount())) {
        const std::vector<unsigned> options = RowOptions(task, order);
        if (std::find(options.begin(), options.end(), 0u) != options.end()) continue;
        ++rowWise;
        if (Distinct(options, 0, 0)) ++fitting;
        if (fitting > 1 || (level <= 6 && rowWise > 1)) return false;
    }
    return fitting == 1;
}

// One try at a task; nothing when its answer is not the only one or, at the
// lower levels, not found row by row (Proven).
std::optional<Ege2Task> TryDraw(int level, RandomSource &random) {
    const Shape shape = ShapeOf(level);
    auto d = std::make_shared<Detail>();
    d->count = shape.count;
    if (!DrawFormula(*d, shape, level, random)) return {};
    const unsigned all = 1u << d->count;
    for (unsigned a = 0; a < all; ++a) d->table |= unsigned(Eval(*d, d->root, a)) << a;
    // F depends on every variable, or its column could not be told.
    for (int i = 0; i < d->count; ++i) {
        bool matters = false;
        for (unsigned a = 0; a < all && !matters; ++a)
            matters = ((d->table >> a) & 1u) != ((d->table >> (a ^ (1u << i))) & 1u);
        if (!matters) return {};
    }
    const int ones = qPopulationCount(d->table);
    const bool value = 2 * ones == int(all) ? random.RandomBelow(2) == 0 : 2 * ones < int(all);
    std::vector<unsigned> pool;
    for (unsigned a = 0; a < all; ++a) {
        if (((d->table >> a) & 1u) == unsigned(value)) pool.push_back(a);
    }
    const int rows = Between(shape.rowsFrom, shape.rowsTo, random);
    if (int(pool.size()) < rows) return {};
    for (int i = 0; i < rows; ++i) {
        std::swap(pool[size_t(i)], pool[size_t(i + random.RandomBelow(int(pool.size()) - i))]);
        d->drawn.push_back(pool[size_t(i)]);
    }

    Ege2Task task;
    task.letters = QStringLiteral("xyzw").left(d->count);
    std::array<int, 4> answer{0, 1, 2, 3};
    for (int i = d->count - 1; i > 0; --i)
        std::swap(answer[size_t(i)], answer[size_t(random.RandomBelow(i + 1))]);
    for (const unsigned a : d->drawn) {
        Ege2Row row;
        for (int c = 0; c < d->count; ++c) row.cells += (a >> answer[size_t(c)]) & 1u ? u'1' : u'0';
        row.value = value;
        task.fragment << row;
    }
    task.detail = d;
    if (!Proven(task, level)) return {};
    // Blanks one at a time at random cells, never a whole row, each kept only
    // while the answer stays proven: a blank only widens what a row admits.
    std::vector<int> cells(size_t(rows * d->count));
    for (size_t i = 0; i < cells.size(); ++i) cells[i] = int(i);
    int blanks = Between(shape.blanksFrom, shape.blanksTo, random);
    for (size_t i = 0; i < cells.size() && blanks > 0; ++i) {
        std::swap(cells[i], cells[i + size_t(random.RandomBelow(int(cells.size() - i)))]);
        Ege2Row &row = task.fragment[cells[i] / d->count];
        const int c = cells[i] % d->count;
        if (row.cells.count(u' ') == d->count - 1) continue;
        const QChar shown = row.cells[c];
        row.cells[c] = u' ';
        if (Proven(task, level)) {
            --blanks;
        } else {
            row.cells[c] = shown;
        }
    }
    if (blanks > 0) return {};
    task.answer = OrderWord(task, answer);
    task.formula = Written(*d, d->root, task.letters);
    task.text = Question(task, shape.blanksTo > 0);
    return task;
}

std::optional<std::array<int, 4>> ReadOrder(const Ege2Task &task, const QString &word) {
    std::array<int, 4> order{0, 1, 2, 3};
    if (word.size() != task.letters.size()) return {};
    for (int c = 0; c < task.VariableCount(); ++c) {
        order[size_t(c)] = int(task.letters.indexOf(word[c]));
        if (order[size_t(c)] < 0 || word.indexOf(word[c]) != c) return {};
    }
    return order;
}

QString Values(const Ege2Task &task, unsigned a) {
    QStringList values;
    for (int i = 0; i < task.VariableCount(); ++i)
        values << QStringLiteral("%1 = %2").arg(task.letters[i]).arg((a >> i) & 1u);
    return values.join(QStringLiteral(", "));
}

}  // namespace

Ege2Task DrawEge2Task(int level, RandomSource &random) {
    for (;;) {
        if (std::optional<Ege2Task> task = TryDraw(level, random)) return *task;
    }
}

bool Ege2Value(const Ege2Task &task, unsigned values) {
    const unsigned all = task.detail ? (1u << task.detail->count) - 1 : 0;
    return task.detail && ((task.detail->table >> (values & all)) & 1u);
}

unsigned Ege2DrawnAssignment(const Ege2Task &task, int row) {
    if (!task.detail || row < 0 || size_t(row) >= task.detail->drawn.size()) return 0;
    return task.detail->drawn[size_t(row)];
}

QStringList Ege2FittingOrders(const Ege2Task &task) {
    QStringList fitting;
    if (!task.detail) return fitting;
    for (const std::array<int, 4> &order : OrdersOf(task.VariableCount())) {
        const std::vector<unsigned> options = RowOptions(task, order);
        if (Distinct(options, 0, 0)) fitting << OrderWord(task, order);
    }
    return fitting;
}

std::optional<QString> ReadEge2Answer(const QString &typed, const Ege2Task &task, QString *note) {
    QString ignored;
    if (note == nullptr) note = &ignored;
    QStringList names;
    for (const QChar letter : task.letters) names << QString(letter);
    const QString list = names.join(QStringLiteral(", "));
    QString word;
    for (QChar c : typed) {
        if (c.isSpace()) continue;
        c = c.toLower();
        if (c == u'х') c = u'x';
        if (c == u'у') c = u'y';
        word += c;
    }
    if (word.isEmpty()) {
        *note = QStringLiteral("Впишите ответ — буквы %1 в порядке столбцов.").arg(list);
        return std::nullopt;
    }
    for (const QChar c : word) {
        if (!task.letters.contains(c)) {
            *note = QStringLiteral("В ответе только буквы %1.").arg(list);
            return std::nullopt;
        }
    }
    if (!ReadOrder(task, word)) {
        *note = QStringLiteral("Каждая из букв %1 — ровно один раз.").arg(list);
        return std::nullopt;
    }
    note->clear();
    return word;
}

QString Ege2Why(const Ege2Task &task, const QString &order) {
    const std::optional<std::array<int, 4>> read = ReadOrder(task, order);
    if (!task.detail || !read || order == task.answer) return {};
    const std::vector<unsigned> options = RowOptions(task, *read);
    for (size_t r = 0; r < options.size(); ++r) {
        if (options[r] != 0) continue;
        const Ege2Row &row = task.fragment[qsizetype(r)];
        if (!row.cells.contains(u' ')) {
            unsigned a = 0;
            for (int c = 0; c < task.VariableCount(); ++c)
                a |= unsigned(row.cells[c] == u'1') << (*read)[size_t(c)];
            return QStringLiteral(
                       "строка %1 фрагмента не подходит: при %2 функция F равна %3, а в таблице %4")
                .arg(r + 1)
                .arg(Values(task, a))
                .arg(int(!row.value))
                .arg(int(row.value));
        }
        return QStringLiteral(
                   "строку %1 фрагмента не заполнить: при любых значениях пустых клеток F ≠ %2")
            .arg(r + 1)
            .arg(int(row.value));
    }
    // Each row fits alone: the fewest rows that cannot all differ.
    const size_t n = options.size();
    for (int size = 2; size <= int(n); ++size) {
        for (unsigned set = 0; set < (1u << n); ++set) {
            if (qPopulationCount(set) != uint(size)) continue;
            std::vector<unsigned> some;
            QStringList numbers;
            for (size_t r = 0; r < n; ++r) {
                if (!((set >> r) & 1u)) continue;
                some.push_back(options[r]);
                numbers << QString::number(r + 1);
            }
            if (Distinct(some, 0, 0)) continue;
            const QString last = numbers.takeLast();
            if (size == 2) {
                return QStringLiteral("строки %1 и %2 фрагмента пришлось бы заполнить одинаково")
                    .arg(numbers[0], last);
            }
            return QStringLiteral(
                       "строки %1 и %2 фрагмента не заполнить так, чтобы все они "
                       "были разными")
                .arg(numbers.join(QStringLiteral(", ")), last);
        }
    }
    return {};
}
