#pragma once

#include <QString>
#include <QStringList>

#include "logic/regions.h"

// The diagrams whose regions a pupil colours.
enum class RegionDiagram { TwoCircles, ThreeCircles, KarnaughGrid };

// Regions the pupil sees: 4 for two circles, 8 for three, 16 cells.
int RegionCount(RegionDiagram diagram);

// The position in a region string that the diagram's region stands for. Two
// circles show four of the eight sectors: X only, X and Y, Y only, outside.
int RegionPosition(RegionDiagram diagram, int region);

// Where the region lies, in the diagram's letters: "внутри X и Y, вне Z",
// "вне X и Y", "X = 1, Y = 0, Z = 1, W = 0". Empty for no such region. A
// circle may be named otherwise by circleNames (X, Y, Z where none is given).
QString RegionPlace(RegionDiagram diagram, int region, const QStringList &circleNames = {});

// Why a region marked wrong is wrong: its place, what the task's expected
// answer makes of it and what the pupil should do, e.g. "внутри X и Y, вне Z:
// здесь выражение истинно — сектор нужно закрасить". The subject names what
// the diagram shows, as a neuter noun ("выражение", "первое высказывание").
// Empty where the expected answer has no digit for the region.
QString RegionWhy(RegionDiagram diagram, const RegionString &expected, int region,
                  const QString &subject = QStringLiteral("выражение"));
