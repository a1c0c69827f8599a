#include "training.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "checklog.h"
#include "euler.h"
#include "paintbox.h"

TTrainingExercise::TTrainingExercise(QWidget *tab, ExerciseContext &context, QAction *newTask,
                                     QAction *check)
    : QObject(tab), context_(context) {
    struct Diagram {
        const char *name;
        QRect geometry;
        const char *caption;
    };
    const Diagram diagrams[] = {
        {"PaintBox2", {8, 48, 265, 233}, "Первое высказывание"},
        {"PaintBox3", {288, 48, 273, 233}, "Второе высказывание"},
        {"PaintBox4", {576, 48, 273, 233}, "Результат"},
    };
    for (size_t i = 0; i < paintBoxes_.size(); ++i) {
        paintBoxes_[i] = new TPaintBox(tab, QLatin1String(diagrams[i].name), diagrams[i].geometry);
        paintBoxes_[i]->setAccessibleName(QString::fromUtf8(diagrams[i].caption));
    }
    const QFont large = WindowFontPixels(24);
    MakeLabel(tab, QStringLiteral("Label4"), QStringLiteral("Первое высказывание"), QPoint(8, 8),
              large);
    MakeLabel(tab, QStringLiteral("Label5"), QStringLiteral("Второе высказывание"), QPoint(288, 8),
              large);
    MakeLabel(tab, QStringLiteral("Label6"), QStringLiteral("Результат"), QPoint(592, 8), large);
    label7_ = MakeLabel(tab, QStringLiteral("Label7"), QStringLiteral("Выражение:"), QPoint(8, 296),
                        large);
    QPushButton *button6 =
        MakeButton(tab, QStringLiteral("Button6"), QString(), QRect(512, 320, 75, 25));
    BindToAction(button6, newTask);
    QPushButton *button7 =
        MakeButton(tab, QStringLiteral("Button7"), QString(), QRect(632, 320, 75, 25));
    BindToAction(button7, check);
    QWidget::setTabOrder(button6, button7);
    QWidget::setTabOrder(button7, paintBoxes_[0]);
    QWidget::setTabOrder(paintBoxes_[0], paintBoxes_[1]);
    QWidget::setTabOrder(paintBoxes_[1], paintBoxes_[2]);
}

void TTrainingExercise::EnterMode(int operands, int operators, int circles) {
    ExerciseState &s = context_.state;
    s.OperandCount = operands;
    s.OperatorCount = operators;
    s.CircleCount = circles;
}

void TTrainingExercise::NewTask() {
    ExerciseState &s = context_.state;
    for (TPaintBox *box : paintBoxes_) DrawEulerCircles(*box, s.CircleCount);

    // Every training mode stays within the Euler masks and the four operators;
    // the bounds only keep the tables safe from any other setting.
    const int operands = std::min(s.OperandCount, EulerOperandCount);
    const int operators = std::min(s.OperatorCount, OperatorTableSize);
    task_.first = s.Arg1 = context_.RandomBelow(operands);
    task_.op = s.Op1 = context_.RandomBelow(operators);
    task_.second = s.Arg2 = context_.RandomBelow(operands);

    label7_->setText(task_.Text());
    label7_->adjustSize();
    for (TPaintBox *box : paintBoxes_) box->SetTaskDescription(task_.Text(), box == paintBoxes_[0]);
    taskPosed_ = true;
}

void TTrainingExercise::Check() {
    // Before the first task there is nothing to judge: the diagrams stay as they are.
    if (!taskPosed_) return;
    const std::array<RegionString, 3> expected = task_.Expected();
    bool right = true;
    for (size_t i = 0; i < paintBoxes_.size(); ++i) {
        right = MarkEulerErrors(ReadEulerSectors(*paintBoxes_[i]), expected[i], *paintBoxes_[i]) &&
                right;
    }
    const int level =
        TrainingLevelOfMode(context_.state.OperandCount, context_.state.OperatorCount);
    LogCheck(context_.window, ExerciseKind::Training, level, level, task_.Text(), right);
}
