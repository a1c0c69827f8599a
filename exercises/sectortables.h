#pragma once

#include <QObject>

#include "context.h"

// The word problems: the task list and the sector table beside its diagram.
class TSectorTables : public QObject {
    Q_OBJECT
public:
    TSectorTables(QWidget *listTab, QWidget *tableTab, ExerciseContext &context);

private:
    QWidget *listTab_;
    QWidget *tableTab_;
    ExerciseContext &context_;
};
