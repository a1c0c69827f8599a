/*
 * Splits an image into areas by cutting each row into runs of non-black pixels and joining
 * touching runs in a union-find forest. The joined runs are then numbered by area and copied into
 * a second list grouped by area. Rows serve the point lookup, groups the walk over one area; both
 * use the same numbers.
 */
#include "surface/imageareas.h"

#include <algorithm>

namespace {
constexpr QRgb Wall = 0xFF000000;

// Finds the run that stands for i's set, halving the path on the way so that later lookups are
// shorter.
int Root(std::vector<int> &parent, int i) {
    while (parent[size_t(i)] != i) {
        parent[size_t(i)] = parent[size_t(parent[size_t(i)])];
        i = parent[size_t(i)];
    }
    return i;
}
}  // namespace

TImageAreas::TImageAreas(const QImage &image) : width_(image.width()), height_(image.height()) {
    QImage converted;
    const QImage *source = &image;
    // These two formats store each pixel as a QRgb, which the row pointer below relies on.
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32) {
        converted = image.convertToFormat(QImage::Format_RGB32);
        source = &converted;
    }
    std::vector<int> parent;
    rowStart_.assign(size_t(height_) + 1, 0);
    for (int y = 0; y < height_; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(source->constScanLine(y));
        rowStart_[size_t(y)] = int(rows_.size());
        int above = y > 0 ? rowStart_[size_t(y) - 1] : 0;
        const int aboveEnd = rowStart_[size_t(y)];
        for (int x = 0; x < width_;) {
            if (line[x] == Wall) {
                ++x;
                continue;
            }
            const int first = x;
            while (x < width_ && line[x] != Wall) ++x;
            const int id = int(rows_.size());
            parent.push_back(id);
            // Until the numbering below, area holds the run's own index, which is also its place
            // in the forest.
            rows_.push_back({first, x - 1, id});
            // 4-connected: a run above joins when it shares a column. A run above
            // that reaches past this one may still touch the next, so it stays.
            while (above < aboveEnd && rows_[size_t(above)].last < first) ++above;
            // One run can join several above: 2..4 touches both 0..2 and 4..6 and makes them one
            // area.
            for (int k = above; k < aboveEnd && rows_[size_t(k)].first <= x - 1; ++k) {
                const int a = Root(parent, k), b = Root(parent, id);
                if (a != b) parent[size_t(std::max(a, b))] = std::min(a, b);
            }
        }
    }
    rowStart_[size_t(height_)] = int(rows_.size());

    // Areas numbered in the order their first pixels come, row by row.
    std::vector<int> number(parent.size(), -1);
    int count = 0;
    for (RowRun &run : rows_) {
        int &n = number[size_t(Root(parent, run.area))];
        if (n < 0) n = count++;
        run.area = n;
    }
    areaStart_.assign(size_t(count) + 1, 0);
    // Counts go one place up, so that summing turns them into starts: sizes 2 and 3 give 0, 2, 5.
    for (const RowRun &run : rows_) ++areaStart_[size_t(run.area) + 1];
    for (size_t a = 0; a < size_t(count); ++a) areaStart_[a + 1] += areaStart_[a];
    // Write positions that advance per area, while areaStart_ keeps the starts.
    std::vector<int> next(areaStart_.begin(), areaStart_.end() - 1);
    runs_.resize(rows_.size());
    for (int y = 0; y < height_; ++y) {
        for (int k = rowStart_[size_t(y)]; k < rowStart_[size_t(y) + 1]; ++k) {
            const RowRun &run = rows_[size_t(k)];
            runs_[size_t(next[size_t(run.area)]++)] = {y, run.first, run.last};
        }
    }
}

int TImageAreas::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return -1;
    const auto [begin, end] = RunsInRow(y);
    // Only the last run starting at or before x can hold it: with runs 0..2 and 5..8, x = 4 finds
    // 0..2, which ends too early, so the answer is -1.
    const RowRun *after = std::upper_bound(
        begin, end, x, [](int value, const RowRun &run) { return value < run.first; });
    if (after == begin) return -1;
    const RowRun &run = *(after - 1);
    return x <= run.last ? run.area : -1;
}
