#include "exercises/statements.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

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
    statement_ = MakeLabel(tab, QStringLiteral("Label15"), QString(), {16, 16},
                           WindowFontPixels(LabelPixels));
    FitLabel();
    taskButton_ =
        MakeButton(tab, QStringLiteral("Button5"), QStringLiteral("ЗАДАНИЕ"), {16, 64, 75, 25});
    checkButton_ =
        MakeButton(tab, QStringLiteral("Button10"), QStringLiteral("ПРОВЕРИТЬ"), {16, 104, 75, 25});
    checkButton_->setEnabled(false);
    answerBox_ = new QCheckBox(QStringLiteral("ложь"), tab);
    answerBox_->setObjectName(QStringLiteral("CheckBox1"));
    answerBox_->setGeometry(128, 72, 97, 17);
    levelBar_ = MakeProgressBar(tab, QStringLiteral("ProgressBar2"), {16, 144, 537, 33},
                                model_.MinimumLevel(), model_.MaximumLevel());
    levelBar_->setAccessibleName(QStringLiteral("Уровень высказываний"));

    // ProgressBar2 would come last, but it takes no focus and so has no place
    // in the chain.
    QWidget::setTabOrder(taskButton_, checkButton_);
    QWidget::setTabOrder(checkButton_, answerBox_);

    connect(taskButton_, &QPushButton::clicked, this, &TStatementSeries::NewTask);
    connect(checkButton_, &QPushButton::clicked, this, &TStatementSeries::Check);
    connect(answerBox_, &QCheckBox::toggled, this, &TStatementSeries::ShowAnswerCaption);
    SetBarPosition(levelBar_, model_.Level());
    connect(&model_, &TExerciseModel::LevelChanged, levelBar_,
            [this](int level) { SetBarPosition(levelBar_, level); });
}

void TStatementSeries::NewTask() {
    taskButton_->setEnabled(false);
    checkButton_->setEnabled(true);
    model_.Pose(context_.random);
    context_.verdicts.Clear();
    statement_->setText(model_.TaskText());
    FitLabel();
    // The answer box carries the statement it answers, and a new one is said.
    answerBox_->setAccessibleDescription(model_.TaskText());
    Announce(statement_, QStringLiteral("Задание: ") + model_.TaskText());
}

void TStatementSeries::Check() {
    checkButton_->setEnabled(false);
    taskButton_->setEnabled(true);
    const Verdict &verdict = model_.Judge(answerBox_->isChecked());
    context_.SetCaption(QStringLiteral("Высказывания, задание №") +
                        QString::number(model_.Level()));
    if (verdict.outcome == Verdict::Outcome::None) return;
    context_.verdicts.Say(checkButton_, VerdictText(model_));
    context_.LogCheck(model_.LastRecord());
}

void TStatementSeries::ShowAnswerCaption() {
    answerBox_->setText(answerBox_->isChecked() ? QStringLiteral("истина")
                                                : QStringLiteral("ложь"));
}

// A long statement of the upper levels would run past the tab's right edge at
// 24 pixels; such a line is set smaller until the whole of it can be read.
void TStatementSeries::FitLabel() {
    QFont font = WindowFontPixels(LabelPixels);
    font.setPixelSize(
        FittingPixelSize(font, statement_->text(), LabelRoom, LabelPixels, MinimumPixels));
    statement_->setFont(font);
    statement_->resize(statement_->sizeHint().width(), LabelHeight);
}
