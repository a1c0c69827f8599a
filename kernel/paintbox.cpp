#include "paintbox.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

TPaintBox::TPaintBox(QWidget *parent, const QString &name, const QRect &geometry, int tag)
    : QWidget(parent), size_(geometry.size()), tag_(tag) {
    setObjectName(name);
    setGeometry(geometry);
    setFixedSize(geometry.size());
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage &TPaintBox::Canvas() const {
    if (image_.isNull()) {
        image_ = QImage(size_, QImage::Format_RGB32);
        image_.fill(Colors::ButtonFace);
    }
    return image_;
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
    if (x < 0 || y < 0 || x >= Canvas().width() || y >= Canvas().height()) return;
    reinterpret_cast<QRgb *>(Canvas().scanLine(y))[x] = color;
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
    const long long lastY = std::min<long long>(bottom - 1LL, Canvas().height() - 1);
    for (long long y = firstY; y <= lastY; ++y) {
        const long long i = y - top;
        const auto [x0, x1] = span(i);
        const auto above = span(i - 1), below = span(i + 1);
        const long long firstX = std::max<long long>(x0, 0);
        const long long lastX = std::min<long long>(x1, Canvas().width() - 1);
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
    const long long lastX = std::min<long long>(lastColumn, Canvas().width() - 1);
    const long long firstY = std::max<long long>(top, 0);
    const long long lastY = std::min<long long>(lastRow, Canvas().height() - 1);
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
    const QFontMetrics metrics(textFont, &Canvas());
    // Text that cannot reach the image draws nothing; skipping it keeps the
    // baseline arithmetic inside int. The margin of a line height covers glyphs
    // that overhang their advance.
    const long long margin = metrics.height();
    if ((long long)x - margin >= Canvas().width() || (long long)y - margin >= Canvas().height() ||
        (long long)x + metrics.horizontalAdvance(text) + margin < 0 ||
        (long long)y + metrics.height() + margin < 0) {
        return;
    }
    QPainter painter(&Canvas());
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(textFont);
    painter.setPen(QColor::fromRgb(Colors::Black));
    painter.drawText(QPoint(x, y + painter.fontMetrics().ascent()), text);
    painter.end();
    update();
}

QRgb TPaintBox::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= size_.width() || y >= size_.height()) return 0;
    return image_.isNull() ? Colors::ButtonFace : image_.pixel(x, y);
}

void TPaintBox::paintEvent(QPaintEvent *event) {
    QPainter painter(this);
    if (image_.isNull()) {
        painter.fillRect(event->rect(), QColor::fromRgb(Colors::ButtonFace));
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(event->rect(), image_, event->rect());
}

void TPaintBox::mouseReleaseEvent(QMouseEvent *event) {
    const QPointF pos = event->position();
    // A press inside and a release outside the surface changes nothing. The
    // position is tested before it becomes a pixel: a far one does not fit an int.
    if (!(pos.x() >= 0 && pos.y() >= 0 && pos.x() < size_.width() && pos.y() < size_.height())) {
        return;
    }
    const int x = int(std::floor(pos.x())), y = int(std::floor(pos.y()));
    PaintBox1MouseUp(*this, x, y);
    emit MouseUp(x, y);
}

void PaintBox1MouseUp(TPaintBox &surface, int x, int y) {
    const bool green = surface.Pixel(x, y) == Colors::SelectionGreen;
    surface.SetBrushStyle(BrushStyle::Solid);
    surface.SetBrushColor(green ? Colors::ButtonFace : Colors::SelectionGreen);
    surface.FloodFill(x, y);
}
