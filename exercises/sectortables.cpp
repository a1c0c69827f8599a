#include "sectortables.h"

TSectorTables::TSectorTables(QWidget *listTab, QWidget *tableTab, ExerciseContext &context)
    : QObject(tableTab), listTab_(listTab), tableTab_(tableTab), context_(context) {}
