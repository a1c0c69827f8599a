#include "training.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "euler.h"
#include "paintbox.h"

namespace {
bool IsEulerOperand(int index) { return index >= 0 && index < EulerOperandCount; }
bool IsOperator(int code) { return code >= OpOr && code <= OpEquiv; }
}  // namespace

TTrainingExercise::TTrainingExercise(QWidget *tab, ExerciseContext &context)
    : QObject(tab),
      tab_(tab),
      context_(context),
      paintBox2_(Control<TPaintBox>(tab, "PaintBox2")),
      paintBox3_(Control<TPaintBox>(tab, "PaintBox3")),
      paintBox4_(Control<TPaintBox>(tab, "PaintBox4")) {
    const QFont large = WindowFontPixels(24);
    MakeLabel(tab, QStringLiteral("Label4"), QStringLiteral("Первое высказывание"), QPoint(8, 8),
              large);
    MakeLabel(tab, QStringLiteral("Label5"), QStringLiteral("Второе высказывание"), QPoint(288, 8),
              large);
    MakeLabel(tab, QStringLiteral("Label6"), QStringLiteral("Результат"), QPoint(592, 8), large);
    label7_ = MakeLabel(tab, QStringLiteral("Label7"), QStringLiteral("Выражение:"), QPoint(8, 296),
                        large);
    button6_ = MakeButton(tab, QStringLiteral("Button6"), QString(), QRect(512, 320, 75, 25));
    BindToAction(button6_, context.Action("Action14"));
    button7_ = MakeButton(tab, QStringLiteral("Button7"), QString(), QRect(632, 320, 75, 25));
    BindToAction(button7_, context.Action("Action15"));
    QWidget::setTabOrder(button6_, button7_);
}

void TTrainingExercise::NewTask() {
    ExerciseState &s = context_.state;
    DrawEulerCircles(*paintBox2_, s.CircleCount);
    DrawEulerCircles(*paintBox3_, s.CircleCount);
    DrawEulerCircles(*paintBox4_, s.CircleCount);

    // Every training mode stays within the Euler masks and the four operators;
    // the bounds only keep the tables safe from any other setting.
    const int operands = std::min(s.OperandCount, EulerOperandCount);
    const int operators = std::min(s.OperatorCount, OperatorTableSize);
    s.Arg1 = context_.RandomBelow(operands);
    s.Op1 = context_.RandomBelow(operators);
    s.Arg2 = context_.RandomBelow(operands);

    label7_->setText(OperandNames[size_t(s.Arg1)] + OperatorTexts[size_t(s.Op1)] +
                     OperandNames[size_t(s.Arg2)]);
    label7_->adjustSize();
    taskPosed_ = true;
}

void TTrainingExercise::Check() {
    const ExerciseState &s = context_.state;
    // Before the first task, or when another exercise has left picks outside the
    // tables, there is no training task to judge: the diagrams stay as they are.
    if (!taskPosed_ || !IsEulerOperand(s.Arg1) || !IsEulerOperand(s.Arg2) || !IsOperator(s.Op1)) {
        return;
    }
    const RegionString &first = EulerMasks[size_t(s.Arg1)];
    const RegionString &second = EulerMasks[size_t(s.Arg2)];
    MarkEulerErrors(ReadEulerSectors(*paintBox2_), first, *paintBox2_);
    MarkEulerErrors(ReadEulerSectors(*paintBox3_), second, *paintBox3_);
    MarkEulerErrors(ReadEulerSectors(*paintBox4_), CombineRegions(first, second, s.Op1),
                    *paintBox4_);
}
