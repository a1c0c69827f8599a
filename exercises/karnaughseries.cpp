#include "karnaughseries.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "karnaugh.h"
#include "paintbox.h"

namespace {

constexpr int KarnaughCellCount = 16;

// Operator text inside a group: no blanks around it.
QString InGroupText(int op) { return OperatorTexts[size_t(op)].trimmed(); }

// Only a Karnaugh task leaves sixteen plain digits here; another exercise's
// answer (an Euler string, a decimal count) or nothing at all is not one.
bool IsKarnaughAnswer(const QString &text) {
    if (text.size() != KarnaughCellCount) return false;
    for (QChar c : text) {
        if (c != QLatin1Char('0') && c != QLatin1Char('1')) return false;
    }
    return true;
}

}  // namespace

TKarnaughSeries::TKarnaughSeries(QWidget *tab, ExerciseContext &context)
    : QObject(tab),
      tab_(tab),
      context_(context),
      paintBox7_(Control<TPaintBox>(tab, "PaintBox7")),
      paintBox8_(Control<TPaintBox>(tab, "PaintBox8")),
      paintBox9_(Control<TPaintBox>(tab, "PaintBox9")),
      progressBar4_(Control<QProgressBar>(tab, "ProgressBar4")) {
    MakeLabel(tab, QStringLiteral("Label26"), QStringLiteral("1 ГРУППА"), {104, 8});
    MakeLabel(tab, QStringLiteral("Label27"), QStringLiteral("2 ГРУППА"), {416, 8});
    MakeLabel(tab, QStringLiteral("Label28"), QStringLiteral("РЕЗУЛЬТАТ"), {712, 8});

    QPushButton *button18 =
        MakeButton(tab, QStringLiteral("Button18"), QString(), {0, 312, 75, 25});
    BindToAction(button18, context.Action("Action18"));
    button19_ =
        MakeButton(tab, QStringLiteral("Button19"), QStringLiteral("ЗАДАНИЕ"), {80, 312, 75, 25});
    button20_ = MakeButton(tab, QStringLiteral("Button20"), QStringLiteral("ПРОВЕРИТЬ"),
                           {160, 312, 75, 25});
    connect(button19_, &QPushButton::clicked, this, &TKarnaughSeries::Button19Click);
    connect(button20_, &QPushButton::clicked, this, &TKarnaughSeries::Button20Click);

    label29_ =
        MakeLabel(tab, QStringLiteral("Label29"), QString(), {264, 312}, WindowFontPixels(24));

    QWidget::setTabOrder(button18, button19_);
    QWidget::setTabOrder(button19_, button20_);
    // setTabOrder passes over a widget that takes no focus: lend the bar tab
    // focus just long enough to place it last, so that it never becomes a stop.
    const Qt::FocusPolicy barPolicy = progressBar4_->focusPolicy();
    progressBar4_->setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(button20_, progressBar4_);
    progressBar4_->setFocusPolicy(barPolicy);
}

int TKarnaughSeries::Level() const {
    // The bar clamps every change; bound the index all the same.
    return qBound(0, progressBar4_->value(), LevelCount - 1);
}

void TKarnaughSeries::Button19Click() {
    button19_->setEnabled(false);
    button20_->setEnabled(true);

    ExerciseState &state = context_.state;
    const KarnaughLevel &level = KarnaughLevels[size_t(Level())];
    const bool twoPairs = level.group1 == GroupShape::TwoPairs;

    auto drawPicks = [&] {
        state.Arg1 = context_.RandomBelow(OperandTableSize);
        state.Arg2 = context_.RandomBelow(OperandTableSize);
        state.Arg3 = context_.RandomBelow(OperandTableSize);
        state.Arg4 = context_.RandomBelow(OperandTableSize);
    };
    auto name = [](int a) { return OperandNames[size_t(a)]; };
    auto mask = [](int a) { return KarnaughMasks[size_t(a)]; };
    const QString andText = InGroupText(OpAnd);

    drawPicks();
    const RegionString firstPair1 = CombineRegions(mask(state.Arg1), mask(state.Arg2), OpAnd);
    const RegionString secondPair1 = CombineRegions(mask(state.Arg3), mask(state.Arg4), OpAnd);
    if (twoPairs) {
        state.ExpressionText = QStringLiteral("(") + name(state.Arg1) + andText + name(state.Arg2) +
                               InGroupText(OpOr) + name(state.Arg3) + andText + name(state.Arg4) +
                               QStringLiteral(")");
        state.Expected1 = CombineRegions(firstPair1, secondPair1, OpOr);
    } else {
        state.ExpressionText = name(state.Arg1) + andText + name(state.Arg2) + andText +
                               name(state.Arg3) + andText + name(state.Arg4);
        state.Expected1 = CombineRegions(firstPair1, secondPair1, OpAnd);
    }

    drawPicks();
    state.ExpressionText += OperatorTexts[size_t(level.outer)] +
                            (twoPairs ? QStringLiteral("(") : QString()) + name(state.Arg1) +
                            InGroupText(level.firstPair) + name(state.Arg2) +
                            InGroupText(level.middle) + name(state.Arg3) + andText +
                            name(state.Arg4) + (twoPairs ? QStringLiteral(")") : QString());
    state.Expected2 =
        CombineRegions(CombineRegions(mask(state.Arg1), mask(state.Arg2), level.firstPair),
                       CombineRegions(mask(state.Arg3), mask(state.Arg4), OpAnd), level.middle);
    state.Expected3 = CombineRegions(state.Expected1, state.Expected2, level.outer);

    label29_->setText(state.ExpressionText);
    label29_->adjustSize();
}

void TKarnaughSeries::Button20Click() {
    button20_->setEnabled(false);
    button19_->setEnabled(true);

    const ExerciseState &state = context_.state;
    // With no Karnaugh task of its own to judge, the check leaves the grids,
    // the level and the caption as they are.
    if (!IsKarnaughAnswer(state.Expected1) || !IsKarnaughAnswer(state.Expected2) ||
        !IsKarnaughAnswer(state.Expected3)) {
        return;
    }

    const bool right =
        MarkKarnaughErrors(ReadKarnaughCells(*paintBox7_), state.Expected1, *paintBox7_) &&
        MarkKarnaughErrors(ReadKarnaughCells(*paintBox8_), state.Expected2, *paintBox8_) &&
        MarkKarnaughErrors(ReadKarnaughCells(*paintBox9_), state.Expected3, *paintBox9_);
    const int level = Level();
    SetBarPosition(progressBar4_, right ? level + 1 : level - 2);
    context_.SetCaption(QStringLiteral("Карты Карно, задание №") +
                        QString::number(progressBar4_->value() + 1));
}
