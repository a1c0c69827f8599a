#include "statements.h"

TStatementSeries::TStatementSeries(QWidget *tab, ExerciseContext &context)
    : QObject(tab), tab_(tab), context_(context) {}
