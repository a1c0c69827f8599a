#pragma once

#include <QObject>
#include <array>

#include "context.h"

class QAction;
class QLabel;
class QProgressBar;
class QPushButton;
class TPaintBox;

// The graded series of two-group expressions shaded on three Karnaugh grids.
class TKarnaughSeries : public QObject {
    Q_OBJECT
public:
    // Group 1 is four operands joined by AND, or two AND pairs joined by OR.
    enum class GroupShape { Chain, TwoPairs };
    struct KarnaughLevel {
        GroupShape group1;
        int outer;      // joins group 1 (left) and group 2
        int firstPair;  // inside group 2's first pair
        int middle;     // joins group 2's first pair (left) and its AND pair
    };
    static constexpr int LevelCount = 12;
    static constexpr std::array<KarnaughLevel, LevelCount> KarnaughLevels = {{
        {GroupShape::Chain, OpOr, OpAnd, OpAnd},
        {GroupShape::Chain, OpOr, OpAnd, OpAnd},
        {GroupShape::TwoPairs, OpOr, OpAnd, OpOr},
        {GroupShape::TwoPairs, OpAnd, OpAnd, OpOr},
        {GroupShape::TwoPairs, OpImplies, OpAnd, OpOr},
        {GroupShape::TwoPairs, OpEquiv, OpAnd, OpOr},
        {GroupShape::TwoPairs, OpAnd, OpAnd, OpImplies},
        {GroupShape::TwoPairs, OpImplies, OpAnd, OpEquiv},
        {GroupShape::TwoPairs, OpImplies, OpAnd, OpImplies},
        {GroupShape::TwoPairs, OpEquiv, OpImplies, OpOr},
        {GroupShape::TwoPairs, OpEquiv, OpAnd, OpAnd},
        {GroupShape::TwoPairs, OpImplies, OpAnd, OpEquiv},
    }};

    // A posed task: the expression as shown and the cells of group 1, group 2
    // and the result.
    struct KarnaughTask {
        QString text;
        std::array<RegionString, 3> expected;
    };
    // The task of a level from the operands drawn for each group.
    static KarnaughTask BuildTask(const KarnaughLevel &level, const std::array<int, 4> &group1,
                                  const std::array<int, 4> &group2);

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
