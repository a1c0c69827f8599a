#pragma once

#include <QObject>
#include <QString>

#include "logic/exercisekinds.h"

// One check of a pupil's answer. Levels are numbered as a worksheet's levels.
struct CheckRecord {
    ExerciseKind exercise = ExerciseKind::Euler7;
    int levelBefore = 0;  // the level of the task judged
    int levelAfter = 0;   // the level of the next task
    QString task;
    bool right = false;
    QString number;  // the pupil's number, where the task asks for one
};

// Announces every check made in one window, for whoever keeps a record.
class TCheckEvents : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void Checked(const CheckRecord &record);
};
