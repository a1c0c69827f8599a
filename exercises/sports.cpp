/*
 * Runs a tab where the pupil colours the regions of a circle diagram, types a number and has one
 * of five questions judged. The model holds the task, the level and which questions are solved,
 * while the widgets only show that state and collect answers. Entering a mode draws the circles
 * and poses a task; a check then sends the coloured regions and the typed text to the model and
 * shows its verdict. Texts and button states are read from the model, so they are refreshed only
 * after it has posed.
 */
#include "exercises/sports.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "logic/verdicttext.h"
#include "surface/circlename.h"
#include "surface/euler.h"
#include "surface/paintbox.h"

namespace {

constexpr int BarFull = 5;

}  // namespace

// The context and model are kept by reference and must outlive this object, which the tab owns
// along with the widgets.
TSportsTask::TSportsTask(QWidget *tab, ExerciseContext &context, TSportsModel &model,
                         QAction *clear)
    : QObject(tab), context_(context), model_(model) {
    diagram_ = new TPaintBox(tab, QStringLiteral("PaintBox6"), {0, 40, 257, 217});
    diagram_->setAccessibleName(QStringLiteral("Круги Эйлера: спорт, программирование, танцы"));
    triesBar_ = MakeProgressBar(tab, QStringLiteral("ProgressBar3"), {24, 352, 849, 25},
                                model_.MinimumLevel(), model_.MaximumLevel());
    triesBar_->setAccessibleName(QStringLiteral("Осталось попыток"));
    // The sections' names stand over the circles' letters.
    const auto nameCircle = [this, tab](const QString &name, const QString &caption, QPoint at) {
        auto *label = new TCircleName(tab, diagram_, name, WindowFont());
        label->setText(caption);
        label->MoveTextTo(at);
        label->adjustSize();
    };
    // Label numbers don't follow the section order: Label18 names section 1 and Label17 section 2.
    nameCircle(QStringLiteral("Label16"), SportsSections[0], {8, 48});
    nameCircle(QStringLiteral("Label18"), SportsSections[1], {192, 48});
    nameCircle(QStringLiteral("Label17"), SportsSections[2], {16, 216});

    story_ = MakeLabel(tab, QStringLiteral("Label19"), QString(), {320, 8}, WindowFontPixels(19),
                       QSize(577, 169));
    story_->setWordWrap(true);
    story_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    QPushButton *button11 =
        MakeButton(tab, QStringLiteral("Button11"), QStringLiteral("ЗАДАНИЕ"), {16, 272, 75, 25});
    connect(button11, &QPushButton::clicked, this, [this] { NewTask(); });
    QPushButton *button17 =
        MakeButton(tab, QStringLiteral("Button17"), QString(), {136, 272, 75, 25});
    BindToAction(button17, clear);

    auto *panel2 = new QFrame(tab);
    panel2->setObjectName(QStringLiteral("Panel2"));
    panel2->setAccessibleName(QStringLiteral("Вопросы"));
    panel2->setGeometry(272, 160, 617, 161);
    panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel2->setLineWidth(1);

    QLabel *label20 = MakeLabel(
        panel2, QStringLiteral("Label20"),
        QStringLiteral("Выделите цветом сектора и впишите количественное значение для:"), {8, 8});
    answerEdit_ = new QLineEdit(panel2);
    answerEdit_->setObjectName(QStringLiteral("Edit2"));
    answerEdit_->setGeometry(384, 8, 65, 21);
    answerEdit_->setMaxLength(AnswerLength);
    // Only four captions change with the task. The fifth question has the fixed caption of
    // Label25, placed at y = 128 to continue the 24-pixel steps 32, 56, 80, 104.
    const char *const questionNames[] = {"Label21", "Label22", "Label23", "Label24"};
    for (int i = 0; i < 4; ++i) {
        questionLabels_[size_t(i)] =
            MakeLabel(panel2, QLatin1String(questionNames[i]), QString(), {8, 32 + 24 * i});
    }
    MakeLabel(panel2, QStringLiteral("Label25"), QStringLiteral("Чему равно Х"), {8, 128});

    const char *const checkNames[] = {"Button12", "Button13", "Button14", "Button15", "Button16"};
    // The button index is the question number given to the model, so the name list must have an
    // entry for each question. A button sits 8 pixels above its caption: question 4 has y = 24 +
    // 24 * 4 = 120 beside the caption at 128.
    for (int i = 0; i < TSportsModel::QuestionCount; ++i) {
        QPushButton *button = MakeButton(panel2, QLatin1String(checkNames[i]),
                                         QStringLiteral("Проверка"), {504, 24 + 24 * i, 75, 25});
        button->setAccessibleName(QStringLiteral("Проверка: вопрос %1").arg(i + 1));
        connect(button, &QPushButton::clicked, this, [this, i] { Check(i); });
        checkButtons_[size_t(i)] = button;
    }
    // A screen reader names the answer box by the instruction beside it.
    label20->setBuddy(answerEdit_);
    answerEdit_->setAccessibleName(label20->text());
    SetTabChain({checkButtons_[4], diagram_});
    context_.verdicts.Follow(*diagram_);
    // The signal reports later changes only, so the bar takes the current level here first.
    SetBarPosition(triesBar_, model_.Level());
    connect(&model_, &TExerciseModel::LevelChanged, triesBar_,
            [this](int level) { SetBarPosition(triesBar_, level); });
}

// The mode is set first because the circle count and the new task are both taken from the model
// afterwards.
void TSportsTask::EnterMode(int groupCount) {
    model_.SetMode(groupCount);
    DrawEulerCircles(*diagram_, model_.CircleCount(), SportsSections);
    NewTask();
}

// Starts the drawing afresh but keeps the task: the story, the questions, the typed number and the
// disabled buttons stay as they are.
void TSportsTask::Clear() {
    DrawEulerCircles(*diagram_, model_.CircleCount(), SportsSections);
    context_.verdicts.Clear();
}

// Draws no circles itself; EnterMode does that before calling here.
void TSportsTask::NewTask() {
    model_.Pose(context_.random);
    context_.verdicts.Clear();
    ShowQuestions();
    story_->setText(model_.TaskText());
    diagram_->SetTaskDescription(model_.TaskText());
}

void TSportsTask::ShowQuestions() {
    for (size_t i = 0; i < questionLabels_.size(); ++i) {
        const int group = model_.QuestionGroup(int(i));
        QLabel *label = questionLabels_[i];
        // The group number indexes the descriptions, so it is tested first; a number that is no
        // sports group leaves the caption empty.
        label->setText(IsSportsGroup(group) ? GroupDescriptions[size_t(group)] : QString());
        label->adjustSize();
    }
    // This loop covers all five questions, one more than the captions above. After a new task it
    // enables again the buttons of questions the model doesn't count as solved.
    for (int i = 0; i < TSportsModel::QuestionCount; ++i) {
        checkButtons_[size_t(i)]->setEnabled(!model_.Solved(i));
    }
}

void TSportsTask::Check(int question) {
    const Verdict &verdict =
        model_.Judge(question, ReadEulerSectors(*diagram_), answerEdit_->text());
    // A question that was never posed has no answer to compare with.
    if (verdict.outcome == Verdict::Outcome::None) return;
    // A right answer locks its button until the questions are shown again; after a wrong one the
    // pupil can try again.
    if (verdict.IsRight()) checkButtons_[size_t(question)]->setEnabled(false);
    context_.LogCheck(model_.LastRecord());
    context_.verdicts.Say(checkButtons_[size_t(question)], VerdictText(model_));
}
