#include "sports.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>

#include "checklog.h"
#include "euler.h"
#include "paintbox.h"

namespace {

constexpr int BarFull = 5;
constexpr int OutsideSector = 7;

int Tag(const QPushButton *button) { return button->property("tag").toInt(); }
void SetTag(QPushButton *button, int tag) { button->setProperty("tag", tag); }

// A section name standing over the diagram in place of the circle's letter: it
// hides the letter under the colour of the area outside the circles, so that it
// follows that area's colouring, and lets every click through to the surface.
class TDiagramLabel : public QLabel {
public:
    TDiagramLabel(QWidget *tab, const TPaintBox *surface, const QString &name,
                  const QString &caption, QPoint at)
        : QLabel(caption, tab), surface_(surface) {
        setObjectName(name);
        setFont(WindowFont());
        // The letter's top rows lie just above the name: reach up over them
        // while the name itself stays where it belongs.
        setContentsMargins(0, LetterReach, 0, 0);
        move(at.x(), at.y() - LetterReach);
        adjustSize();
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *event) override {
        {
            QPainter painter(this);
            const QPoint outside = SectorPoints[OutsideSector];
            painter.fillRect(rect() & surface_->geometry().translated(-pos()),
                             QColor::fromRgb(surface_->Pixel(outside.x(), outside.y())));
        }
        QLabel::paintEvent(event);
    }

private:
    static constexpr int LetterReach = 3;
    const TPaintBox *surface_;
};

}  // namespace

TSportsTask::TSportsTask(QWidget *tab, ExerciseContext &context, QAction *clear)
    : QObject(tab), context_(context) {
    paintBox6_ = new TPaintBox(tab, QStringLiteral("PaintBox6"), {0, 40, 257, 217});
    paintBox6_->setAccessibleName(QStringLiteral("Круги Эйлера: спорт, программирование, танцы"));
    progressBar3_ = MakeProgressBar(tab, QStringLiteral("ProgressBar3"), {24, 352, 849, 25}, 2, 5);
    progressBar3_->setAccessibleName(QStringLiteral("Осталось попыток"));
    new TDiagramLabel(tab, paintBox6_, QStringLiteral("Label16"), QStringLiteral("Спорт"), {8, 48});
    new TDiagramLabel(tab, paintBox6_, QStringLiteral("Label18"),
                      QStringLiteral("Программирование"), {192, 48});
    new TDiagramLabel(tab, paintBox6_, QStringLiteral("Label17"), QStringLiteral("Танцы"),
                      {16, 216});

    label19_ = MakeLabel(tab, QStringLiteral("Label19"), QString(), {320, 8}, WindowFontPixels(19),
                         QSize(577, 169));
    label19_->setWordWrap(true);
    label19_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    QPushButton *button11 =
        MakeButton(tab, QStringLiteral("Button11"), QStringLiteral("ЗАДАНИЕ"), {16, 272, 75, 25});
    connect(button11, &QPushButton::clicked, this, [this] { Button11Click(); });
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
    edit2_ = new QLineEdit(panel2);
    edit2_->setObjectName(QStringLiteral("Edit2"));
    edit2_->setGeometry(384, 8, 65, 21);
    for (int i = 0; i < 4; ++i) {
        questionLabels_[size_t(i)] =
            MakeLabel(panel2, QStringLiteral("Label%1").arg(21 + i), QString(), {8, 32 + 24 * i});
    }
    MakeLabel(panel2, QStringLiteral("Label25"), QStringLiteral("Чему равно Х"), {8, 128});

    // Replaced by the first task before any check can run.
    const int initialTags[] = {1, 2, 3, 4, -1};
    for (int i = 0; i < 5; ++i) {
        QPushButton *button = MakeButton(panel2, QStringLiteral("Button%1").arg(12 + i),
                                         QStringLiteral("Проверка"), {504, 24 + 24 * i, 75, 25});
        SetTag(button, initialTags[i]);
        button->setAccessibleName(QStringLiteral("Проверка: вопрос %1").arg(i + 1));
        connect(button, &QPushButton::clicked, this, [this, button] { Button12Click(button); });
        checkButtons_[size_t(i)] = button;
    }
    // A screen reader names the answer box by the instruction beside it.
    label20->setBuddy(edit2_);
    edit2_->setAccessibleName(label20->text());
    QWidget::setTabOrder(checkButtons_[4], paintBox6_);
}

void TSportsTask::EnterMode(int groupCount) {
    ExerciseState &state = context_.state;
    state.CircleCount = 3;
    state.OperandCount = groupCount;
    DrawEulerCircles(*paintBox6_, state.CircleCount);
    Button11Click();
}

void TSportsTask::Clear() { DrawEulerCircles(*paintBox6_, context_.state.CircleCount); }

void TSportsTask::ResetScore() { SetBarPosition(progressBar3_, 0); }

void TSportsTask::Button11Click() {
    ExerciseState &state = context_.state;
    std::array<int, SportsShuffleSteps> shuffle;
    for (int &r : shuffle) r = context_.RandomBelow(8);
    RegionCountArray counts;
    for (int &count : counts) count = context_.RandomBelow(50);
    const int hidden = context_.RandomBelow(9) + 1;
    task_ = BuildSportsTask(state.OperandCount, shuffle, counts, hidden);
    state.RegionCounts = task_.counts;
    state.HiddenSlot = task_.hiddenSlot;

    for (size_t i = 0; i < task_.questions.size(); ++i) {
        const int group = task_.questions[i];
        SetTag(checkButtons_[i], group);
        QLabel *label = questionLabels_[i];
        label->setText(IsSportsGroup(group) ? GroupDescriptions[size_t(group)] : QString());
        label->adjustSize();
    }
    SetBarPosition(progressBar3_, BarFull);
    for (QPushButton *button : checkButtons_) button->setEnabled(true);
    SetTag(checkButtons_[4], task_.hiddenSlot - 1);
    label19_->setText(task_.story);
    paintBox6_->SetTaskDescription(task_.story);
}

void TSportsTask::Button12Click(QPushButton *button) {
    const int group = Tag(button);
    // A question that was never posed has no answer to compare with.
    if (!IsSportsGroup(group)) return;
    const RegionString &mask = GroupMasks[size_t(group)];
    const RegionString actual = ReadEulerSectors(*paintBox6_);
    const bool right = actual == mask && edit2_->text() == SumRegionCounts(mask, task_.counts);
    if (right) {
        button->setEnabled(false);
    } else {
        SetBarPosition(progressBar3_, progressBar3_->value() - 1);
    }
    const int level = SportsLevelOfGroups(context_.state.OperandCount);
    const QString question =
        button == checkButtons_[4] ? QStringLiteral("Чему равно Х: ") : QString();
    LogCheck(context_.window, ExerciseKind::Sports, level, level,
             question + GroupDescriptions[size_t(group)], right, edit2_->text());
}
