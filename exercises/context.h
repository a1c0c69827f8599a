#pragma once

#include <QWidget>

#include "controls.h"
#include "exercisestate.h"
#include "random.h"

// What an exercise needs of the main window: the shared state, the random
// source, the caption and the tabs.
struct ExerciseContext {
    ExerciseState &state;
    RandomSource &random;
    QWidget &window;
    TPageControl &pages;

    int RandomBelow(int n) const { return random.RandomBelow(n); }
    void SetCaption(const QString &text) const { window.setWindowTitle(text); }
};
