#pragma once

#include <QObject>

#include "exercises/context.h"
#include "logic/oge8model.h"

class QLabel;
class QPushButton;
class QTableWidget;
class TCircleName;
class TExamAnswer;
class TPaintBox;

// The grade 9 exam's task 8 tab: the queries' table, the asked query, the
// answer row, and beside them the Euler diagram of the task's words, where the
// pupil may colour the asked query; «Показать решение» lists every region's
// count. The level runs 1 to 8.
class TOge8Series : public QObject {
    Q_OBJECT
public:
    TOge8Series(QWidget *tab, ExerciseContext &context, TOge8Model &model);

    void NewTask();  // a new task at the current level
    void Clear();    // the diagram uncoloured
    void ShowSolution();

private:
    void DrawDiagram();
    void PlaceWords();

    ExerciseContext &context_;
    TOge8Model &model_;
    QLabel *question_ = nullptr;
    QTableWidget *queries_ = nullptr;
    QTableWidget *solution_ = nullptr;
    TPaintBox *diagram_ = nullptr;
    QList<TCircleName *> words_;  // over the circles' letters
    TExamAnswer *row_ = nullptr;
    QPushButton *solutionButton_ = nullptr;
};
