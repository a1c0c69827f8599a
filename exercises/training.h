#pragma once

#include <QObject>

#include "context.h"

// Three diagrams for one two-operand expression: first operand, second operand, result.
class TTrainingExercise : public QObject {
    Q_OBJECT
public:
    TTrainingExercise(QWidget *tab, ExerciseContext &context);

    void NewTask();  // tag 201
    void Check();    // tag 202

private:
    QWidget *tab_;
    ExerciseContext &context_;
};
