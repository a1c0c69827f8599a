#pragma once

#include <QObject>

#include "context.h"
#include "trainingtask.h"

class QAction;
class QLabel;
class QPushButton;
class TPaintBox;

// Three diagrams for one two-operand expression: first operand, second operand, result.
class TTrainingExercise : public QObject {
    Q_OBJECT
public:
    // The buttons "ЗАДАЧА" and "ПРОВЕРИТЬ" trigger the window's actions.
    TTrainingExercise(QWidget *tab, ExerciseContext &context, QAction *newTask, QAction *check);

    void EnterMode(int operands, int operators, int circles);
    void NewTask();
    void Check();

private:
    ExerciseContext &context_;
    std::array<TPaintBox *, 3> paintBoxes_{};  // PaintBox2 .. PaintBox4
    QLabel *label7_;
    // The task this tab shows; another exercise may overwrite the shared picks.
    bool taskPosed_ = false;
    TrainingTask task_;
};
