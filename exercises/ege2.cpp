/*
 * Shows a fragment of a truth table, takes the order of its columns as the answer, and can then
 * lay out the whole table. NewTask poses a task in the model, fills the fragment and hides the
 * table; the row's Judged signal enables the button that leads to ShowTable, which fills the table
 * from the same task. Both build a spoken text beside the cells, so that a screen reader gets in
 * words what the grids show.
 */
#include "exercises/ege2.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

#include "exercises/examanswer.h"
#include "logic/ege2table.h"
#include "surface/announce.h"

namespace {

// Sizes the fragment's headings only until the first task, when NewTask takes the count from the
// task.
constexpr int MostVariables = 4;

// The item has no owner until setItem hands it to a table.
QTableWidgetItem *Cell(const QString &text) {
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

// How a screen reader says a cell: «пусто» where the paper shows nothing.
QString SpokenCell(QChar cell) {
    return cell == QLatin1Char(' ') ? QStringLiteral("пусто") : QString(cell);
}

}  // namespace

TEge2Series::TEge2Series(QWidget *tab, ExerciseContext &context, TEge2Model &model)
    : QObject(tab), context_(context), model_(model) {
    question_ = MakeExamText(tab, QStringLiteral("Label46"), {16, 8, 880, 140},
                             QStringLiteral("Задание 2"));
    fragment_ = MakeExamTable(tab, QStringLiteral("StringGrid4"), {16, 154, 400, 106},
                              Ege2FragmentHeads(MostVariables),
                              QStringLiteral("Фрагмент таблицы истинности"));
    // Equal columns, wide enough for «Перем. 4».
    fragment_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_ = MakeExamTable(tab, QStringLiteral("StringGrid5"), {540, 154, 349, 182}, {},
                           QStringLiteral("Таблица истинности функции F"));
    table_->hide();

    row_ = new TExamAnswer(
        tab, context_, model_, {"Label47", "Edit5", "Button27", "Button28", "Label48"},
        QStringLiteral("Ответ:"), {72, 276, 97, 25},
        QStringLiteral("Ответ: буквы переменных в порядке столбцов"), {16, 306, 520, 21},
        [this](const QString &typed, QString *note) -> const Verdict & {
            return model_.Judge(typed, note);
        });
    tableButton_ = MakeButton(tab, QStringLiteral("Button29"), QStringLiteral("Показать таблицу"),
                              {392, 276, 129, 25});
    tableButton_->setEnabled(false);  // once the answer is judged: the table gives it away
    MakeExamLevelBar(tab, QStringLiteral("ProgressBar7"), model_,
                     QStringLiteral("Уровень задания 2"));

    // table_ is hidden and tableButton_ disabled at this point; both hold their places for when
    // they can be reached.
    SetTabChain({row_->Answer(), row_->CheckButton(), row_->TaskButton(), tableButton_, question_,
                 fragment_, table_});
    connect(row_->TaskButton(), &QPushButton::clicked, this, &TEge2Series::NewTask);
    connect(row_, &TExamAnswer::Judged, tableButton_, [this] { tableButton_->setEnabled(true); });
    connect(tableButton_, &QPushButton::clicked, this, &TEge2Series::ShowTable);
}

void TEge2Series::NewTask() {
    model_.Pose(context_.random);
    context_.verdicts.Clear();
    const Ege2Task &task = model_.Task();
    question_->setText(task.text);
    const int n = task.VariableCount();
    // Dropping the rows deletes the old items, so nothing of the last task is left when the column
    // count changes.
    fragment_->setRowCount(0);
    fragment_->setColumnCount(n + 1);
    fragment_->setHorizontalHeaderLabels(Ege2FragmentHeads(n));
    QStringList said;
    for (const Ege2Row &shown : task.fragment) {
        const int row = fragment_->rowCount();
        fragment_->insertRow(row);
        QStringList cells;
        for (int column = 0; column < n; ++column) {
            QTableWidgetItem *item = Cell(shown.cells[column]);
            // The role gives a screen reader «пусто» for a cell that is a space on screen.
            item->setData(Qt::AccessibleTextRole, SpokenCell(shown.cells[column]));
            fragment_->setItem(row, column, item);
            cells << SpokenCell(shown.cells[column]);
        }
        fragment_->setItem(row, n, Cell(shown.value ? QStringLiteral("1") : QStringLiteral("0")));
        // For a first row of 0, blank, 1 with F false this gives «строка 1: 0, пусто, 1, F = 0».
        said << QStringLiteral("строка %1: %2, F = %3")
                    .arg(row + 1)
                    .arg(cells.join(QStringLiteral(", ")))
                    .arg(shown.value ? 1 : 0);
    }
    // Tall enough for every row, under the question.
    fragment_->setFixedHeight(fragment_->horizontalHeader()->height() +
                              fragment_->verticalHeader()->length() + 2 * fragment_->frameWidth());
    fragment_->setAccessibleDescription(said.join(QStringLiteral("; ")));
    table_->hide();
    // A new task closes the way to the truth table again until its own answer is judged.
    tableButton_->setEnabled(false);
    // This puts the focus in the answer field, so the task is announced after it.
    row_->Pose();
    Announce(question_, QStringLiteral("Задание: ") + task.text + QStringLiteral(" Фрагмент: ") +
                            said.join(QStringLiteral("; ")));
}

void TEge2Series::ShowTable() {
    if (!model_.HasTask()) return;
    const Ege2Task &task = model_.Task();
    const int n = task.VariableCount();
    QStringList columns;
    for (QChar letter : task.letters) columns << QString(letter);
    columns << QStringLiteral("F") << QStringLiteral("Строка фрагмента");
    table_->setRowCount(0);
    table_->setColumnCount(n + 2);
    table_->setHorizontalHeaderLabels(columns);
    // The call for all sections comes first, as it would overwrite the mode of the last column;
    // that one holds the row numbers and takes the width of its content.
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_->horizontalHeader()->setSectionResizeMode(n + 1, QHeaderView::ResizeToContents);
    QStringList said;
    for (const Ege2TableRow &line : Ege2TruthTable(task)) {
        const int row = table_->rowCount();
        table_->insertRow(row);
        for (int column = 0; column < n; ++column) {
            table_->setItem(row, column, Cell(line.cells[column]));
        }
        table_->setItem(row, n, Cell(line.value ? QStringLiteral("1") : QStringLiteral("0")));
        QStringList rows;
        for (int r : line.fragmentRows) rows << QString::number(r);
        // A line matched by fragment rows 1 and 3 shows «1, 3»; one matched by none gets an empty
        // cell, is not marked and is not spoken.
        table_->setItem(row, n + 1, Cell(rows.join(QStringLiteral(", "))));
        if (!rows.isEmpty()) {
            // Marked in the colour of a selection's frame and in bold, not by colour alone.
            for (int column = 0; column <= n + 1; ++column) {
                // Never null: columns 0 to n + 1 were all filled above for this row.
                QTableWidgetItem *item = table_->item(row, column);
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
                item->setBackground(QColor(0xff, 0xf0, 0xa0));
            }
            QStringList values;
            for (int column = 0; column < n; ++column) {
                values << QString(task.letters[column]) + QStringLiteral(" = ") +
                              line.cells[column];
            }
            said << values.join(QStringLiteral(", ")) + QStringLiteral(": строка фрагмента ") +
                        rows.join(QStringLiteral(", "));
        }
    }
    table_->show();
    Announce(table_, QStringLiteral("Таблица истинности F, строки фрагмента. ") +
                         said.join(QStringLiteral("; ")));
}
