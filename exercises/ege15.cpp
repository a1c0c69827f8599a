/*
 * Runs one exam task at a time: NewTask poses it in the model, shows its text and opens the answer
 * row, and the row judges what is typed through the callback given here. The row's Judged signal
 * then fills the counterexample label from the model's last verdict. The model holds the task and
 * the verdict; the widgets only show them.
 */
#include "exercises/ege15.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "exercises/examanswer.h"
#include "surface/announce.h"

TEge15Series::TEge15Series(QWidget *tab, ExerciseContext &context, TEge15Model &model)
    : QObject(tab), context_(context), model_(model) {
    task_ = MakeExamText(tab, QStringLiteral("Label49"), {16, 16, 880, 160},
                         QStringLiteral("Задание 15"));
    row_ = new TExamAnswer(
        tab, context_, model_, {"Label50", "Edit6", "Button30", "Button31", "Label51"},
        QStringLiteral("Ответ:"), {72, 188, 121, 25}, QStringLiteral("Ответ: число A"),
        {16, 222, 880, 21}, [this](const QString &typed, QString *note) -> const Verdict & {
            return model_.Judge(typed, note);
        });
    // The counterexample stays in view under the answer while the pupil
    // thinks it over; the verdict line says it too.
    counterexample_ = MakeExamText(tab, QStringLiteral("Label52"), {16, 250, 880, 84},
                                   QStringLiteral("Почему ответ неверен"));
    MakeExamLevelBar(tab, QStringLiteral("ProgressBar8"), model_,
                     QStringLiteral("Уровень задания 15"));

    SetTabChain({row_->Answer(), row_->CheckButton(), row_->TaskButton(), task_, counterexample_});
    connect(row_->TaskButton(), &QPushButton::clicked, this, &TEge15Series::NewTask);
    connect(row_, &TExamAnswer::Judged, counterexample_, [this] {
        // A sentence of its own here; the verdict line says it after «Неверно:».
        QString why = model_.LastVerdict().why;
        // A reason of «при x = 5» is shown as «При x = 5.»; an empty one leaves the label blank,
        // and at(0) is not reached.
        if (!why.isEmpty()) why = why.at(0).toUpper() + why.mid(1) + QLatin1Char('.');
        counterexample_->setText(why);
    });
}

void TEge15Series::NewTask() {
    model_.Pose(context_.random);
    context_.verdicts.Clear();
    task_->setText(model_.TaskText());
    counterexample_->clear();
    // After the model has posed, since the row reads TaskText for the answer's description.
    row_->Pose();
    Announce(task_, QStringLiteral("Задание: ") + model_.TaskText());
}
