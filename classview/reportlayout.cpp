/*
 * Lays out a report in two passes. Paragraph, Heading, Space, Picture and Table only measure and
 * append blocks, each with a height and a function that paints it at a given top. Run then gives
 * every block a page and a position, and paints them in order once the number of pages is known.
 * BeginReport starts the painter and sets its scale before anything is drawn, and EndReport closes
 * it after Run.
 */
#include "classview/reportlayout.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextLayout>
#include <cmath>

using namespace ReportPage;

namespace {

// Columns are summed by the group's name wherever they stand, so a group's columns must be side by
// side for its title cell to cover them.
double GroupWidth(const QList<ReportColumn> &columns, const QString &group) {
    double width = 0;
    for (const ReportColumn &c : columns) width += c.group == group ? c.width : 0;
    return width;
}

}  // namespace

// A word wider than its column is broken inside rather than running over the edge. Measuring and
// drawing share this option; were they to differ, text would wrap into more lines than its block
// has room for.
QTextOption ReportLayout::Wrapping(Qt::Alignment align) {
    QTextOption option(align);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

// Lines are laid out one by one until the text runs out, and their heights are added. Empty text
// takes no height, so an empty cell is only its padding.
double ReportLayout::TextHeight(const QFont &font, const QString &text, double width) const {
    if (text.isEmpty()) return 0;
    QTextLayout layout(text, font);
    layout.setTextOption(Wrapping(Qt::AlignLeft));
    double height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        height += line.height();
    }
    layout.endLayout();
    return std::ceil(height);
}

void ReportLayout::Text(const QRectF &rect, const QFont &font, const QString &text,
                        Qt::Alignment align) {
    painter_.setFont(font);
    painter_.setPen(Qt::black);
    painter_.drawText(rect, text, Wrapping(align));
}

void ReportLayout::Paragraph(const QFont &font, const QString &text, double gap) {
    const double height = TextHeight(font, text, ContentWidth);
    // The function runs later, in Run, so text, font and height are captured by value. It also
    // uses this object, which must therefore stay in place until Run is done.
    blocks_.append(
        {height, [=](double top) { Text(QRectF(Margin, top, ContentWidth, height), font, text); },
         gap});
}

void ReportLayout::Heading(const QString &text) {
    Paragraph(SheetFont(13, true), text, 2 * Mm);
    // Paragraph has just appended the block, so last() is the heading; the flag keeps it from
    // ending a page alone.
    blocks_.last().keepWithNext = true;
}

void ReportLayout::Space(double height) {
    // The function paints nothing, but the height counts like any other block's, even at the top
    // of a page.
    blocks_.append({height, [](double) {}});
}

void ReportLayout::Picture(double height, std::function<void(const QRectF &)> paint, double gap) {
    blocks_.append(
        {height, [=](double top) { paint(QRectF(Margin, top, ContentWidth, height)); }, gap});
}

void ReportLayout::Table(const QList<ReportColumn> &columns, const QList<QList<ReportCell>> &rows) {
    const QFont head = SheetFont(7.5, true), body = SheetFont(8.5);
    // A heading of one or two lines: a group's title spans its columns.
    bool grouped = false;
    for (const ReportColumn &c : columns) grouped = grouped || !c.group.isEmpty();
    double groupHeight = 0, titleHeight = 0;
    for (const ReportColumn &c : columns) {
        // The padding is taken off before measuring because the text is drawn in a cell shrunk by
        // CellPad on each side; the same padding is added back to the height later.
        titleHeight = std::max(titleHeight, TextHeight(head, c.title, c.width - 2 * CellPad));
        if (!c.group.isEmpty()) {
            groupHeight = std::max(
                groupHeight, TextHeight(head, c.group, GroupWidth(columns, c.group) - 2 * CellPad));
        }
    }
    // Without groups the upper band has no height, and the heading is a single row of titles.
    groupHeight = grouped ? groupHeight + 2 * CellPad : 0;
    titleHeight += 2 * CellPad;
    blocks_.append({groupHeight + titleHeight,
                    [=](double top) {
                        double x = Margin;
                        for (int i = 0; i < columns.size(); ++i) {
                            const ReportColumn &c = columns[i];
                            painter_.setPen(QPen(Qt::black, 2));
                            painter_.setBrush(QColor(0xec, 0xec, 0xec));
                            // A column outside any group gets one cell over both bands, with its
                            // title at the bottom beside the other titles.
                            if (c.group.isEmpty() || !grouped) {
                                const QRectF rect(x, top, c.width, groupHeight + titleHeight);
                                painter_.drawRect(rect);
                                Text(rect.adjusted(CellPad, CellPad, -CellPad, -CellPad), head,
                                     c.title, c.align | Qt::AlignBottom);
                            } else {
                                // The group's cell is drawn once, at the first column of its run,
                                // and is as wide as the whole group. The columns after it add only
                                // their own titles below.
                                if (i == 0 || columns[i - 1].group != c.group) {
                                    const QRectF span(x, top, GroupWidth(columns, c.group),
                                                      groupHeight);
                                    painter_.drawRect(span);
                                    Text(span.adjusted(CellPad, CellPad, -CellPad, -CellPad), head,
                                         c.group, Qt::AlignHCenter | Qt::AlignVCenter);
                                    painter_.setBrush(QColor(0xec, 0xec, 0xec));
                                }
                                const QRectF rect(x, top + groupHeight, c.width, titleHeight);
                                painter_.drawRect(rect);
                                Text(rect.adjusted(CellPad, CellPad, -CellPad, -CellPad), head,
                                     c.title, c.align | Qt::AlignBottom);
                            }
                            x += c.width;
                        }
                    },
                    0, -1, true});
    // Each row keeps the heading's index so that Run can paint the heading again where a row
    // starts a new page. An index stays valid while the list of blocks grows.
    const int heading = int(blocks_.size()) - 1;
    for (const QList<ReportCell> &row : rows) {
        double height = 0;
        // A row shorter than the columns is allowed: its missing cells are drawn empty below, and
        // cells beyond the last column are ignored.
        for (int i = 0; i < columns.size() && i < row.size(); ++i) {
            height =
                std::max(height, TextHeight(body, row[i].text, columns[i].width - 2 * CellPad));
        }
        height += 2 * CellPad;
        blocks_.append({height,
                        [=](double top) {
                            double x = Margin;
                            for (int i = 0; i < columns.size(); ++i) {
                                const QRectF rect(x, top, columns[i].width, height);
                                const ReportCell cell = i < row.size() ? row[i] : ReportCell{};
                                painter_.setPen(QPen(QColor(0x60, 0x60, 0x60), 1.5));
                                painter_.setBrush(cell.fill.isValid() ? QBrush(cell.fill)
                                                                      : Qt::NoBrush);
                                painter_.drawRect(rect);
                                Text(rect.adjusted(CellPad, CellPad, -CellPad, -CellPad), body,
                                     cell.text, columns[i].align | Qt::AlignVCenter);
                                x += columns[i].width;
                            }
                        },
                        0, heading});
    }
    // The gap goes on the table's last block, so the rows themselves touch. With no rows that
    // block is the heading.
    blocks_.last().gap = 5 * Mm;
}

void ReportLayout::Run(QPagedPaintDevice &device) {
    struct Placed {
        int block, page;
        double top;
    };
    QList<Placed> placed;
    int page = 0;
    double y = Top;
    for (int i = 0; i < blocks_.size(); ++i) {
        const Block &block = blocks_[i];
        double needed = block.height;
        // A kept block asks for room for itself, its gap and the next block. With 30 units left, a
        // heading of 10, a gap of 2 and a next block of 25 need 37, so the heading moves to the
        // new page too.
        if (block.keepWithNext && i + 1 < blocks_.size())
            needed += block.gap + blocks_[i + 1].height;
        // The second test stops a block taller than a page from being moved on forever or leaving
        // a blank page: at the top it is placed as it is.
        if (y + needed > Bottom && y > Top) {
            ++page;
            y = Top;
            if (block.heading >= 0) {
                // The table's heading is placed a second time, with the same paint function at a
                // new top, and the row goes right under it.
                placed.append({block.heading, page, y});
                y += blocks_[block.heading].height;
            }
        }
        placed.append({i, page, y});
        y += block.height + block.gap;
    }
    // This is set before any painting, because every foot prints the total.
    pages_ = page + 1;
    int current = 0;
    for (const Placed &p : placed) {
        // A page gets its foot before newPage, as a finished page cannot be drawn on again. Pages
        // in the list never go down, so moving forward is enough.
        while (current < p.page) {
            Foot(current);
            device.newPage();
            ++current;
        }
        blocks_[p.block].paint(p.top);
    }
    // The loop draws a foot only when it leaves a page, so the last page gets its own here. A
    // report without blocks still has one page with a foot.
    Foot(current);
}

// Pages count from 0 here and from 1 in print. The line and text lie below Bottom, outside the
// height Run fills with blocks.
void ReportLayout::Foot(int page) {
    painter_.setPen(QPen(QColor(0x80, 0x80, 0x80), 1.5));
    painter_.drawLine(QPointF(Margin, Bottom + 4 * Mm),
                      QPointF(Margin + ContentWidth, Bottom + 4 * Mm));
    Text(QRectF(Margin, Bottom + 5 * Mm, ContentWidth, 6 * Mm), SheetFont(9),
         foot_ + QStringLiteral(" — страница %1 из %2").arg(page + 1).arg(pages_),
         Qt::AlignHCenter | Qt::AlignTop);
}

bool BeginReport(QPainter &painter, QPagedPaintDevice &device, QString *error) {
    // The page is laid out from the paper's corner; a printer's own margins are the sheet's.
    if (auto *printer = dynamic_cast<QPrinter *>(&device)) printer->setFullPage(true);
    // A tenth of a millimetre a dot, as the worksheets: Qt's hatchings are a dot fine.
    if (auto *pdf = dynamic_cast<QPdfWriter *>(&device))
        pdf->setResolution(qRound(25.4 * UnitsPerMm));
    // The layout is set before begin so that it already holds for the first page.
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    if (!painter.begin(&device)) {
        if (error) *error = QStringLiteral("не удалось начать печать отчёта");
        return false;
    }
    // Layout units become device dots. At 10 units to a millimetre, a device of 254 dpi gets a
    // scale of 1 and one of 508 dpi a scale of 2, so the layout is the same on paper.
    const double scale = device.logicalDpiX() / (25.4 * UnitsPerMm);
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing);
    return true;
}

// Run returns nothing, so this is where a failure to finish the document is reported. The error
// pointer may be null here and in BeginReport.
bool EndReport(QPainter &painter, QString *error) {
    if (painter.end()) return true;
    if (error) *error = QStringLiteral("не удалось закончить печать отчёта");
    return false;
}
