#pragma once

#include <QObject>

#include "exercises/context.h"
#include "logic/ege15model.h"

class QLabel;
class TExamAnswer;

// The grade 11 exam's task 15 tab: the question, the answer row for A, and
// the level, 1 to 10, across the five families of formulas.
class TEge15Series : public QObject {
    Q_OBJECT
public:
    TEge15Series(QWidget *tab, ExerciseContext &context, TEge15Model &model);

    void NewTask();  // a new task at the current level

private:
    ExerciseContext &context_;
    TEge15Model &model_;
    QLabel *task_ = nullptr;
    QLabel *counterexample_ = nullptr;
    TExamAnswer *row_ = nullptr;
};
