#pragma once

#include <QFont>
#include <QObject>
#include <array>

#include "context.h"
#include "statementtask.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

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
