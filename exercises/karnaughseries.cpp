#include "karnaughseries.h"

TKarnaughSeries::TKarnaughSeries(QWidget *tab, ExerciseContext &context)
    : QObject(tab), tab_(tab), context_(context) {}
