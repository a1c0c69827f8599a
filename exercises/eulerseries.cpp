#include "eulerseries.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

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

// Only this series leaves an 8-digit answer in the shared Expected1; anything
// else there is another exercise's answer or no answer at all.
bool IsEulerAnswer(const RegionString &text) {
    return text.size() == int(SectorPoints.size()) &&
           std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('1'); });
}

// Writes ExpressionText and Expected1 for a level 1..5 from the picks.
void BuildTask(int level, ExerciseState &s) {
    const QString n[] = {OperandNames[size_t(s.Arg1)], OperandNames[size_t(s.Arg2)],
                         OperandNames[size_t(s.Arg3)], OperandNames[size_t(s.Arg4)]};
    const RegionString m[] = {EulerMasks[size_t(s.Arg1)], EulerMasks[size_t(s.Arg2)],
                              EulerMasks[size_t(s.Arg3)], EulerMasks[size_t(s.Arg4)]};
    const QString t1 = OperatorTexts[size_t(s.Op1)], t2 = OperatorTexts[size_t(s.Op2)],
                  t3 = OperatorTexts[size_t(s.Op3)];
    const QString open = QStringLiteral("("), close = QStringLiteral(")");
    switch (level) {
        case 1:
            s.ExpressionText = n[0] + t1 + n[1];
            s.Expected1 = CombineRegions(m[0], m[1], s.Op1);
            break;
        case 2:
            s.ExpressionText = open + n[0] + t1 + n[1] + close + t2 + n[2];
            s.Expected1 = CombineRegions(CombineRegions(m[0], m[1], s.Op1), m[2], s.Op2);
            break;
        case 3:
            s.ExpressionText =
                open + n[0] + t1 + n[1] + close + t2 + open + n[2] + t3 + n[3] + close;
            s.Expected1 = CombineRegions(CombineRegions(m[0], m[1], s.Op1),
                                         CombineRegions(m[2], m[3], s.Op3), s.Op2);
            break;
        case 4:
            // Unbracketed: only a middle AND binds first; anything else runs left to right.
            s.ExpressionText = n[0] + t1 + n[1] + t2 + n[2];
            if (s.Op2 == OpAnd) {
                s.Expected1 = CombineRegions(m[0], CombineRegions(m[1], m[2], OpAnd), s.Op1);
            } else {
                s.Expected1 = CombineRegions(CombineRegions(m[0], m[1], s.Op1), m[2], s.Op2);
            }
            break;
        default:
            // Unbracketed: a middle AND binds first, and then a last AND too; any
            // other middle operator splits the expression into two pairs.
            s.ExpressionText = n[0] + t1 + n[1] + t2 + n[2] + t3 + n[3];
            if (s.Op2 == OpAnd && s.Op3 == OpAnd) {
                s.Expected1 = CombineRegions(
                    m[0], CombineRegions(m[1], CombineRegions(m[2], m[3], OpAnd), OpAnd), s.Op1);
            } else if (s.Op2 == OpAnd) {
                s.Expected1 = CombineRegions(
                    CombineRegions(m[0], CombineRegions(m[1], m[2], OpAnd), s.Op1), m[3], s.Op3);
            } else {
                s.Expected1 = CombineRegions(CombineRegions(m[0], m[1], s.Op1),
                                             CombineRegions(m[2], m[3], s.Op3), s.Op2);
            }
            break;
    }
}

}  // namespace

TEulerSeries::TEulerSeries(QWidget *tab, ExerciseContext &context)
    : QObject(tab),
      tab_(tab),
      context_(context),
      paintBox1_(Control<TPaintBox>(tab, "PaintBox1")),
      progressBar1_(Control<QProgressBar>(tab, "ProgressBar1")) {
    label2_ =
        MakeLabel(tab, QStringLiteral("Label2"), QString(), QPoint(16, 256), ExpressionFont());
    button2_ = MakeButton(tab, QStringLiteral("Button2"), QString(), QRect(280, 0, 75, 57));
    BindToAction(button2_, context.Action("Action13"));
    button4_ = MakeButton(tab, QStringLiteral("Button4"), QStringLiteral("ЗАДАНИЕ"),
                          QRect(280, 64, 75, 25));
    connect(button4_, &QPushButton::clicked, this, &TEulerSeries::Button4Click);
    button3_ = MakeButton(tab, QStringLiteral("Button3"), QString(), QRect(280, 96, 75, 25));
    BindToAction(button3_, context.Action("Action17"));
    QWidget::setTabOrder(button2_, button3_);
    QWidget::setTabOrder(button3_, button4_);
}

void TEulerSeries::Button4Click() {
    button4_->setEnabled(false);
    button3_->setEnabled(true);

    ExerciseState &s = context_.state;
    // Every Euler mode stays within the Euler masks and the four operators; the
    // bounds only keep the tables safe from any other setting.
    const int operands = std::min(s.OperandCount, EulerOperandCount);
    const int operators = std::min(s.OperatorCount, OperatorTableSize);
    s.Arg1 = context_.RandomBelow(operands);
    s.Arg2 = context_.RandomBelow(operands);
    s.Arg3 = context_.RandomBelow(operands);
    s.Arg4 = context_.RandomBelow(operands);
    s.Op1 = context_.RandomBelow(operators);
    s.Op2 = context_.RandomBelow(operators);
    s.Op3 = context_.RandomBelow(operators);

    // At the last position the previous task is posed again.
    const int p = progressBar1_->value();
    if (p < LastPosition) BuildTask(p / PositionsPerLevel + 1, s);

    label2_->setText(s.ExpressionText);
    label2_->adjustSize();
    DrawEulerCircles(*paintBox1_, s.CircleCount);
    context_.SetCaption(QStringLiteral("Круги Эйлера, задание №") + QString::number(p + 1));
    SetBarPosition(progressBar1_, p + 1);
}

void TEulerSeries::Check() {
    button3_->setEnabled(false);
    button4_->setEnabled(true);

    // Without an answer of this series there is nothing to judge: the diagram
    // and the score stay as they are.
    const RegionString &expected = context_.state.Expected1;
    if (!IsEulerAnswer(expected)) return;

    const RegionString actual = ReadEulerSectors(*paintBox1_);
    if (!MarkEulerErrors(actual, expected, *paintBox1_)) {
        SetBarPosition(progressBar1_, progressBar1_->value() - WrongAnswerPenalty);
    }
}
