#include "exercises/statements.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "exercises/checklog.h"
#include "logic/verdicttext.h"
#include "surface/announce.h"

namespace {

constexpr int LabelHeight = 29;
constexpr int LabelPixels = 24;
constexpr int MinimumPixels = 10;
// From the label's left edge at 16 to 16 pixels short of the tab's right edge.
constexpr int LabelRoom = 880;

}  // namespace

int FittingPixelSize(QFont font, const QString &text, int room, int largest, int smallest) {
    for (int pixels = largest; pixels > smallest; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).horizontalAdvance(text) <= room) return pixels;
    }
    return smallest;
}

TStatementSeries::TStatementSeries(QWidget *tab, ExerciseContext &context, TStatementModel &model)
    : QObject(tab), context_(context), model_(model) {
    label15_ = MakeLabel(tab, QStringLiteral("Label15"), QString(), {16, 16},
                         WindowFontPixels(LabelPixels));
    FitLabel();
    button5_ =
        MakeButton(tab, QStringLiteral("Button5"), QStringLiteral("ЗАДАНИЕ"), {16, 64, 75, 25});
    button10_ =
        MakeButton(tab, QStringLiteral("Button10"), QStringLiteral("ПРОВЕРИТЬ"), {16, 104, 75, 25});
    button10_->setEnabled(false);
    checkBox1_ = new QCheckBox(QStringLiteral("ложь"), tab);
    checkBox1_->setObjectName(QStringLiteral("CheckBox1"));
    checkBox1_->setGeometry(128, 72, 97, 17);
    progressBar2_ = MakeProgressBar(tab, QStringLiteral("ProgressBar2"), {16, 144, 537, 33},
                                    model_.MinimumLevel(), model_.MaximumLevel());
    progressBar2_->setAccessibleName(QStringLiteral("Уровень высказываний"));

    // ProgressBar2 would come last, but it takes no focus and so has no place
    // in the chain.
    QWidget::setTabOrder(button5_, button10_);
    QWidget::setTabOrder(button10_, checkBox1_);

    connect(button5_, &QPushButton::clicked, this, &TStatementSeries::Button5Click);
    connect(button10_, &QPushButton::clicked, this, &TStatementSeries::Button10Click);
    connect(checkBox1_, &QCheckBox::toggled, this, &TStatementSeries::CheckBox1Click);
    SetBarPosition(progressBar2_, model_.Level());
    connect(&model_, &TExerciseModel::LevelChanged, progressBar2_,
            [this](int level) { SetBarPosition(progressBar2_, level); });
}

void TStatementSeries::Button5Click() {
    button5_->setEnabled(false);
    button10_->setEnabled(true);
    model_.Pose(context_.random);
    context_.verdicts.Clear();
    label15_->setText(model_.TaskText());
    FitLabel();
    // The answer box carries the statement it answers, and a new one is said.
    checkBox1_->setAccessibleDescription(model_.TaskText());
    Announce(label15_, QStringLiteral("Задание: ") + model_.TaskText());
}

void TStatementSeries::Button10Click() {
    button10_->setEnabled(false);
    button5_->setEnabled(true);
    const Verdict &verdict = model_.Judge(checkBox1_->isChecked());
    context_.SetCaption(QStringLiteral("Высказывания, задание №") +
                        QString::number(model_.Level()));
    if (verdict.outcome == Verdict::Outcome::None) return;
    context_.verdicts.Say(button10_, VerdictText(model_));
    LogCheck(context_.window, ExerciseKind::Statements, verdict.levelBefore, verdict.levelAfter,
             model_.TaskText(), verdict.IsRight());
}

void TStatementSeries::CheckBox1Click() {
    checkBox1_->setText(checkBox1_->isChecked() ? QStringLiteral("истина")
                                                : QStringLiteral("ложь"));
}

// A long statement of the upper levels would run past the tab's right edge at
// 24 pixels; such a line is set smaller until the whole of it can be read.
void TStatementSeries::FitLabel() {
    QFont font = WindowFontPixels(LabelPixels);
    font.setPixelSize(
        FittingPixelSize(font, label15_->text(), LabelRoom, LabelPixels, MinimumPixels));
    label15_->setFont(font);
    label15_->resize(label15_->sizeHint().width(), LabelHeight);
}
