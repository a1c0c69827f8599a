#include "surface/surfacefill.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "surface/colors.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define TRAINER_FILL_AVX2
#endif

namespace {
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

bool HasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}
#else
bool HasAvx2() { return false; }
#endif

using FillFunction = int (*)(QRgb *, int, int, QRgb);

FillFunction LoopOf(FillPath path) {
#if defined(TRAINER_FILL_AVX2)
    if (path == FillPath::Avx2) return FillToBlackAvx2;
#endif
    (void)path;
    return FillToBlackPortable;
}

// Read once, before main: an older processor's loop can be tried on any machine.
FillPath ChooseFillPath() {
    const char *portable = std::getenv("TRAINER_FILL_PORTABLE");
    const bool forced = portable != nullptr && std::strcmp(portable, "1") == 0;
    return !forced && HasAvx2() ? FillPath::Avx2 : FillPath::Portable;
}

FillPath currentPath = ChooseFillPath();
FillFunction FillToBlack = LoopOf(currentPath);

// The first pixel of line[from, to] that is not exact black, or to + 1.
int SkipBlack(const QRgb *line, int from, int to) {
    while (from <= to && line[from] == Colors::Black) ++from;
    return from;
}

}  // namespace

FillPath CurrentFillPath() { return currentPath; }

bool SetFillPath(FillPath path) {
    if (path == FillPath::Avx2 && !HasAvx2()) return false;
    currentPath = path;
    FillToBlack = LoopOf(path);
    return true;
}

FilledArea FloodFillImage(QImage &image, QPoint seed, QRgb color, bool hatched) {
    FilledArea area;
    const int w = image.width(), h = image.height(), x = seed.x(), y = seed.y();
    if (x < 0 || y < 0 || x >= w || y >= h) return area;
    QRgb *const bits = reinterpret_cast<QRgb *>(image.bits());
    const qsizetype stride = image.bytesPerLine() / qsizetype(sizeof(QRgb));
    if (bits[stride * y + x] == Colors::Black) return area;

    // The fill works on runs, not pixels, and reads only the runs it reaches. A
    // run is painted as soon as it is found and kept, so a run reached again is
    // known by its position, not by its colour (which it may have had before).
    // Runs are followed in the order found, so that none is read back straight
    // after being written, which would stall the processor.
    std::vector<FilledArea::Run> &runs = area.runs_;
    runs.reserve(size_t(h) * 4);
    std::vector<int> &lastFound = area.lastFound_;
    lastFound.assign(size_t(h), -1);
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
                if (!hatched) {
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
        const FilledArea::Run &run = runs[followed++];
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
    return area;
}

bool FilledArea::Contains(QPoint point) const {
    if (point.y() < 0 || point.y() >= int(lastFound_.size())) return false;
    for (int k = lastFound_[size_t(point.y())]; k >= 0; k = runs_[size_t(k)].next) {
        if (point.x() >= runs_[size_t(k)].first && point.x() <= runs_[size_t(k)].last) return true;
    }
    return false;
}

std::vector<bool> AreaAround(const QImage &image, QPoint start) {
    const int w = image.width(), h = image.height();
    const auto open = [&](int x, int y) {
        return reinterpret_cast<const QRgb *>(image.constScanLine(y))[x] != Colors::Black;
    };
    if (start.x() < 0 || start.y() < 0 || start.x() >= w || start.y() >= h ||
        !open(start.x(), start.y())) {
        return {};
    }
    std::vector<bool> area(size_t(w) * size_t(h), false);
    std::vector<QPoint> todo{start};
    area[size_t(start.y()) * size_t(w) + size_t(start.x())] = true;
    while (!todo.empty()) {
        const QPoint p = todo.back();
        todo.pop_back();
        for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint n = p + d;
            if (n.x() < 0 || n.y() < 0 || n.x() >= w || n.y() >= h) continue;
            const size_t i = size_t(n.y()) * size_t(w) + size_t(n.x());
            if (area[i] || !open(n.x(), n.y())) continue;
            area[i] = true;
            todo.push_back(n);
        }
    }
    return area;
}
