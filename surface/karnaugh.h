#pragma once

#include <QPoint>
#include <QString>

#include "logic/regions.h"

class TPaintBox;

// Sample point of Karnaugh cell k (0..15); 16 gives the point below the grid.
QPoint KarnaughPoint(int k);

// Grid lines and labels, then every cell and the area outside the grid back to
// the background colour. Nothing is erased first.
void DrawKarnaughGrid(TPaintBox &surface);

// "1" for each cell whose sample pixel is exactly selection green.
RegionString ReadKarnaughCells(const TPaintBox &surface);

// Fills solid red every cell whose digit differs; true when none differs. A
// missing character differs from any digit. Each cell marked gets a note of
// why (see RegionWhy), naming what the grid shows by subject.
bool MarkKarnaughErrors(const RegionString &actual, const RegionString &expected,
                        TPaintBox &surface, const QString &subject = QStringLiteral("выражение"));
