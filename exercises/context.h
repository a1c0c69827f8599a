#pragma once

#include <QAction>
#include <QWidget>

#include "controls.h"
#include "exercisestate.h"
#include "random.h"

// What an exercise needs of the main window: the shared state, the random
// source, the caption, the tabs and the actions its buttons are bound to.
struct ExerciseContext {
    ExerciseState &state;
    RandomSource &random;
    QWidget &window;
    TPageControl &pages;

    int RandomBelow(int n) const { return random.RandomBelow(n); }
    void SetCaption(const QString &text) const { window.setWindowTitle(text); }
    QAction *Action(const char *name) const {
        return window.findChild<QAction *>(QLatin1String(name));
    }
};

// Finds a control that the main window placed on a tab, by its form name.
template <typename T>
T *Control(QWidget *tab, const char *name) {
    return tab->findChild<T *>(QLatin1String(name));
}
