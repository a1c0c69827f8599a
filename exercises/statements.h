#pragma once

#include <QFont>
#include <QObject>
#include <array>

#include "context.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

constexpr int StatementCount = 100;

// The simple statements, UTF-8. Twenty blocks of five alternate true and
// false, beginning with a true block; each false block speaks of the same
// things, in the same order, as the true block before it.
extern const char *const StatementTexts[StatementCount];

// Truth follows from the index alone: true in the even blocks of five.
bool StatementIsTrue(int index);

// A compound statement of a level 1..20 from the four statements drawn; only
// as many as the level's pattern joins are used.
struct StatementTask {
    QString text;
    bool truth = false;
};
StatementTask BuildStatementTask(int level, const std::array<int, 4> &statements);

// The largest pixel size from `largest` down to `smallest` at which the text
// fits the room in the font's family; `smallest` when none does.
int FittingPixelSize(QFont font, const QString &text, int room, int largest, int smallest);

// The graded series of compound statements judged true or false. The level
// is the position of ProgressBar2, 1 to 20.
class TStatementSeries : public QObject {
    Q_OBJECT
public:
    TStatementSeries(QWidget *tab, ExerciseContext &context);

    void ResetScore();

    void Button5Click();    // a new task at the current level
    void Button10Click();   // scores the verdict and moves the level
    void CheckBox1Click();  // caption follows the tick

private:
    void FitLabel();

    ExerciseContext &context_;
    QLabel *label15_ = nullptr;
    QPushButton *button5_ = nullptr;
    QPushButton *button10_ = nullptr;
    QCheckBox *checkBox1_ = nullptr;
    QProgressBar *progressBar2_ = nullptr;
    // The truth of the statement this tab shows.
    bool truth_ = false;
};
