#pragma once

#include <QObject>

#include "exercises/context.h"
#include "logic/ege2model.h"

class QLabel;
class QPushButton;
class QTableWidget;
class TExamAnswer;

// The grade 11 exam's task 2 tab: the question with F, the fragment of its
// truth table under unlabelled columns, the answer row for the columns'
// letters, and after the check «Показать таблицу»: F's whole truth table with
// the fragment's rows marked. The level runs 1 to 8.
class TEge2Series : public QObject {
    Q_OBJECT
public:
    TEge2Series(QWidget *tab, ExerciseContext &context, TEge2Model &model);

    void NewTask();  // a new task at the current level
    void ShowTable();

private:
    ExerciseContext &context_;
    TEge2Model &model_;
    QLabel *question_ = nullptr;
    QTableWidget *fragment_ = nullptr;
    QTableWidget *table_ = nullptr;
    TExamAnswer *row_ = nullptr;
    QPushButton *tableButton_ = nullptr;
};
