#pragma once

#include <QWidget>

#include "exercises/controls.h"
#include "exercises/verdictline.h"
#include "logic/checkrecord.h"
#include "logic/random.h"

// What an exercise's view needs of the main window: the random source its
// model poses from, the caption, the tabs, the status line and whoever
// records the checks.
struct ExerciseContext {
    RandomSource &random;
    QWidget &window;
    TPageControl &pages;
    TVerdictLine &verdicts;
    TCheckEvents &checks;

    void SetCaption(const QString &text) const { window.setWindowTitle(text); }
    // Tells every listener of one check made in the window.
    void LogCheck(const CheckRecord &record) const { emit checks.Checked(record); }
};
