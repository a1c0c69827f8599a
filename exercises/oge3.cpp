#include "exercises/oge3.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "logic/numberanswer.h"
#include "logic/verdicttext.h"
#include "surface/announce.h"

QLabel *MakeExamText(QWidget *parent, const QString &name, const QRect &geometry,
                     const QString &accessibleName) {
    QLabel *label = MakeLabel(parent, name, QString(), geometry.topLeft(), WindowFontPixels(17),
                              geometry.size());
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A pupil copies the statement or reads it word by word with the arrows.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setFocusPolicy(Qt::StrongFocus);
    label->setAccessibleName(accessibleName);
    return label;
}

QLineEdit *MakeExamAnswer(QWidget *parent, const QString &name, const QRect &geometry) {
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(geometry);
    // One character more than a number may hold, so that too long an answer
    // is seen and refused with a note rather than cut short unnoticed.
    edit->setMaxLength(NumberAnswerLength + 1);
    edit->setEnabled(false);  // until a task is posed
    return edit;
}

QProgressBar *MakeExamLevelBar(QWidget *parent, const QString &name, const TExerciseModel &model,
                               const QString &accessibleName) {
    QProgressBar *bar = MakeProgressBar(parent, name, {16, 344, 873, 25}, model.MinimumLevel(),
                                        model.MaximumLevel());
    bar->setFormat(QStringLiteral("Уровень %v из ") + QString::number(model.MaximumLevel()));
    bar->setTextVisible(true);
    bar->setAccessibleName(accessibleName);
    SetBarPosition(bar, model.Level());
    QObject::connect(&model, &TExerciseModel::LevelChanged, bar,
                     [bar](int level) { SetBarPosition(bar, level); });
    return bar;
}

TOge3Series::TOge3Series(QWidget *tab, ExerciseContext &context, TOge3Model &model)
    : QObject(tab), context_(context), model_(model) {
    task_ = MakeExamText(tab, QStringLiteral("Label35"), {16, 16, 880, 96},
                         QStringLiteral("Задание 3"));
    QLabel *prompt =
        MakeLabel(tab, QStringLiteral("Label36"), QStringLiteral("Ответ: x ="), {16, 128});
    answer_ = MakeExamAnswer(tab, QStringLiteral("Edit3"), {96, 124, 121, 25});
    prompt->setBuddy(answer_);
    answer_->setAccessibleName(QStringLiteral("Ответ: число x"));
    checkButton_ = MakeButton(tab, QStringLiteral("Button21"), QStringLiteral("ПРОВЕРИТЬ"),
                              {232, 124, 89, 25});
    checkButton_->setEnabled(false);
    taskButton_ =
        MakeButton(tab, QStringLiteral("Button22"), QStringLiteral("ЗАДАНИЕ"), {336, 124, 89, 25});
    note_ = MakeLabel(tab, QStringLiteral("Label37"), QString(), {16, 160}, WindowFont(),
                      QSize(880, 21));
    note_->setAccessibleName(QStringLiteral("Замечание к ответу"));
    note_->setStyleSheet(QStringLiteral("color: #8b0000;"));
    levelBar_ = MakeExamLevelBar(tab, QStringLiteral("ProgressBar5"), model_,
                                 QStringLiteral("Уровень задания 3"));

    // The answer first: a posed task leaves the keyboard there.
    SetTabChain({answer_, checkButton_, taskButton_, task_});
    connect(taskButton_, &QPushButton::clicked, this, &TOge3Series::NewTask);
    connect(checkButton_, &QPushButton::clicked, this, &TOge3Series::Check);
    connect(answer_, &QLineEdit::returnPressed, this, &TOge3Series::Check);
}

void TOge3Series::NewTask() {
    model_.Pose(context_.random);
    context_.verdicts.Clear();
    task_->setText(model_.TaskText());
    note_->clear();
    answer_->clear();
    answer_->setEnabled(true);
    answer_->setAccessibleDescription(model_.TaskText());
    checkButton_->setEnabled(true);
    answer_->setFocus(Qt::OtherFocusReason);
    taskButton_->setEnabled(false);
    Announce(task_, QStringLiteral("Задание: ") + model_.TaskText());
}

void TOge3Series::Check() {
    if (!model_.AwaitsAnswer()) return;
    QString note;
    const Verdict &verdict = model_.Judge(answer_->text(), &note);
    if (verdict.outcome == Verdict::Outcome::None) {
        // Not an answer: nothing judged, the pupil types again.
        note_->setText(note);
        answer_->setFocus(Qt::OtherFocusReason);
        answer_->selectAll();
        context_.verdicts.Say(answer_, note);
        return;
    }
    note_->clear();
    taskButton_->setEnabled(true);
    taskButton_->setFocus(Qt::OtherFocusReason);
    checkButton_->setEnabled(false);
    answer_->setEnabled(false);
    context_.LogCheck(model_.LastRecord());
    context_.verdicts.Say(taskButton_, VerdictText(model_));
}
