#include "sports.h"

TSportsTask::TSportsTask(QWidget *tab, ExerciseContext &context)
    : QObject(tab), tab_(tab), context_(context) {}

void TSportsTask::Button11Click() {}
