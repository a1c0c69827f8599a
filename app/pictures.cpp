/*
 * Paints the pictures of the exercise actions with QPainter on a transparent square pixmap.
 * ActionPicture finds a painter function by index, prepares the pixmap and calls the function.
 * Each function works in fixed coordinates of the square and paints from back to front, so the
 * order of its calls decides what covers what. Pens and brushes stay set until replaced, so a
 * shape takes the last ones set above it. Where a painter is turned or clipped, save and restore
 * enclose that part.
 */
#include "app/pictures.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <iterator>

namespace {

// The coordinates below are written for 64 and do not follow this number: a smaller value would
// crop the pictures and a larger one leave an empty margin.
constexpr int kSize = 64;

// One dark ink for every outline keeps the pictures looking like a set.
const QColor kInk(0x2b, 0x35, 0x45);

QPen InkPen(qreal width) { return QPen(kInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

QPen ColourPen(const QColor& colour, qreal width) {
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QPainterPath Circle(const QPointF& centre, qreal radius) {
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

void PaintEuler(QPainter& p) {
    const qreal r = 17;
    // The centres of x and y are 18 apart with a radius of 17, so the circles span 6 to 40 and 24
    // to 58 and share a strip 16 wide. The third reaches down to 56, so all three fit the square.
    const QPainterPath x = Circle({23, 23}, r);
    const QPainterPath y = Circle({41, 23}, r);
    const QPainterPath z = Circle({32, 39}, r);
    // A white underlay keeps the translucent colours equally bright on light and dark menus.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    p.drawPath(x.united(y).united(z));
    p.setBrush(QColor(255, 92, 92, 150));
    p.drawPath(x);
    p.setBrush(QColor(64, 156, 255, 150));
    p.drawPath(y);
    p.setBrush(QColor(255, 206, 40, 160));
    p.drawPath(z);
    // The part common to all three gets a colour of its own, laid over the three blended ones.
    p.setBrush(QColor(120, 60, 200, 190));
    p.drawPath(x.intersected(y).intersected(z));
    // The outlines come last; painted earlier, their inner halves would be tinted by the fills.
    p.setBrush(Qt::NoBrush);
    p.setPen(InkPen(2.5));
    p.drawPath(x);
    p.drawPath(y);
    p.drawPath(z);
}

void PaintTraining(QPainter& p) {
    const QRectF page(8, 6, 40, 52);
    p.setPen(InkPen(2.5));
    p.setBrush(QColor(255, 255, 255));
    p.drawRoundedRect(page, 5, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(92, 170, 255));
    // The band's round corners are wanted at the top only. The plain rectangle that follows covers
    // its lower half, from 11 to 16, and squares the bottom ones.
    p.drawRoundedRect(QRectF(8, 6, 40, 10), 5, 5);
    p.drawRect(QRectF(8, 11, 40, 5));
    p.setPen(InkPen(2.5));
    p.setBrush(Qt::NoBrush);
    // The band has covered the inner half of the page's outline, so the outline is drawn again
    // without a fill.
    p.drawRoundedRect(page, 5, 5);
    p.drawLine(QPointF(8, 16), QPointF(48, 16));

    // Two checked rows and one still open: practice in progress.
    for (int row = 0; row < 3; ++row) {
        // The rows start at 21, 33 and 45; the last box ends at 54, above the page's lower edge at
        // 58.
        const qreal top = 21 + row * 12;
        p.setPen(InkPen(2));
        p.setBrush(QColor(255, 255, 255));
        p.drawRoundedRect(QRectF(13, top, 9, 9), 1.5, 1.5);
        p.setPen(ColourPen(QColor(150, 160, 175), 3));
        p.drawLine(QPointF(27, top + 4.5), QPointF(row == 2 ? 34 : 42, top + 4.5));
        if (row < 2) {
            QPainterPath check;
            check.moveTo(14, top + 4);
            check.lineTo(17.5, top + 8);
            check.lineTo(24.5, top - 1.5);
            p.setPen(ColourPen(QColor(25, 165, 75), 3.8));
            p.setBrush(Qt::NoBrush);
            p.drawPath(check);
        }
    }

    // The pencil overlaps the page so the two read as one object at 16 px.
    p.save();
    // The pencil is described lying along the x axis around its own origin, then moved to (47, 43)
    // and turned by 45 degrees. Its point at (18, 0) lands near (59.7, 55.7), and the rubber's end
    // at (-24, 0) near (30, 26).
    p.translate(47, 43);
    p.rotate(45);
    const qreal half = 5;
    QPainterPath body;
    body.addRect(QRectF(-18, -half, 26, 2 * half));
    p.setPen(InkPen(2.2));
    p.setBrush(QColor(255, 184, 28));
    p.drawPath(body);
    p.setBrush(QColor(255, 120, 150));
    // The rubber runs from -24 to -17 and the body starts at -18, so they overlap by one unit and
    // no gap shows.
    p.drawRoundedRect(QRectF(-24, -half, 7, 2 * half), 2, 2);
    QPainterPath tip;
    tip.moveTo(8, -half);
    tip.lineTo(18, 0);
    tip.lineTo(8, half);
    tip.closeSubpath();
    p.setBrush(QColor(245, 214, 170));
    p.drawPath(tip);
    QPainterPath lead;
    // The lead follows the slope of the wooden tip: at 14.5 the tip is 5 * (18 - 14.5) / 10 = 1.75
    // high on each side, close to the 1.8 used here.
    lead.moveTo(14.5, -1.8);
    lead.lineTo(18, 0);
    lead.lineTo(14.5, 1.8);
    lead.closeSubpath();
    p.setBrush(kInk);
    p.drawPath(lead);
    p.restore();
}

void PaintQueries(QPainter& p) {
    // A 4 by 3 array; the cells the query found are highlighted.
    const qreal left = 4, top = 6, cell = 12;
    const int cols = 4, rows = 3;
    const bool found[rows][cols] = {
        {false, true, false, false}, {false, false, false, true}, {true, false, false, false}};
    // The cells are filled without a pen and the lines are drawn afterwards, so an edge shared by
    // two cells is drawn once and no fill covers it.
    p.setPen(Qt::NoPen);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            p.setBrush(found[r][c] ? QColor(255, 200, 40) : QColor(214, 234, 255));
            p.drawRect(QRectF(left + c * cell, top + r * cell, cell, cell));
        }
    }
    p.setPen(InkPen(2));
    p.setBrush(Qt::NoBrush);
    for (int c = 1; c < cols; ++c) {
        p.drawLine(QPointF(left + c * cell, top), QPointF(left + c * cell, top + rows * cell));
    }
    for (int r = 1; r < rows; ++r) {
        p.drawLine(QPointF(left, top + r * cell), QPointF(left + cols * cell, top + r * cell));
    }
    p.setPen(InkPen(2.5));
    p.drawRoundedRect(QRectF(left, top, cols * cell, rows * cell), 2, 2);

    const QPointF centre(40, 40);
    const qreal radius = 12;
    p.setPen(ColourPen(kInk, 7.5));
    // The handle is two lines, a brown one 4.5 wide over an ink one 7.5 wide, which leaves an
    // outline of 1.5 on each side. It starts just outside the lens, whose edge on the diagonal is
    // at about 40 + 8.5 = 48.5.
    p.drawLine(QPointF(49, 49), QPointF(59, 59));
    p.setPen(ColourPen(QColor(150, 90, 40), 4.5));
    p.drawLine(QPointF(50, 50), QPointF(58.5, 58.5));
    p.setPen(InkPen(2.5));
    // The lens is slightly translucent, so the corner of the array under it still shows.
    p.setBrush(QColor(200, 235, 255, 215));
    p.drawEllipse(centre, radius, radius);
    p.setPen(ColourPen(QColor(255, 255, 255, 230), 2.5));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock: the
    // highlight starts at 100 degrees and runs for 70, along the upper left.
    p.drawArc(QRectF(centre.x() - 8, centre.y() - 8, 16, 16), 100 * 16, 70 * 16);
    p.setPen(InkPen(2.5));
    p.drawEllipse(centre, radius, radius);
}

void PaintTile(QPainter& p, const QRectF& tile, const QColor& fill) {
    p.setPen(InkPen(2.5));
    p.setBrush(fill);
    p.drawRoundedRect(tile, 6, 6);
}

void PaintTrueFalse(QPainter& p) {
    // The tiles fill the width evenly: 3 + 28 + 2 + 28 + 3 = 64.
    const QRectF green(3, 15, 28, 34);
    const QRectF red(33, 15, 28, 34);
    PaintTile(p, green, QColor(46, 190, 90));
    PaintTile(p, red, QColor(238, 70, 70));

    const QPen mark = ColourPen(Qt::white, 5);
    p.setPen(mark);
    p.setBrush(Qt::NoBrush);
    QPainterPath check;
    check.moveTo(9.5, 32.5);
    check.lineTo(15.5, 39);
    check.lineTo(25, 25);
    p.drawPath(check);
    // The strokes cross at (47, 32), the centre of the red tile.
    p.drawLine(QPointF(40.5, 25), QPointF(53.5, 39));
    p.drawLine(QPointF(53.5, 25), QPointF(40.5, 39));
}

void PaintSports(QPainter& p) {
    // Screen with "</>": the programming section.
    const QRectF screen(30, 4, 31, 23);
    p.setPen(InkPen(2.5));
    p.setBrush(QColor(55, 70, 95));
    p.drawRoundedRect(screen, 3, 3);
    p.setBrush(QColor(180, 190, 205));
    p.drawRect(QRectF(42, 27, 7, 4));
    p.drawRoundedRect(QRectF(37, 30.5, 17, 3), 1.5, 1.5);
    p.setPen(ColourPen(QColor(100, 240, 140), 2.6));
    p.setBrush(Qt::NoBrush);
    QPainterPath code;
    // Each moveTo starts a new stroke, so the two brackets and the slash are one path, drawn by
    // one call.
    code.moveTo(39, 11);
    code.lineTo(35, 15.5);
    code.lineTo(39, 20);
    code.moveTo(52, 11);
    code.lineTo(56, 15.5);
    code.lineTo(52, 20);
    code.moveTo(47.5, 10);
    code.lineTo(43.5, 21);
    p.drawPath(code);

    // Music note: the dance section.
    const QColor note(190, 70, 220);
    p.setPen(InkPen(2));
    p.setBrush(note);
    QPainterPath flag;
    flag.moveTo(12, 6);
    flag.lineTo(24, 3);
    flag.lineTo(24, 8);
    flag.lineTo(12, 11);
    flag.closeSubpath();
    p.drawPath(flag);
    p.setPen(ColourPen(kInk, 2.2));
    p.drawLine(QPointF(12, 7), QPointF(12, 21));
    p.drawLine(QPointF(24, 4), QPointF(24, 18));
    p.setPen(InkPen(2));
    // The heads' centres lie 3.5 to the left of the stems at 12 and 24 and the heads are 4.5 wide
    // to each side, so each stem ends inside its head. The brush is still the note's colour.
    p.drawEllipse(QPointF(8.5, 22), 4.5, 3.5);
    p.drawEllipse(QPointF(20.5, 19), 4.5, 3.5);

    // Basketball: the sports section proper, biggest because it names the group.
    const QPointF c(24, 43);
    const qreal r = 17;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 140, 40));
    p.drawEllipse(c, r, r);
    p.save();
    // The clip cuts the seams at the ball's edge. The two side circles have their centres at x 0
    // and 48, outside the ball, and what is left of them are curves that pass 7 to each side of
    // its centre, at 17 and 31.
    p.setClipPath(Circle(c, r));
    p.setPen(ColourPen(kInk, 2));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
    p.drawEllipse(QPointF(c.x() - r - 7, c.y()), r, r);
    p.drawEllipse(QPointF(c.x() + r + 7, c.y()), r, r);
    p.restore();
    // The outline waits until the clip is gone, which would cut off its outer half.
    p.setPen(InkPen(2.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r, r);
    p.setPen(ColourPen(QColor(255, 255, 255, 150), 2.5));
    p.drawArc(QRectF(c.x() - 12, c.y() - 12, 24, 24), 110 * 16, 40 * 16);
}

void PaintKarnaugh(QPainter& p) {
    // Four cells of 13 make 52, which leaves a margin of 6 on each side of the square.
    const qreal left = 6, top = 6, cell = 13;
    const int n = 4;
    // A 2x2 group in the middle and a pair that wraps around the edges, as in real maps.
    const bool group[n][n] = {{false, false, false, false},
                              {false, true, true, false},
                              {false, true, true, false},
                              {false, false, false, false}};
    const bool wrap[n][n] = {{true, false, false, true},
                             {false, false, false, false},
                             {false, false, false, false},
                             {false, false, false, false}};
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(QRectF(left, top, n * cell, n * cell));
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            if (!group[r][c] && !wrap[r][c]) continue;
            p.setBrush(group[r][c] ? QColor(60, 190, 90) : QColor(150, 225, 120));
            p.drawRect(QRectF(left + c * cell, top + r * cell, cell, cell));
        }
    }
    p.setPen(InkPen(1.8));
    for (int i = 1; i < n; ++i) {
        const qreal at = left + i * cell;
        p.drawLine(QPointF(at, top), QPointF(at, top + n * cell));
        p.drawLine(QPointF(left, top + i * cell), QPointF(left + n * cell, top + i * cell));
    }
    p.setPen(InkPen(2.8));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(left, top, n * cell, n * cell));
    // The group is circled the way pupils do it on paper; its inner lines stay faint.
    p.setPen(ColourPen(QColor(20, 110, 45), 2.5));
    p.setBrush(QColor(60, 190, 90, 200));
    // The group covers the middle cells, from 19 to 45; drawn one unit inside, its frame runs from
    // 20 to 44 and stays clear of the lines around it.
    p.drawRoundedRect(QRectF(left + cell + 1, top + cell + 1, 2 * cell - 2, 2 * cell - 2), 4, 4);
}

// An exam answer sheet: a row of answer boxes per task and the task's number
// on a badge, so that one exam's buttons differ by the number alone; the
// badge's colour tells the grade 9 exam from the grade 11 one.
void PaintExam(QPainter& p, const QString& digit, const QColor& badge) {
    const QRectF page(6, 4, 40, 54);
    p.setPen(InkPen(2.5));
    p.setBrush(QColor(255, 255, 255));
    p.drawRoundedRect(page, 4, 4);
    for (int row = 0; row < 4; ++row) {
        // The rows start at 11, 22, 33 and 44 and the last ends at 51; the boxes start at 22, 29
        // and 36 and end at 42, inside the page's right edge at 46.
        const qreal top = 11 + row * 11;
        p.setPen(ColourPen(QColor(150, 160, 175), 3));
        p.drawLine(QPointF(11, top + 3), QPointF(19, top + 3));
        p.setPen(InkPen(1.6));
        p.setBrush(row == 1 ? QColor(255, 226, 120) : QColor(214, 234, 255));
        for (int box = 0; box < 3; ++box) p.drawRect(QRectF(22 + box * 7, top, 6, 7));
    }
    const QPointF centre(45, 44);
    p.setPen(InkPen(2.5));
    p.setBrush(badge);
    // The badge spans 29 to 61 across and 28 to 60 down, so it is painted after the rows it partly
    // covers.
    p.drawEllipse(centre, 16, 16);
    QFont font;
    // Two digits such as "15" need the smaller size to fit the badge, which is 32 wide. Sizes are
    // in pixels, as points would depend on the screen's resolution.
    font.setPixelSize(digit.size() > 1 ? 18 : 24);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(255, 255, 255));
    p.drawText(QRectF(centre.x() - 16, centre.y() - 16, 32, 32), Qt::AlignCenter, digit);
}

const QColor kGrade9Badge(46, 120, 220);
const QColor kGrade11Badge(170, 50, 120);

// These wrappers fix the number and the colour, so that the exam pictures have the same signature
// as the other painters and fit the table in ActionPicture.
void PaintExamTask3(QPainter& p) { PaintExam(p, QStringLiteral("3"), kGrade9Badge); }
void PaintExamTask8(QPainter& p) { PaintExam(p, QStringLiteral("8"), kGrade9Badge); }
void PaintExamTask2(QPainter& p) { PaintExam(p, QStringLiteral("2"), kGrade11Badge); }
void PaintExamTask15(QPainter& p) { PaintExam(p, QStringLiteral("15"), kGrade11Badge); }

}  // namespace

QPixmap ActionPicture(int index) {
    using Painter = void (*)(QPainter&);
    // The place in this table is the index callers pass, so a new picture goes at the end; one put
    // in the middle would shift those after it. The ten entries answer 0 to 9, while -1 and 10
    // give a null pixmap.
    static constexpr Painter kPainters[] = {
        PaintEuler,    PaintTraining,  PaintQueries,   PaintTrueFalse, PaintSports,
        PaintKarnaugh, PaintExamTask3, PaintExamTask8, PaintExamTask2, PaintExamTask15};
    if (index < 0 || index >= static_cast<int>(std::size(kPainters))) return QPixmap();

    QPixmap pixmap(kSize, kSize);
    // A new pixmap's content is undefined until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    kPainters[index](painter);
    // The painter is ended before the return, so it no longer works on the pixmap that is handed
    // out.
    painter.end();
    return pixmap;
}
