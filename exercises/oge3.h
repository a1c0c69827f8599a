#pragma once

#include <QObject>

#include "exercises/context.h"
#include "logic/oge3model.h"

class QLabel;
class TExamAnswer;

// The grade 9 exam's task 3 tab: the statement about x, the answer row, and
// the level, 1 to 10.
class TOge3Series : public QObject {
    Q_OBJECT
public:
    TOge3Series(QWidget *tab, ExerciseContext &context, TOge3Model &model);

    void NewTask();  // a new task at the current level

private:
    ExerciseContext &context_;
    TOge3Model &model_;
    QLabel *task_ = nullptr;
    TExamAnswer *row_ = nullptr;
};
