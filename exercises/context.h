#pragma once

#include <QWidget>

#include "exercises/controls.h"
#include "exercises/verdictline.h"
#include "logic/random.h"

// What an exercise's view needs of the main window: the random source its
// model poses from, the caption, the tabs and the status line.
struct ExerciseContext {
    RandomSource &random;
    QWidget &window;
    TPageControl &pages;
    TVerdictLine &verdicts;

    void SetCaption(const QString &text) const { window.setWindowTitle(text); }
};
