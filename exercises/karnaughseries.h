#pragma once

#include <QObject>

#include "context.h"

// The graded series of two-group expressions shaded on three Karnaugh grids.
class TKarnaughSeries : public QObject {
    Q_OBJECT
public:
    TKarnaughSeries(QWidget *tab, ExerciseContext &context);

private:
    QWidget *tab_;
    ExerciseContext &context_;
};
