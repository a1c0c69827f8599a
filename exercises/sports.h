#pragma once

#include <QObject>
#include <QStringList>
#include <array>

#include "context.h"
#include "regions.h"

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

// The story of three sports sections: colour and count groups of pupils.
class TSportsTask : public QObject {
    Q_OBJECT
public:
    TSportsTask(QWidget *tab, ExerciseContext &context);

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
    QStringList workingList_;                      // candidate groups as decimal texts, shuffled
};
