#pragma once

#include <QWidget>
#include <array>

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
    // Four picks below n, in order, left in Arg1 .. Arg4 as every task does.
    std::array<int, 4> DrawArgs(int n) const {
        std::array<int, 4> args;
        for (int &a : args) a = RandomBelow(n);
        state.Arg1 = args[0];
        state.Arg2 = args[1];
        state.Arg3 = args[2];
        state.Arg4 = args[3];
        return args;
    }
    void SetCaption(const QString &text) const { window.setWindowTitle(text); }
};
