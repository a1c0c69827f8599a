#pragma once

#include <QObject>
#include <array>

#include "exercises/context.h"
#include "logic/karnaughmodel.h"

class QAction;
class QLabel;
class QProgressBar;
class QPushButton;
class TPaintBox;

// The Karnaugh series' tab: the model's expression, its three grids, and a
// bar that shows the level.
class TKarnaughSeries : public QObject {
    Q_OBJECT
public:
    // The button "ОЧИСТИТЬ" triggers the window's action.
    TKarnaughSeries(QWidget *tab, ExerciseContext &context, TKarnaughModel &model, QAction *clear);

    void Clear();
    void NewTask();  // a new task
    void Check();    // checks the three grids

private:
    ExerciseContext &context_;
    TKarnaughModel &model_;
    std::array<TPaintBox *, 3> grids_{};  // PaintBox7 .. PaintBox9
    QProgressBar *levelBar_;
    QPushButton *taskButton_ = nullptr;
    QPushButton *checkButton_ = nullptr;
    QLabel *expression_ = nullptr;
};
