#include "eulerseries.h"

TEulerSeries::TEulerSeries(QWidget *tab, ExerciseContext &context)
    : QObject(tab), tab_(tab), context_(context) {}

void TEulerSeries::Button4Click() {}

void TEulerSeries::Check() {}
