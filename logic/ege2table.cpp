#include "logic/ege2table.h"

QList<Ege2TableRow> Ege2TruthTable(const Ege2Task &task) {
    const int n = task.VariableCount();
    QList<Ege2TableRow> table;
    for (unsigned k = 0; k < (1u << n); ++k) {
        Ege2TableRow row;
        unsigned values = 0;
        for (int i = 0; i < n; ++i) {
            const bool bit = (k >> (n - 1 - i)) & 1u;
            row.cells += bit ? QLatin1Char('1') : QLatin1Char('0');
            if (bit) values |= 1u << i;
        }
        row.value = Ege2Value(task, values);
        for (int r = 0; r < task.fragment.size(); ++r) {
            const Ege2Row &shown = task.fragment[r];
            bool fits = shown.value == row.value;
            for (int column = 0; fits && column < n; ++column) {
                const QChar cell = shown.cells[column];
                if (cell == QLatin1Char(' ')) continue;
                const qsizetype variable = task.letters.indexOf(task.answer[column]);
                fits = cell == row.cells[variable];
            }
            if (fits) row.fragmentRows << r + 1;
        }
        table << row;
    }
    return table;
}
