#pragma once

// The flood fill of the surfaces on their RGB32 images: areas are bounded by
// exact black, and nothing here knows of widgets.

#include <QImage>
#include <QPoint>
#include <vector>

// The hatch lines run where x - y and x + y are 4 modulo 8. No sample point
// of the Euler sectors lies on them, so a marked sector reads as the colour
// the learner left there.
inline bool OnHatchLine(int x, int y) { return ((x - y) & 7) == 4 || ((x + y) & 7) == 4; }

// The runs one fill painted, to ask which points it reached.
class FilledArea {
public:
    // The fill ran: its seed lay on the image and was not black.
    bool Painted() const { return !runs_.empty(); }
    bool Contains(QPoint point) const;

private:
    friend FilledArea FloodFillImage(QImage &image, QPoint seed, QRgb color, bool hatched);
    // Pixels first..last of row y, with black or the image's edge on both
    // sides, found from the run at columns parentFirst..parentLast of row
    // parentY; next is the run found before it in the same row, or -1.
    struct Run {
        int first, last, y, next;
        int parentY, parentFirst, parentLast;
    };
    std::vector<Run> runs_;
    std::vector<int> lastFound_;  // by row: the last run found there, or -1
};

// Fills the 4-connected area around seed, bounded by exact black, with color:
// every pixel, or only those on the hatch lines. Nothing happens when the
// seed lies off the image or on black.
FilledArea FloodFillImage(QImage &image, QPoint seed, QRgb color, bool hatched);

// The 4-connected area around start bounded by exact black, one flag per
// pixel row by row; empty when start is off the image or black.
std::vector<bool> AreaAround(const QImage &image, QPoint start);

// The flood fill's inner loop: the portable one, or one with 256-bit registers
// where the processor has them. The faster is chosen at start, unless
// TRAINER_FILL_PORTABLE=1 is set in the environment.
enum class FillPath { Portable, Avx2 };
FillPath CurrentFillPath();
// Lets tests and the fuzzer run every fill over each loop. False, and nothing
// changed, when the processor lacks the loop asked for.
bool SetFillPath(FillPath path);
