#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>
#include <utility>

class RandomSource;

// The grade 9 state exam's task 3: the least or greatest natural (or whole)
// x for which a statement about x is true (or false), e.g. «Напишите
// наименьшее натуральное число x, для которого истинно высказывание:
// НЕ (x < 7) И (x < 12).» Levels 1..10: two comparisons joined by И or ИЛИ,
// then НЕ, non-strict signs, brackets, up to four comparisons, and at the
// top «x чётное» / «x нечётное»; a bound «из отрезка [a; b]» only where the
// answer would not exist without it.
struct Oge3Task {
    QString statement;  // «НЕ (x < 7) И (x < 12)»
    QString text;       // the whole question, as the pupil reads it
    qint64 answer = 0;
    // The internals a check needs (the statement's parts, what is asked,
    // the bound) are the generator's own.
    struct Detail;
    std::shared_ptr<const Detail> detail;
};

// The one draw of a task at a level; its answer found by a search over a
// range proven, from the statement's constants, to hold it.
Oge3Task DrawOge3Task(int level, RandomSource &random);

// Whether the statement is true at x.
bool Oge3Holds(const Oge3Task &task, qint64 x);

// The range the answer was searched in; it holds the answer, from the
// statement's constants and the domain (the proof is by the search).
std::pair<qint64, qint64> Oge3SearchRange(const Oge3Task &task);

// Why a typed x is not the answer, in the pupil's words: «при x = 12
// высказывание ложно», or that a smaller (greater) x also fits, naming it.
QString Oge3Why(const Oge3Task &task, qint64 typed);
