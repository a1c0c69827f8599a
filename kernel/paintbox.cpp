#include "paintbox.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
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

void TPaintBox::FillInside(const std::vector<std::pair<int, int>> &spans, int top) {
    if (brushStyle_ == BrushStyle::Clear) return;
    for (size_t i = 0; i < spans.size(); ++i) {
        for (int x = spans[i].first; x <= spans[i].second; ++x) {
            if (BrushPaints(x, top + int(i))) PutPixel(x, top + int(i), brushColor_);
        }
    }
}

void TPaintBox::Ellipse(int left, int top, int right, int bottom) {
    if (right - left < 1 || bottom - top < 1) return;
    // Pixel (x, y) is inside when its centre lies in the ellipse inscribed in the
    // box; the outline is every inside pixel with a 4-neighbour outside, which
    // seals the inside from the outside for a 4-connected fill.
    const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
    const double a = (right - left) / 2.0, b = (bottom - top) / 2.0;
    const int rows = bottom - top;
    std::vector<std::pair<int, int>> spans(size_t(rows), {0, -1});
    for (int i = 0; i < rows; ++i) {
        const double dy = (top + i + 0.5 - cy) / b;
        if (dy * dy > 1.0) continue;
        const double half = a * std::sqrt(1.0 - dy * dy);
        const int x0 = std::max(left, int(std::ceil(cx - half - 0.5)));
        const int x1 = std::min(right - 1, int(std::floor(cx + half - 0.5)));
        spans[size_t(i)] = {x0, x1};
    }
    auto inside = [&](int x, int i) {
        return i >= 0 && i < rows && x >= spans[size_t(i)].first && x <= spans[size_t(i)].second;
    };
    std::vector<std::pair<int, int>> inner(size_t(rows), {0, -1});
    for (int i = 0; i < rows; ++i) {
        const auto [x0, x1] = spans[size_t(i)];
        int innerFirst = x1 + 1, innerLast = x0 - 1;
        for (int x = x0; x <= x1; ++x) {
            const bool edge = x == x0 || x == x1 || !inside(x, i - 1) || !inside(x, i + 1);
            if (edge) {
                PutPixel(x, top + i, penColor_);
            } else {
                innerFirst = std::min(innerFirst, x);
                innerLast = std::max(innerLast, x);
            }
        }
        inner[size_t(i)] = {innerFirst, innerLast};
    }
    FillInside(inner, top);
    update();
}

void TPaintBox::Rectangle(int left, int top, int right, int bottom) {
    if (right - left < 1 || bottom - top < 1) return;
    for (int x = left; x < right; ++x) {
        PutPixel(x, top, penColor_);
        PutPixel(x, bottom - 1, penColor_);
    }
    for (int y = top; y < bottom; ++y) {
        PutPixel(left, y, penColor_);
        PutPixel(right - 1, y, penColor_);
    }
    std::vector<std::pair<int, int>> inner;
    for (int y = top + 1; y < bottom - 1; ++y) inner.emplace_back(left + 1, right - 2);
    FillInside(inner, top + 1);
    update();
}

void TPaintBox::TextOut(int x, int y, const QString &text) {
    QFont textFont = font();
    textFont.setStyleStrategy(QFont::NoAntialias);
    // Qt drops hinting on scaled screens; fixing it keeps the labels' pixels, and
    // so the areas they bound, the same at every device pixel ratio.
    textFont.setHintingPreference(QFont::PreferVerticalHinting);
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
    const int x = int(std::floor(pos.x())), y = int(std::floor(pos.y()));
    // A press inside and a release outside the surface changes nothing.
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return;
    PaintBox1MouseUp(*this, x, y);
    emit MouseUp(x, y);
}
