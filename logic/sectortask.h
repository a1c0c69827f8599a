#pragma once

#include <QString>
#include <array>

#include "logic/regions.h"

// One word problem: the terms standing for X, Y and Z, and its questions as
// display formulas with the sectors each one covers.
struct SectorTask {
    static constexpr int QuestionCapacity = 8;

    int QuestionCount = 0;
    std::array<QString, 3> Terms;  // no third term in a two-variable task
    std::array<QString, QuestionCapacity> Formulas;
    std::array<RegionString, QuestionCapacity> Masks;

    bool HasThirdTerm() const { return !Terms[2].isEmpty(); }
};

constexpr int SectorTaskCapacity = 10;

// Task t is SectorTasks[t - 1]; the tasks past the seventh have no questions.
extern const std::array<SectorTask, SectorTaskCapacity> SectorTasks;

// Question k's text (1-based): the formula with the terms put in, then "="
// and its count, or "=?" when hidden.
QString SectorQuestionText(const SectorTask &task, int k, const RegionCountArray &counts,
                           bool hidden);

class RandomSource;

// The numbers of one posing of a problem: each sector's count (tens, 10 to
// 200; problems 6 and 7 leave X and Y alone, and all three, empty) and the
// question whose number is hidden, 1-based.
struct SectorNumbers {
    RegionCountArray counts{};
    int hidden = 1;
};
// The one draw of them, for problem t (1-based) of SectorTasks.
SectorNumbers DrawSectorNumbers(RandomSource &random, int t);
