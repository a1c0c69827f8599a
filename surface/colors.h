#pragma once

#include <QRgb>

// Exact colours of the diagrams; fills and readings compare them exactly.
namespace Colors {
constexpr QRgb Black = 0xFF000000;
constexpr QRgb SelectionGreen = 0xFF008000;
constexpr QRgb MarkingRed = 0xFFFF0000;
constexpr QRgb ButtonFace = 0xFFF0F0F0;
}  // namespace Colors
