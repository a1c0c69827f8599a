#include "surface/surfacemirror.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "surface/paintbox.h"

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {
constexpr QRgb WallColor = Colors::Black;
#if defined(__GNUC__) && defined(__x86_64__)
// A run of one colour with 32-byte stores: the device image has four times
// the pixels of the surface's, and on a processor that has them these keep
// its fills near the surface's own per pixel.
__attribute__((target("avx2"))) void FillRunAvx2(QRgb *from, QRgb *to, QRgb color) {
    const __m256i fill = _mm256_set1_epi32(static_cast<int>(color));
    for (; from + 8 <= to; from += 8) _mm256_storeu_si256(reinterpret_cast<__m256i *>(from), fill);
    for (; from < to; ++from) *from = color;
}
bool HasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}
void FillRunPortable(QRgb *from, QRgb *to, QRgb color) { std::fill(from, to, color); }
void (*const FillRun)(QRgb *, QRgb *, QRgb) = HasAvx2() ? FillRunAvx2 : FillRunPortable;
#else
void FillRun(QRgb *from, QRgb *to, QRgb color) { std::fill(from, to, color); }
#endif

// The surface's hatch lines (TPaintBox::OnHatchLine), by which a hatched area
// is told from one coloured otherwise.
bool OnSurfaceHatch(int x, int y) { return ((x - y) & 7) == 4 || ((x + y) & 7) == 4; }

// The same lines one device pixel fine, through the surface's. Both run
// through the same pixels where they cross, as at a scale of 1.
class DeviceHatch {
public:
    explicit DeviceHatch(qreal scale)
        : period_(std::max(1, int(std::lround(8 * scale)))),
          down_(int(std::lround(4 * scale))),
          up_(down_) {}
    // Colours the hatch pixels of row y, columns first..last.
    void Draw(QRgb *line, int y, int first, int last, QRgb color) const {
        for (int x = first + Mod(y + down_ - first); x <= last; x += period_) line[x] = color;
        for (int x = first + Mod(up_ - y - first); x <= last; x += period_) line[x] = color;
    }

private:
    int Mod(int v) const {
        v %= period_;
        return v < 0 ? v + period_ : v;
    }
    int period_, down_, up_;
};

bool HasWall(const QImage &image) {
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        if (std::find(line, line + image.width(), WallColor) != line + image.width()) return true;
    }
    return false;
}

}  // namespace

QPointF PointerPosition(const QWidget &widget, const QMouseEvent &event) {
    // An event made for the widget alone (as tests make them) may carry a
    // window position that is not the window's: then the widget's is kept.
    const QPointF exact =
        event.scenePosition() - QPointF(widget.mapTo(widget.window(), QPoint(0, 0)));
    const QPointF rounding = exact - event.position();
    return std::abs(rounding.x()) <= 0.5 && std::abs(rounding.y()) <= 0.5 ? exact
                                                                          : event.position();
}

TSurfaceMirror::TSurfaceMirror() = default;
TSurfaceMirror::~TSurfaceMirror() = default;

QImage &TSurfaceMirror::Lend(QImage &canvas) {
    // While a loan is open, the next hook takes over whatever was written
    // since it began; taking it over at every loan would copy the image at
    // every pixel written.
    if (!lent_) {
        lent_ = true;
        lentKey_ = canvas.cacheKey();
    }
    return canvas;
}

void TSurfaceMirror::Sync(const QImage &canvas) {
    // Every write into an image changes its key, reading does not.
    if (!lent_) return;
    lent_ = false;
    if (canvas.cacheKey() != lentKey_) Rebase(canvas);
}

void TSurfaceMirror::Rebase(const QImage &canvas) {
    walls_.clear();
    if (!canvas.isNull() && HasWall(canvas)) {
        Wall wall(Wall::Raster);
        wall.raster = canvas.convertToFormat(QImage::Format_RGB32);
        walls_.push_back(wall);
    }
    stale_ = true;
}

void TSurfaceMirror::TakeOverNextTime() {
    // A key no image has: the next sync takes the image over as it then is.
    lent_ = true;
    lentKey_ = 0;
}

void TSurfaceMirror::AddWall(Wall wall, bool colours) {
    const bool known = std::any_of(walls_.begin(), walls_.end(),
                                   [&](const Wall &other) { return other.Same(wall); });
    if (!known) walls_.push_back(wall);
    if (!known || colours) stale_ = true;
}

void TSurfaceMirror::Shape(const QImage &canvas, bool ellipse, int left, int top, int right,
                           int bottom, QRgb pen, QRgb brush, BrushStyle style) {
    Sync(canvas);
    const bool filled = style != BrushStyle::Clear;
    // Only a black outline is a wall of its own; anything else is taken from
    // the image once it is drawn.
    if (pen != WallColor || (filled && brush == WallColor)) {
        TakeOverNextTime();
        return;
    }
    Wall wall(ellipse ? Wall::Ellipse : Wall::Rectangle, left, top, right, bottom);
    AddWall(wall, filled);
}

void TSurfaceMirror::Text(const QImage &canvas, QPoint baseline, const QString &text,
                          const QFont &font) {
    Sync(canvas);
    Wall wall(Wall::Text, baseline.x(), baseline.y());
    wall.text = text;
    wall.font = font;
    AddWall(wall, false);
}

void TSurfaceMirror::Fill(const QImage &canvas, int x, int y, QRgb color, BrushStyle style) {
    Sync(canvas);
    if (style == BrushStyle::Clear || canvas.pixel(x, y) == WallColor) return;
    if (color == WallColor) {
        TakeOverNextTime();
        return;
    }
    if (device_.isNull() || stale_) return;
    const int area = logical_.At(x, y);
    if (area >= 0) PaintArea(area, color, style == BrushStyle::Solid ? Look::Solid : Look::Hatch);
}

void TSurfaceMirror::PaintArea(int logicalArea, QRgb color, Look look) {
    const DeviceHatch hatch(scale_);
    for (int k = ownedStart_[size_t(logicalArea)]; k < ownedStart_[size_t(logicalArea) + 1]; ++k) {
        const auto [begin, end] = deviceAreas_.RunsOf(owned_[size_t(k)]);
        for (const TImageAreas::Run *run = begin; run != end; ++run) {
            QRgb *line = Row(device_, run->y);
            if (look == Look::Solid) {
                FillRun(line + run->first, line + run->last + 1, color);
            } else {
                hatch.Draw(line, run->y, run->first, run->last, color);
            }
        }
    }
}

void TSurfaceMirror::Drop() {
    device_ = QImage();
    logical_ = deviceAreas_ = TImageAreas();
    owner_.clear();
    ownedStart_.clear();
    owned_.clear();
    stale_ = true;
}

bool TSurfaceMirror::Paint(QPainter &painter, qreal scale, const QImage &canvas, QPoint marker) {
    if (scale <= 1.0 || canvas.isNull()) {
        Drop();
        return false;
    }
    Sync(canvas);
    if (device_.isNull() || scale_ != scale || stale_) Rebuild(scale, canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const int area = logical_.At(marker.x(), marker.y());
    if (area < 0) {
        painter.drawImage(QPointF(0, 0), device_);
        return true;
    }
    // On the screen only: fills and clicks never see the marker.
    QImage shown = device_.copy();
    DrawMarker(shown, area);
    painter.drawImage(QPointF(0, 0), shown);
    return true;
}

void TSurfaceMirror::Rebuild(qreal scale, const QImage &canvas) {
    scale_ = scale;
    const int width = int(std::ceil(canvas.width() * scale));
    const int height = int(std::ceil(canvas.height() * scale));
    device_ = QImage(width, height, QImage::Format_RGB32);
    device_.setDevicePixelRatio(scale);
    device_.fill(Colors::ButtonFace);
    for (const Wall &wall : walls_) DrawWall(wall);
    toLogicalX_.resize(size_t(width));
    toLogicalY_.resize(size_t(height));
    for (int x = 0; x < width; ++x) {
        toLogicalX_[size_t(x)] = std::min(canvas.width() - 1, int((x + 0.5) / scale));
    }
    for (int y = 0; y < height; ++y) {
        toLogicalY_[size_t(y)] = std::min(canvas.height() - 1, int((y + 0.5) / scale));
    }
    const QImage surface = canvas.convertToFormat(QImage::Format_RGB32);
    logical_ = TImageAreas(surface);
    deviceAreas_ = TImageAreas(device_);
    Own();
    Colour(surface);
    stale_ = false;
}

void TSurfaceMirror::Own() {
    // Each device area belongs to the surface area where most of its pixels'
    // centres lie; an area too thin for any, to the areas around those pixels.
    const int count = deviceAreas_.Count();
    owner_.assign(size_t(count), -1);
    std::vector<std::pair<int, int>> votes;  // surface area, pixels
    auto vote = [&](int area, int pixels) {
        for (auto &v : votes) {
            if (v.first == area) {
                v.second += pixels;
                return;
            }
        }
        votes.emplace_back(area, pixels);
    };
    for (int d = 0; d < count; ++d) {
        votes.clear();
        const auto [begin, end] = deviceAreas_.RunsOf(d);
        for (const TImageAreas::Run *run = begin; run != end; ++run) {
            const auto [rowBegin, rowEnd] = logical_.RunsInRow(toLogicalY_[size_t(run->y)]);
            const TImageAreas::RowRun *r = rowBegin;
            int area = -1, pixels = 0;
            for (int x = run->first; x <= run->last; ++x) {
                const int lx = toLogicalX_[size_t(x)];
                while (r != rowEnd && r->last < lx) ++r;
                const int here = r != rowEnd && r->first <= lx ? r->area : -1;
                if (here != area) {
                    if (area >= 0) vote(area, pixels);
                    area = here;
                    pixels = 0;
                }
                ++pixels;
            }
            if (area >= 0) vote(area, pixels);
        }
        if (votes.empty()) {
            for (const TImageAreas::Run *run = begin; run != end; ++run) {
                const int ly = toLogicalY_[size_t(run->y)];
                for (int x = run->first; x <= run->last; ++x) {
                    const int lx = toLogicalX_[size_t(x)];
                    for (int dy = -1; dy <= 1; ++dy) {
                        for (int dx = -1; dx <= 1; ++dx) {
                            const int area = logical_.At(lx + dx, ly + dy);
                            if (area >= 0) vote(area, 1);
                        }
                    }
                }
            }
        }
        int best = -1, most = 0;
        for (const auto &[area, pixels] : votes) {
            if (pixels > most || (pixels == most && area < best)) best = area, most = pixels;
        }
        owner_[size_t(d)] = best;
    }
    ownedStart_.assign(size_t(logical_.Count()) + 1, 0);
    for (int owner : owner_) {
        if (owner >= 0) ++ownedStart_[size_t(owner) + 1];
    }
    for (size_t a = 0; a + 1 < ownedStart_.size(); ++a) ownedStart_[a + 1] += ownedStart_[a];
    owned_.resize(size_t(ownedStart_.back()));
    std::vector<int> next(ownedStart_.begin(), ownedStart_.end() - 1);
    for (int d = 0; d < count; ++d) {
        if (owner_[size_t(d)] >= 0) owned_[size_t(next[size_t(owner_[size_t(d)])]++)] = d;
    }
}

void TSurfaceMirror::Colour(const QImage &canvas) {
    auto pixel = [&](int x, int y) {
        return reinterpret_cast<const QRgb *>(canvas.constScanLine(y))[x];
    };
    for (int a = 0; a < logical_.Count(); ++a) {
        // One colour; or one on the hatch lines and another between them; or
        // anything else, taken pixel by pixel.
        bool uniform = true, hatched = true, haveBase = false, haveLine = false;
        QRgb first = 0, base = 0, hatch = 0;
        const auto [begin, end] = logical_.RunsOf(a);
        first = pixel(begin->first, begin->y);
        for (const TImageAreas::Run *run = begin; run != end && (uniform || hatched); ++run) {
            for (int x = run->first; x <= run->last; ++x) {
                const QRgb c = pixel(x, run->y);
                uniform = uniform && c == first;
                QRgb &known = OnSurfaceHatch(x, run->y) ? hatch : base;
                bool &have = OnSurfaceHatch(x, run->y) ? haveLine : haveBase;
                if (!have) {
                    known = c;
                    have = true;
                }
                hatched = hatched && c == known;
            }
        }
        if (uniform) {
            PaintArea(a, first, Look::Solid);
        } else if (hatched && haveBase && haveLine) {
            PaintArea(a, base, Look::Solid);
            PaintArea(a, hatch, Look::Hatch);
        } else {
            for (int k = ownedStart_[size_t(a)]; k < ownedStart_[size_t(a) + 1]; ++k) {
                const auto [runsBegin, runsEnd] = deviceAreas_.RunsOf(owned_[size_t(k)]);
                for (const TImageAreas::Run *run = runsBegin; run != runsEnd; ++run) {
                    QRgb *line = Row(device_, run->y);
                    const int ly = toLogicalY_[size_t(run->y)];
                    for (int x = run->first; x <= run->last; ++x) {
                        const int lx = toLogicalX_[size_t(x)];
                        line[x] = logical_.At(lx, ly) == a ? pixel(lx, ly) : first;
                    }
                }
            }
        }
    }
    for (int d = 0; d < deviceAreas_.Count(); ++d) {
        if (owner_[size_t(d)] >= 0) continue;
        const auto [begin, end] = deviceAreas_.RunsOf(d);
        const QRgb under = pixel(toLogicalX_[size_t(begin->first)], toLogicalY_[size_t(begin->y)]);
        const QRgb color = under == WallColor ? Colors::ButtonFace : under;
        for (const TImageAreas::Run *run = begin; run != end; ++run) {
            std::fill(Row(device_, run->y) + run->first, Row(device_, run->y) + run->last + 1,
                      color);
        }
    }
}

QPoint TSurfaceMirror::PixelAt(QPointF pos, const QImage &canvas) {
    const QPoint under(int(std::floor(pos.x())), int(std::floor(pos.y())));
    if (device_.isNull() || !canvas.rect().contains(under)) return under;
    Sync(canvas);
    if (stale_) Rebuild(scale_, canvas);
    // A pointer reports the corner of its device pixel. Where the surface lies
    // between device pixels, its image starts at the nearer one, the later
    // of two as near.
    auto toDevice = [&](qreal at, int size) {
        return std::clamp(int(std::ceil(at * scale_ - 0.5 - 1e-6)), 0, size - 1);
    };
    const int x = toDevice(pos.x(), device_.width()), y = toDevice(pos.y(), device_.height());
    const QRgb shown = device_.pixel(x, y);
    if (shown == WallColor) {
        // An outline: the surface's outline pixel nearby, where a click does nothing.
        if (canvas.pixel(under) == WallColor) return under;
        for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint p = under + d;
            if (canvas.rect().contains(p) && canvas.pixel(p) == WallColor) return p;
        }
        return under;
    }
    const int device = deviceAreas_.At(x, y);
    const int area = device >= 0 ? owner_[size_t(device)] : -1;
    return area < 0 ? under : NearestOfArea(pos, under, area, shown, canvas);
}

QPoint TSurfaceMirror::NearestOfArea(QPointF pos, QPoint under, int area, QRgb shown,
                                     const QImage &canvas) const {
    // The pixel under the pointer when it shows the same, else the nearest of
    // the area that does (a hatch line or what lies between them), else the
    // nearest of the area.
    if (logical_.At(under.x(), under.y()) == area && canvas.pixel(under) == shown) return under;
    constexpr int Reach = 4;
    QPoint best(-1, -1);
    double bestScore = 0;
    for (int dy = -Reach; dy <= Reach; ++dy) {
        for (int dx = -Reach; dx <= Reach; ++dx) {
            const QPoint p = under + QPoint(dx, dy);
            if (logical_.At(p.x(), p.y()) != area) continue;
            const double ex = p.x() + 0.5 - pos.x(), ey = p.y() + 0.5 - pos.y();
            const double score = ex * ex + ey * ey + (canvas.pixel(p) == shown ? 0 : 1000);
            if (best.x() < 0 || score < bestScore) best = p, bestScore = score;
        }
    }
    if (best.x() >= 0) return best;
    const TImageAreas::Run *run = logical_.RunsOf(area).first;
    return {run->first, run->y};
}
