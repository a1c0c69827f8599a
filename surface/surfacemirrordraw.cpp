// The mirror's drawing at device resolution: the outlines, letters and
// walls taken over, and the focus marker.
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "surface/paintbox.h"
#include "surface/surfacemirror.h"

namespace {
constexpr QRgb WallColor = Colors::Black;
// The focus marker's colours, as the surface draws it at a scale of 1.
constexpr QRgb MarkerBlue = 0xFF1E50DC;
constexpr QRgb MarkerWhite = 0xFFFFFFFF;

// A device coordinate of a surface coordinate, kept within [-1, limit] so that
// far boxes stay within int.
int Device(double surface, qreal scale, int limit) {
    // Floor, not a plain cast, takes -0.3 to -1 and so off the image; a cast would give 0 and draw
    // on its edge.
    return int(std::clamp(std::floor(surface * scale), -1.0, double(limit)));
}
}  // namespace

void TSurfaceMirror::DrawWall(const Wall &wall) {
    const int width = device_.width(), height = device_.height();
    const qreal s = scale_;
    // Drops whatever Device clamped to -1 or to the limit, so a side beyond the image leaves no
    // line along the image's border.
    auto put = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < width && y < height) Row(device_, y)[x] = WallColor;
    };
    switch (wall.kind) {
        case Wall::Rectangle: {
            // One device pixel through the middle of each outline pixel.
            const int x0 = Device(wall.left + 0.5, s, width);
            // right is one past the last outline pixel, hence minus a half: a box from 10 to 20 at
            // scale 1.5 gets x0 = floor(15.75) = 15 and x1 = floor(29.25) = 29.
            const int x1 = Device(double(wall.right) - 0.5, s, width);
            const int y0 = Device(wall.top + 0.5, s, height);
            const int y1 = Device(double(wall.bottom) - 0.5, s, height);
            for (int x = std::max(x0, 0); x <= std::min(x1, width - 1); ++x) {
                put(x, y0);
                put(x, y1);
            }
            for (int y = std::max(y0, 0); y <= std::min(y1, height - 1); ++y) {
                put(x0, y);
                put(x1, y);
            }
            break;
        }
        case Wall::Ellipse: {
            // The ellipse through the middles of the outermost outline pixels;
            // its outline is every inside device pixel with a 4-neighbour outside.
            const double cx = (double(wall.left) + double(wall.right)) / 2.0 * s;
            const double cy = (double(wall.top) + double(wall.bottom)) / 2.0 * s;
            // From left 10 and right 20 at scale 2 come cx = 30 and a = (5 - 0.5) * 2 = 9. The
            // lower bound of 0.5 keeps the half-axes of a tiny box positive, as span divides by b.
            const double a = std::max(0.5, ((double(wall.right) - wall.left) / 2.0 - 0.5) * s);
            const double b = std::max(0.5, ((double(wall.bottom) - wall.top) / 2.0 - 0.5) * s);
            // The first and last device pixel of row y whose centres lie inside, or {0, -1} for a
            // row that misses the ellipse. With cx 30 and half 9 these are ceil(20.5) = 21 and
            // floor(38.5) = 38.
            auto span = [&](int y) -> std::pair<int, int> {
                const double dy = (y + 0.5 - cy) / b;
                if (dy * dy > 1.0) return {0, -1};
                const double half = a * std::sqrt(1.0 - dy * dy);
                return {int(std::clamp(std::ceil(cx - half - 0.5), -1.0, double(width))),
                        int(std::clamp(std::floor(cx + half - 0.5), -1.0, double(width)))};
            };
            const int firstY = std::max(0, Device(cy - b - 1, 1, height));
            const int lastY = std::min(height - 1, Device(cy + b + 1, 1, height));
            for (int y = firstY; y <= lastY; ++y) {
                const auto [x0, x1] = span(y);
                const auto above = span(y - 1), below = span(y + 1);
                for (int x = std::max(x0, 0); x <= std::min(x1, width - 1); ++x) {
                    // An empty neighbouring row's {0, -1} makes x > second true for every x here,
                    // so the ellipse's top and bottom rows are drawn whole and the outline closes.
                    if (x == x0 || x == x1 || x < above.first || x > above.second ||
                        x < below.first || x > below.second) {
                        put(x, y);
                    }
                }
            }
            break;
        }
        case Wall::Text: {
            QPainter painter(&device_);
            // Smoothing would mix shades at the letters' edges, which would then no longer be
            // plain WallColor like the other walls.
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setRenderHint(QPainter::TextAntialiasing, false);
            painter.setFont(wall.font);
            painter.setPen(QColor::fromRgb(WallColor));
            painter.drawText(QPoint(wall.left, wall.top), wall.text);
            break;
        }
        case Wall::Raster:
            for (int y = 0; y < wall.raster.height(); ++y) {
                const QRgb *line = reinterpret_cast<const QRgb *>(wall.raster.constScanLine(y));
                for (int x = 0; x < wall.raster.width(); ++x) {
                    if (line[x] != WallColor) continue;
                    // Neighbouring pixels share their rounded bounds, so the blocks meet without
                    // gap or overlap: at scale 1.5 the pixels 0, 1 and 2 cover the device columns
                    // 0, 1 to 2, and 3.
                    for (int dy = Device(y, s, height); dy < Device(y + 1, s, height); ++dy) {
                        for (int dx = Device(x, s, width); dx < Device(x + 1, s, width); ++dx) {
                            put(dx, dy);
                        }
                    }
                }
            }
            break;
    }
}

void TSurfaceMirror::DrawMarker(QImage &image, int logicalArea) const {
    // As at a scale of 1, two lines along the inside of the area's walls, each
    // as wide as a surface pixel: the outer dashed blue and white, the inner blue.
    QRect box;
    for (int k = ownedStart_[size_t(logicalArea)]; k < ownedStart_[size_t(logicalArea) + 1]; ++k) {
        const auto [begin, end] = deviceAreas_.RunsOf(owned_[size_t(k)]);
        for (const TImageAreas::Run *run = begin; run != end; ++run) {
            box |= QRect(run->first, run->y, run->last - run->first + 1, 1);
        }
    }
    if (box.isEmpty()) return;
    const int w = box.width(), h = box.height();
    // 0 outside the area; in it, the distance from its edge, 255 until known.
    std::vector<unsigned char> layer(size_t(w) * size_t(h), 0);
    // Beyond the box counts as outside the area, so pixels on the box's border get distance 1 even
    // where the image ends.
    auto at = [&](int x, int y) -> unsigned char {
        return x < 0 || y < 0 || x >= w || y >= h ? 0 : layer[size_t(y) * size_t(w) + size_t(x)];
    };
    for (int k = ownedStart_[size_t(logicalArea)]; k < ownedStart_[size_t(logicalArea) + 1]; ++k) {
        const auto [begin, end] = deviceAreas_.RunsOf(owned_[size_t(k)]);
        for (const TImageAreas::Run *run = begin; run != end; ++run) {
            const size_t row = size_t(run->y - box.top()) * size_t(w);
            std::fill(layer.begin() + long(row) + (run->first - box.left()),
                      layer.begin() + long(row) + (run->last - box.left()) + 1, 255);
        }
    }
    const int lineWidth = std::max(1, qRound(scale_));
    // Peels the area from its edge inwards, one device pixel a pass, stepping only to the four
    // direct neighbours: a corridor five wide reads 1 2 3 2 1. The count must stay below 255, the
    // mark for unknown.
    for (int n = 1; n <= 2 * lineWidth; ++n) {
        const unsigned char inner = (unsigned char)(n - 1);
        std::vector<size_t> found;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (at(x, y) != 255) continue;
                if (at(x - 1, y) == inner || at(x + 1, y) == inner || at(x, y - 1) == inner ||
                    at(x, y + 1) == inner) {
                    found.push_back(size_t(y) * size_t(w) + size_t(x));
                }
            }
        }
        for (size_t i : found) layer[i] = (unsigned char)n;
    }
    for (int y = 0; y < h; ++y) {
        QRgb *line = Row(image, box.top() + y);
        for (int x = 0; x < w; ++x) {
            const int n = at(x, y);
            // At scale 1.5 lineWidth is 2: distances 1 and 2 form the outer line, 3 and 4 the
            // inner. Deeper pixels still hold 255 and keep their colour.
            if (n == 0 || n > 2 * lineWidth) continue;
            const int dx = box.left() + x, dy = box.top() + y;
            // Dashes follow dx + dy in image coordinates, not the place in the box: at scale 1.5
            // the sums 0 to 2 are blue and 3 to 5 white.
            const bool white = n <= lineWidth && (int((dx + dy) / (2 * scale_)) & 1);
            line[dx] = white ? MarkerWhite : MarkerBlue;
        }
    }
}
