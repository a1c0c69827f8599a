#include "eulerseries.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

#include "checklog.h"
#include "euler.h"
#include "paintbox.h"

namespace {

constexpr int LastPosition = 25;
constexpr int PositionsPerLevel = 5;
constexpr int WrongAnswerPenalty = 3;

QFont ExpressionFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")});
    font.setPixelSize(24);
    return font;
}

}  // namespace

TEulerSeries::TEulerSeries(QWidget *tab, ExerciseContext &context, QAction *clear, QAction *check)
    : QObject(tab), context_(context) {
    paintBox1_ = new TPaintBox(tab, QStringLiteral("PaintBox1"), {0, 0, 257, 217});
    paintBox1_->setAccessibleName(QStringLiteral("Круги Эйлера"));
    progressBar1_ = MakeProgressBar(tab, QStringLiteral("ProgressBar1"), {16, 344, 873, 25}, 0, 25);
    progressBar1_->setAccessibleName(QStringLiteral("Номер задания серии"));
    label2_ =
        MakeLabel(tab, QStringLiteral("Label2"), QString(), QPoint(16, 256), ExpressionFont());
    button2_ = MakeButton(tab, QStringLiteral("Button2"), QString(), QRect(280, 0, 75, 57));
    BindToAction(button2_, clear);
    button4_ = MakeButton(tab, QStringLiteral("Button4"), QStringLiteral("ЗАДАНИЕ"),
                          QRect(280, 64, 75, 25));
    connect(button4_, &QPushButton::clicked, this, &TEulerSeries::Button4Click);
    button3_ = MakeButton(tab, QStringLiteral("Button3"), QString(), QRect(280, 96, 75, 25));
    BindToAction(button3_, check);
    QWidget::setTabOrder(button2_, button3_);
    QWidget::setTabOrder(button3_, button4_);
    QWidget::setTabOrder(button4_, paintBox1_);
}

void TEulerSeries::EnterMode(int circles, int operands, int operators) {
    ExerciseState &s = context_.state;
    s.OperandCount = operands;
    s.OperatorCount = operators;
    s.CircleCount = circles;
    DrawEulerCircles(*paintBox1_, s.CircleCount);
}

void TEulerSeries::Clear() { DrawEulerCircles(*paintBox1_, context_.state.CircleCount); }

void TEulerSeries::ResetScore() { SetBarPosition(progressBar1_, 0); }

void TEulerSeries::Button4Click() {
    button4_->setEnabled(false);
    button3_->setEnabled(true);

    ExerciseState &s = context_.state;
    // Every Euler mode stays within the Euler masks and the four operators; the
    // bounds only keep the tables safe from any other setting.
    const int operands = std::min(s.OperandCount, EulerOperandCount);
    const int operators = std::min(s.OperatorCount, OperatorTableSize);
    EulerPicks picks;
    picks.args = context_.DrawArgs(operands);
    for (int &o : picks.ops) o = context_.RandomBelow(operators);
    s.Op1 = picks.ops[0];
    s.Op2 = picks.ops[1];
    s.Op3 = picks.ops[2];

    // At the last position the previous task is posed again; the first task of
    // a series is posed at position 0, so there always is one.
    const int p = progressBar1_->value();
    if (p < LastPosition) {
        task_ = BuildEulerTask(p / PositionsPerLevel + 1, picks);
        posed_ = true;
        s.ExpressionText = task_.text;
        s.Expected1 = task_.expected;
    }

    label2_->setText(task_.text);
    label2_->adjustSize();
    paintBox1_->SetTaskDescription(label2_->text());
    DrawEulerCircles(*paintBox1_, s.CircleCount);
    context_.SetCaption(QStringLiteral("Круги Эйлера, задание №") + QString::number(p + 1));
    SetBarPosition(progressBar1_, p + 1);
}

void TEulerSeries::Check() {
    button3_->setEnabled(false);
    button4_->setEnabled(true);

    // Without a task of this series there is nothing to judge: the diagram and
    // the score stay as they are.
    if (!posed_) return;

    const int before = progressBar1_->value();
    const RegionString actual = ReadEulerSectors(*paintBox1_);
    const bool right = MarkEulerErrors(actual, task_.expected, *paintBox1_);
    if (!right) SetBarPosition(progressBar1_, before - WrongAnswerPenalty);
    const ExerciseState &s = context_.state;
    LogCheck(context_.window, EulerKindOfMode(s.CircleCount, s.OperandCount, s.OperatorCount),
             EulerLevelAt(before - 1), EulerLevelAt(progressBar1_->value()), task_.text, right);
}
