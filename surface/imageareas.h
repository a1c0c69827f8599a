#pragma once

#include <QImage>
#include <utility>
#include <vector>

// The areas of an image as the surfaces' fill sees them: 4-connected pixels
// other than exact black. Found row by row as runs and joined where runs of
// neighbouring rows share a column, so that the cost follows the runs, not
// the pixels.
class TImageAreas {
public:
    struct Run {
        int y, first, last;
    };

    TImageAreas() = default;
    explicit TImageAreas(const QImage &image);

    int Count() const { return areaStart_.empty() ? 0 : int(areaStart_.size()) - 1; }
    // The area that holds (x, y); -1 for black and outside the image.
    int At(int x, int y) const;
    // The runs of one area, top to bottom and left to right within a row.
    std::pair<const Run *, const Run *> RunsOf(int area) const {
        return {runs_.data() + areaStart_[size_t(area)],
                runs_.data() + areaStart_[size_t(area) + 1]};
    }
    // The runs of one row, left to right, each with its area.
    struct RowRun {
        int first, last, area;
    };
    std::pair<const RowRun *, const RowRun *> RunsInRow(int y) const {
        return {rows_.data() + rowStart_[size_t(y)], rows_.data() + rowStart_[size_t(y) + 1]};
    }

private:
    int width_ = 0, height_ = 0;
    // Grouped by area.
    std::vector<Run> runs_;
    std::vector<int> areaStart_;
    // Row by row.
    std::vector<RowRun> rows_;
    std::vector<int> rowStart_;
};
