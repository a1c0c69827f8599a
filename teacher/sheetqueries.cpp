/*
 * Lays out and paints a two-column table whose rows grow with their wrapped text; measuring and
 * painting share one helper, so the reported height is the painted one when both get the same rows
 * and width.
 */
#include "teacher/sheetqueries.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "teacher/sheetdiagrams.h"

namespace {

constexpr double Pad = 1.5 * UnitsPerMm;
constexpr double Points = 10;
constexpr int Flags = Qt::AlignTop | Qt::TextWordWrap;

// At most half the table goes to this column: a width of 600 gives it 300, not the usual 420.
double PagesWidth(double width) { return std::min(42 * UnitsPerMm, width / 2); }

double TextHeight(const QFont &font, const QString &text, double width) {
    // The huge height leaves the width as the only limit, so the result is the full height of the
    // wrapped text.
    return QFontMetricsF(font).boundingRect(QRectF(0, 0, width, 1e6), Flags, text).height();
}

QList<double> RowHeights(const QList<SheetQueryRow> &rows, double width) {
    // The padding taken off here must match the margins removed when painting, or text would wrap
    // differently from how it was measured.
    const double pages = PagesWidth(width) - 2 * Pad, query = width - PagesWidth(width) - 2 * Pad;
    const QFont head = SheetFont(Points, true), body = SheetFont(Points);
    // The head comes first, so heights[r] belongs to rows[r - 1], and an empty list still yields a
    // head row.
    QList<double> heights{std::max(TextHeight(head, QueryColumnHead(), query),
                                   TextHeight(head, PagesColumnHead(), pages)) +
                          2 * Pad};
    for (const SheetQueryRow &row : rows) {
        heights << std::max(TextHeight(body, row.query, query),
                            TextHeight(body, row.pages, pages)) +
                       2 * Pad;
    }
    return heights;
}

}  // namespace

QString QueryColumnHead() { return QStringLiteral("Запрос"); }
QString PagesColumnHead() { return QStringLiteral("Найдено страниц (в тысячах)"); }

double QueryTableHeight(const QList<SheetQueryRow> &rows, double width) {
    double height = 0;
    for (double row : RowHeights(rows, width)) height += row;
    return height;
}

void PaintQueryTable(QPainter &painter, QPointF topLeft, const QList<SheetQueryRow> &rows,
                     double width) {
    const QList<double> heights = RowHeights(rows, width);
    const double pages = PagesWidth(width), query = width - pages;
    painter.save();
    QPen pen(Qt::black);
    pen.setWidthF(0.25 * UnitsPerMm);
    double y = topLeft.y();
    for (int r = 0; r < heights.size(); ++r) {
        const bool head = r == 0;
        const QRectF left(topLeft.x(), y, query, heights[r]);
        const QRectF right(topLeft.x() + query, y, pages, heights[r]);
        // The head on a light ground, as the sector tables have it.
        if (head) {
            painter.fillRect(left, QColor(238, 238, 238));
            painter.fillRect(right, QColor(238, 238, 238));
        }
        // The frame goes on after the ground, which would otherwise cover the inner half of its
        // lines.
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(left);
        painter.drawRect(right);
        painter.setFont(SheetFont(Points, head));
        const QMarginsF pad(Pad, Pad, Pad, Pad);
        // Flags is the same set the heights were measured with, so the lines break at the same
        // places.
        painter.drawText(left.marginsRemoved(pad), Qt::AlignLeft | Flags,
                         head ? QueryColumnHead() : rows[r - 1].query);
        painter.drawText(right.marginsRemoved(pad), Qt::AlignHCenter | Flags,
                         head ? PagesColumnHead() : rows[r - 1].pages);
        y += heights[r];
    }
    painter.restore();
}
