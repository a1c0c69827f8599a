/*
 * Covers a circle's letter with a text label whose background is sampled from the surface at each
 * paint.
 */
#include "surface/circlename.h"

#include <QPainter>

#include "logic/eulergeometry.h"
#include "surface/paintbox.h"

namespace {

constexpr int OutsideSector = 7;

}  // namespace

TCircleName::TCircleName(QWidget *parent, const TPaintBox *surface, const QString &name,
                         const QFont &font)
    : QLabel(parent), surface_(surface) {
    setObjectName(name);
    setFont(font);
    setContentsMargins(0, LetterReach, 0, 0);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// The top margin pushes the text down again: for y = 20 the label sits at 17.
void TCircleName::MoveTextTo(QPoint at) { move(at.x(), at.y() - LetterReach); }

void TCircleName::paintEvent(QPaintEvent *event) {
    {
        // This painter must end before QLabel opens its own on the same widget.
        QPainter painter(this);
        const QPoint outside = SectorPoints[OutsideSector];
        painter.fillRect(rect() & surface_->geometry().translated(-pos()),
                         QColor::fromRgb(surface_->Pixel(outside.x(), outside.y())));
    }
    QLabel::paintEvent(event);
}
