/*
 * Runs a tab with three circle diagrams, for the first statement, the second statement and the
 * whole expression, which the pupil colours and has judged together. A new task draws the circles
 * and shows the model's expression; a check reads all three diagrams, lets the model judge them,
 * marks each against its expected answer, then logs and announces one verdict. Both buttons are
 * bound to actions passed in from outside.
 */
#include "exercises/training.h"

#include <QLabel>
#include <QPushButton>

#include "logic/verdicttext.h"
#include "surface/euler.h"
#include "surface/paintbox.h"

namespace {
// What each diagram shows, as its wrong regions' notes name it.
const std::array<QString, 3> DiagramSubjects = {QStringLiteral("первое высказывание"),
                                                QStringLiteral("второе высказывание"),
                                                QStringLiteral("выражение")};
}  // namespace

TTrainingExercise::TTrainingExercise(QWidget *tab, ExerciseContext &context, TTrainingModel &model,
                                     QAction *newTask, QAction *check)
    : QObject(tab), context_(context), model_(model) {
    struct Diagram {
        const char *name;
        QRect geometry;
        const char *caption;
    };
    // The order here is the index shared by the answers, the expected answers and DiagramSubjects;
    // reordering one means reordering them all.
    const Diagram diagrams[] = {
        {"PaintBox2", {8, 48, 265, 233}, "Первое высказывание"},
        {"PaintBox3", {288, 48, 273, 233}, "Второе высказывание"},
        {"PaintBox4", {576, 48, 273, 233}, "Результат"},
    };
    for (size_t i = 0; i < diagrams_.size(); ++i) {
        diagrams_[i] = new TPaintBox(tab, QLatin1String(diagrams[i].name), diagrams[i].geometry);
        // The captions are Cyrillic and need UTF-8 decoding, while the plain ASCII object names
        // can go through QLatin1String.
        diagrams_[i]->setAccessibleName(QString::fromUtf8(diagrams[i].caption));
        diagrams_[i]->SetBlankHint(QStringLiteral("Нажмите «ЗАДАЧА», чтобы нарисовать круги"));
    }
    const QFont large = WindowFontPixels(24);
    MakeLabel(tab, QStringLiteral("Label4"), QStringLiteral("Первое высказывание"), QPoint(8, 8),
              large);
    MakeLabel(tab, QStringLiteral("Label5"), QStringLiteral("Второе высказывание"), QPoint(288, 8),
              large);
    MakeLabel(tab, QStringLiteral("Label6"), QStringLiteral("Результат"), QPoint(592, 8), large);
    expression_ = MakeLabel(tab, QStringLiteral("Label7"), QStringLiteral("Выражение:"),
                            QPoint(8, 296), large);
    QPushButton *button6 =
        MakeButton(tab, QStringLiteral("Button6"), QString(), QRect(512, 320, 75, 25));
    BindToAction(button6, newTask);
    QPushButton *button7 =
        MakeButton(tab, QStringLiteral("Button7"), QString(), QRect(632, 320, 75, 25));
    BindToAction(button7, check);
    SetTabChain({button6, button7, diagrams_[0], diagrams_[1], diagrams_[2]});
    for (TPaintBox *box : diagrams_) context_.verdicts.Follow(*box);
}

// Only changes the model; the diagrams and expression on screen stay until NewTask runs.
void TTrainingExercise::EnterMode(int operands, int operators, int circles) {
    model_.SetMode(operands, operators, circles);
}

void TTrainingExercise::NewTask() {
    for (TPaintBox *box : diagrams_) DrawEulerCircles(*box, model_.CircleCount());
    model_.Pose(context_.random);
    context_.verdicts.Clear();
    expression_->setText(model_.TaskText());
    expression_->adjustSize();
    // All three diagrams carry the same task text, but the flag is true for the first alone.
    for (TPaintBox *box : diagrams_)
        box->SetTaskDescription(model_.TaskText(), box == diagrams_[0]);
}

void TTrainingExercise::Check() {
    // Before the first task there is nothing to judge: the diagrams stay as they are.
    if (!model_.HasTask()) return;
    std::array<RegionString, 3> answers;
    // All answers are read before any diagram is marked, so the model judges what the pupil
    // coloured.
    for (size_t i = 0; i < diagrams_.size(); ++i) answers[i] = ReadEulerSectors(*diagrams_[i]);
    model_.Judge(answers);
    const QStringList expected = model_.ExpectedAnswer();
    for (size_t i = 0; i < diagrams_.size(); ++i) {
        MarkEulerErrors(answers[i], expected[int(i)], *diagrams_[i], DiagramSubjects[i]);
    }
    context_.LogCheck(model_.LastRecord());
    // One verdict covers the three answers, so it is given once, at the first diagram.
    context_.verdicts.Say(diagrams_[0], VerdictText(model_));
}
