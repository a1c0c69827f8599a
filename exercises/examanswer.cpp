/*
 * Builds the widgets the exam tabs share and runs their answer row. A tab poses its model first
 * and then calls Pose, which opens the field and closes the task button; Check passes the typed
 * text to the tab's judge. A text that is no answer leaves the row open with a note, while a
 * judged one closes it, hands the turn to the task button, emits Judged and logs the record.
 */
#include "exercises/examanswer.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

#include "logic/numberanswer.h"
#include "logic/verdicttext.h"

QLabel *MakeExamText(QWidget *parent, const QString &name, const QRect &geometry,
                     const QString &accessibleName) {
    QLabel *label = MakeLabel(parent, name, QString(), geometry.topLeft(), WindowFontPixels(17),
                              geometry.size());
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A pupil copies the statement or reads it word by word with the arrows.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Set after the interaction flags, which by themselves give a label selectable by keyboard
    // click focus only, out of reach of Tab.
    label->setFocusPolicy(Qt::StrongFocus);
    label->setAccessibleName(accessibleName);
    return label;
}

QProgressBar *MakeExamLevelBar(QWidget *parent, const QString &name, const TExerciseModel &model,
                               const QString &accessibleName) {
    QProgressBar *bar = MakeProgressBar(parent, name, {16, 344, 873, 25}, model.MinimumLevel(),
                                        model.MaximumLevel());
    // QProgressBar puts its value in place of %v: level 3 of 8 reads «Уровень 3 из 8».
    bar->setFormat(QStringLiteral("Уровень %v из ") + QString::number(model.MaximumLevel()));
    bar->setTextVisible(true);
    bar->setAccessibleName(accessibleName);
    SetBarPosition(bar, model.Level());
    QObject::connect(&model, &TExerciseModel::LevelChanged, bar,
                     [bar](int level) { SetBarPosition(bar, level); });
    return bar;
}

QTableWidget *MakeExamTable(QWidget *parent, const QString &name, const QRect &geometry,
                            const QStringList &headings, const QString &accessibleName) {
    auto *table = new QTableWidget(0, int(headings.size()), parent);
    table->setObjectName(name);
    table->setGeometry(geometry);
    table->setHorizontalHeaderLabels(headings);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setTabKeyNavigation(false);  // Tab leaves the table, the arrows go through it
    table->setAccessibleName(accessibleName);
    // One line a row, whatever the column's width when the rows are filled.
    table->setWordWrap(false);
    // Rows inserted later take this height: a font 13 pixels high gives rows of 21. It counts even
    // with the header hidden.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 8);
    return table;
}

TExamAnswer::TExamAnswer(QWidget *tab, ExerciseContext &context, TExerciseModel &model,
                         const ExamAnswerNames &names, const QString &prompt,
                         const QRect &answerPlace, const QString &accessibleName,
                         const QRect &notePlace, Judge judge)
    : QObject(tab), context_(context), model_(model), judge_(std::move(judge)) {
    QLabel *promptLabel =
        MakeLabel(tab, QLatin1String(names.prompt), prompt, {16, answerPlace.top() + 4});
    answer_ = new QLineEdit(tab);
    answer_->setObjectName(QLatin1String(names.answer));
    answer_->setGeometry(answerPlace);
    // One character more than a number may hold, so that too long an answer
    // is seen and refused with a note rather than cut short unnoticed.
    answer_->setMaxLength(NumberAnswerLength + 1);
    answer_->setEnabled(false);  // until a task is posed
    promptLabel->setBuddy(answer_);
    answer_->setAccessibleName(accessibleName);
    // QRect::right is left + width - 1: an answer at 72, 97 wide, ends at 168, so the check button
    // starts at 184 and the task button at 288, 15 pixels clear of the first.
    const int buttonsLeft = answerPlace.right() + 16;
    checkButton_ = MakeButton(tab, QLatin1String(names.check), QStringLiteral("ПРОВЕРИТЬ"),
                              {buttonsLeft, answerPlace.top(), 89, 25});
    checkButton_->setEnabled(false);
    taskButton_ = MakeButton(tab, QLatin1String(names.task), QStringLiteral("ЗАДАНИЕ"),
                             {buttonsLeft + 104, answerPlace.top(), 89, 25});
    note_ = MakeLabel(tab, QLatin1String(names.note), QString(), notePlace.topLeft(), WindowFont(),
                      notePlace.size());
    note_->setAccessibleName(QStringLiteral("Замечание к ответу"));
    note_->setStyleSheet(QStringLiteral("color: #8b0000;"));

    connect(checkButton_, &QPushButton::clicked, this, &TExamAnswer::Check);
    // Enter in the field checks as the button does; Check itself turns away a call with no task
    // waiting.
    connect(answer_, &QLineEdit::returnPressed, this, &TExamAnswer::Check);
}

void TExamAnswer::Pose() {
    note_->clear();
    answer_->clear();
    answer_->setEnabled(true);
    answer_->setAccessibleDescription(model_.TaskText());
    checkButton_->setEnabled(true);
    // Before the task button is disabled: a focused widget that is disabled gives its focus to the
    // next in the tab order, which need not be this field.
    answer_->setFocus(Qt::OtherFocusReason);
    taskButton_->setEnabled(false);
}

void TExamAnswer::Check() {
    if (!model_.AwaitsAnswer()) return;
    QString note;
    const Verdict &verdict = judge_(answer_->text(), &note);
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
    // Enabled first, as a disabled button cannot take focus, and focused before the check button
    // and the field are disabled, so that Qt does not choose where the focus goes.
    taskButton_->setFocus(Qt::OtherFocusReason);
    checkButton_->setEnabled(false);
    answer_->setEnabled(false);
    // The model holds the verdict by now, and directly connected listeners finish before it is
    // logged and said.
    emit Judged();
    context_.LogCheck(model_.LastRecord());
    context_.verdicts.Say(taskButton_, VerdictText(model_));
}
