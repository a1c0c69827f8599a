/*
 * Builds the whole truth table of a task's F and marks which fragment rows each table row can be.
 * It first gathers the table rows agreeing with each fragment row under the answer's column order,
 * then backtracks over complete fillings, so a match that would force two equal rows is dropped.
 */
#include "logic/ege2table.h"

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

QList<Ege2TableRow> Ege2TruthTable(const Ege2Task &task) {
    const int n = task.VariableCount();
    const int rows = int(task.fragment.size());
    QList<Ege2TableRow> table;
    // Each fragment row's candidates: the table rows its shown cells and F agree with.
    std::vector<std::vector<int>> candidates(static_cast<size_t>(rows));
    for (unsigned k = 0; k < (1u << n); ++k) {
        Ege2TableRow line;
        unsigned values = 0;
        for (int i = 0; i < n; ++i) {
            // The first letter takes k's highest bit, while Ege2Value wants letter i at bit i:
            // with three letters, k = 1 gives cells 001 but values 4.
            const bool bit = (k >> (n - 1 - i)) & 1u;
            line.cells += bit ? QLatin1Char('1') : QLatin1Char('0');
            if (bit) values |= 1u << i;
        }
        line.value = Ege2Value(task, values);
        for (int r = 0; r < rows; ++r) {
            const Ege2Row &shown = task.fragment[r];
            bool fits = shown.value == line.value;
            for (int column = 0; fits && column < n; ++column) {
                const QChar cell = shown.cells[column];
                if (cell == QLatin1Char(' ')) continue;
                // With letters xyz and answer zxy, fragment column 0 is compared with cells[2].
                fits = cell == line.cells[task.letters.indexOf(task.answer[column])];
            }
            if (fits) candidates[size_t(r)].push_back(int(k));
        }
        table << line;
    }
    // A row can be a table row only in a filling that keeps the rows
    // distinct: every such filling is tried.
    std::set<std::pair<int, int>> possible;  // (fragment row, table row)
    std::vector<int> chosen;
    std::function<void(int)> fill = [&](int r) {
        if (r == rows) {
            for (int i = 0; i < rows; ++i) possible.insert({i, chosen[size_t(i)]});
            return;
        }
        for (int k : candidates[size_t(r)]) {
            if (std::find(chosen.begin(), chosen.end(), k) != chosen.end()) continue;
            chosen.push_back(k);
            fill(r + 1);
            chosen.pop_back();
        }
    };
    fill(0);
    // Rows were appended in order of k, so k indexes the table; the set's ordering leaves each
    // fragmentRows ascending.
    for (const auto &[r, k] : possible) table[k].fragmentRows << r + 1;
    return table;
}

QStringList Ege2FragmentHeads(int variables) {
    QStringList heads;
    for (int i = 1; i <= variables; ++i) heads << QStringLiteral("Перем. %1").arg(i);
    return heads << QStringLiteral("F");
}
