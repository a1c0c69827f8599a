/*
 * Runs a series of diagram tasks: NewTask poses an expression, the pupil answers on the diagram,
 * and Check reads its sectors back, has the model judge them and marks the errors. NewTask and
 * Check hand the turn to each other by enabling one button and disabling the other. The clear and
 * check buttons only trigger the actions passed in, so Clear and Check are reached through whoever
 * connected those.
 */
#include "exercises/eulerseries.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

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
    diagram_ = new TPaintBox(tab, QStringLiteral("PaintBox1"), {0, 0, 257, 217});
    diagram_->setAccessibleName(QStringLiteral("Круги Эйлера"));
    levelBar_ = MakeProgressBar(tab, QStringLiteral("ProgressBar1"), {16, 344, 873, 25},
                                model_.MinimumLevel(), model_.MaximumLevel());
    levelBar_->setAccessibleName(QStringLiteral("Номер задания серии"));
    expression_ =
        MakeLabel(tab, QStringLiteral("Label2"), QString(), QPoint(16, 256), ExpressionFont());
    clearButton_ = MakeButton(tab, QStringLiteral("Button2"), QString(), QRect(280, 0, 75, 57));
    BindToAction(clearButton_, clear);
    taskButton_ = MakeButton(tab, QStringLiteral("Button4"), QStringLiteral("ЗАДАНИЕ"),
                             QRect(280, 64, 75, 25));
    connect(taskButton_, &QPushButton::clicked, this, &TEulerSeries::NewTask);
    checkButton_ = MakeButton(tab, QStringLiteral("Button3"), QString(), QRect(280, 96, 75, 25));
    BindToAction(checkButton_, check);
    SetTabChain({clearButton_, checkButton_, taskButton_, diagram_});
    context_.verdicts.Follow(*diagram_);
    // The signal brings later levels; the one the model starts with is set here.
    SetBarPosition(levelBar_, model_.Level());
    connect(&model_, &TExerciseModel::LevelChanged, levelBar_,
            [this](int level) { SetBarPosition(levelBar_, level); });
}

void TEulerSeries::EnterMode(int circles, int operands, int operators) {
    model_.SetMode(circles, operands, operators);
    // Follows SetMode, as the circle count is read from the model.
    DrawEulerCircles(*diagram_, model_.CircleCount());
}

// The task stays posed: only the drawing and the verdict line are reset, so the pupil can answer
// it afresh.
void TEulerSeries::Clear() {
    DrawEulerCircles(*diagram_, model_.CircleCount());
    context_.verdicts.Clear();
}

void TEulerSeries::NewTask() {
    taskButton_->setEnabled(false);
    checkButton_->setEnabled(true);
    model_.Pose(context_.random);
    context_.verdicts.Clear();
    expression_->setText(model_.TaskText());
    // The label was made to fit an empty text, so it has to be fitted to each new expression or it
    // would be cut off.
    expression_->adjustSize();
    diagram_->SetTaskDescription(expression_->text());
    DrawEulerCircles(*diagram_, model_.CircleCount());
    context_.SetCaption(QStringLiteral("Круги Эйлера, задание №") +
                        QString::number(model_.TaskNumber()));
}

void TEulerSeries::Check() {
    checkButton_->setEnabled(false);
    taskButton_->setEnabled(true);

    // Without a task of this series, or with its task judged already, there
    // is nothing to judge: the diagram and the score stay as they are.
    if (!model_.AwaitsAnswer()) return;
    // Read before MarkEulerErrors is given the same diagram, or its marks could be taken for the
    // answer.
    const RegionString actual = ReadEulerSectors(*diagram_);
    model_.Judge(actual);
    MarkEulerErrors(actual, model_.Task().expected, *diagram_);
    context_.LogCheck(model_.LastRecord());
    // After the focus has moved on, so that the verdict is the last thing said.
    context_.verdicts.Say(diagram_, VerdictText(model_));
}
