#pragma once

#include <QList>

#include "teacher/journalrow.h"

class QChart;

// The pupil page's charts, the same in the window and in a printed report.
// Each exercise keeps its colour and also a line style or a hatching of its
// own, so that the lines and bars stay apart printed in black and white.

// The level over time, one line per exercise: after each check, its level after.
QChart *MakeLevelChart(const QList<JournalRow> &checks);
// The share right per exercise, as bars (0..100 %).
QChart *MakeShareChart(const QList<JournalRow> &checks);
