#pragma once

#include <QObject>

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

// The graded series of compound statements judged true or false. The level
// is the position of ProgressBar2, 1 to 20.
class TStatementSeries : public QObject {
    Q_OBJECT
public:
    TStatementSeries(QWidget *tab, ExerciseContext &context);

    void Button5Click();    // a new task at the current level
    void Button10Click();   // scores the verdict and moves the level
    void CheckBox1Click();  // caption follows the tick

private:
    void FitLabel();

    QWidget *tab_;
    ExerciseContext &context_;
    QLabel *label15_ = nullptr;
    QPushButton *button5_ = nullptr;
    QPushButton *button10_ = nullptr;
    QCheckBox *checkBox1_ = nullptr;
    QProgressBar *progressBar2_ = nullptr;
};
