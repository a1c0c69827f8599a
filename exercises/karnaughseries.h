#pragma once

#include <QObject>
#include <array>

#include "context.h"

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

    TKarnaughSeries(QWidget *tab, ExerciseContext &context);

    void Button19Click();  // a new task
    void Button20Click();  // checks the three grids

private:
    int Level() const;

    QWidget *tab_;
    ExerciseContext &context_;
    TPaintBox *paintBox7_;
    TPaintBox *paintBox8_;
    TPaintBox *paintBox9_;
    QProgressBar *progressBar4_;
    QPushButton *button19_ = nullptr;
    QPushButton *button20_ = nullptr;
    QLabel *label29_ = nullptr;
};
