#pragma once

#include <QFont>
#include <QObject>
#include <array>

#include "exercises/context.h"
#include "logic/statementmodel.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

// The largest pixel size from `largest` down to `smallest` at which the text
// fits the room in the font's family; `smallest` when none does.
int FittingPixelSize(QFont font, const QString &text, int room, int largest, int smallest);

// The statements' tab: the model's compound statement, the pupil's verdict
// on a check box, and a bar that shows the level, 1 to 20.
class TStatementSeries : public QObject {
    Q_OBJECT
public:
    TStatementSeries(QWidget *tab, ExerciseContext &context, TStatementModel &model);

    void NewTask();            // a new task at the current level
    void Check();              // scores the verdict and moves the level
    void ShowAnswerCaption();  // caption follows the tick

private:
    void FitLabel();

    ExerciseContext &context_;
    TStatementModel &model_;
    QLabel *statement_ = nullptr;
    QPushButton *taskButton_ = nullptr;
    QPushButton *checkButton_ = nullptr;
    QCheckBox *answerBox_ = nullptr;
    QProgressBar *levelBar_ = nullptr;
};
