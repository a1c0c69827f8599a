#include "teacher/examsheets.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include "logic/ege15task.h"
#include "logic/ege2table.h"
#include "logic/ege2task.h"
#include "logic/eulergeometry.h"
#include "logic/oge3task.h"
#include "logic/oge8task.h"

namespace {

// A comparison is never broken over two lines, nor a НЕ from its bracket:
// «(x > 48)» is read as one.
QString Unbroken(QString text) {
    static const QRegularExpression group(QStringLiteral("\\([^()]*\\)|НЕ (?=\\()"));
    QRegularExpressionMatchIterator it = group.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        for (qsizetype i = match.capturedStart(); i < match.capturedEnd(); ++i) {
            if (text[i] == QLatin1Char(' ')) text[i] = QChar(0x00a0);
        }
    }
    return text;
}

SheetTask Oge3SheetTask(int level, RandomSource &random) {
    const Oge3Task posed = DrawOge3Task(level, random);
    SheetTask task;
    task.text = Unbroken(posed.text);
    task.questions << SheetQuestion{QString(), QString::number(posed.answer)};
    return task;
}

// Where the counts come from, as a teacher explains it: «только «Крейсер» — 5;
// «Крейсер» и «Линкор» без «Фрегат» — 3».
QString Oge8RegionsText(const Oge8Task &posed) {
    const int words = int(posed.words.size());
    QStringList parts;
    for (int region = 0; region < 8; ++region) {
        QStringList in, out;
        for (int w = 0; w < words; ++w) {
            const QString word = QStringLiteral("«") + posed.words[w] + QStringLiteral("»");
            (EulerMasks[size_t(w)][region] == QLatin1Char('1') ? in : out) << word;
        }
        // With two words the third circle's sectors are not the table's.
        bool beyond = false;
        for (int w = words; w < 3; ++w) beyond |= EulerMasks[size_t(w)][region] == QLatin1Char('1');
        if (in.isEmpty() || beyond) continue;
        QString name;
        if (in.size() == 1) {
            name = (out.isEmpty() ? QString() : QStringLiteral("только ")) + in.first();
        } else {
            const QString last = in.takeLast();
            name = in.join(QStringLiteral(", ")) + QStringLiteral(" и ") + last;
            if (!out.isEmpty()) name += QStringLiteral(" без ") + out.join(QStringLiteral(" и "));
        }
        parts << name + QStringLiteral(" — ") + QString::number(posed.regions[size_t(region)]);
    }
    // The table fixes the answer, not every region: these are the drawn ones.
    return QStringLiteral("По областям (одно из распределений, согласных с таблицей): ") +
           parts.join(QStringLiteral("; ")) + '.';
}

SheetTask Oge8SheetTask(int level, RandomSource &random) {
    const Oge8Task posed = DrawOge8Task(level, random);
    SheetTask task;
    // The window's text with its table lines drawn as a table: the intro
    // before them, the question after.
    const QStringList lines = posed.text.split('\n');
    task.text = lines.first();
    for (const Oge8Query &query : posed.table) {
        task.queries << SheetQueryRow{query.text, QString::number(query.count)};
    }
    task.questions << SheetQuestion{lines.last(), QString::number(posed.Answer())};
    task.keyNote = Oge8RegionsText(posed);
    SheetDiagram diagram;
    diagram.shape = posed.words.size() == 2 ? SheetDiagram::Shape::TwoCircles
                                            : SheetDiagram::Shape::ThreeCircles;
    // The circles go by the words' first letters, as many as tell them apart.
    const int words = std::min(int(posed.words.size()), 3);
    for (int letters = 1; letters <= 3; ++letters) {
        QSet<QString> names;
        for (int w = 0; w < words; ++w) {
            diagram.names[size_t(w)] = posed.words[w].left(letters);
            names.insert(diagram.names[size_t(w)]);
        }
        if (names.size() == words) break;
    }
    task.diagrams << diagram;
    return task;
}

// The fragment as the exam prints it: «Перем. 1» … and F, blanks empty.
SheetGrid FragmentGrid(const Ege2Task &posed) {
    SheetGrid grid;
    grid.heads = Ege2FragmentHeads(posed.VariableCount());
    for (const Ege2Row &row : posed.fragment) {
        QStringList cells;
        for (QChar cell : row.cells) cells << QString(cell).trimmed();
        grid.rows << (cells << QString::number(row.value ? 1 : 0));
    }
    return grid;
}

// Each fragment row as the answer reads it, blanks filled: «строка 1: x = 0,
// y = 1, z = 1»; a row whose blanks may hold either value names both readings.
QString Ege2RowsText(const Ege2Task &posed) {
    const QList<Ege2TableRow> table = Ege2TruthTable(posed);
    QStringList rows;
    for (int r = 1; r <= posed.fragment.size(); ++r) {
        QStringList readings;
        for (const Ege2TableRow &line : table) {
            if (!line.fragmentRows.contains(r)) continue;
            QStringList values;
            for (int i = 0; i < posed.VariableCount(); ++i) {
                values << QString(posed.letters[i]) + QStringLiteral(" = ") + line.cells[i];
            }
            readings << values.join(QStringLiteral(", "));
        }
        rows << QStringLiteral("строка ") + QString::number(r) + QStringLiteral(": ") +
                    readings.join(QStringLiteral(" или "));
    }
    return QStringLiteral("Столбцы: ") + posed.answer + QStringLiteral("; ") +
           rows.join(QStringLiteral("; ")) + '.';
}

SheetTask Ege2SheetTask(int level, RandomSource &random) {
    const Ege2Task posed = DrawEge2Task(level, random);
    SheetTask task;
    // Only the formula's brackets hold together: the question's own aside
    // in brackets is longer than a line.
    task.text = QString(posed.text).replace(posed.formula, Unbroken(posed.formula));
    task.grid = FragmentGrid(posed);
    task.questions << SheetQuestion{QString(), posed.answer};
    task.keyNote = Ege2RowsText(posed);
    return task;
}

SheetTask Ege15SheetTask(int level, RandomSource &random) {
    const Ege15Task posed = DrawEge15Task(level, random);
    SheetTask task;
    task.text = QString(posed.text).replace(posed.formula, Unbroken(posed.formula));
    task.questions << SheetQuestion{QString(), QString::number(posed.answer)};
    // Why the next value past the answer does not do: the answer is the end.
    const qint64 beyond = posed.answer + (posed.greatest ? 1 : -1);
    if (beyond >= 1) {
        task.keyNote = QStringLiteral("Проверка: ") + Ege15Why(posed, beyond);
    }
    return task;
}

}  // namespace

SheetTask ExamSheetTask(ExerciseKind kind, int level, RandomSource &random) {
    switch (kind) {
        case ExerciseKind::Oge3:
            return Oge3SheetTask(level, random);
        case ExerciseKind::Oge8:
            return Oge8SheetTask(level, random);
        case ExerciseKind::Ege2:
            return Ege2SheetTask(level, random);
        default:
            return Ege15SheetTask(level, random);
    }
}
