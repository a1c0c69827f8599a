#pragma once

#include <QObject>
#include <array>

#include "exercises/context.h"
#include "logic/eulermodel.h"

class QAction;
class QLabel;
class QProgressBar;
class QPushButton;
class TPaintBox;

// The Euler series' tab: the model's expression, its diagram, and a bar
// that shows the series' position.
class TEulerSeries : public QObject {
    Q_OBJECT
public:
    // The buttons "ОЧИСТИТЬ" and "ПРОВЕРИТЬ" trigger the window's actions.
    TEulerSeries(QWidget *tab, ExerciseContext &context, TEulerModel &model, QAction *clear,
                 QAction *check);

    void EnterMode(int circles, int operands, int operators);
    void Clear();
    void NewTask();  // a new task
    void Check();

private:
    ExerciseContext &context_;
    TEulerModel &model_;
    TPaintBox *diagram_;
    QProgressBar *levelBar_;
    QLabel *expression_;
    QPushButton *clearButton_;
    QPushButton *checkButton_;
    QPushButton *taskButton_;
};
