#pragma once

#include <QWidget>

#include "controls.h"
#include "random.h"

// What an exercise's view needs of the main window: the random source its
// model poses from, the caption and the tabs.
struct ExerciseContext {
    RandomSource &random;
    QWidget &window;
    TPageControl &pages;

    void SetCaption(const QString &text) const { window.setWindowTitle(text); }
};
