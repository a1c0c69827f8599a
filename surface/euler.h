#pragma once

#include <QPoint>
#include <array>

#include "regions.h"

class TPaintBox;

// One sample point per Euler sector, in surface pixels; sector s is position s+1
// of a region string.
extern const std::array<QPoint, 8> SectorPoints;

// Draws two circles (X, Y) when circleCount is 2, otherwise three, with their
// labels on a clean surface, every sector in the background colour.
void DrawEulerCircles(TPaintBox &surface, int circleCount);

// "1" for each sector whose sample pixel is exactly selection green.
RegionString ReadEulerSectors(const TPaintBox &surface);

// Hatches red every sector whose digit differs; true when none differs. Only the
// first eight positions count, and a missing character differs from any digit.
bool MarkEulerErrors(const RegionString &actual, const RegionString &expected, TPaintBox &surface);
