#pragma once

#include <QObject>

#include "context.h"

class QLabel;
class QProgressBar;
class QPushButton;
class TPaintBox;

// The graded series of set expressions over one Euler diagram.
class TEulerSeries : public QObject {
    Q_OBJECT
public:
    TEulerSeries(QWidget *tab, ExerciseContext &context);

    void Button4Click();  // a new task
    void Check();         // tag 203

private:
    QWidget *tab_;
    ExerciseContext &context_;
    TPaintBox *paintBox1_;
    QProgressBar *progressBar1_;
    QLabel *label2_;
    QPushButton *button2_;
    QPushButton *button3_;
    QPushButton *button4_;
};
