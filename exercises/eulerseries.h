#pragma once

#include <QObject>

#include "context.h"

// The graded series of set expressions over one Euler diagram.
class TEulerSeries : public QObject {
    Q_OBJECT
public:
    TEulerSeries(QWidget *tab, ExerciseContext &context);

    void Button4Click();  // a new task
    void Check();         // tag 203

private:
    QWidget *tab_;
    ExerciseContext &context_;
};
