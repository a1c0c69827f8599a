#pragma once

#include <QString>
#include <array>

constexpr int StatementCount = 100;

// The simple statements, UTF-8. Twenty blocks of five alternate true and
// false, beginning with a true block; each false block speaks of the same
// things, in the same order, as the true block before it.
extern const char *const StatementTexts[StatementCount];

// Truth follows from the index alone: true in the even blocks of five.
bool StatementIsTrue(int index);

// A compound statement of a level 1..20 from the four statements drawn; only
// as many as the level's pattern joins are used.
struct StatementTask {
    QString text;
    bool truth = false;
};
StatementTask BuildStatementTask(int level, const std::array<int, 4> &statements);

class RandomSource;

// The one draw of a task's four statements.
std::array<int, 4> DrawStatementPicks(RandomSource &random);
