#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>
#include <QTextOption>
#include <functional>

#include "teacher/sheetdiagrams.h"

class QPagedPaintDevice;
class QPainter;

// A printed report's A4 page, in tenths of a millimetre as the worksheets.
namespace ReportPage {
constexpr double Mm = UnitsPerMm;
constexpr double Width = 210 * Mm, Height = 297 * Mm;
constexpr double Margin = 15 * Mm, Top = 14 * Mm, Bottom = Height - 16 * Mm;
constexpr double ContentWidth = Width - 2 * Margin;
constexpr double CellPad = 1.2 * Mm;
}  // namespace ReportPage

struct ReportColumn {
    ReportColumn(const QString &title, double width, Qt::Alignment align = Qt::AlignLeft,
                 const QString &group = {})
        : title(title), width(width), align(align), group(group) {}
    QString title;
    double width;
    Qt::Alignment align;
    QString group;  // a heading over the columns that share it
};
struct ReportCell {
    QString text;
    QColor fill;  // invalid: none
};

// A report's pages, laid out from the top down: its paragraphs, pictures and
// tables are gathered first, then put on pages, none split across two; a
// table goes on over pages with its heading on top of each, and every page
// has a foot that says which of how many it is.
class ReportLayout {
public:
    ReportLayout(QPainter &painter, const QString &foot) : painter_(painter), foot_(foot) {}

    // Wrapped at words, and a word wider than its cell (a long expression) anywhere.
    static QTextOption Wrapping(Qt::Alignment align);
    double TextHeight(const QFont &font, const QString &text, double width) const;
    void Text(const QRectF &rect, const QFont &font, const QString &text,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop);

    void Paragraph(const QFont &font, const QString &text, double gap = 2 * ReportPage::Mm);
    // Kept on one page with what follows.
    void Heading(const QString &text);
    void Space(double height);
    // Drawn into the content's width at its turn.
    void Picture(double height, std::function<void(const QRectF &)> paint,
                 double gap = 4 * ReportPage::Mm);
    void Table(const QList<ReportColumn> &columns, const QList<QList<ReportCell>> &rows);

    // Lays the blocks out on pages, counting them first so that every foot
    // says how many there are, then draws them.
    void Run(QPagedPaintDevice &device);

    QPainter &Painter() { return painter_; }

private:
    // A piece of a page that is never split; a table's row names its heading,
    // which is drawn again on top of a page the table goes on to.
    struct Block {
        double height;
        std::function<void(double top)> paint;
        double gap = 0;
        int heading = -1;
        bool keepWithNext = false;
    };

    void Foot(int page);

    QPainter &painter_;
    QString foot_;
    QList<Block> blocks_;
    int pages_ = 1;
};

// Starts a report on A4 from the paper's corner, the painter scaled to
// tenths of a millimetre; false, with `error` in Russian, when it cannot.
bool BeginReport(QPainter &painter, QPagedPaintDevice &device, QString *error);
bool EndReport(QPainter &painter, QString *error);
