#pragma once

#include <QObject>
#include <array>

#include "context.h"

class QAction;
class QLabel;
class QProgressBar;
class QPushButton;
class TPaintBox;

// The operands and operators a task was posed with, in the order drawn.
struct EulerPicks {
    std::array<int, 4> args{};
    std::array<int, 3> ops{};
};

// A posed task: the expression as shown and the sectors it covers.
struct EulerTask {
    QString text;
    RegionString expected;
};

// The task of a level 1..5 from its picks; every pick must lie within the
// Euler operands and the four operators.
EulerTask BuildEulerTask(int level, const EulerPicks &picks);

// The graded series of set expressions over one Euler diagram.
class TEulerSeries : public QObject {
    Q_OBJECT
public:
    // The buttons "ОЧИСТИТЬ" and "ПРОВЕРИТЬ" trigger the window's actions.
    TEulerSeries(QWidget *tab, ExerciseContext &context, QAction *clear, QAction *check);

    void EnterMode(int circles, int operands, int operators);
    void Clear();
    void Button4Click();  // a new task
    void Check();
    void ResetScore();

private:
    ExerciseContext &context_;
    TPaintBox *paintBox1_;
    QProgressBar *progressBar1_;
    QLabel *label2_;
    QPushButton *button2_;
    QPushButton *button3_;
    QPushButton *button4_;
    // The task this tab shows; another exercise may overwrite the shared copy.
    bool posed_ = false;
    EulerTask task_;
};
