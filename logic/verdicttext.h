#pragma once

#include <QString>

class TExerciseModel;

// The last check's verdict as a screen reader says it: "Верно" or "Неверно",
// briefly what was wrong (how many regions, in which diagram or grid, the
// statement's truth, the right number) and the new level where the exercise
// keeps one; the sector table, which shows its verdict in a message box too,
// says "Верно" or "Ответ другой" alone. Empty when the check had nothing to
// judge.
QString VerdictText(const TExerciseModel &model);

// "1 сектор", "2 сектора", "5 секторов": n with the noun in the form the
// number takes.
QString CountedNoun(int n, const QString &one, const QString &few, const QString &many);
