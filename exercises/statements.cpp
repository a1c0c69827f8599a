#include "statements.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "announce.h"
#include "checklog.h"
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

TStatementSeries::TStatementSeries(QWidget *tab, ExerciseContext &context)
    : QObject(tab), context_(context) {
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
    progressBar2_ = MakeProgressBar(tab, QStringLiteral("ProgressBar2"), {16, 144, 537, 33}, 1, 20);
    progressBar2_->setAccessibleName(QStringLiteral("Уровень высказываний"));

    // ProgressBar2 would come last, but it takes no focus and so has no place
    // in the chain.
    QWidget::setTabOrder(button5_, button10_);
    QWidget::setTabOrder(button10_, checkBox1_);

    connect(button5_, &QPushButton::clicked, this, &TStatementSeries::Button5Click);
    connect(button10_, &QPushButton::clicked, this, &TStatementSeries::Button10Click);
    connect(checkBox1_, &QCheckBox::toggled, this, &TStatementSeries::CheckBox1Click);
}

void TStatementSeries::ResetScore() { SetBarPosition(progressBar2_, 0); }

void TStatementSeries::Button5Click() {
    button5_->setEnabled(false);
    button10_->setEnabled(true);
    ExerciseState &s = context_.state;
    const std::array<int, 4> args = context_.DrawArgs(StatementCount);

    // A bar after reset() reads one below its minimum; keep to the levels.
    const StatementTask task = BuildStatementTask(progressBar2_->value(), args);
    label15_->setText(task.text);
    FitLabel();
    // The answer box carries the statement it answers, and a new one is said.
    checkBox1_->setAccessibleDescription(task.text);
    Announce(label15_, QStringLiteral("Задание: ") + task.text);
    truth_ = s.StatementTruth = task.truth;
}

void TStatementSeries::Button10Click() {
    button10_->setEnabled(false);
    button5_->setEnabled(true);
    const bool verdict = checkBox1_->isChecked();
    const int step = verdict == truth_ ? 1 : -4;
    const int before = progressBar2_->value();
    SetBarPosition(progressBar2_, before + step);
    context_.SetCaption(QStringLiteral("Высказывания, задание №") +
                        QString::number(progressBar2_->value()));
    // Said to a screen reader: the verdict, the statement's truth and the new level.
    Announce(button10_,
             QStringLiteral("%1: высказывание %2. Уровень %3")
                 .arg(verdict == truth_ ? QStringLiteral("Верно") : QStringLiteral("Неверно"),
                      truth_ ? QStringLiteral("истинно") : QStringLiteral("ложно"))
                 .arg(progressBar2_->value()));
    LogCheck(context_.window, ExerciseKind::Statements, before, progressBar2_->value(),
             label15_->text(), verdict == truth_);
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
