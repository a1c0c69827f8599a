// libFuzzer target for the kernel: region strings under any text and operator
// code, and a drawing surface whose size, pixels, brush, draw calls, click
// points and fill loop all come from the input. Each operation is checked
// against a plain model of what it must do; a difference aborts, so libFuzzer
// keeps the input.
#include <fuzzer/FuzzedDataProvider.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include "logic/regions.h"
#include "surface/euler.h"
#include "surface/karnaugh.h"
#include "surface/paintbox.h"
#include "surface/surfacefill.h"

namespace {

// Unlike assert, this check stays in a build with NDEBUG, and the abort ends the run at the first
// difference.
void Require(bool condition, const char *what) {
    if (!condition) {
        std::fprintf(stderr, "fuzz_kernel: %s\n", what);
        std::abort();
    }
}

// Mostly region-like digits, sometimes any UTF-16 (lone surrogates and NUL
// included) or any bytes read as UTF-8.
QString ConsumeText(FuzzedDataProvider &in, size_t maxChars) {
    const size_t length = in.ConsumeIntegralInRange<size_t>(0, maxChars);
    QString text;
    switch (in.ConsumeIntegralInRange<int>(0, 2)) {
        case 0:
            // The loop stops at the input's end because the provider then returns zeros, which
            // would pad the text with "0" digits.
            for (size_t i = 0; i < length && in.remaining_bytes() > 0; ++i) {
                const auto b = in.ConsumeIntegral<std::uint8_t>();
                // Bytes below 240 give a digit by their lowest bit, so 7 is "1" and 8 is "0"; 240
                // to 255 give U+0000 to U+000F, and so also the null character that the marking
                // checks count as missing.
                text += b < 240 ? QChar(b & 1 ? u'1' : u'0') : QChar(char16_t(b - 240));
            }
            break;
        case 1:
            for (size_t i = 0; i < length && in.remaining_bytes() > 0; ++i) {
                text += QChar(char16_t(in.ConsumeIntegral<std::uint16_t>()));
            }
            break;
        default: {
            // Here length counts bytes, so the text may have fewer characters than that; malformed
            // sequences become replacement characters.
            const std::string bytes = in.ConsumeBytesAsString(length);
            text = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
        }
    }
    return text;
}

// Mostly near the surfaces' sizes, now and then anything an int holds.
int ConsumeCoordinate(FuzzedDataProvider &in) {
    // One draw in sixteen is any int, which takes box and position arithmetic to its limits. Once
    // the input has run out the provider returns each range's minimum, so the result is then
    // INT_MIN.
    if (in.ConsumeIntegralInRange<int>(0, 15) == 0) return in.ConsumeIntegral<int>();
    return in.ConsumeIntegralInRange<int>(-40, 360);
}

QRgb ConsumeColor(FuzzedDataProvider &in) {
    switch (in.ConsumeIntegralInRange<int>(0, 4)) {
        case 0:
            return Colors::Black;
        case 1:
            return Colors::SelectionGreen;
        case 2:
            return Colors::MarkingRed;
        case 3:
            return Colors::ButtonFace;
        default:
            // Alpha is forced to FF because At compares all 32 bits, so a pixel that differed in
            // alpha alone would count as changed.
            return 0xFF000000u | (in.ConsumeIntegral<std::uint32_t>() & 0xFFFFFFu);
    }
}

// Recomputes each digit from its rule: left sets the result's length, digits that right lacks read
// as "0", and any character but "0" is set. For left "11", right "1" and OpAnd, k = 0 gives 1 and
// k = 1 gives 0, so "10" is expected.
void FuzzCombine(FuzzedDataProvider &in) {
    const RegionString left = ConsumeText(in, 40);
    const RegionString right = ConsumeText(in, 40);
    const int op =
        in.ConsumeBool() ? in.ConsumeIntegralInRange<int>(-2, 5) : in.ConsumeIntegral<int>();
    const RegionString result = CombineRegions(left, right, op);
    // An invalid code has to leave before the digit loop, whose last branch takes any remaining
    // code for OpEquiv.
    if (op < OpOr || op > OpEquiv) {
        Require(result.isEmpty(), "CombineRegions: a bad operator code gives a result");
        return;
    }
    // Checked before the loop, which indexes result by left's positions.
    Require(result.size() == left.size(), "CombineRegions: result length differs from left's");
    for (qsizetype k = 0; k < left.size(); ++k) {
        const bool a = left[k] != u'0';
        const bool b = k < right.size() && right[k] != u'0';
        const bool value = op == OpOr        ? (a || b)
                           : op == OpAnd     ? (a && b)
                           : op == OpImplies ? (!a || b)
                                             : (a == b);
        Require(result[k] == (value ? u'1' : u'0'), "CombineRegions: wrong digit");
        // The character and the one-character string must give the same answer.
        Require(IsSetDigit(left[k]) == a && IsSetDigit(QString(left[k])) == a,
                "IsSetDigit: only \"0\" is unset");
    }
}

// Here only "1" selects a count, while the operators take any character but "0" as set. Mask
// characters past the eighth add nothing. With counts starting 3, 5, 7 the mask "1x1" sums to 10.
void FuzzSum(FuzzedDataProvider &in) {
    RegionCountArray counts{};
    const bool wide = in.ConsumeBool();
    for (int &count : counts) {
        count = wide ? in.ConsumeIntegral<int>() : in.ConsumeIntegralInRange<int>(0, 200);
    }
    const RegionString mask = ConsumeText(in, 20);
    // Eight counts of INT_MAX add up to 17179869176, which an int cannot hold.
    long long sum = 0;
    for (qsizetype k = 0; k < 8 && k < mask.size(); ++k) {
        if (mask[k] == u'1') sum += counts[size_t(k)];
    }
    Require(SumRegionCounts(mask, counts) == QString::number(sum), "SumRegionCounts: wrong sum");
}

// Reads the raw 32-bit pixel without a bounds check, so the caller keeps x and y inside and the
// image must hold 32 bits a pixel.
QRgb At(const QImage &image, int x, int y) {
    return reinterpret_cast<const QRgb *>(image.constScanLine(y))[x];
}

// The 4-connected area around (x, y) bounded by black, as a mask; empty when
// the point is outside the image or black.
std::vector<bool> Area(const QImage &image, int x, int y) {
    const int w = image.width(), h = image.height();
    std::vector<bool> in(size_t(w) * size_t(h), false);
    if (x < 0 || y < 0 || x >= w || y >= h || At(image, x, y) == Colors::Black) return in;
    // The stack is explicit, since recursion could go as deep as the area has pixels, up to 92800
    // on a 320 by 290 surface.
    std::vector<std::pair<int, int>> stack{{x, y}};
    in[size_t(y) * size_t(w) + size_t(x)] = true;
    while (!stack.empty()) {
        const auto [px, py] = stack.back();
        stack.pop_back();
        const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
        for (int d = 0; d < 4; ++d) {
            const int nx = px + dx[d], ny = py + dy[d];
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            const size_t i = size_t(ny) * size_t(w) + size_t(nx);
            if (in[i] || At(image, nx, ny) == Colors::Black) continue;
            // Marked when pushed, not when popped, so no pixel enters the stack twice.
            in[i] = true;
            stack.emplace_back(nx, ny);
        }
    }
    return in;
}

// A solid fill paints the whole area; a hatch paints part of it; nothing else changes.
void RequireFill(const QImage &before, const QImage &after, int x, int y, QRgb color,
                 BrushStyle style) {
    // A clear brush paints nothing, so its area is empty and every pixel must keep its colour.
    // Otherwise the area is taken from the image before the fill, because after a fill with black
    // it could no longer be found.
    const std::vector<bool> area =
        style == BrushStyle::Clear
            ? std::vector<bool>(size_t(before.width()) * size_t(before.height()), false)
            : Area(before, x, y);
    for (int py = 0; py < before.height(); ++py) {
        for (int px = 0; px < before.width(); ++px) {
            const QRgb was = At(before, px, py), now = At(after, px, py);
            if (!area[size_t(py) * size_t(before.width()) + size_t(px)]) {
                Require(now == was, "FloodFill: a pixel outside the area changed");
            } else if (style == BrushStyle::Solid) {
                Require(now == color, "FloodFill: a pixel of the area is not the brush colour");
            } else {
                // Which pixels a hatch paints is left open here; only the two possible colours are
                // checked.
                Require(now == was || now == color, "FloodFill: a hatch left a foreign colour");
            }
        }
    }
}

// Only pixels inside the box [left, right) x [top, bottom) may change.
void RequireInsideBox(const QImage &before, const QImage &after, long long left, long long top,
                      long long right, long long bottom, const char *what) {
    for (int py = 0; py < before.height(); ++py) {
        for (int px = 0; px < before.width(); ++px) {
            // An inverted or empty box holds no pixel, so nothing may change: with left 10 and
            // right 5 no px passes both tests.
            if (px >= left && px < right && py >= top && py < bottom) continue;
            Require(At(before, px, py) == At(after, px, py), what);
        }
    }
}

// The image from run-length pairs (colour, run), row-major; the rest keeps the
// button face the surface starts with.
void PaintImage(FuzzedDataProvider &in, QImage &image) {
    const qsizetype total = qsizetype(image.width()) * image.height();
    qsizetype at = 0;
    // At most 64 runs of 512 pixels, 32768 in all, are painted, so a large surface keeps some
    // button face.
    const int runs = in.ConsumeIntegralInRange<int>(0, 64);
    for (int r = 0; r < runs && at < total && in.remaining_bytes() > 0; ++r) {
        const QRgb color = ConsumeColor(in);
        const int length = in.ConsumeIntegralInRange<int>(1, 512);
        for (int i = 0; i < length && at < total; ++i, ++at) {
            // A run goes on into the next row: at width 320, at = 325 is pixel (5, 1).
            image.setPixel(int(at % image.width()), int(at / image.width()), color);
        }
    }
}

// Runs up to 24 steps chosen by the input on one surface. Image, pen and brush carry over, so a
// step starts from whatever the earlier ones left, and its drawing is checked against a copy of
// the image taken just before.
void FuzzSurface(FuzzedDataProvider &in) {
    const int width = in.ConsumeIntegralInRange<int>(1, 320);
    const int height = in.ConsumeIntegralInRange<int>(1, 290);
    TPaintBox surface(nullptr, QStringLiteral("PaintBoxFuzz"), QRect(0, 0, width, height),
                      in.ConsumeIntegralInRange<int>(0, 1));
    int mouseUps = 0;
    QObject::connect(&surface, &TPaintBox::MouseUp, [&mouseUps] { ++mouseUps; });
    PaintImage(in, surface.Image());
    // Every fill runs over one loop; a fill step is repeated on a twin over the
    // other loop, which must paint the same pixels.
    const FillPath path = in.ConsumeBool() ? FillPath::Avx2 : FillPath::Portable;
    const FillPath other = path == FillPath::Avx2 ? FillPath::Portable : FillPath::Avx2;
    // Tries both loops and ends on path again. If one is refused the chain stops early, so the
    // portable loop is then set explicitly and the comparison with the twin is skipped.
    const bool twoPaths = SetFillPath(path) && SetFillPath(other) && SetFillPath(path);
    if (!twoPaths) SetFillPath(FillPath::Portable);
    TPaintBox twin(nullptr, QStringLiteral("PaintBoxFuzzTwin"), QRect(0, 0, width, height));

    for (int step = 0; step < 24 && in.remaining_bytes() > 0; ++step) {
        // A deep copy, so the step's painting cannot reach it.
        const QImage before = surface.Image().copy();
        switch (in.ConsumeIntegralInRange<int>(0, 9)) {
            case 0: {
                surface.SetBrushStyle(BrushStyle(in.ConsumeIntegralInRange<int>(0, 2)));
                if (in.ConsumeBool()) surface.SetBrushColor(ConsumeColor(in));
                const int x = ConsumeCoordinate(in), y = ConsumeCoordinate(in);
                // Colour and style are read back after the setters, so the model follows the brush
                // as it stands, even when this step set no colour or one setter changed what the
                // other had set.
                const QRgb color = surface.BrushColor();
                const BrushStyle style = surface.GetBrushStyle();
                surface.FloodFill(x, y);
                RequireFill(before, surface.Image(), x, y, color, style);
                if (twoPaths) {
                    twin.Image() = before;
                    // Colour first, style last: a colour setter that turns a clear brush solid
                    // would otherwise leave the twin with another style than the surface.
                    twin.SetBrushColor(color);
                    twin.SetBrushStyle(style);
                    SetFillPath(other);
                    twin.FloodFill(x, y);
                    // The choice of loop is not held by a surface, so it has to go back before the
                    // next step paints.
                    SetFillPath(path);
                    Require(twin.Image() == surface.Image(), "FloodFill: the two loops differ");
                }
                break;
            }
            case 1: {
                const int x = ConsumeCoordinate(in), y = ConsumeCoordinate(in);
                const bool inside = x >= 0 && y >= 0 && x < width && y < height;
                // Outside the image the expected value is 0, which is not the same as opaque
                // black, 0xFF000000.
                Require(surface.Pixel(x, y) == (inside ? before.pixel(x, y) : 0u),
                        "Pixel: wrong colour");
                break;
            }
            case 2:
            case 3: {
                surface.SetPenColor(ConsumeColor(in));
                surface.SetBrushStyle(BrushStyle(in.ConsumeIntegralInRange<int>(0, 2)));
                if (in.ConsumeBool()) surface.SetBrushColor(ConsumeColor(in));
                // The corners are not sorted, so inverted and empty boxes occur too, and those
                // must draw nothing.
                const int left = ConsumeCoordinate(in), top = ConsumeCoordinate(in);
                const int right = ConsumeCoordinate(in), bottom = ConsumeCoordinate(in);
                if (in.ConsumeBool()) {
                    surface.Ellipse(left, top, right, bottom);
                    RequireInsideBox(before, surface.Image(), left, top, right, bottom,
                                     "Ellipse: a pixel outside its box changed");
                } else {
                    surface.Rectangle(left, top, right, bottom);
                    RequireInsideBox(before, surface.Image(), left, top, right, bottom,
                                     "Rectangle: a pixel outside its box changed");
                }
                break;
            }
            case 4: {
                const int x = ConsumeCoordinate(in), y = ConsumeCoordinate(in);
                surface.TextOut(x, y, ConsumeText(in, 24));
                const QImage &after = surface.Image();
                // Fills stop at black alone, so a smoothed grey glyph edge would not bound an
                // area. Each pixel must therefore be unchanged or black.
                for (int py = 0; py < height; ++py) {
                    for (int px = 0; px < width; ++px) {
                        Require(At(after, px, py) == At(before, px, py) ||
                                    At(after, px, py) == Colors::Black,
                                "TextOut: drew a colour other than black");
                    }
                }
                break;
            }
            case 5:
            case 6: {
                // A mouse-button release anywhere, as the platform delivers it.
                const double fx = ConsumeCoordinate(in) + in.ConsumeProbability<double>();
                const double fy = ConsumeCoordinate(in) + in.ConsumeProbability<double>();
                // Tested on the doubles, before the conversion: -0.5 is outside, though a plain
                // cast to int would make it 0, while 319.7 on a surface 320 wide is pixel 319.
                const bool inside = fx >= 0 && fy >= 0 && fx < width && fy < height;
                const int x = inside ? int(std::floor(fx)) : -1;
                const int y = inside ? int(std::floor(fy)) : -1;
                const Qt::MouseButton button =
                    in.ConsumeBool() ? Qt::LeftButton
                                     : (in.ConsumeBool() ? Qt::RightButton : Qt::MiddleButton);
                const int upsBefore = mouseUps;
                QMouseEvent release(QEvent::MouseButtonRelease, QPointF(fx, fy), QPointF(fx, fy),
                                    button, Qt::NoButton, Qt::NoModifier);
                QCoreApplication::sendEvent(&surface, &release);
                if (!inside) {
                    Require(surface.Image() == before, "a release outside the surface drew");
                    Require(mouseUps == upsBefore, "a release outside the surface was reported");
                    break;
                }
                // A release toggles: green goes back to the button face, any other colour becomes
                // green. On a black pixel the expected area is empty, so nothing may be painted,
                // yet the release must still be reported once.
                const QRgb fill = before.pixel(x, y) == Colors::SelectionGreen
                                      ? Colors::ButtonFace
                                      : Colors::SelectionGreen;
                // A solid fill is expected whatever brush the earlier steps left.
                RequireFill(before, surface.Image(), x, y, fill, BrushStyle::Solid);
                Require(mouseUps == upsBefore + 1, "a release inside was not reported once");
                break;
            }
            case 7: {
                const int circles = in.ConsumeBool() ? in.ConsumeIntegralInRange<int>(1, 4)
                                                     : in.ConsumeIntegral<int>();
                DrawEulerCircles(surface, circles);
                if (circles != 2) {
                    Require(ReadEulerSectors(surface) == QLatin1String("00000000"),
                            "DrawEulerCircles: a sector still reads as coloured");
                }
                break;
            }
            case 8: {
                // Texts of up to 12 characters cover strings both shorter and longer than the
                // eight sectors.
                const RegionString actual =
                    in.ConsumeBool() ? ReadEulerSectors(surface) : ConsumeText(in, 12);
                const RegionString expected = ConsumeText(in, 12);
                bool same = true;
                for (qsizetype s = 0; s < 8; ++s) {
                    // The length tests come first to guard the indexing. Two equal strings of
                    // seven digits do not match, as the eighth is missing, and neither do equal
                    // null characters; characters past the eighth are ignored.
                    same = same && s < actual.size() && s < expected.size() &&
                           actual[s] == expected[s] && !actual[s].isNull();
                }
                Require(MarkEulerErrors(actual, expected, surface) == same,
                        "MarkEulerErrors: wrong verdict");
                if (same) Require(surface.Image() == before, "MarkEulerErrors: drew on a match");
                Require(surface.GetBrushStyle() == BrushStyle::Solid,
                        "MarkEulerErrors: left a hatch brush");
                Require(ReadEulerSectors(surface).size() == 8, "ReadEulerSectors: not 8 digits");
                break;
            }
            default: {
                if (in.ConsumeBool()) {
                    // The grid goes over whatever picture the earlier steps left, so cells that
                    // were green must be cleared by it too.
                    DrawKarnaughGrid(surface);
                    Require(ReadKarnaughCells(surface) == QString(16, u'0'),
                            "DrawKarnaughGrid: a cell still reads as shaded");
                    break;
                }
                const RegionString actual =
                    in.ConsumeBool() ? ReadKarnaughCells(surface) : ConsumeText(in, 20);
                const RegionString expected = ConsumeText(in, 20);
                bool same = true;
                // The same rule as for the sectors, over sixteen cells: a digit missing or null in
                // both strings is still a mismatch.
                for (qsizetype k = 0; k < 16; ++k) {
                    same = same && k < actual.size() && k < expected.size() &&
                           actual[k] == expected[k] && !actual[k].isNull();
                }
                Require(MarkKarnaughErrors(actual, expected, surface) == same,
                        "MarkKarnaughErrors: wrong verdict");
                if (same) Require(surface.Image() == before, "MarkKarnaughErrors: drew on a match");
                break;
            }
        }
        // Later steps take their inside tests and loops from width and height, so the image must
        // keep that size.
        Require(surface.Image().size() == QSize(width, height), "the surface changed its size");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    // Set before the application is built, since Qt picks its platform plugin then; with this one
    // no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps a reference to argc and uses argv for as long as it lives, so both are
    // static.
    static int qtArgc = 1;
    static char *qtArgv[] = {(*argv)[0], nullptr};
    (void)argc;
    // Built once and kept to the end of the process, because the widgets made for later inputs
    // need a living application.
    static QApplication *application = new QApplication(qtArgc, qtArgv);
    (void)application;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size) {
    FuzzedDataProvider in(data, size);
    // Both 2 and 3 lead to the surface, so it gets about half of the inputs.
    switch (in.ConsumeIntegralInRange<int>(0, 3)) {
        case 0:
            FuzzCombine(in);
            break;
        case 1:
            FuzzSum(in);
            break;
        default:
            FuzzSurface(in);
            break;
    }
    return 0;
}
