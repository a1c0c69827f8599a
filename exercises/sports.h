#pragma once

#include <QObject>
#include <array>

#include "exercises/context.h"
#include "logic/regions.h"
#include "logic/sportsmodel.h"

class QAction;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class TPaintBox;

// The sports story's tab: the model's story and questions, the diagram to
// colour, the number to type, one check button per question, and a bar that
// shows the tries left.
class TSportsTask : public QObject {
    Q_OBJECT
public:
    // The button "ОЧИСТИТЬ" triggers the window's action.
    TSportsTask(QWidget *tab, ExerciseContext &context, TSportsModel &model, QAction *clear);

    // Draws the diagram and poses a task of the mode's groups.
    void EnterMode(int groupCount);
    void Clear();
    void NewTask();  // a new task
    // Checks question 0..4 (Button12 .. Button16).
    void Check(int question);

private:
    void ShowQuestions();

    ExerciseContext &context_;
    TSportsModel &model_;
    TPaintBox *diagram_;
    QProgressBar *triesBar_;
    QLabel *story_;
    QLineEdit *answerEdit_;
    std::array<QLabel *, 4> questionLabels_{};                               // Label21 .. Label24
    std::array<QPushButton *, TSportsModel::QuestionCount> checkButtons_{};  // Button12 .. 16
};
