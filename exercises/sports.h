#pragma once

#include <QObject>
#include <array>

#include "context.h"
#include "regions.h"

class QAction;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class TPaintBox;

// Groups of pupils the questions ask about; X is sport, Y programming, Z dance.
// Groups 0 to 8 are also the nine numbers of the story, in that order.
constexpr int SportsGroupCount = 17;
extern const std::array<QString, SportsGroupCount> GroupDescriptions;
extern const std::array<RegionString, SportsGroupCount> GroupMasks;

// One story task: the groups asked about, the story's text with one number
// hidden as "X", and the members of each sector behind it.
struct SportsTask {
    std::array<int, 4> questions{};
    int hiddenSlot = 1;  // 1..9, the story number shown as "X"
    RegionCountArray counts{};
    QString story;
};
constexpr int SportsShuffleSteps = 1001;
// The task of a mode (9 or 17 groups) from the values drawn: the shuffle's
// picks (each 0..7), the sector counts and the hidden slot.
SportsTask BuildSportsTask(int groupCount, const std::array<int, SportsShuffleSteps> &shuffle,
                           const RegionCountArray &counts, int hiddenSlot);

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
