#include "exercises/eulerseries.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "exercises/checklog.h"
#include "logic/verdicttext.h"
#include "surface/euler.h"
#include "surface/paintbox.h"

namespace {

QFont ExpressionFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")});
    font.setPixelSize(24);
    return font;
}

}  // namespace

TEulerSeries::TEulerSeries(QWidget *tab, ExerciseContext &context, TEulerModel &model,
                           QAction *clear, QAction *check)
    : QObject(tab), context_(context), model_(model) {
    paintBox1_ = new TPaintBox(tab, QStringLiteral("PaintBox1"), {0, 0, 257, 217});
    paintBox1_->setAccessibleName(QStringLiteral("Круги Эйлера"));
    progressBar1_ = MakeProgressBar(tab, QStringLiteral("ProgressBar1"), {16, 344, 873, 25},
                                    model_.MinimumLevel(), model_.MaximumLevel());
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
    SetTabChain({button2_, button3_, button4_, paintBox1_});
    context_.verdicts.Follow(*paintBox1_);
    SetBarPosition(progressBar1_, model_.Level());
    connect(&model_, &TExerciseModel::LevelChanged, progressBar1_,
            [this](int level) { SetBarPosition(progressBar1_, level); });
}

void TEulerSeries::EnterMode(int circles, int operands, int operators) {
    model_.SetMode(circles, operands, operators);
    DrawEulerCircles(*paintBox1_, model_.CircleCount());
}

void TEulerSeries::Clear() {
    DrawEulerCircles(*paintBox1_, model_.CircleCount());
    context_.verdicts.Clear();
}

void TEulerSeries::Button4Click() {
    button4_->setEnabled(false);
    button3_->setEnabled(true);
    model_.Pose(context_.random);
    context_.verdicts.Clear();
    label2_->setText(model_.TaskText());
    label2_->adjustSize();
    paintBox1_->SetTaskDescription(label2_->text());
    DrawEulerCircles(*paintBox1_, model_.CircleCount());
    context_.SetCaption(QStringLiteral("Круги Эйлера, задание №") +
                        QString::number(model_.TaskNumber()));
}

void TEulerSeries::Check() {
    button3_->setEnabled(false);
    button4_->setEnabled(true);

    // Without a task of this series there is nothing to judge: the diagram and
    // the score stay as they are.
    if (!model_.HasTask()) return;
    const RegionString actual = ReadEulerSectors(*paintBox1_);
    const Verdict &verdict = model_.Judge(actual);
    MarkEulerErrors(actual, model_.Task().expected, *paintBox1_);
    LogCheck(context_.window,
             EulerKindOfMode(model_.CircleCount(), model_.OperandCount(), model_.OperatorCount()),
             EulerLevelAt(verdict.levelBefore - 1), EulerLevelAt(model_.Level()), model_.TaskText(),
             verdict.IsRight());
    // After the focus has moved on, so that the verdict is the last thing said.
    context_.verdicts.Say(paintBox1_, VerdictText(model_));
}
