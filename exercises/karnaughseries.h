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
    void Button19Click();  // a new task
    void Button20Click();  // checks the three grids

private:
    ExerciseContext &context_;
    TKarnaughModel &model_;
    std::array<TPaintBox *, 3> paintBoxes_{};  // PaintBox7 .. PaintBox9
    QProgressBar *progressBar4_;
    QPushButton *button19_ = nullptr;
    QPushButton *button20_ = nullptr;
    QLabel *label29_ = nullptr;
};
