#pragma once

#include <QObject>
#include <array>

#include "context.h"
#include "karnaughtask.h"

class QAction;
class QLabel;
class QProgressBar;
class QPushButton;
class TPaintBox;

// The graded series of two-group expressions shaded on three Karnaugh grids.
class TKarnaughSeries : public QObject {
    Q_OBJECT
public:
    // The button "ОЧИСТИТЬ" triggers the window's action.
    TKarnaughSeries(QWidget *tab, ExerciseContext &context, QAction *clear);

    void Clear();
    void Button19Click();  // a new task
    void Button20Click();  // checks the three grids
    void ResetScore();

private:
    int Level() const;

    ExerciseContext &context_;
    std::array<TPaintBox *, 3> paintBoxes_{};  // PaintBox7 .. PaintBox9
    QProgressBar *progressBar4_;
    QPushButton *button19_ = nullptr;
    QPushButton *button20_ = nullptr;
    QLabel *label29_ = nullptr;
    // The task this tab shows; another exercise may overwrite the shared copy.
    bool posed_ = false;
    KarnaughTask task_;
};
