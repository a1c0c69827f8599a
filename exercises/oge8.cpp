/*
 * Runs a tab where the pupil answers a question about page counts and may also colour a circle
 * diagram. NewTask poses a task in the model and refills the queries' table, the question and the
 * diagram from it. The answer row calls back into a lambda that sends the model both the typed
 * text and the colouring. Once an answer is judged, the solution button is enabled, and
 * ShowSolution lists the counts by region until the next task hides them. The diagram and the
 * words over it are drawn from the model's task, so the task must be posed before they are
 * redrawn.
 */
#include "exercises/oge8.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

#include "exercises/examanswer.h"
#include "logic/regionwhy.h"
#include "surface/announce.h"
#include "surface/circlename.h"
#include "surface/euler.h"
#include "surface/paintbox.h"

namespace {

// In the tab's coordinates. Both the paint box and PlaceWords use it, so the words move with the
// diagram.
constexpr QRect DiagramPlace(632, 8, 257, 217);
// Compared with what RegionPosition returns, not with the loop's own region index.
constexpr int OutsideSector = 7;
// Where the diagram writes its letters X, Y, Z: a word stands over each.
// X's and Y's words start at their letter; Z's ends just past its letter, left
// of its circle, so that it hides no line.
constexpr QPoint WordPlaces[] = {{8, 8}, {192, 8}, {52, 176}};

// The first column takes the width left over, while the second is as wide as its contents need.
QTableWidget *MakeTable(QWidget *tab, const QString &name, const QRect &geometry,
                        const QStringList &headings, const QString &accessibleName) {
    QTableWidget *table = MakeExamTable(tab, name, geometry, headings, accessibleName);
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    return table;
}

void AddRow(QTableWidget *table, const QString &first, qint64 count) {
    // The row count before the insertion is the new row's index: 0 in an empty table. The table
    // owns the items set in it.
    const int row = table->rowCount();
    table->insertRow(row);
    auto *item = new QTableWidgetItem(first);
    item->setToolTip(first);  // whole where the column cuts it short
    table->setItem(row, 0, item);
    auto *number = new QTableWidgetItem(QString::number(count));
    number->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    table->setItem(row, 1, number);
}

}  // namespace

TOge8Series::TOge8Series(QWidget *tab, ExerciseContext &context, TOge8Model &model)
    : QObject(tab), context_(context), model_(model) {
    QLabel *intro = MakeLabel(
        tab, QStringLiteral("Label38"),
        QStringLiteral("В таблице приведены запросы и количество страниц, которые нашёл по ним "
                       "поисковый сервер. Символ «|» означает «ИЛИ», символ «&» — «И»."),
        {16, 8}, WindowFont(), QSize(600, 36));
    intro->setWordWrap(true);
    queries_ = MakeTable(tab, QStringLiteral("StringGrid2"), {16, 52, 280, 180},
                         {QStringLiteral("Запрос"), QStringLiteral("Найдено страниц\n(в тысячах)")},
                         QStringLiteral("Запросы и найденные страницы"));
    solution_ = MakeTable(tab, QStringLiteral("StringGrid3"), {304, 52, 320, 180},
                          {QStringLiteral("Область"), QStringLiteral("Тыс. страниц")},
                          QStringLiteral("Решение: страницы в каждой области"));
    solution_->hide();
    question_ = MakeExamText(tab, QStringLiteral("Label39"), {16, 240, 600, 40},
                             QStringLiteral("Вопрос задания 8"));

    row_ = new TExamAnswer(
        tab, context_, model_, {"Label40", "Edit4", "Button23", "Button24", "Label41"},
        QStringLiteral("Ответ:"), {72, 284, 97, 25},
        QStringLiteral("Ответ: количество страниц в тысячах"), {16, 316, 600, 21},
        [this](const QString &typed, QString *note) -> const Verdict & {
            // Read when the row calls for a judgement, not when the lambda is made: diagram_ is
            // still null here and gets its box further down.
            RegionString coloured = ReadEulerSectors(*diagram_);
            // A string without a single 1 means that nothing was coloured. It goes to the model as
            // an empty string, so that an untouched diagram differs from a coloured one.
            if (!coloured.contains(QLatin1Char('1'))) coloured.clear();
            return model_.Judge(typed, coloured, note);
        });
    solutionButton_ = MakeButton(tab, QStringLiteral("Button25"),
                                 QStringLiteral("Показать решение"), {392, 284, 129, 25});
    solutionButton_->setEnabled(false);  // once the answer is judged

    diagram_ = new TPaintBox(tab, QStringLiteral("PaintBox10"), DiagramPlace);
    diagram_->setAccessibleName(QStringLiteral("Круги Эйлера запроса"));
    const char *const wordNames[] = {"Label43", "Label44", "Label45"};
    // The order of creation counts: the word at index i takes the task's word i and WordPlaces[i].
    // The labels stay hidden until PlaceWords finds a word for them.
    for (const char *name : wordNames) {
        auto *word = new TCircleName(tab, diagram_, QLatin1String(name), WindowFont());
        word->hide();
        words_.append(word);
    }
    QPushButton *clearButton =
        MakeButton(tab, QStringLiteral("Button26"), QStringLiteral("ОЧИСТИТЬ"), {632, 232, 89, 25});
    MakeLabel(tab, QStringLiteral("Label42"), QStringLiteral("Закрасьте области запроса"),
              {728, 236});
    MakeExamLevelBar(tab, QStringLiteral("ProgressBar6"), model_,
                     QStringLiteral("Уровень задания 8"));

    SetTabChain({row_->Answer(), row_->CheckButton(), row_->TaskButton(), solutionButton_,
                 question_, queries_, solution_, diagram_, clearButton});
    context_.verdicts.Follow(*diagram_);
    connect(row_->TaskButton(), &QPushButton::clicked, this, &TOge8Series::NewTask);
    // Judged is not sent for text that the judge refuses, so such text does not open the solution.
    connect(row_, &TExamAnswer::Judged, solutionButton_,
            [this] { solutionButton_->setEnabled(true); });
    connect(solutionButton_, &QPushButton::clicked, this, &TOge8Series::ShowSolution);
    connect(clearButton, &QPushButton::clicked, this, &TOge8Series::Clear);
    // Comes last because it also places the words, which must have been created by then.
    DrawDiagram();
}

void TOge8Series::NewTask() {
    model_.Pose(context_.random);
    context_.verdicts.Clear();
    const Oge8Task &task = model_.Task();
    // Dropping to no rows deletes the former task's items, so AddRow starts again from row 0.
    queries_->setRowCount(0);
    for (const Oge8Query &query : task.table) AddRow(queries_, query.text, query.count);
    solution_->setRowCount(0);
    solution_->hide();
    question_->setText(
        QStringLiteral("Какое количество страниц (в тысячах) будет найдено по запросу «%1»?")
            .arg(task.asked.text));
    // Redrawn after Pose, so that the circles and words are the new task's and the old colouring
    // is gone.
    DrawDiagram();
    diagram_->SetTaskDescription(QStringLiteral("Закрасьте запрос ") + task.asked.text, false);
    row_->Pose();
    // The solution is locked again until an answer to this task is judged.
    solutionButton_->setEnabled(false);
    Announce(question_, QStringLiteral("Задание: ") + model_.TaskText());
}

void TOge8Series::Clear() {
    DrawDiagram();
    context_.verdicts.Clear();
}

// Every region of the diagram with the pages only it holds; the query's count
// is the sum over its regions.
void TOge8Series::ShowSolution() {
    // The method is public, so it can be called without the button, before a task exists.
    if (!model_.HasTask()) return;
    const Oge8Task &task = model_.Task();
    const RegionDiagram diagram =
        task.words.size() == 2 ? RegionDiagram::TwoCircles : RegionDiagram::ThreeCircles;
    // Emptied first, so that a second press does not list the regions twice.
    solution_->setRowCount(0);
    QStringList said;
    for (int r = 0; r < RegionCount(diagram); ++r) {
        // r counts the diagram's regions, while position is the index into task.regions. The place
        // is named by r but the count is looked up by position; mixing them up would pair names
        // with wrong counts.
        const int position = RegionPosition(diagram, r);
        if (position == OutsideSector) continue;  // no query finds a page there
        const QString place = RegionPlace(diagram, r, task.words);
        const qint64 count = task.regions[size_t(position)];
        AddRow(solution_, place, count);
        said << place + QStringLiteral(": ") + QString::number(count);
    }
    solution_->show();
    Announce(solution_, QStringLiteral("Решение. ") + said.join(QStringLiteral("; ")));
}

void TOge8Series::DrawDiagram() {
    const QStringList &words = model_.Task().words;
    // Two words give two circles; any other number, none included, gives three.
    DrawEulerCircles(*diagram_, words.size() == 2 ? 2 : 3, words);
    PlaceWords();
}

void TOge8Series::PlaceWords() {
    const QStringList &words = model_.Task().words;
    for (int i = 0; i < words_.size(); ++i) {
        TCircleName *label = words_[i];
        // With two words the third label is hidden, and the next line skips it before words[i]
        // could be read past the end.
        label->setVisible(i < words.size());
        if (i >= words.size()) continue;
        label->setText(words[i]);
        // Fitted to the new text first, since the placing below depends on the label's width.
        label->adjustSize();
        // A long word ends at the diagram's right edge rather than past it.
        QPoint at = DiagramPlace.topLeft() + WordPlaces[i];
        // The third word's x is its right end: 632 + 52 = 684. A word 40 wide starts at 644; one
        // 60 wide would start at 624 and is held at the diagram's left edge, 632.
        if (i == 2) at.rx() = qMax(DiagramPlace.left(), at.x() - label->width());
        // The diagram's right() is 888. The second word starts at 632 + 192 = 824 when it is 40
        // wide, but at 80 wide it is pulled back to 888 - 80 = 808.
        label->MoveTextTo({qMin(at.x(), DiagramPlace.right() - label->width()), at.y()});
        label->update();
    }
}
