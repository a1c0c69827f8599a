#pragma once

#include <QPoint>
#include <QRect>
#include <array>

// Where an Euler diagram's parts lie, in the pixels of its 257 by 217 frame:
// the window draws it so, and a worksheet prints it in the same proportions.

// Circles X, Y and Z; an outline covers its box's left .. right and top ..
// bottom edges as the surface's Ellipse(left, top, left + width, top + height).
constexpr std::array<QRect, 3> EulerCircleBoxes = {QRect(20, 5, 150, 150), QRect(70, 5, 150, 150),
                                                   QRect(45, 55, 150, 150)};

// One sample point per sector; sector s is position s+1 of a region string,
// the last one outside every circle.
constexpr std::array<QPoint, 8> SectorPoints = {
    QPoint(48, 54),  QPoint(117, 26),  QPoint(186, 48),  QPoint(64, 112),
    QPoint(122, 95), QPoint(173, 122), QPoint(113, 176), QPoint(5, 5),
};

// The sector positions a two-circle diagram shows: X only, X and Y, Y only,
// outside; the others repeat them.
constexpr std::array<int, 4> TwoCirclePositions = {0, 1, 2, 7};
