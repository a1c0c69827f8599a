#include "surface/paintbox.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointingDevice>
#include <QToolTip>
#include <QTouchEvent>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "surface/inputwatch.h"
#include "surface/surfacefill.h"

namespace {
// The focus marker runs along the inside of the current region's walls, two
// pixels wide: the outer line dashed blue and white, the inner one blue. None
// of these is a diagram colour, so it stands out on every background.
constexpr QRgb MarkerBlue = 0xFF1E50DC;
constexpr QRgb MarkerWhite = 0xFFFFFFFF;
}  // namespace

TPaintBox::TPaintBox(QWidget *parent, const QString &name, const QRect &geometry, int tag)
    : QWidget(parent), size_(geometry.size()), tag_(tag) {
    setObjectName(name);
    setGeometry(geometry);
    setFixedSize(geometry.size());
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Reached by Tab only, once it has regions: a click leaves the focus, and
    // so the picture, as it was, and a blank surface has nothing to act on.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_AcceptTouchEvents);
    WatchInput();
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
    mirror_.Shape(Canvas(), true, left, top, right, bottom, penColor_, brushColor_, brushStyle_);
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
    mirror_.Shape(Canvas(), false, left, top, right, bottom, penColor_, brushColor_, brushStyle_);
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
    mirror_.Text(Canvas(), QPoint(x, y + metrics.ascent()), text, textFont);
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
    const QPoint marked = MarkerShown() ? regions_[current_].point : QPoint(-1, -1);
    if (mirror_.Paint(painter, devicePixelRatioF(), image_, marked)) return;
    if (image_.isNull()) {
        painter.fillRect(event->rect(), QColor::fromRgb(Colors::ButtonFace));
    } else {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(event->rect(), image_, event->rect());
    }
    // Over the image on screen only: reads, fills and checks never see it.
    if (!MarkerShown()) return;
    const std::vector<bool> area = AreaAround(Canvas(), regions_[current_].point);
    if (area.empty()) return;
    const int w = width(), h = height();
    const auto in = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && area[size_t(y) * size_t(w) + size_t(x)];
    };
    // 1: next to a wall or the surface's edge; 2: next to such a pixel.
    std::vector<unsigned char> ring(area.size(), 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (in(x, y) && !(in(x - 1, y) && in(x + 1, y) && in(x, y - 1) && in(x, y + 1))) {
                ring[size_t(y) * size_t(w) + size_t(x)] = 1;
            }
        }
    }
    const auto edge = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && ring[size_t(y) * size_t(w) + size_t(x)] == 1;
    };
    QPolygon blue, white;
    const QRect r = event->rect() & rect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            if (!in(x, y)) continue;
            if (edge(x, y)) {
                (((x + y) >> 1) & 1 ? white : blue) << QPoint(x, y);
            } else if (edge(x - 1, y) || edge(x + 1, y) || edge(x, y - 1) || edge(x, y + 1)) {
                blue << QPoint(x, y);
            }
        }
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor::fromRgb(MarkerBlue), 0));
    painter.drawPoints(blue);
    painter.setPen(QPen(QColor::fromRgb(MarkerWhite), 0));
    painter.drawPoints(white);
}

bool TPaintBox::ClickAt(QPointF pos) {
    // A press inside and a release outside the surface changes nothing. The
    // position is tested before it becomes a pixel: a far one does not fit an int.
    if (!(pos.x() >= 0 && pos.y() >= 0 && pos.x() < size_.width() && pos.y() < size_.height())) {
        return false;
    }
    const QPoint pixel = mirror_.PixelAt(pos, image_);
    Click(pixel.x(), pixel.y());
    return true;
}

void TPaintBox::Click(int x, int y) {
    ToggleAreaAt(*this, x, y);
    emit MouseUp(x, y);
}

void TPaintBox::mouseReleaseEvent(QMouseEvent *event) {
    // A touch screen's taps arrive as touches (see event()); a mouse event made
    // from one would toggle the area a second time.
    const QPointingDevice *device = event->pointingDevice();
    if (event->source() != Qt::MouseEventNotSynthesized && device != nullptr &&
        device->type() == QInputDevice::DeviceType::TouchScreen) {
        return;
    }
    ClickAt(PointerPosition(*this, *event));
}

bool TPaintBox::event(QEvent *event) {
    switch (event->type()) {
        case QEvent::ToolTip:
            ShowNoteAt(static_cast<QHelpEvent *>(event));
            return true;
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
            break;
        default:
            return QWidget::event(event);
    }
    auto *touch = static_cast<QTouchEvent *>(event);
    // A touch pad's fingers have no place on the surface, nor have those of
    // an event that names no device.
    const QInputDevice *device = touch->device();
    if (device == nullptr || device->type() != QInputDevice::DeviceType::TouchScreen) {
        return QWidget::event(event);
    }
    // Accepting the whole sequence keeps Qt from making mouse events of it: one
    // tap is one toggle, at the point where the finger left the screen.
    event->accept();
    const bool one = touch->points().size() == 1;
    switch (event->type()) {
        case QEvent::TouchBegin:
            singleTouch_ = one;
            break;
        case QEvent::TouchUpdate:
            singleTouch_ = singleTouch_ && one;
            break;
        case QEvent::TouchEnd:
            if (singleTouch_ && one) ClickAt(touch->points().first().position());
            singleTouch_ = false;
            break;
        default:
            singleTouch_ = false;
            break;
    }
    return true;
}

void TPaintBox::SetBlankHint(const QString &hint) {
    blankHint_ = hint;
    if (regions_.isEmpty()) {
        QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

QString TPaintBox::BlankHint() const { return regions_.isEmpty() ? blankHint_ : QString(); }

void TPaintBox::ShowNoteAt(QHelpEvent *event) {
    const QString blank = BlankHint();
    const QString note = blank.isEmpty() ? RegionNote(RegionAt(event->pos())) : blank;
    if (note.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(event->globalPos(), note, this);
    }
}

void TPaintBox::keyPressEvent(QKeyEvent *event) {
    const int count = int(regions_.size());
    if (count == 0 || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
        case Qt::Key_Right:
        case Qt::Key_Left:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Select:
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    event->accept();
    // Any key of the surface's own shows where it acts, before it acts, so
    // that whoever follows the region sees the marker on it.
    if (!keyboardFocus_) {
        keyboardFocus_ = true;
        update();
    }
    switch (event->key()) {
        case Qt::Key_Right:
            SetCurrentRegion((current_ + 1) % count);
            break;
        case Qt::Key_Left:
            SetCurrentRegion((current_ + count - 1) % count);
            break;
        case Qt::Key_Up:
            SetCurrentRegion(RegionVertically(-1));
            break;
        case Qt::Key_Down:
            SetCurrentRegion(RegionVertically(1));
            break;
        case Qt::Key_Home:
            SetCurrentRegion(0);
            break;
        case Qt::Key_End:
            SetCurrentRegion(count - 1);
            break;
        default:
            // A held key toggles once, as one click does.
            if (!event->isAutoRepeat()) ToggleRegion(current_);
            break;
    }
}

int TPaintBox::RegionVertically(int step) const {
    // Nearest by the distance along the arrow plus twice the distance across
    // it, so that a region straight above or below wins over a closer one
    // aside: in a grid, Up and Down keep the column and stop at the edge.
    const QPoint from = regions_[current_].point;
    int best = current_;
    long long bestScore = 0;
    for (int i = 0; i < int(regions_.size()); ++i) {
        const QPoint d = regions_[i].point - from;
        const long long along = (long long)d.y() * step;
        if (i == current_ || along <= 0) continue;
        const long long score = along + 2LL * std::llabs((long long)d.x());
        if (best == current_ || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

void TPaintBox::focusInEvent(QFocusEvent *event) {
    QWidget::focusInEvent(event);
    // The marker shows for the keyboard: after Tab, a shortcut or assistive
    // technology, not after a click, and as before when the window comes back.
    switch (event->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
        case Qt::OtherFocusReason:
            keyboardFocus_ = KeyboardMovedLast();
            break;
        case Qt::MouseFocusReason:
            keyboardFocus_ = false;
            break;
        default:
            break;
    }
    if (regions_.isEmpty()) return;
    update();
    emit RegionFocused(current_);
}

bool TPaintBox::MarkerShown() const { return keyboardFocus_ && hasFocus() && !regions_.isEmpty(); }

void TPaintBox::focusOutEvent(QFocusEvent *event) {
    QWidget::focusOutEvent(event);
    if (!regions_.isEmpty()) update();
}

void TPaintBox::SetRegions(const QList<SurfaceRegion> &regions) {
    emit RegionsReplacing(int(regions.size()));
    const QList<SurfaceRegion> before = regions_;
    const QList<bool> wasChecked = checked_, wasWrong = wrong_;
    regions_ = regions;
    wrong_ = QList<bool>(regions_.size(), false);
    notes_ = QList<QString>(regions_.size());
    checked_.resize(regions_.size());
    for (int i = 0; i < int(regions_.size()); ++i) checked_[i] = RegionChecked(i);
    current_ = std::clamp(current_, 0, std::max(0, int(regions_.size()) - 1));
    setFocusPolicy(regions_.isEmpty() ? Qt::NoFocus : Qt::TabFocus);
    if (!blankHint_.isEmpty() && before.isEmpty() != regions_.isEmpty()) {
        QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
    }
    if (hasFocus()) update();
    emit RegionsReplaced(before);
    for (int i = 0; i < int(std::min(before.size(), regions_.size())); ++i) {
        emit RegionChanged(i, checked_[i] != wasChecked[i], wasWrong[i]);
    }
}

bool TPaintBox::RegionChecked(int index) const {
    if (index < 0 || index >= int(regions_.size())) return false;
    const QPoint p = regions_[index].point;
    return Pixel(p.x(), p.y()) == Colors::SelectionGreen;
}

bool TPaintBox::RegionMarkedWrong(int index) const {
    return index >= 0 && index < int(wrong_.size()) && wrong_[index];
}

void TPaintBox::MarkRegionsAt(int x, int y) { FillArea(x, y, true); }

void TPaintBox::SetRegionNote(int index, const QString &note) {
    if (index < 0 || index >= int(notes_.size()) || notes_[index] == note) return;
    notes_[index] = note;
    if (wrong_[index]) emit RegionChanged(index, false, true);
}

QString TPaintBox::RegionNote(int index) const {
    return RegionMarkedWrong(index) ? notes_[index] : QString();
}

void TPaintBox::FillArea(int x, int y, bool marking) {
    QImage &image = Canvas();
    if (brushStyle_ == BrushStyle::Clear) return;
    if (x >= 0 && y >= 0 && x < image.width() && y < image.height())
        mirror_.Fill(image, x, y, brushColor_, brushStyle_);
    const FilledArea area =
        FloodFillImage(image, {x, y}, brushColor_, brushStyle_ == BrushStyle::DiagCross);
    if (!area.Painted()) return;
    update();
    if (regions_.isEmpty()) return;
    // The regions whose points the fill reached.
    QList<int> filled;
    for (int i = 0; i < int(regions_.size()); ++i) {
        if (area.Contains(regions_[i].point)) filled << i;
    }
    RegionsFilled(filled, marking);
}

void TPaintBox::RegionsFilled(const QList<int> &regions, bool marking) {
    for (int i : regions) {
        const bool checked = RegionChecked(i);
        const bool checkedChanged = checked != checked_[i];
        const bool wrongChanged = marking != wrong_[i];
        checked_[i] = checked;
        wrong_[i] = marking;
        if (!marking) notes_[i].clear();
        emit RegionChanged(i, checkedChanged, wrongChanged);
    }
}

void TPaintBox::SetCurrentRegion(int index) {
    if (index < 0 || index >= int(regions_.size()) || index == current_) return;
    current_ = index;
    if (!hasFocus()) return;
    update();
    emit RegionFocused(current_);
}

void TPaintBox::ToggleRegion(int index) {
    if (index < 0 || index >= int(regions_.size())) return;
    const QPoint p = regions_[index].point;
    Click(p.x(), p.y());
}

QRect TPaintBox::RegionRect(int index) const {
    if (index < 0 || index >= int(regions_.size())) return {};
    const std::vector<bool> area = AreaAround(Canvas(), regions_[index].point);
    QRect bounds;
    const int w = width();
    for (size_t i = 0; i < area.size(); ++i) {
        if (area[i]) bounds |= QRect(int(i % size_t(w)), int(i / size_t(w)), 1, 1);
    }
    return bounds;
}

int TPaintBox::RegionAt(QPoint point) const {
    const std::vector<bool> area = AreaAround(Canvas(), point);
    if (area.empty()) return -1;
    for (int i = 0; i < int(regions_.size()); ++i) {
        const QPoint p = regions_[i].point;
        if (p.x() >= 0 && p.y() >= 0 && p.x() < width() && p.y() < height() &&
            area[size_t(p.y()) * size_t(width()) + size_t(p.x())]) {
            return i;
        }
    }
    return -1;
}

void ToggleAreaAt(TPaintBox &surface, int x, int y) {
    const bool green = surface.Pixel(x, y) == Colors::SelectionGreen;
    surface.SetBrushStyle(BrushStyle::Solid);
    surface.SetBrushColor(green ? Colors::ButtonFace : Colors::SelectionGreen);
    surface.FloodFill(x, y);
}
