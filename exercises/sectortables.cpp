#include "exercises/sectortables.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <functional>

#include "logic/verdicttext.h"
#include "surface/euler.h"
#include "surface/paintbox.h"

namespace {

constexpr int TaskItemCount = 7;
constexpr int RowHeight = 24;
constexpr int QuestionColumnWidth = 200;
constexpr int SectorColumnWidth = 40;
const char *const TermSuffixes[] = {" (X)", " (Y)", " (Z)"};

struct SelectorRow {
    const char *name;
    int tag;  // the grid row it selects
};

// The selector beside row 4, the first question, is RadioButton1.
constexpr SelectorRow Selectors[] = {
    {"RadioButton2", 1}, {"RadioButton3", 2},   {"RadioButton4", 3}, {"RadioButton1", 4},
    {"RadioButton5", 5}, {"RadioButton6", 6},   {"RadioButton7", 7}, {"RadioButton8", 8},
    {"RadioButton9", 9}, {"RadioButton10", 10},
};

// Which pictures a sector's name stands over.
enum class ShownWith { BothPictures, ThreeCircles, TwoCircles };

struct SectorLabelRow {
    const char *name;
    const char *caption;
    QPoint position;
    ShownWith shown;
};

// Captions start with the Cyrillic letter Х. With two circles the outside
// is sector 4, and its name stands lower.
const SectorLabelRow SectorLabels[] = {
    {"Label3", "Х1", {672, 72}, ShownWith::BothPictures},
    {"Label8", "Х2", {736, 48}, ShownWith::BothPictures},
    {"Label9", "Х3", {816, 72}, ShownWith::BothPictures},
    {"Label10", "Х4", {688, 136}, ShownWith::ThreeCircles},
    {"Label11", "Х5", {736, 104}, ShownWith::ThreeCircles},
    {"Label12", "Х6", {784, 136}, ShownWith::ThreeCircles},
    {"Label13", "Х7", {736, 192}, ShownWith::ThreeCircles},
    {"Label14", "Х8", {816, 200}, ShownWith::ThreeCircles},
    {"Label34", "Х4", {664, 176}, ShownWith::TwoCircles},
};

// The list box reports a double-click once the click has moved the selection.
class TListBox : public QListWidget {
public:
    using QListWidget::QListWidget;
    std::function<void()> onDoubleClick;

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override {
        QListWidget::mouseDoubleClickEvent(event);
        if (onDoubleClick) onDoubleClick();
    }
    // Enter does what a double-click does.
    void keyPressEvent(QKeyEvent *event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && onDoubleClick) {
            // The item under the keyboard's cursor is the one meant.
            if (QListWidgetItem *item = currentItem()) item->setSelected(true);
            onDoubleClick();
            return;
        }
        QListWidget::keyPressEvent(event);
    }
};

bool IsFixedCell(int column, int row) { return column == 0 || row < TSectorTables::FixedRowCount; }

// Question k's row of the grid, and back.
int RowOf(int k) { return TSectorTables::FixedRowCount - 1 + k; }
int QuestionOf(int row) { return row - (TSectorTables::FixedRowCount - 1); }

// Tab and the arrows move only between the learner's cells: a header cell
// takes no typing, and a digit typed there would be lost. Tab also stops at
// each question, so that a screen reader reads it before its row.
class TStringGrid : public QTableWidget {
public:
    using QTableWidget::QTableWidget;

    // The cursor last moved by a key: a question it stands on shows the focus.
    bool KeyboardCursor() const { return keyboardCursor_; }

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override {
        keyboardCursor_ = true;
        const QModelIndex next = QTableWidget::moveCursor(action, modifiers);
        if (IsLearnerCell(next.row(), next.column())) return next;
        if (action != MoveNext && action != MovePrevious) return currentIndex();
        // Row by row through the questions and the shown learner cells; past
        // the last one (or before the first) Tab leaves the grid for the next
        // control.
        const int columns = columnCount(), cells = rowCount() * columns;
        const QModelIndex from = currentIndex();
        const int start = from.isValid() ? from.row() * columns + from.column() : -1;
        const int step = action == MoveNext ? 1 : -1;
        for (int cell = start + step; cell >= 0 && cell < cells; cell += step) {
            const int row = cell / columns, column = cell % columns;
            if (IsLearnerCell(row, column) || IsQuestionCell(row, column)) {
                return model()->index(row, column);
            }
        }
        return {};
    }
    void mousePressEvent(QMouseEvent *event) override {
        keyboardCursor_ = false;
        QTableWidget::mousePressEvent(event);
    }
    // Typing on a question finds no cell by its text: the cursor stays.
    void keyboardSearch(const QString &) override {}

private:
    bool IsLearnerCell(int row, int column) const {
        return row >= 0 && column >= 0 && row < rowCount() && column < columnCount() &&
               !IsFixedCell(column, row) && !isColumnHidden(column);
    }
    bool IsQuestionCell(int row, int column) const {
        return column == 0 && row >= TSectorTables::FixedRowCount && row < rowCount();
    }

    bool keyboardCursor_ = false;
};

// A header cell that a click made current shows no focus frame; a question
// that Tab reached shows it.
class THeaderCellDelegate : public QStyledItemDelegate {
public:
    explicit THeaderCellDelegate(TStringGrid *grid) : QStyledItemDelegate(grid), grid_(grid) {}
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override {
        QStyleOptionViewItem plain(option);
        if (IsFixedCell(index.column(), index.row())) {
            plain.state &= ~QStyle::State_MouseOver;
            const bool question =
                index.column() == 0 && index.row() >= TSectorTables::FixedRowCount;
            if (!question || !grid_->KeyboardCursor()) plain.state &= ~QStyle::State_HasFocus;
        }
        QStyledItemDelegate::paint(painter, plain, index);
    }

private:
    const TStringGrid *grid_;
};

}  // namespace

TSectorTables::TSectorTables(QWidget *listTab, QWidget *tableTab, ExerciseContext &context,
                             TSectorModel &model)
    : QObject(tableTab), listTab_(listTab), tableTab_(tableTab), context_(context), model_(model) {
    // The sector names stand over the diagram: it comes first, below them.
    diagram_ = new TPaintBox(tableTab, QStringLiteral("PaintBox5"), {624, 16, 249, 225}, 1);
    diagram_->setAccessibleName(QStringLiteral("Круги Эйлера задачи"));
    auto *list = new TListBox(listTab);
    list->setObjectName(QStringLiteral("ListBox1"));
    list->setAccessibleName(QStringLiteral("Список задач"));
    list->setGeometry(16, 8, 265, 361);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int t = 1; t <= TaskItemCount; ++t) list->addItem(QStringLiteral("Задача %1").arg(t));
    list->onDoubleClick = [this] { OpenChosenTask(); };
    taskList_ = list;

    auto *grid = new TStringGrid(tableTab);
    table_ = grid;
    table_->setObjectName(QStringLiteral("StringGrid1"));
    table_->setAccessibleName(QStringLiteral("Таблица секторов"));
    table_->setGeometry(24, 16, 593, 345);
    table_->setColumnCount(ColumnCount);
    // Row 0 and column 0 of the grid are its headers, so grid cells and table
    // cells have the same coordinates.
    table_->horizontalHeader()->hide();
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setMinimumSectionSize(RowHeight);
    table_->verticalHeader()->setDefaultSectionSize(RowHeight);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->horizontalHeader()->setMinimumSectionSize(SectorColumnWidth);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                            QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    table_->setWordWrap(false);
    table_->setTextElideMode(Qt::ElideNone);
    table_->setShowGrid(true);
    table_->setItemDelegate(new THeaderCellDelegate(grid));
    // The headers stay hidden; a screen reader names a cell's column and row
    // by them, and they follow the header cells' texts.
    table_->setHorizontalHeaderItem(0, new QTableWidgetItem(QStringLiteral("Вопрос")));
    for (int column = 0; column < ColumnCount; ++column) {
        table_->setColumnWidth(column, SectorColumnWidth);
    }
    table_->setColumnWidth(0, QuestionColumnWidth);
    SetRowCount(FixedRowCount);
    // Pressed, not clicked: a press that ends an edit still shows the row, after
    // the typed text has reached the cell.
    connect(table_, &QTableWidget::cellPressed, this, [this] { ShowRowOnDiagram(); });
    connect(table_, &QTableWidget::cellChanged, this, &TSectorTables::TakeTypedCell);
    connect(&model_, &TSectorModel::EntryChanged, this, &TSectorTables::ShowEntry);

    for (const SelectorRow &row : Selectors) {
        auto *selector = new QRadioButton(tableTab);
        selector->setObjectName(QLatin1String(row.name));
        selector->setGeometry(8, 48 + 24 * (row.tag - 1), 17, 17);
        // The caption is too wide to show; the selector is the button alone.
        if (row.tag >= 8) selector->setText(QStringLiteral("Тренеровка"));
        selector->setProperty("tag", row.tag);
        connect(selector, &QRadioButton::clicked, this, [this, selector] { ChooseRow(selector); });
        selector->setAccessibleName(QStringLiteral("Строка %1").arg(row.tag));
    }

    int labelIndex = 0;
    for (const SectorLabelRow &row : SectorLabels) {
        QLabel *label = MakeLabel(tableTab, QLatin1String(row.name), QString::fromUtf8(row.caption),
                                  row.position, WindowFont(), QSize(13, 13));
        // The label is a widget of its own above the surface: the image keeps
        // its pixels and the clicks go through to it.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        sectorLabels_[size_t(labelIndex++)] = label;
    }
    SetSectorLabels(true);

    listButton_ = MakeButton(tableTab, QStringLiteral("Button1"), QStringLiteral("Назад"),
                             {624, 272, 75, 25});
    connect(listButton_, &QPushButton::clicked, this, [this] { ShowList(); });
    answerEdit_ = new QLineEdit(tableTab);
    answerEdit_->setObjectName(QStringLiteral("Edit1"));
    answerEdit_->setGeometry(712, 272, 89, 21);
    answerEdit_->setMaxLength(AnswerLength);
    checkButton_ = MakeButton(tableTab, QStringLiteral("Button9"), QStringLiteral("ПРОВЕРИТЬ"),
                              {824, 272, 75, 25});
    connect(checkButton_, &QPushButton::clicked, this, [this] { Check(); });
    answerEdit_->setAccessibleName(QStringLiteral("Ответ на вопрос со знаком ?"));
    SetTabChain({checkButton_, diagram_});

    connect(diagram_, &TPaintBox::MouseUp, this, [this] { EchoSelectedRow(); });
}

int TSectorTables::SelectedItem() const {
    const QList<QListWidgetItem *> selected = taskList_->selectedItems();
    return selected.isEmpty() ? -1 : taskList_->row(selected.first());
}

void TSectorTables::OpenChosenTask() {
    if (model_.CurrentTask() != TSectorModel::NoTask) {
        ShowTable();
        model_.Resume();
        RedrawDiagram();
        return;
    }
    // Without a selected task there is nothing to open.
    const int item = SelectedItem();
    if (item < 0 || item >= SectorTaskCapacity || SectorTasks[size_t(item)].QuestionCount == 0)
        return;
    OpenTask(item + 1);
}

void TSectorTables::ShowTable() {
    context_.pages.SetTabVisible(tableTab_, true);
    context_.pages.SetTabVisible(listTab_, false);
}

void TSectorTables::OpenTask(int t) {
    model_.Open(t, context_.random);
    const SectorTask &task = model_.Task();
    const bool three = task.HasThirdTerm();

    ShowTable();
    SetSectorLabels(three);

    SetRowCount(task.QuestionCount + FixedRowCount);
    // Typing goes to the first question cell until the learner picks another.
    const QModelIndex current = table_->currentIndex();
    if (!current.isValid() || IsFixedCell(current.column(), current.row())) {
        table_->selectionModel()->setCurrentIndex(table_->model()->index(FixedRowCount, 1),
                                                  QItemSelectionModel::NoUpdate);
    }
    for (int column = 0; column < ColumnCount; ++column) {
        table_->setColumnHidden(column, false);
        table_->setColumnWidth(column, SectorColumnWidth);
    }
    table_->setColumnWidth(0, QuestionColumnWidth);
    if (!three) {
        for (int column = 4; column <= 7; ++column) table_->setColumnHidden(column, true);
    }

    for (int i = 0; i < 3; ++i) {
        const QString &term = task.Terms[size_t(i)];
        ShowCell(0, i + 1, term.isEmpty() ? QString() : term + QLatin1String(TermSuffixes[i]));
    }

    for (int k = 1; k <= 8; ++k) {
        ShowCell(k, 0, QStringLiteral("X%1").arg(k));
        ShowCell(k, 1, EulerMasks[0].mid(k - 1, 1));
        ShowCell(k, 2, EulerMasks[1].mid(k - 1, 1));
        ShowCell(k, 3, three ? EulerMasks[2].mid(k - 1, 1) : QString());
    }
    if (!three) ShowCell(8, 0, QStringLiteral("X4"));

    for (int k = 1; k <= task.QuestionCount; ++k) ShowCell(0, RowOf(k), model_.QuestionText(k));
    diagram_->SetTaskDescription(QStringLiteral("Задача %1: ").arg(t) +
                                 model_.QuestionText(model_.HiddenQuestion()));

    RedrawDiagram();
}

void TSectorTables::ShowList() {
    context_.pages.SetTabVisible(listTab_, true);
    context_.pages.SetTabVisible(tableTab_, false);
}

void TSectorTables::ChooseRow(QAbstractButton *sender) {
    if (!sender) return;
    model_.SetSelectedRow(sender->property("tag").toInt());
    ShowRowOnDiagram();
}

void TSectorTables::ShowRowOnDiagram() {
    RedrawDiagram();
    diagram_->SetBrushColor(Colors::SelectionGreen);
    diagram_->SetBrushStyle(BrushStyle::Solid);
    const int row = model_.SelectedRow();
    for (int k = 1; k <= 8; ++k) {
        if (Cell(k, row) == QLatin1String("1")) {
            const QPoint &p = SectorPoints[size_t(k - 1)];
            diagram_->FloodFill(p.x(), p.y());
        }
    }
}

void TSectorTables::Check() {
    const int t = model_.CurrentTask();
    // Only an open task can be checked.
    if (t == TSectorModel::NoTask) return;
    const bool right = model_.Judge(answerEdit_->text()).IsRight();
    context_.LogCheck(model_.LastRecord());
    // Said to a screen reader as well as shown, as every check's verdict is.
    const QString verdict = VerdictText(model_);
    context_.verdicts.Say(&context_.window, verdict);
    ShowMessage(&context_.window, verdict);
    if (right) {
        if (QListWidgetItem *item = taskList_->item(t - 1)) {
            item->setText(QStringLiteral("+ ") + item->text());
        }
        model_.Close();
        ShowList();
    } else {
        taskList_->setCurrentRow(t - 1);
        model_.Close();
        OpenTask(t);
    }
}

QString TSectorTables::Cell(int column, int row) const {
    if (column < 0 || column >= ColumnCount || row < 0 || row >= RowCapacity) return {};
    if (!IsFixedCell(column, row)) return model_.Entry(QuestionOf(row), column);
    const QTableWidgetItem *item = row < table_->rowCount() ? table_->item(row, column) : nullptr;
    return item ? item->text() : QString();
}

void TSectorTables::ShowCell(int column, int row, const QString &text) {
    if (column < 0 || column >= ColumnCount || row < 0 || row >= table_->rowCount()) return;
    QTableWidgetItem *item = table_->item(row, column);
    if (!item) {
        // Made with its text, so that the grid reports the cell as it stands.
        item = new QTableWidgetItem(text);
        if (IsFixedCell(column, row)) {
            // Header cells: shown in the button face, never selected or edited.
            item->setFlags(Qt::ItemIsEnabled);
            item->setBackground(QColor::fromRgb(Colors::ButtonFace));
        }
        table_->setItem(row, column, item);
    }
    item->setText(text);
    if (row == 0 && column > 0) {
        table_->setHorizontalHeaderItem(column, new QTableWidgetItem(text));
    }
    if (column == 0) table_->setVerticalHeaderItem(row, new QTableWidgetItem(text));
}

void TSectorTables::ShowEntry(int k, int j) { ShowCell(j, RowOf(k), model_.Entry(k, j)); }

// Whatever reaches a pupil's cell, typed or set, is the model's.
void TSectorTables::TakeTypedCell(int row, int column) {
    if (IsFixedCell(column, row)) return;
    const QTableWidgetItem *item = table_->item(row, column);
    model_.SetEntry(QuestionOf(row), column, item ? item->text() : QString());
}

void TSectorTables::SetRowCount(int rows) {
    const int old = table_->rowCount();
    table_->setRowCount(rows);
    for (int row = old; row < rows; ++row) {
        for (int column = 0; column < ColumnCount; ++column) {
            ShowCell(column, row, Cell(column, row));
        }
    }
}

void TSectorTables::SetSectorLabels(bool threeVariables) {
    for (size_t i = 0; i < sectorLabels_.size(); ++i) {
        const ShownWith shown = SectorLabels[i].shown;
        if (shown == ShownWith::BothPictures) continue;
        sectorLabels_[i]->setVisible(threeVariables == (shown == ShownWith::ThreeCircles));
    }
}

void TSectorTables::RedrawDiagram() { DrawEulerCircles(*diagram_, model_.CircleCount()); }

void TSectorTables::EchoSelectedRow() {
    const int row = model_.SelectedRow();
    if (diagram_->Tag() != 1 || row <= 3) return;
    for (int k = 1; k <= 8; ++k) {
        const QPoint &p = SectorPoints[size_t(k - 1)];
        model_.SetEntry(QuestionOf(row), k,
                        DigitText(diagram_->Pixel(p.x(), p.y()) == Colors::SelectionGreen));
    }
}
