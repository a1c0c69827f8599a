#pragma once

#include <QObject>

#include "context.h"

// The story of three sports sections: colour and count groups of pupils.
class TSportsTask : public QObject {
    Q_OBJECT
public:
    TSportsTask(QWidget *tab, ExerciseContext &context);

    void Button11Click();  // a new task

private:
    QWidget *tab_;
    ExerciseContext &context_;
};
