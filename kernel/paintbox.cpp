#include "paintbox.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "euler.h"

namespace {
// The hatch lines run where x - y and x + y are 4 modulo 8. No sample point of
// the Euler sectors lies on them, so a marked sector reads as the colour the
// learner left there.
bool OnHatchLine(int x, int y) { return ((x - y) & 7) == 4 || ((x + y) & 7) == 4; }
}  // namespace

TPaintBox::TPaintBox(QWidget *parent, const QString &name, const QRect &geometry, int tag)
    : QWidget(parent), image_(geometry.size(), QImage::Format_RGB32), tag_(tag) {
    setObjectName(name);
    setGeometry(geometry);
    setFixedSize(geometry.size());
    setAttribute(Qt::WA_OpaquePaintEvent);
    image_.fill(Colors::ButtonFace);
}

void TPaintBox::SetBrushColor(QRgb color) {
    brushColor_ = color;
    if (brushStyle_ == BrushStyle::Clear) brushStyle_ = BrushStyle::Solid;
}

bool TPaintBox::BrushPaints(int x, int y) const {
    switch (brushStyle_) {
        case BrushStyle::Solid:
            return true;
        case BrushStyle::DiagCross:
            return OnHatchLine(x, y);
        case BrushStyle::Clear:
            break;
    }
    return false;
}

void TPaintBox::PutPixel(int x, int y, QRgb color) {
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return;
    reinterpret_cast<QRgb *>(image_.scanLine(y))[x] = color;
}

void TPaintBox::Ellipse(int left, int top, int right, int bottom) {
    // 64-bit box arithmetic, and only the rows and columns that lie on the image
    // are visited: any box, however large or far away, costs at most the image.
    const long long rows = (long long)bottom - top, columns = (long long)right - left;
    if (columns < 1 || rows < 1) return;
    // Pixel (x, y) is inside when its centre lies in the ellipse inscribed in the
    // box; the outline is every inside pixel with a 4-neighbour outside, which
    // seals the inside from the outside for a 4-connected fill.
    const double cx = (double(left) + double(right)) / 2.0;
    const double cy = (double(top) + double(bottom)) / 2.0;
    const double a = double(columns) / 2.0, b = double(rows) / 2.0;
    // The inside pixels of box row i, first to last; empty when first > last.
    auto span = [&](long long i) -> std::pair<long long, long long> {
        if (i < 0 || i >= rows) return {0, -1};
        const double dy = (double(top) + double(i) + 0.5 - cy) / b;
        if (dy * dy > 1.0) return {0, -1};
        const double half = a * std::sqrt(1.0 - dy * dy);
        return {std::max<long long>(left, (long long)std::ceil(cx - half - 0.5)),
                std::min<long long>(right - 1LL, (long long)std::floor(cx + half - 0.5))};
    };
    const long long firstY = std::max<long long>(top, 0);
    const long long lastY = std::min<long long>(bottom - 1LL, image_.height() - 1);
    for (long long y = firstY; y <= lastY; ++y) {
        const long long i = y - top;
        const auto [x0, x1] = span(i);
        const auto above = span(i - 1), below = span(i + 1);
        const long long firstX = std::max<long long>(x0, 0);
        const long long lastX = std::min<long long>(x1, image_.width() - 1);
        for (long long x = firstX; x <= lastX; ++x) {
            const bool edge = x == x0 || x == x1 || x < above.first || x > above.second ||
                              x < below.first || x > below.second;
            if (edge) {
                PutPixel(int(x), int(y), penColor_);
            } else if (BrushPaints(int(x), int(y))) {
                PutPixel(int(x), int(y), brushColor_);
            }
        }
    }
    update();
}

void TPaintBox::Rectangle(int left, int top, int right, int bottom) {
    // As for the ellipse: 64-bit box arithmetic, and only pixels on the image visited.
    if ((long long)right - left < 1 || (long long)bottom - top < 1) return;
    const long long lastColumn = right - 1LL, lastRow = bottom - 1LL;
    const long long firstX = std::max<long long>(left, 0);
    const long long lastX = std::min<long long>(lastColumn, image_.width() - 1);
    const long long firstY = std::max<long long>(top, 0);
    const long long lastY = std::min<long long>(lastRow, image_.height() - 1);
    for (long long y = firstY; y <= lastY; ++y) {
        for (long long x = firstX; x <= lastX; ++x) {
            if (x == left || x == lastColumn || y == top || y == lastRow) {
                PutPixel(int(x), int(y), penColor_);
            } else if (BrushPaints(int(x), int(y))) {
                PutPixel(int(x), int(y), brushColor_);
            }
        }
    }
    update();
}

void TPaintBox::TextOut(int x, int y, const QString &text) {
    QFont textFont = font();
    textFont.setStyleStrategy(QFont::NoAntialias);
    // Qt drops hinting on scaled screens; fixing it keeps the labels' pixels, and
    // so the areas they bound, the same at every device pixel ratio.
    textFont.setHintingPreference(QFont::PreferVerticalHinting);
    const QFontMetrics metrics(textFont, &image_);
    // Text that cannot reach the image draws nothing; skipping it keeps the
    // baseline arithmetic inside int. The margin of a line height covers glyphs
    // that overhang their advance.
    const long long margin = metrics.height();
    if ((long long)x - margin >= image_.width() || (long long)y - margin >= image_.height() ||
        (long long)x + metrics.horizontalAdvance(text) + margin < 0 ||
        (long long)y + metrics.height() + margin < 0) {
        return;
    }
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(textFont);
    painter.setPen(QColor::fromRgb(Colors::Black));
    painter.drawText(QPoint(x, y + painter.fontMetrics().ascent()), text);
    painter.end();
    update();
}

void TPaintBox::FloodFill(int x, int y) {
    const int w = image_.width(), h = image_.height();
    if (x < 0 || y < 0 || x >= w || y >= h || brushStyle_ == BrushStyle::Clear) return;
    auto row = [this](int yy) { return reinterpret_cast<QRgb *>(image_.scanLine(yy)); };
    if (row(y)[x] == Colors::Black) return;

    std::vector<unsigned char> seen(size_t(w) * size_t(h), 0);
    std::vector<std::pair<int, int>> seeds{{x, y}};
    const bool solid = brushStyle_ == BrushStyle::Solid;
    const QRgb color = brushColor_;
    while (!seeds.empty()) {
        const auto [sx, sy] = seeds.back();
        seeds.pop_back();
        QRgb *line = row(sy);
        unsigned char *done = &seen[size_t(sy) * size_t(w)];
        if (done[sx] || line[sx] == Colors::Black) continue;
        int l = sx, r = sx;
        while (l > 0 && !done[l - 1] && line[l - 1] != Colors::Black) --l;
        while (r < w - 1 && !done[r + 1] && line[r + 1] != Colors::Black) ++r;
        for (int i = l; i <= r; ++i) {
            done[i] = 1;
            if (solid || OnHatchLine(i, sy)) line[i] = color;
        }
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= h) continue;
            const QRgb *next = row(ny);
            const unsigned char *nextDone = &seen[size_t(ny) * size_t(w)];
            bool open = false;
            for (int i = l; i <= r; ++i) {
                const bool free = !nextDone[i] && next[i] != Colors::Black;
                if (free && !open) seeds.emplace_back(i, ny);
                open = free;
            }
        }
    }
    update();
}

QRgb TPaintBox::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return 0;
    return image_.pixel(x, y);
}

void TPaintBox::paintEvent(QPaintEvent *event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(event->rect(), image_, event->rect());
}

void TPaintBox::mouseReleaseEvent(QMouseEvent *event) {
    const QPointF pos = event->position();
    // A press inside and a release outside the surface changes nothing. The
    // position is tested before it becomes a pixel: a far one does not fit an int.
    if (!(pos.x() >= 0 && pos.y() >= 0 && pos.x() < image_.width() && pos.y() < image_.height())) {
        return;
    }
    const int x = int(std::floor(pos.x())), y = int(std::floor(pos.y()));
    PaintBox1MouseUp(*this, x, y);
    emit MouseUp(x, y);
}
