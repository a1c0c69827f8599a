#pragma once

#include <QString>

#include "logic/regions.h"

// The window's shared variables, as the exercises last left them: a snapshot
// the models publish (TExerciseSnapshot) for whatever still reads it. Each
// field holds what the exercise that wrote it last put there; no exercise
// reads it back, each keeps its own task in its model.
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
