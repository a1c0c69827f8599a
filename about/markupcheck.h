#pragma once

#include <QString>
#include <QStringView>

// The plain view lays a page out with the text engine, whose cost grows with
// the nesting of the markup (doubling with each level of nested tables) and
// with the number of elements; deep enough nesting overflows the stack. So a
// page is read once, in one linear pass, before anything is laid out.
struct MarkupShape {
    int depth = 0;          // deepest nesting of elements
    int tableDepth = 0;     // deepest nesting of tables
    qint64 elements = 0;    // start tags
    qint64 layoutCost = 0;  // each element counted 2^n times inside n tables
    qint64 textLength = 0;  // characters of text and style sheets
};

struct MarkupLimits {
    int depth;
    int tableDepth;
    qint64 layoutCost;
    qint64 textLength;
};

// Below the point where the layout's cost starts to climb, and about a tenth
// of a second of layout for the costliest page allowed (bench_about_markup).
inline constexpr MarkupLimits PlainViewLimits{64, 8, 8192, 64 * 1024};

bool IsWithin(const MarkupShape &shape, const MarkupLimits &limits = PlainViewLimits);

// The page as the text engine gets it, and its shape. The markup is written
// out again as the pass read it: every element closed where the pass closed
// it, attributes quoted, comments and scripts left out. So the engine builds
// exactly the tree that was counted, whatever tricks the page plays with
// quotes, comments or unclosed tags. The pass stops once a limit is passed;
// the markup is then incomplete and must not be shown.
struct CheckedMarkup {
    MarkupShape shape;
    QString markup;
};
CheckedMarkup CheckMarkup(QStringView html, const MarkupLimits &limits = PlainViewLimits);

// The page's readable text: tags, scripts and styles left out, block ends as
// line breaks, runs of white space as one, the common character references
// decoded; cut at maxLength characters or maxLines lines, with an ellipsis.
QString TextWithoutMarkup(QStringView html, qsizetype maxLength, qsizetype maxLines);

// Plain text costs the text engine by its lines as much as by its characters:
// what a page past the limits shows of its text stays within a tenth of a
// second of layout (bench_about_markup).
inline constexpr qsizetype PlainTextLength = 16 * 1024;
inline constexpr qsizetype PlainTextLines = 400;
