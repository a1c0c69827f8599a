#pragma once

#include <QString>

#include "regions.h"

// State shared by every exercise for the whole run. One exercise's task may
// overwrite what another left here, so each exercise also keeps what its own
// check needs.
struct ExerciseState {
    int OperandCount = 0;
    int OperatorCount = 0;
    int CircleCount = 0;  // anything but 2 draws three circles

    int Arg1 = 0, Arg2 = 0, Arg3 = 0, Arg4 = 0;
    int Op1 = 0, Op2 = 0, Op3 = 0;

    QString ExpressionText;
    QString Expected1;
    QString Expected2;
    QString Expected3;

    bool StatementTruth = false;

    RegionCountArray RegionCounts{};

    int CurrentTask = -1;  // open sector-table task, -1 for none
    int SelectedRow = 4;   // grid row the sector-table diagram shows and writes
    int HiddenSlot = 0;    // hidden number of the sports story
};
