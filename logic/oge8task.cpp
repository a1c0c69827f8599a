#include "logic/oge8task.h"

#include <QStringList>
#include <algorithm>
#include <numeric>
#include <optional>
#include <vector>

#include "logic/random.h"

namespace {

// Words a query may join: each theme gives two or three of its words.
const std::array<std::array<const char *, 3>, 12> Themes = {{
    {"Крейсер", "Линкор", "Эсминец"},
    {"Пирожное", "Выпечка", "Торт"},
    {"Шахматы", "Шашки", "Нарды"},
    {"Пушкин", "Лермонтов", "Тютчев"},
    {"Ромашка", "Лютик", "Василёк"},
    {"Гитара", "Скрипка", "Флейта"},
    {"Марс", "Венера", "Юпитер"},
    {"Теннис", "Волейбол", "Футбол"},
    {"Сыр", "Масло", "Творог"},
    {"Барокко", "Классицизм", "Ампир"},
    {"Рыбалка", "Рыбка", "Нерест"},
    {"Фрегат", "Корвет", "Бриг"},
}};

// The forms a query takes, over word positions a, b, c.
enum class Form { Word, Or, And, Or3, And3, OrAnd, AndOr };
struct Shape {
    Form form;
    int a = 0, b = 0, c = 0;
};

// Two words: A | B, A, B, A & B. Three words: every form over them, 17
// queries with no two covering the same sectors.
std::vector<Shape> Catalog(int words) {
    if (words == 2) return {{Form::Or, 0, 1}, {Form::Word, 0}, {Form::Word, 1}, {Form::And, 0, 1}};
    std::vector<Shape> shapes = {{Form::Or3, 0, 1, 2}};
    const std::array<std::array<int, 3>, 3> pairs = {{{0, 1, 2}, {0, 2, 1}, {1, 2, 0}}};
    for (const auto &[a, b, c] : pairs) shapes.push_back({Form::Or, a, b});
    for (const auto &[a, b, c] : pairs) shapes.push_back({Form::OrAnd, a, b, c});
    for (int w = 0; w < 3; ++w) shapes.push_back({Form::Word, w});
    for (const auto &[a, b, c] : pairs) shapes.push_back({Form::And, a, b});
    for (const auto &[a, b, c] : pairs) shapes.push_back({Form::AndOr, a, b, c});
    shapes.push_back({Form::And3, 0, 1, 2});
    return shapes;
}

Oge8Query QueryOf(const Shape &shape, const QList<QString> &words) {
    const auto mask = [](int w) { return EulerMasks[size_t(w)]; };
    const QString &a = words[shape.a], &b = words[shape.b], &c = words[shape.c];
    const QString oneOf = QStringLiteral(" | "), allOf = QStringLiteral(" & ");
    Oge8Query query;
    switch (shape.form) {
        case Form::Word:
            query = {a, mask(shape.a)};
            break;
        case Form::Or:
            query = {a + oneOf + b, CombineRegions(mask(shape.a), mask(shape.b), OpOr)};
            break;
        case Form::And:
            query = {a + allOf + b, CombineRegions(mask(shape.a), mask(shape.b), OpAnd)};
            break;
        case Form::Or3:
            query = {a + oneOf + b + oneOf + c,
                     CombineRegions(CombineRegions(mask(0), mask(1), OpOr), mask(2), OpOr)};
            break;
        case Form::And3:
            query = {a + allOf + b + allOf + c,
                     CombineRegions(CombineRegions(mask(0), mask(1), OpAnd), mask(2), OpAnd)};
            break;
        case Form::OrAnd:
            query = {QLatin1Char('(') + a + oneOf + b + QLatin1Char(')') + allOf + c,
                     CombineRegions(CombineRegions(mask(shape.a), mask(shape.b), OpOr),
                                    mask(shape.c), OpAnd)};
            break;
        case Form::AndOr:
            query = {QLatin1Char('(') + a + allOf + b + QLatin1Char(')') + oneOf + c,
                     CombineRegions(CombineRegions(mask(shape.a), mask(shape.b), OpAnd),
                                    mask(shape.c), OpOr)};
            break;
    }
    return query;
}

// The words a shape names, as bits.
int WordsOf(const Shape &shape) {
    switch (shape.form) {
        case Form::Word:
            return 1 << shape.a;
        case Form::Or:
        case Form::And:
            return (1 << shape.a) | (1 << shape.b);
        default:
            break;
    }
    return 7;
}

// What a level asks: the words, the table's size, how many of its rows the
// answer takes and with what largest factor, and whether a sector may be empty.
struct LevelRule {
    int words;
    int rows;
    int usedAtLeast, usedAtMost;
    int largestFactor;
    bool emptySectors;
};
constexpr std::array<LevelRule, 8> LevelRules = {{
    {2, 3, 3, 3, 1, false},  // A | B, A, B: A & B
    {2, 3, 3, 3, 1, false},  // A, B, A & B: A | B
    {2, 3, 3, 3, 1, false},  // A | B, A & B, A: B
    {3, 3, 3, 3, 1, false},
    {3, 4, 3, 3, 1, false},  // a row the answer does not take
    {3, 5, 3, 3, 1, false},  // two such rows
    {3, 5, 4, 5, 1, false},
    {3, 6, 4, 6, 2, true},
}};

// The two-word levels' tables, by the catalog's order; the rest is asked.
constexpr std::array<std::array<int, 3>, 3> TwoWordTables = {{{0, 1, 2}, {1, 2, 3}, {0, 3, 1}}};

// An exact fraction; the tables' numbers keep numerators and denominators small.
struct Fraction {
    qint64 num = 0, den = 1;

    static Fraction Of(qint64 n, qint64 d) {
        if (d < 0) n = -n, d = -d;
        const qint64 g = std::gcd(n, d);
        return g > 1 ? Fraction{n / g, d / g} : Fraction{n, d};
    }
    Fraction operator-(const Fraction &o) const {
        return Of(num * o.den - o.num * den, den * o.den);
    }
    Fraction operator*(const Fraction &o) const { return Of(num * o.num, den * o.den); }
    Fraction operator/(const Fraction &o) const { return Of(num * o.den, den * o.num); }
    bool IsZero() const { return num == 0; }
};

// The factors that make the asked sectors out of the given rows' sectors, by
// Gauss–Jordan elimination over the sectors the words make; nothing when the
// rows are dependent or do not reach the asked query.
std::optional<std::vector<Fraction>> Combination(const QList<Oge8Query> &rows,
                                                 const Oge8Query &asked, int sectors) {
    const int k = int(rows.size());
    // One equation per sector: sum of factor_i * row_i[sector] = asked[sector].
    std::vector<std::vector<Fraction>> m(size_t(sectors), std::vector<Fraction>(size_t(k + 1)));
    for (int s = 0; s < sectors; ++s) {
        for (int i = 0; i < k; ++i) m[size_t(s)][size_t(i)].num = IsSetDigit(rows[i].regions[s]);
        m[size_t(s)][size_t(k)].num = IsSetDigit(asked.regions[s]);
    }
    for (int col = 0; col < k; ++col) {
        int pivot = col;
        while (pivot < sectors && m[size_t(pivot)][size_t(col)].IsZero()) ++pivot;
        if (pivot == sectors) return std::nullopt;
        std::swap(m[size_t(pivot)], m[size_t(col)]);
        const Fraction lead = m[size_t(col)][size_t(col)];
        for (Fraction &f : m[size_t(col)]) f = f / lead;
        for (int s = 0; s < sectors; ++s) {
            const Fraction factor = m[size_t(s)][size_t(col)];
            if (s == col || factor.IsZero()) continue;
            for (int j = col; j <= k; ++j) {
                m[size_t(s)][size_t(j)] =
                    m[size_t(s)][size_t(j)] - factor * m[size_t(col)][size_t(j)];
            }
        }
    }
    for (int s = k; s < sectors; ++s) {
        if (!m[size_t(s)][size_t(k)].IsZero()) return std::nullopt;
    }
    std::vector<Fraction> factors;
    for (int i = 0; i < k; ++i) factors.push_back(m[size_t(i)][size_t(k)]);
    return factors;
}

// Whether the factors fit the level: whole, small, using enough rows, and
// at three words naming all three between the asked query and the rows used.
bool FitsLevel(const std::vector<Fraction> &factors, const std::vector<Shape> &rows,
               const Shape &asked, const LevelRule &rule) {
    int used = 0;
    int words = WordsOf(asked);
    for (size_t i = 0; i < factors.size(); ++i) {
        if (factors[i].IsZero()) continue;
        if (factors[i].den != 1 || qAbs(factors[i].num) > rule.largestFactor) return false;
        ++used;
        words |= WordsOf(rows[i]);
    }
    const int allWords = (1 << rule.words) - 1;
    return used >= rule.usedAtLeast && used <= rule.usedAtMost && words == allWords;
}

qint64 SectorSum(const RegionString &regions, const std::array<qint64, 8> &counts, int sectors) {
    qint64 sum = 0;
    for (int s = 0; s < sectors; ++s) {
        if (IsSetDigit(regions[s])) sum += counts[size_t(s)];
    }
    return sum;
}

template <typename T>
void Shuffle(std::vector<T> &items, RandomSource &random) {
    for (int i = int(items.size()) - 1; i > 0; --i) {
        std::swap(items[size_t(i)], items[size_t(random.RandomBelow(i + 1))]);
    }
}

QString TaskText(const Oge8Task &task) {
    QStringList lines = {
        QStringLiteral("В языке запросов поискового сервера для обозначения логической "
                       "операции «ИЛИ» используется символ «|», а для обозначения логической "
                       "операции «И» — символ «&». В таблице приведены запросы и количество "
                       "найденных по ним страниц некоторого сегмента сети Интернет."),
        QStringLiteral("Запрос — Найдено страниц (в тысячах)"),
    };
    for (const Oge8Query &row : task.table) {
        lines << row.text + QStringLiteral(" — ") + QString::number(row.count);
    }
    lines << QStringLiteral("Какое количество страниц (в тысячах) будет найдено по запросу ") +
                 task.asked.text +
                 QStringLiteral(
                     "? Считается, что все запросы выполнялись практически "
                     "одновременно, так что набор страниц, содержащих все искомые "
                     "слова, не изменялся за время выполнения запросов.");
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

Oge8Task DrawOge8Task(int level, RandomSource &random) {
    level = qBound(1, level, int(LevelRules.size()));
    const LevelRule &rule = LevelRules[size_t(level - 1)];
    // The sectors the words make (the outside of every circle excluded: no
    // query reaches it); with two words only X only, X and Y, Y only.
    const int sectors = rule.words == 2 ? 3 : 7;

    Oge8Task task;
    const auto &theme = Themes[size_t(random.RandomBelow(int(Themes.size())))];
    std::vector<QString> words;
    for (const char *word : theme) words.push_back(QString::fromUtf8(word));
    Shuffle(words, random);
    task.words = QList<QString>(words.begin(), words.begin() + rule.words);

    // The shape first, until the asked query follows from the table.
    const std::vector<Shape> catalog = Catalog(rule.words);
    std::vector<Shape> rows;
    Shape asked;
    for (;;) {
        std::vector<int> picks(catalog.size());
        std::iota(picks.begin(), picks.end(), 0);
        if (rule.words == 2) {
            const auto &table = TwoWordTables[size_t(level - 1)];
            picks = {table[0], table[1], table[2], 6 - table[0] - table[1] - table[2]};
        } else {
            // The table's rows in the catalog's order (unions first), or in none.
            Shuffle(picks, random);
            std::sort(picks.begin(), picks.begin() + rule.rows);
            if (random.RandomBelow(2)) {
                std::vector<int> table(picks.begin(), picks.begin() + rule.rows);
                Shuffle(table, random);
                std::copy(table.begin(), table.end(), picks.begin());
            }
        }
        rows.clear();
        for (int i = 0; i < rule.rows; ++i) rows.push_back(catalog[size_t(picks[size_t(i)])]);
        asked = catalog[size_t(picks[size_t(rule.rows)])];
        task.table.clear();
        for (const Shape &row : rows) task.table << QueryOf(row, task.words);
        task.asked = QueryOf(asked, task.words);
        const auto factors = Combination(task.table, task.asked, sectors);
        if (factors && FitsLevel(*factors, rows, asked, rule)) break;
    }

    // Then the counts, until every query finds pages and the answer is no
    // number the table already gives.
    for (;;) {
        task.regions.fill(0);
        for (int s = 0; s < sectors; ++s) {
            const bool empty = rule.emptySectors && random.RandomBelow(4) == 0;
            task.regions[size_t(s)] = empty ? 0 : (random.RandomBelow(90) + 1) * 10;
        }
        bool fits = true;
        for (Oge8Query &row : task.table) {
            row.count = SectorSum(row.regions, task.regions, sectors);
            fits = fits && row.count > 0;
        }
        task.asked.count = SectorSum(task.asked.regions, task.regions, sectors);
        for (const Oge8Query &row : task.table) fits = fits && row.count != task.asked.count;
        if (fits && task.asked.count > 0) break;
    }
    task.text = TaskText(task);
    return task;
}
