#pragma once

#include <QObject>

#include "context.h"

// The graded series of compound statements judged true or false.
class TStatementSeries : public QObject {
    Q_OBJECT
public:
    TStatementSeries(QWidget *tab, ExerciseContext &context);

private:
    QWidget *tab_;
    ExerciseContext &context_;
};
