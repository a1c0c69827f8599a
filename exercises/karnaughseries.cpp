/*
 * Builds a tab with three grids, an expression label, a level bar and three buttons, and runs one
 * task at a time on it. NewTask has the model pose a task and shows its text; Check reads the
 * coloured grids, hands them to the model, then marks, logs and says the result. The task and
 * check buttons take turns, each handler disabling its own button and enabling the other. The
 * model keeps the task and the level, and its level signal moves the bar.
 */
#include "exercises/karnaughseries.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "logic/verdicttext.h"
#include "surface/karnaugh.h"
#include "surface/paintbox.h"

namespace {
// What each grid shows, as its wrong cells' notes name it.
const std::array<QString, 3> GridSubjects = {QStringLiteral("выражение 1 группы"),
                                             QStringLiteral("выражение 2 группы"),
                                             QStringLiteral("выражение")};
}  // namespace

TKarnaughSeries::TKarnaughSeries(QWidget *tab, ExerciseContext &context, TKarnaughModel &model,
                                 QAction *clear)
    : QObject(tab), context_(context), model_(model) {
    const char *const groups[] = {"1 ГРУППА", "2 ГРУППА", "РЕЗУЛЬТАТ"};
    const char *const names[] = {"PaintBox7", "PaintBox8", "PaintBox9"};
    for (int i = 0; i < 3; ++i) {
        // The boxes start at x = 0, 304 and 608 but are 305 wide, so neighbours overlap by one
        // pixel.
        grids_[size_t(i)] = new TPaintBox(tab, QLatin1String(names[i]), {304 * i, 32, 305, 273});
        grids_[size_t(i)]->setAccessibleName(QStringLiteral("Карта Карно: ") +
                                             QString::fromUtf8(groups[i]));
        grids_[size_t(i)]->SetBlankHint(
            QStringLiteral("Нажмите «ОЧИСТИТЬ», чтобы нарисовать сетки"));
    }
    levelBar_ = MakeProgressBar(tab, QStringLiteral("ProgressBar4"), {16, 352, 873, 17},
                                model_.MinimumLevel(), model_.MaximumLevel());
    levelBar_->setAccessibleName(QStringLiteral("Уровень карт Карно"));
    MakeLabel(tab, QStringLiteral("Label26"), QString::fromUtf8(groups[0]), {104, 8});
    MakeLabel(tab, QStringLiteral("Label27"), QString::fromUtf8(groups[1]), {416, 8});
    MakeLabel(tab, QStringLiteral("Label28"), QString::fromUtf8(groups[2]), {712, 8});

    QPushButton *button18 =
        MakeButton(tab, QStringLiteral("Button18"), QString(), {0, 312, 75, 25});
    BindToAction(button18, clear);
    taskButton_ =
        MakeButton(tab, QStringLiteral("Button19"), QStringLiteral("ЗАДАНИЕ"), {80, 312, 75, 25});
    checkButton_ = MakeButton(tab, QStringLiteral("Button20"), QStringLiteral("ПРОВЕРИТЬ"),
                              {160, 312, 75, 25});
    connect(taskButton_, &QPushButton::clicked, this, &TKarnaughSeries::NewTask);
    connect(checkButton_, &QPushButton::clicked, this, &TKarnaughSeries::Check);

    expression_ =
        MakeLabel(tab, QStringLiteral("Label29"), QString(), {264, 312}, WindowFontPixels(24));

    // The bar keeps its place between the buttons and the grids without ever
    // becoming a stop.
    SetTabChain({button18, taskButton_, checkButton_, levelBar_, grids_[0], grids_[1], grids_[2]});
    for (TPaintBox *box : grids_) context_.verdicts.Follow(*box);
    // The signal reports only later changes, so the bar is first set to the present level by hand.
    SetBarPosition(levelBar_, model_.Level());
    connect(&model_, &TExerciseModel::LevelChanged, levelBar_,
            [this](int level) { SetBarPosition(levelBar_, level); });
}

// The model is not touched: its task stands, and the same expression can be coloured again.
void TKarnaughSeries::Clear() {
    for (TPaintBox *box : grids_) DrawKarnaughGrid(*box);
    context_.verdicts.Clear();
}

void TKarnaughSeries::NewTask() {
    taskButton_->setEnabled(false);
    checkButton_->setEnabled(true);
    model_.Pose(context_.random);
    context_.verdicts.Clear();
    expression_->setText(model_.TaskText());
    expression_->adjustSize();
    for (TPaintBox *box : grids_) box->SetTaskDescription(model_.TaskText(), box == grids_[0]);
}

void TKarnaughSeries::Check() {
    // The buttons swap before the test below, so a check with nothing to judge still leaves
    // ЗАДАНИЕ enabled.
    checkButton_->setEnabled(false);
    taskButton_->setEnabled(true);

    // With no task of its own to judge, or its task judged already, the check
    // leaves the grids, the level and the caption as they are.
    if (!model_.AwaitsAnswer()) return;

    std::array<RegionString, 3> answers;
    for (size_t i = 0; i < grids_.size(); ++i) answers[i] = ReadKarnaughCells(*grids_[i]);
    const Verdict &verdict = model_.Judge(answers);
    // The grids the check compared: up to the first wrong one, which is marked.
    for (int i = 0; i < int(verdict.wrongRegions.size()); ++i) {
        // With the second grid wrong, wrongRegions holds two entries: grids 0 and 1 are passed on
        // and the third stays unmarked. The answers read before judging are reused, so the marks
        // match what was judged.
        MarkKarnaughErrors(answers[size_t(i)], model_.Task().expected[size_t(i)],
                           *grids_[size_t(i)], GridSubjects[size_t(i)]);
    }
    // The level is read after Judge, so the caption shows it as the judging left it; level 0 reads
    // as №1.
    context_.SetCaption(QStringLiteral("Карты Карно, задание №") +
                        QString::number(model_.Level() + 1));
    context_.LogCheck(model_.LastRecord());
    context_.verdicts.Say(checkButton_, VerdictText(model_));
}
