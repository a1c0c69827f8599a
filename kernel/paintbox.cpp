#include "paintbox.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define TRAINER_FILL_AVX2
#endif

#include "euler.h"

namespace {
// The hatch lines run where x - y and x + y are 4 modulo 8. No sample point of
// the Euler sectors lies on them, so a marked sector reads as the colour the
// learner left there.
bool OnHatchLine(int x, int y) { return ((x - y) & 7) == 4 || ((x + y) & 7) == 4; }

// The first exact-black pixel of line[from, width), or width when there is none.
int FindBlack(const QRgb *line, int from, int width) {
    while (from < width && line[from] != Colors::Black) ++from;
    return from;
}

// Writes color from line[from] up to the first exact-black pixel and gives that
// pixel's index, or width: the test and the write in one pass over the pixels.
int FillToBlackPortable(QRgb *line, int from, int width, QRgb color) {
    int x = from;
#if defined(__SSE2__)
    const __m128i black = _mm_set1_epi32(static_cast<int>(Colors::Black));
    const __m128i fill = _mm_set1_epi32(static_cast<int>(color));
    for (; x + 16 <= width; x += 16) {
        __m128i *p = reinterpret_cast<__m128i *>(line + x);
        const __m128i any =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi32(_mm_loadu_si128(p), black),
                                      _mm_cmpeq_epi32(_mm_loadu_si128(p + 1), black)),
                         _mm_or_si128(_mm_cmpeq_epi32(_mm_loadu_si128(p + 2), black),
                                      _mm_cmpeq_epi32(_mm_loadu_si128(p + 3), black)));
        if (_mm_movemask_epi8(any) != 0) break;
        _mm_storeu_si128(p, fill);
        _mm_storeu_si128(p + 1, fill);
        _mm_storeu_si128(p + 2, fill);
        _mm_storeu_si128(p + 3, fill);
    }
    for (; x + 4 <= width; x += 4) {
        __m128i *p = reinterpret_cast<__m128i *>(line + x);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_loadu_si128(p), black)) != 0) break;
        _mm_storeu_si128(p, fill);
    }
#endif
    for (; x < width && line[x] != Colors::Black; ++x) line[x] = color;
    return x;
}

#if defined(TRAINER_FILL_AVX2)
// The same with 32-byte registers, for processors that have them.
__attribute__((target("avx2"))) int FillToBlackAvx2(QRgb *line, int from, int width, QRgb color) {
    int x = from;
    const __m256i black = _mm256_set1_epi32(static_cast<int>(Colors::Black));
    const __m256i fill = _mm256_set1_epi32(static_cast<int>(color));
    for (; x + 32 <= width; x += 32) {
        __m256i *p = reinterpret_cast<__m256i *>(line + x);
        const __m256i any =
            _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi32(_mm256_loadu_si256(p), black),
                                            _mm256_cmpeq_epi32(_mm256_loadu_si256(p + 1), black)),
                            _mm256_or_si256(_mm256_cmpeq_epi32(_mm256_loadu_si256(p + 2), black),
                                            _mm256_cmpeq_epi32(_mm256_loadu_si256(p + 3), black)));
        if (!_mm256_testz_si256(any, any)) break;
        _mm256_storeu_si256(p, fill);
        _mm256_storeu_si256(p + 1, fill);
        _mm256_storeu_si256(p + 2, fill);
        _mm256_storeu_si256(p + 3, fill);
    }
    for (; x + 8 <= width; x += 8) {
        __m256i *p = reinterpret_cast<__m256i *>(line + x);
        const __m256i hits = _mm256_cmpeq_epi32(_mm256_loadu_si256(p), black);
        const int mask = _mm256_movemask_ps(_mm256_castsi256_ps(hits));
        if (mask != 0) {
            // Only the pixels before the first black one, in one masked store.
            const int before = __builtin_ctz(unsigned(mask));
            const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
            const __m256i write = _mm256_cmpgt_epi32(_mm256_set1_epi32(before), lanes);
            _mm256_maskstore_epi32(reinterpret_cast<int *>(line + x), write, fill);
            return x + before;
        }
        _mm256_storeu_si256(p, fill);
    }
    for (; x < width && line[x] != Colors::Black; ++x) line[x] = color;
    return x;
}

using FillFunction = int (*)(QRgb *, int, int, QRgb);
FillFunction ChooseFill() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? FillToBlackAvx2 : FillToBlackPortable;
}
const FillFunction FillToBlack = ChooseFill();
#else
int FillToBlack(QRgb *line, int from, int width, QRgb color) {
    return FillToBlackPortable(line, from, width, color);
}
#endif

// The first pixel of line[from, to] that is not exact black, or to + 1.
int SkipBlack(const QRgb *line, int from, int to) {
    while (from <= to && line[from] == Colors::Black) ++from;
    return from;
}

// Pixels first..last of row y, with black or the image's edge on both sides,
// found from the run at columns parentFirst..parentLast of row parentY; next is
// the run found before it in the same row, or -1.
struct Run {
    int first, last, y, next;
    int parentY, parentFirst, parentLast;
};
}  // namespace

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

void TPaintBox::FloodFill(int x, int y) {
    const int w = Canvas().width(), h = Canvas().height();
    if (x < 0 || y < 0 || x >= w || y >= h || brushStyle_ == BrushStyle::Clear) return;
    QRgb *const bits = reinterpret_cast<QRgb *>(Canvas().bits());
    const qsizetype stride = Canvas().bytesPerLine() / qsizetype(sizeof(QRgb));
    if (bits[stride * y + x] == Colors::Black) return;

    // The fill works on runs, not pixels, and reads only the runs it reaches. A
    // run is painted as soon as it is found and kept, so a run reached again is
    // known by its position, not by its colour (which it may have had before).
    // Runs are followed in the order found, so that none is read back straight
    // after being written, which would stall the processor.
    const bool solid = brushStyle_ == BrushStyle::Solid;
    const QRgb color = brushColor_;
    std::vector<Run> runs;
    runs.reserve(size_t(h) * 4);
    std::vector<int> lastFound(size_t(h), -1);
    // The columns of neighbouring rows to look at for the run being followed;
    // at first the seed pixel, as if reached from itself.
    int rows[3] = {y}, froms[3] = {x}, tos[3] = {x}, count = 1;
    int parentY = y, parentFirst = x, parentLast = x;
    for (size_t followed = 0;;) {
        for (int segment = 0; segment < count; ++segment) {
            const int ny = rows[segment], to = tos[segment];
            QRgb *line = bits + stride * ny;
            for (int xx = froms[segment]; xx <= to;) {
                if (line[xx] == Colors::Black) {
                    xx = SkipBlack(line, xx + 1, to);
                    continue;
                }
                int k = lastFound[size_t(ny)];
                while (k >= 0 && (xx < runs[size_t(k)].first || xx > runs[size_t(k)].last)) {
                    k = runs[size_t(k)].next;
                }
                if (k >= 0) {
                    xx = runs[size_t(k)].last + 2;
                    continue;
                }
                // A run not met before: paint it and keep it.
                int first = xx, last;
                if (solid) {
                    while (first > 0 && line[first - 1] != Colors::Black) line[--first] = color;
                    last = FillToBlack(line, xx, w, color) - 1;
                } else {
                    while (first > 0 && line[first - 1] != Colors::Black) --first;
                    last = FindBlack(line, xx, w) - 1;
                    for (int i = first; i <= last; ++i) {
                        if (OnHatchLine(i, ny)) line[i] = color;
                    }
                }
                runs.push_back(
                    {first, last, ny, lastFound[size_t(ny)], parentY, parentFirst, parentLast});
                lastFound[size_t(ny)] = int(runs.size()) - 1;
                xx = last + 2;
            }
        }
        if (followed == runs.size()) break;
        // 4-connected: a run of a neighbouring row that shares a column joins.
        // Towards the parent only the columns beyond the parent's ends can hold
        // another run; the parent's own columns are the parent.
        const Run &run = runs[followed++];
        parentY = run.y, parentFirst = run.first, parentLast = run.last;
        count = 0;
        for (int ny : {run.y - 1, run.y + 1}) {
            if (ny < 0 || ny >= h) continue;
            rows[count] = ny;
            froms[count] = run.first;
            tos[count++] = ny == run.parentY ? std::min(run.last, run.parentFirst - 2) : run.last;
            if (ny == run.parentY) {
                rows[count] = ny;
                froms[count] = std::max(run.first, run.parentLast + 2);
                tos[count++] = run.last;
            }
        }
    }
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
