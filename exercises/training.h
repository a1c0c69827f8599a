#pragma once

#include <QObject>

#include "exercises/context.h"
#include "logic/trainingmodel.h"

class QAction;
class QLabel;
class QPushButton;
class TPaintBox;

// The training's tab: three diagrams for one two-operand expression (first
// operand, second operand, result), drawn from the model's task and judged by it.
class TTrainingExercise : public QObject {
    Q_OBJECT
public:
    // The buttons "ЗАДАЧА" and "ПРОВЕРИТЬ" trigger the window's actions.
    TTrainingExercise(QWidget *tab, ExerciseContext &context, TTrainingModel &model,
                      QAction *newTask, QAction *check);

    void EnterMode(int operands, int operators, int circles);
    void NewTask();
    void Check();

private:
    ExerciseContext &context_;
    TTrainingModel &model_;
    std::array<TPaintBox *, 3> diagrams_{};  // PaintBox2 .. PaintBox4
    QLabel *expression_;
};
