#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

#include "logic/regions.h"

// What one check found, for whoever shows, reads out or records it.
struct Verdict {
    enum class Outcome {
        None,  // there was nothing to judge: no task, or no such question
        Right,
        Wrong,
    };
    Outcome outcome = Outcome::None;
    // One entry per part the check compared, in the order compared (a
    // diagram, a grid, a table row): "1" at each region found wrong. A part
    // the check did not reach has no entry.
    QList<RegionString> wrongRegions;
    // The typed number differed, where the exercise asks for one.
    bool numberWrong = false;
    // Why an answer is wrong, in the task's own words, where the exercise
    // explains it itself («при x = 12 высказывание ложно»); empty otherwise.
    QString why;
    // The question judged, where a task asks several; -1 otherwise.
    int question = -1;
    // The level (or score) before the check and after it.
    int levelBefore = 0;
    int levelAfter = 0;

    bool IsRight() const { return outcome == Outcome::Right; }
    bool IsWrong() const { return outcome == Outcome::Wrong; }
};

Q_DECLARE_METATYPE(Verdict)
