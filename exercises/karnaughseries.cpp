#include "exercises/karnaughseries.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "exercises/checklog.h"
#include "logic/verdicttext.h"
#include "surface/karnaugh.h"
#include "surface/paintbox.h"

namespace {
// What each grid shows, as its wrong cells' notes name it.
const std::array<QString, 3> GridSubjects = {QStringLiteral("выражение 1 группы"),
                                             QStringLiteral("выражение 2 группы"),
                                             QStringLiteral("выражение")};
}  // namespace

TKarnaughSeries::TKarnaughSeries(QWidget *tab, ExerciseContext &context, TKarnaughModel &model,
                                 QAction *clear)
    : QObject(tab), context_(context), model_(model) {
    const char *const groups[] = {"1 ГРУППА", "2 ГРУППА", "РЕЗУЛЬТАТ"};
    const char *const names[] = {"PaintBox7", "PaintBox8", "PaintBox9"};
    for (int i = 0; i < 3; ++i) {
        paintBoxes_[size_t(i)] =
            new TPaintBox(tab, QLatin1String(names[i]), {304 * i, 32, 305, 273});
        paintBoxes_[size_t(i)]->setAccessibleName(QStringLiteral("Карта Карно: ") +
                                                  QString::fromUtf8(groups[i]));
        paintBoxes_[size_t(i)]->SetBlankHint(
            QStringLiteral("Нажмите «ОЧИСТИТЬ», чтобы нарисовать сетки"));
    }
    progressBar4_ = MakeProgressBar(tab, QStringLiteral("ProgressBar4"), {16, 352, 873, 17},
                                    model_.MinimumLevel(), model_.MaximumLevel());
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

    // The bar keeps its place between the buttons and the grids without ever
    // becoming a stop.
    SetTabChain({button18, button19_, button20_, progressBar4_, paintBoxes_[0], paintBoxes_[1],
                 paintBoxes_[2]});
    for (TPaintBox *box : paintBoxes_) context_.verdicts.Follow(*box);
    SetBarPosition(progressBar4_, model_.Level());
    connect(&model_, &TExerciseModel::LevelChanged, progressBar4_,
            [this](int level) { SetBarPosition(progressBar4_, level); });
}

void TKarnaughSeries::Clear() {
    for (TPaintBox *box : paintBoxes_) DrawKarnaughGrid(*box);
    context_.verdicts.Clear();
}

void TKarnaughSeries::Button19Click() {
    button19_->setEnabled(false);
    button20_->setEnabled(true);
    model_.Pose(context_.random);
    context_.verdicts.Clear();
    label29_->setText(model_.TaskText());
    label29_->adjustSize();
    for (TPaintBox *box : paintBoxes_)
        box->SetTaskDescription(model_.TaskText(), box == paintBoxes_[0]);
}

void TKarnaughSeries::Button20Click() {
    button20_->setEnabled(false);
    button19_->setEnabled(true);

    // With no task of its own to judge, the check leaves the grids, the level
    // and the caption as they are.
    if (!model_.HasTask()) return;

    std::array<RegionString, 3> answers;
    for (size_t i = 0; i < paintBoxes_.size(); ++i) answers[i] = ReadKarnaughCells(*paintBoxes_[i]);
    const Verdict &verdict = model_.Judge(answers);
    // The grids the check compared: up to the first wrong one, which is marked.
    for (int i = 0; i < int(verdict.wrongRegions.size()); ++i) {
        MarkKarnaughErrors(answers[size_t(i)], model_.Task().expected[size_t(i)],
                           *paintBoxes_[size_t(i)], GridSubjects[size_t(i)]);
    }
    context_.SetCaption(QStringLiteral("Карты Карно, задание №") +
                        QString::number(model_.Level() + 1));
    LogCheck(context_.window, ExerciseKind::Karnaugh, verdict.levelBefore + 1, model_.Level() + 1,
             model_.TaskText(), verdict.IsRight());
    context_.verdicts.Say(button20_, VerdictText(model_));
}
