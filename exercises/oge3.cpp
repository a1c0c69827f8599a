/*
 * Lays out a tab with one question and poses its tasks. Typed answers go from the answer row to
 * the model through the lambda given to the row, so this class itself only poses.
 */
#include "exercises/oge3.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "exercises/examanswer.h"
#include "surface/announce.h"

TOge3Series::TOge3Series(QWidget *tab, ExerciseContext &context, TOge3Model &model)
    : QObject(tab), context_(context), model_(model) {
    task_ = MakeExamText(tab, QStringLiteral("Label35"), {16, 16, 880, 96},
                         QStringLiteral("Задание 3"));
    // The lambda's explicit return type matters: without it the verdict would be returned by
    // value, and the row's std::function would pass on a reference to a dead temporary.
    row_ = new TExamAnswer(
        tab, context_, model_, {"Label36", "Edit3", "Button21", "Button22", "Label37"},
        QStringLiteral("Ответ: x ="), {96, 124, 121, 25}, QStringLiteral("Ответ: число x"),
        {16, 160, 880, 21}, [this](const QString &typed, QString *note) -> const Verdict & {
            return model_.Judge(typed, note);
        });
    MakeExamLevelBar(tab, QStringLiteral("ProgressBar5"), model_,
                     QStringLiteral("Уровень задания 3"));

    // The answer first: a posed task leaves the keyboard there.
    SetTabChain({row_->Answer(), row_->CheckButton(), row_->TaskButton(), task_});
    connect(row_->TaskButton(), &QPushButton::clicked, this, &TOge3Series::NewTask);
}

void TOge3Series::NewTask() {
    model_.Pose(context_.random);
    context_.verdicts.Clear();
    // The text exists only once the model has posed the task.
    task_->setText(model_.TaskText());
    row_->Pose();
    Announce(task_, QStringLiteral("Задание: ") + model_.TaskText());
}
