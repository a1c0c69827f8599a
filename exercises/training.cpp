#include "training.h"

TTrainingExercise::TTrainingExercise(QWidget *tab, ExerciseContext &context)
    : QObject(tab), tab_(tab), context_(context) {}

void TTrainingExercise::NewTask() {}

void TTrainingExercise::Check() {}
