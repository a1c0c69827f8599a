#include "karnaughseries.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "checklog.h"
#include "karnaugh.h"
#include "paintbox.h"

TKarnaughSeries::TKarnaughSeries(QWidget *tab, ExerciseContext &context, QAction *clear)
    : QObject(tab), context_(context) {
    const char *const groups[] = {"1 ГРУППА", "2 ГРУППА", "РЕЗУЛЬТАТ"};
    for (int i = 0; i < 3; ++i) {
        paintBoxes_[size_t(i)] =
            new TPaintBox(tab, QStringLiteral("PaintBox%1").arg(7 + i), {304 * i, 32, 305, 273});
        paintBoxes_[size_t(i)]->setAccessibleName(QStringLiteral("Карта Карно: ") +
                                                  QString::fromUtf8(groups[i]));
    }
    progressBar4_ = MakeProgressBar(tab, QStringLiteral("ProgressBar4"), {16, 352, 873, 17}, 0, 11);
    progressBar4_->setAccessibleName(QStringLiteral("Уровень карт Карно"));
    MakeLabel(tab, QStringLiteral("Label26"), QString::fromUtf8(groups[0]), {104, 8});
    MakeLabel(tab, QStringLiteral("Label27"), QString::fromUtf8(groups[1]), {416, 8});
    MakeLabel(tab, QStringLiteral("Label28"), QString::fromUtf8(groups[2]), {712, 8});

    QPushButton *button18 =
        MakeButton(tab, QStringLiteral("Button18"), QString(), {0, 312, 75, 25});
    BindToAction(button18, clear);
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
    // focus just long enough to place it between the buttons and the grids, so
    // that it never becomes a stop.
    const Qt::FocusPolicy barPolicy = progressBar4_->focusPolicy();
    progressBar4_->setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(button20_, progressBar4_);
    QWidget::setTabOrder(progressBar4_, paintBoxes_[0]);
    progressBar4_->setFocusPolicy(barPolicy);
    QWidget::setTabOrder(paintBoxes_[0], paintBoxes_[1]);
    QWidget::setTabOrder(paintBoxes_[1], paintBoxes_[2]);
}

int TKarnaughSeries::Level() const {
    // The bar clamps every change; bound the index all the same.
    return qBound(0, progressBar4_->value(), KarnaughLevelCount - 1);
}

void TKarnaughSeries::Clear() {
    for (TPaintBox *box : paintBoxes_) DrawKarnaughGrid(*box);
}

void TKarnaughSeries::ResetScore() { SetBarPosition(progressBar4_, 0); }

void TKarnaughSeries::Button19Click() {
    button19_->setEnabled(false);
    button20_->setEnabled(true);

    ExerciseState &state = context_.state;
    const std::array<int, 4> group1 = context_.DrawArgs(OperandTableSize);
    const std::array<int, 4> group2 = context_.DrawArgs(OperandTableSize);
    task_ = BuildKarnaughTask(KarnaughLevels[size_t(Level())], group1, group2);
    posed_ = true;
    state.ExpressionText = task_.text;
    state.Expected1 = task_.expected[0];
    state.Expected2 = task_.expected[1];
    state.Expected3 = task_.expected[2];

    label29_->setText(task_.text);
    label29_->adjustSize();
    for (TPaintBox *box : paintBoxes_) box->SetTaskDescription(task_.text, box == paintBoxes_[0]);
}

void TKarnaughSeries::Button20Click() {
    button20_->setEnabled(false);
    button19_->setEnabled(true);

    // With no task of its own to judge, the check leaves the grids, the level
    // and the caption as they are.
    if (!posed_) return;

    bool right = true;
    for (size_t i = 0; i < paintBoxes_.size() && right; ++i) {
        right = MarkKarnaughErrors(ReadKarnaughCells(*paintBoxes_[i]), task_.expected[i],
                                   *paintBoxes_[i]);
    }
    const int level = Level();
    SetBarPosition(progressBar4_, right ? level + 1 : level - 2);
    context_.SetCaption(QStringLiteral("Карты Карно, задание №") +
                        QString::number(progressBar4_->value() + 1));
    LogCheck(context_.window, ExerciseKind::Karnaugh, level + 1, progressBar4_->value() + 1,
             task_.text, right);
}
