#pragma once

#include <QObject>
#include <array>

#include "context.h"
#include "eulertask.h"

class QAction;
class QLabel;
class QProgressBar;
class QPushButton;
class TPaintBox;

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
