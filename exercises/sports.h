#pragma once

#include <QObject>
#include <array>

#include "context.h"
#include "regions.h"
#include "sportstask.h"

class QAction;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class TPaintBox;

// The story of three sports sections: colour and count groups of pupils.
class TSportsTask : public QObject {
    Q_OBJECT
public:
    // The button "ОЧИСТИТЬ" triggers the window's action.
    TSportsTask(QWidget *tab, ExerciseContext &context, QAction *clear);

    // Draws the diagram and poses a task of the mode's groups.
    void EnterMode(int groupCount);
    void Clear();
    void ResetScore();
    void Button11Click();  // a new task
    // Checks the question whose group the button's "tag" property names.
    void Button12Click(QPushButton *button);

private:
    ExerciseContext &context_;
    TPaintBox *paintBox6_;
    QProgressBar *progressBar3_;
    QLabel *label19_;
    QLineEdit *edit2_;
    std::array<QLabel *, 4> questionLabels_{};     // Label21 .. Label24
    std::array<QPushButton *, 5> checkButtons_{};  // Button12 .. Button16
    // The task this tab shows; another exercise may overwrite the shared counts.
    SportsTask task_;
};
