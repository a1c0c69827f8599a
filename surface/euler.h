#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <array>

#include "logic/eulergeometry.h"
#include "logic/regions.h"

class TPaintBox;

// Draws two circles (X, Y) when circleCount is 2, otherwise three, with their
// labels on a clean surface, every sector in the background colour. The
// regions are named by circleNames (X, Y, Z in their place where none is
// given), as a screen reader says them; the picture keeps its letters.
void DrawEulerCircles(TPaintBox &surface, int circleCount, const QStringList &circleNames = {});

// "1" for each sector whose sample pixel is exactly selection green.
RegionString ReadEulerSectors(const TPaintBox &surface);

// Hatches red every sector whose digit differs; true when none differs. Only the
// first eight positions count, and a missing character differs from any digit.
// Each region marked gets a note of why (see RegionWhy), naming what the
// diagram shows by subject.
bool MarkEulerErrors(const RegionString &actual, const RegionString &expected, TPaintBox &surface,
                     const QString &subject = QStringLiteral("выражение"));
