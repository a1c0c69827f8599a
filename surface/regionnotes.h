#pragma once

#include <QString>

#include "logic/regions.h"
#include "logic/regionwhy.h"

class TPaintBox;

// Notes on each of the surface's regions whose position is "1" in wrong why
// it is wrong (RegionWhy against expected); the regions are the diagram's.
void NoteWrongRegions(TPaintBox &surface, RegionDiagram diagram, const RegionString &wrong,
                      const RegionString &expected, const QString &subject);
