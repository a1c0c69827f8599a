#pragma once

#include <QObject>

#include "context.h"

class QLabel;
class QPushButton;
class TPaintBox;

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
    TPaintBox *paintBox2_;
    TPaintBox *paintBox3_;
    TPaintBox *paintBox4_;
    QLabel *label7_;
    QPushButton *button6_;
    QPushButton *button7_;
    bool taskPosed_ = false;
};
