/*
 * Lays a worksheet out as a stack of blocks on A4 pages, first the tasks and then the answer key,
 * and writes the result to a PDF file. A block is measured when it is built and painted later at
 * the top it is given, so pages can be assigned and counted before anything is drawn. Composer
 * holds the painter, the layout and the current page that the blocks' closures share.
 * PaintWorksheet scales the painter to sheet units and runs Composer; WriteWorksheetPdf wraps that
 * in a PDF writer and a save file that replaces the target at commit.
 */
#include "teacher/worksheetpdf.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <functional>

#include "teacher/sheetdiagrams.h"
#include "teacher/sheetgrid.h"
#include "teacher/sheetqueries.h"
#include "teacher/writefailure.h"

namespace {

constexpr double Mm = UnitsPerMm;
constexpr double PageWidth = 210 * Mm, PageHeight = 297 * Mm;
constexpr double Margin = 15 * Mm;
// Blocks are placed to end by 281 mm; the footer box lies below that, from 287 to 293 mm of the
// 297 mm page.
constexpr double Top = 14 * Mm, Bottom = PageHeight - 16 * Mm;
// 210 - 2 * 15 = 180 mm, the width from which the blocks work out their columns.
constexpr double ContentWidth = PageWidth - 2 * Margin;
constexpr double BlockGap = 6 * Mm;
constexpr int TextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

// A piece of a page that is never split: its height and how to paint it at a top.
struct Block {
    // Has to match what paint uses, because paging relies on it: too small a value lets the next
    // block overlap this one.
    double height;
    std::function<void(double top)> paint;
    // Left out of the test for fitting on a page, so a block may end right at Bottom with its gap
    // hanging over.
    double gap = BlockGap;  // below it
};

// Builds, places and paints the blocks of one sheet. An object serves for a single Run, since
// layout_.diagrams is appended to and not cleared. The closures in the blocks capture this, so
// they must not outlive the object; Run keeps them in local lists.
class Composer {
public:
    Composer(QPainter &painter, QPagedPaintDevice &device, const Worksheet &sheet)
        : painter_(painter), device_(device), sheet_(sheet) {}

    // Goes in three steps: build the blocks, place them on pages, then paint them in the same
    // order, turning pages on the way. The steps cannot be merged, because footers need pageCount
    // and running headers need firstKeyPage before the first page is painted.
    SheetLayout Run() {
        QList<Block> tasks{HeadingBlock(false)};
        for (int k = 0; k < sheet_.tasks.size(); ++k) {
            // Euler tasks go two to a row. With 7 tasks the pairs are 0-1, 2-3 and 4-5, and task 6
            // is left for TaskBlock at full width.
            if (IsEuler() && k + 1 < sheet_.tasks.size()) {
                tasks << EulerPair(k);
                ++k;
            } else {
                tasks << TaskBlock(k);
            }
        }
        QList<Block> key{HeadingBlock(true)};
        for (int k = 0; k < sheet_.tasks.size(); ++k) key << KeyBlock(k);

        // Pages are counted first, so that every footer can say how many there are.
        struct Placed {
            // Points into tasks or key, so neither list may change once placing has begun.
            const Block *block;
            int page;
            double top;
        };
        QList<Placed> placed;
        int page = -1;
        double y = Bottom;
        for (const QList<Block> *section : {&tasks, &key}) {
            // Each section starts on a new page; counting from -1 puts the tasks on page 0. Its
            // heading block sits at Top, with no room kept for a running header.
            ++page;
            y = Top;
            if (section == &key) layout_.firstKeyPage = page;
            for (const Block &block : *section) {
                // A 50 mm block at 240 mm would end at 290, past 281, so it moves to the next page
                // at 22 mm. The second condition leaves a block that is already first on its page
                // in place, as moving it would gain no room.
                if (y + block.height > Bottom && y > Top + RunningHeaderHeight()) {
                    ++page;
                    y = Top + RunningHeaderHeight();
                }
                placed.append({&block, page, y});
                y += block.height + block.gap;
            }
        }
        layout_.pageCount = page + 1;

        page_ = 0;
        for (const Placed &p : placed) {
            // The footer is drawn before newPage because a paged device cannot go back to a
            // finished page. page_ is advanced before the header is drawn, so that InKey judges
            // the new page.
            while (page_ < p.page) {
                Footer();
                device_.newPage();
                ++page_;
                // A first block below Top means that the page continues a section; a section's own
                // first page has the heading there instead.
                if (p.top > Top) RunningHeader();
            }
            p.block->paint(p.top);
        }
        // The loop draws a footer on leaving a page, so the last page still needs its own.
        Footer();
        return layout_;
    }

private:
    bool IsEuler() const {
        return sheet_.kind == ExerciseKind::Euler7 || sheet_.kind == ExerciseKind::Euler8 ||
               sheet_.kind == ExerciseKind::Euler9 || sheet_.kind == ExerciseKind::Euler10;
    }
    // Meaningful once Run has placed the key: until then firstKeyPage is 0 and every page would
    // count as part of the key.
    bool InKey() const { return page_ >= layout_.firstKeyPage; }

    QString VariantText() const {
        return QStringLiteral("Вариант ") + QString::number(sheet_.variant);
    }
    QString LevelText() const {
        if (sheet_.kind == ExerciseKind::Sectors && sheet_.level == 0) {
            return QStringLiteral("Задачи 1–7 по порядку");
        }
        return LevelName(sheet_.kind, sheet_.level);
    }
    static QString TaskName(int k) { return QStringLiteral("Задание ") + QString::number(k + 1); }

    // Height of the text when wrapped to the width. Blocks add these heights up when built and
    // Text measures again when painting, so the two agree as long as both get the same font, text
    // and width.
    double TextHeight(const QFont &font, const QString &text, double width) const {
        if (text.isEmpty()) return 0;
        return QFontMetricsF(font)
            .boundingRect(QRectF(0, 0, width, PageHeight), TextFlags, text)
            .height();
    }
    // Paints text from a top-left corner within a width; returns the height it took.
    double Text(double x, double top, double width, const QFont &font, const QString &text,
                int flags = TextFlags) {
        const double height = TextHeight(font, text, width);
        // Empty text takes no room and leaves the painter's font and pen as they were.
        if (height <= 0) return 0;
        painter_.setFont(font);
        painter_.setPen(Qt::black);
        painter_.drawText(QRectF(x, top, width, height), flags, text);
        return height;
    }
    // Paints in sheet units but records the place in millimetres. The record takes its page from
    // page_, so this must be called while painting, not while blocks are being built. Entries come
    // in painting order, the tasks' before the key's.
    void Diagram(const QRectF &rect, const SheetDiagram &diagram, bool key) {
        PaintSheetDiagram(painter_, rect, diagram, key);
        layout_.diagrams.append({page_, QRectF(rect.topLeft() / Mm, rect.size() / Mm),
                                 diagram.shape, key ? diagram.answer : RegionString()});
    }

    // Fixed rather than measured, so the running header's text has to fit into 8 mm. Run reserves
    // this room when placing, before RunningHeader fills it.
    double RunningHeaderHeight() const { return 8 * Mm; }
    void RunningHeader() {
        QString text = SheetTitle(sheet_.kind) + QStringLiteral(". ") + VariantText();
        if (InKey()) text = QStringLiteral("Ответы (продолжение). ") + text;
        Text(Margin, Top, ContentWidth, SheetFont(9), text);
    }
    // Shows pages from 1 although page_ counts from 0. The numbering runs on through the key, and
    // pageCount must be final by now.
    void Footer() {
        const QString text = VariantText() + QStringLiteral(" — страница ") +
                             QString::number(page_ + 1) + QStringLiteral(" из ") +
                             QString::number(layout_.pageCount);
        painter_.setFont(SheetFont(9));
        painter_.setPen(Qt::black);
        painter_.drawText(QRectF(Margin, Bottom + 6 * Mm, ContentWidth, 6 * Mm), Qt::AlignCenter,
                          text);
    }

    // Opens a section. The task heading adds a line for the pupil's name and the instruction to
    // what the key shows. The height and the closure go through the same parts and spaces, so a
    // change to one needs the same change in the other.
    Block HeadingBlock(bool key) {
        const QFont big = SheetFont(16, true), body = SheetFont(11), small = SheetFont(10);
        const QString title =
            key ? QStringLiteral("Ответы. ") + SheetTitle(sheet_.kind) : SheetTitle(sheet_.kind);
        const QString name = QStringLiteral(
            "Фамилия, имя: ______________________________    "
            "Класс: ________    Дата: ____________");
        // Kept free on the right for the variant: the title wraps at 180 - 45 = 135 mm.
        const double variantWidth = 45 * Mm;
        double height = TextHeight(big, title, ContentWidth - variantWidth) + 2 * Mm +
                        TextHeight(body, LevelText(), ContentWidth);
        if (!key) {
            height += 5 * Mm + TextHeight(body, name, ContentWidth) + 4 * Mm +
                      TextHeight(small, sheet_.instruction, ContentWidth);
        }
        // The closure runs after this method has returned, so it captures its fonts and strings by
        // value.
        return {height, [=](double top) {
                    double y = top + Text(Margin, top, ContentWidth - variantWidth, big, title);
                    // Uses the font and pen that Text has just set for the title, so it must come
                    // before the next Text call.
                    painter_.drawText(QRectF(Margin, top, ContentWidth, 10 * Mm),
                                      Qt::AlignRight | Qt::AlignTop, VariantText());
                    y += 2 * Mm;
                    y += Text(Margin, y, ContentWidth, body, LevelText());
                    if (key) return;
                    y += 5 * Mm;
                    y += Text(Margin, y, ContentWidth, body, name) + 4 * Mm;
                    Text(Margin, y, ContentWidth, small, sheet_.instruction);
                }};
    }

    // One Euler task in a column of its own: heading, expression, empty diagram.
    double EulerCellHeight(const SheetTask &task, double width) const {
        // Callers pass 86 mm for a paired task and 180 mm for a lone one, so the diagram is 62 mm
        // wide in both cases. EulerCell applies the same limit and has to stay in step.
        const double diagramWidth = std::min(62 * Mm, width);
        // The first task's heading is measured for all tasks: it is short enough to take one line
        // whatever the number.
        return TextHeight(SheetFont(12, true), TaskName(0), width) + 1 * Mm +
               TextHeight(ExpressionFont(14), task.text, width) + 2 * Mm +
               DiagramHeight(task.diagrams[0].shape, diagramWidth);
    }
    void EulerCell(int k, double x, double top, double width) {
        const SheetTask &task = sheet_.tasks[k];
        double y = top + Text(x, top, width, SheetFont(12, true), TaskName(k)) + 1 * Mm;
        y += Text(x, y, width, ExpressionFont(14), task.text) + 2 * Mm;
        const double diagramWidth = std::min(62 * Mm, width);
        // Read without a check, so an Euler task must come with at least one diagram.
        const SheetDiagram &diagram = task.diagrams[0];
        Diagram(QRectF(x, y, diagramWidth, DiagramHeight(diagram.shape, diagramWidth)), diagram,
                false);
    }
    Block EulerPair(int k) {
        // (180 - 8) / 2 = 86 mm for each column.
        const double width = (ContentWidth - 8 * Mm) / 2;
        // Both cells start at the same top, so the taller one sets the height. Run makes sure that
        // task k + 1 exists.
        const double height = std::max(EulerCellHeight(sheet_.tasks[k], width),
                                       EulerCellHeight(sheet_.tasks[k + 1], width));
        return {height, [=](double top) {
                    EulerCell(k, Margin, top, width);
                    EulerCell(k + 1, Margin + width + 8 * Mm, top, width);
                }};
    }

    // Chooses the layout by the sheet's kind. KeyBlock has the same cases, and a new kind needs a
    // place in both, or it falls through to the Euler layout.
    Block TaskBlock(int k) {
        const SheetTask &task = sheet_.tasks[k];
        switch (sheet_.kind) {
            case ExerciseKind::Training:
            case ExerciseKind::Karnaugh:
                return DiagramRowBlock(k, false);
            case ExerciseKind::Statements:
                return StatementBlock(k);
            case ExerciseKind::Sports:
                return SportsBlock(k, false);
            case ExerciseKind::Sectors:
                return SectorBlock(k, false);
            case ExerciseKind::Oge3:
            case ExerciseKind::Oge8:
            case ExerciseKind::Ege2:
            case ExerciseKind::Ege15:
                return NumberBlock(k);
            // Euler kinds arrive here with the last task of an odd count.
            default:
                return {EulerCellHeight(task, ContentWidth),
                        [=](double top) { EulerCell(k, Margin, top, ContentWidth); }};
        }
    }

    Block KeyBlock(int k) {
        switch (sheet_.kind) {
            case ExerciseKind::Training:
            case ExerciseKind::Karnaugh:
                return DiagramRowBlock(k, true);
            case ExerciseKind::Statements:
                return StatementKeyBlock(k);
            case ExerciseKind::Sports:
                return SportsBlock(k, true);
            case ExerciseKind::Sectors:
                return SectorBlock(k, true);
            case ExerciseKind::Oge3:
            case ExerciseKind::Oge8:
            case ExerciseKind::Ege2:
            case ExerciseKind::Ege15:
                return NumberKeyBlock(k);
            default:
                return EulerKeyBlock(k);
        }
    }

    // For k = 2 gives "Задание 3", or "Задание 3. " followed by the task's own heading when it has
    // one.
    QString Heading(int k) const {
        const QString &extra = sheet_.tasks[k].heading;
        return extra.isEmpty() ? TaskName(k) : TaskName(k) + QStringLiteral(". ") + extra;
    }

    Block EulerKeyBlock(int k) {
        const SheetTask &task = sheet_.tasks[k];
        const SheetDiagram &diagram = task.diagrams[0];
        // The text starts at 15 + 36 + 8 = 59 mm and has 136 mm left to its right.
        const double diagramWidth = 36 * Mm, textX = Margin + diagramWidth + 8 * Mm;
        const double textWidth = ContentWidth - diagramWidth - 8 * Mm;
        const QString answer = DiagramAnswerText(diagram);
        const double textHeight = TextHeight(SheetFont(12, true), TaskName(k), textWidth) +
                                  TextHeight(ExpressionFont(13), task.text, textWidth) + 2 * Mm +
                                  TextHeight(SheetFont(10), answer, textWidth);
        const double height = std::max(DiagramHeight(diagram.shape, diagramWidth), textHeight);
        // Capturing a reference with [=] copies the object it refers to, so the closure holds its
        // own task and diagram.
        return {height, [=](double top) {
                    Diagram(QRectF(Margin, top, diagramWidth,
                                   DiagramHeight(diagram.shape, diagramWidth)),
                            diagram, true);
                    double y = top + Text(textX, top, textWidth, SheetFont(12, true), TaskName(k));
                    y += Text(textX, y, textWidth, ExpressionFont(13), task.text) + 2 * Mm;
                    Text(textX, y, textWidth, SheetFont(10), answer);
                }};
    }

    // Training and Karnaugh: the expression over three diagrams side by side.
    Block DiagramRowBlock(int k, bool key) {
        const SheetTask &task = sheet_.tasks[k];
        const double gap = 6 * Mm;
        // On a task page (180 - 2 * 6) / 3 = 56 mm, which fills the width with three diagrams; the
        // key uses a smaller 44 mm.
        const double width = key ? 44 * Mm : (ContentWidth - 2 * gap) / 3;
        const QFont caption = SheetFont(9, true), digits = SheetFont(9);
        const double headHeight = TextHeight(SheetFont(12, true), TaskName(k), ContentWidth) +
                                  1 * Mm + TextHeight(ExpressionFont(14), task.text, ContentWidth) +
                                  2 * Mm;
        // The tallest caption, diagram and answer of the row. Using them for all columns keeps the
        // diagrams level with each other, and the answers too.
        double captionHeight = 0, diagramHeight = 0, answerHeight = 0;
        for (const SheetDiagram &d : task.diagrams) {
            captionHeight = std::max(captionHeight, TextHeight(caption, d.caption, width));
            diagramHeight = std::max(diagramHeight, DiagramHeight(d.shape, width));
            if (key)
                answerHeight =
                    std::max(answerHeight, TextHeight(digits, DiagramAnswerText(d), width));
        }
        const double height =
            headHeight + captionHeight + 1 * Mm + diagramHeight + (key ? 1 * Mm + answerHeight : 0);
        return {
            height, [=](double top) {
                double y = top + Text(Margin, top, ContentWidth, SheetFont(12, true), TaskName(k));
                y += 1 * Mm;
                y += Text(Margin, y, ContentWidth, ExpressionFont(14), task.text) + 2 * Mm;
                for (int i = 0; i < task.diagrams.size(); ++i) {
                    const SheetDiagram &d = task.diagrams[i];
                    // On a task page the columns start at 15, 77 and 139 mm, and the third ends at
                    // 195 mm, the right margin.
                    const double x = Margin + i * (width + gap);
                    Text(x, y, width, caption, d.caption);
                    const double dy = y + captionHeight + 1 * Mm;
                    Diagram(QRectF(x, dy, width, DiagramHeight(d.shape, width)), d, key);
                    if (key) {
                        Text(x, dy + diagramHeight + 1 * Mm, width, digits, DiagramAnswerText(d));
                    }
                }
            }};
    }

    // Prints both words for the pupil to choose from, the same for each task; task.truth appears
    // in the key.
    Block StatementBlock(int k) {
        const SheetTask &task = sheet_.tasks[k];
        const QFont head = SheetFont(12, true), text = SheetFont(12), choice = SheetFont(12, true);
        const QString choices = QStringLiteral("истина          ложь");
        const double height = TextHeight(head, TaskName(k), ContentWidth) + 1 * Mm +
                              TextHeight(text, task.text, ContentWidth) + 2 * Mm +
                              TextHeight(choice, choices, ContentWidth);
        return {height, [=](double top) {
                    double y = top + Text(Margin, top, ContentWidth, head, TaskName(k)) + 1 * Mm;
                    y += Text(Margin, y, ContentWidth, text, task.text) + 2 * Mm;
                    Text(Margin + 10 * Mm, y, ContentWidth - 10 * Mm, choice, choices);
                }};
    }

    Block StatementKeyBlock(int k) {
        const SheetTask &task = sheet_.tasks[k];
        const QString line = TaskName(k) + QStringLiteral(": ") + TruthText(task.truth);
        const QFont font = SheetFont(11);
        // One line of text with 2 mm below it instead of the usual 6, so the key reads as a
        // compact list.
        return {TextHeight(font, line, ContentWidth),
                [=](double top) { Text(Margin, top, ContentWidth, font, line); }, 2 * Mm};
    }

    Block SportsBlock(int k, bool key) {
        const SheetTask &task = sheet_.tasks[k];
        const QFont head = SheetFont(12, true), story = SheetFont(11), question = SheetFont(10);
        const double diagramWidth = 58 * Mm;
        // On a task page the questions stand to the right of the diagram, from 15 + 58 + 6 = 79 mm
        // and 116 mm wide. The key has no diagram, so they take the full width.
        const double listX = key ? Margin : Margin + diagramWidth + 6 * Mm;
        const double listWidth = Margin + ContentWidth - listX;
        QStringList lines;
        for (int i = 0; i < task.questions.size(); ++i) {
            const SheetQuestion &q = task.questions[i];
            lines << QString::number(i + 1) + QStringLiteral(") ") + q.text +
                         QStringLiteral(" — ") + (key ? q.answer : QStringLiteral("__________"));
        }
        double listHeight = 0;
        // The space after each line, the last one included, is counted here just as the closure
        // adds it.
        for (const QString &line : lines)
            listHeight += TextHeight(question, line, listWidth) + 1.5 * Mm;
        const SheetDiagram &diagram = task.diagrams[0];
        const QFont legend = SheetFont(8);
        const double pictureHeight = DiagramHeight(diagram.shape, diagramWidth);
        const double diagramHeight =
            key ? 0 : pictureHeight + 1 * Mm + TextHeight(legend, task.note, diagramWidth);
        const double storyHeight = key ? 0 : TextHeight(story, task.text, ContentWidth) + 3 * Mm;
        // The diagram with its legend stands beside the questions, so the taller of the two
        // counts. In the key the diagram's height is 0 and the list decides.
        const double height = TextHeight(head, TaskName(k), ContentWidth) + 1 * Mm + storyHeight +
                              std::max(diagramHeight, listHeight);
        return {height, [=](double top) {
                    double y = top + Text(Margin, top, ContentWidth, head, TaskName(k)) + 1 * Mm;
                    if (!key) {
                        y += Text(Margin, y, ContentWidth, story, task.text) + 3 * Mm;
                        // y is not moved past the diagram, so that the first question starts level
                        // with it.
                        Diagram(QRectF(Margin, y, diagramWidth, pictureHeight), diagram, false);
                        Text(Margin, y + pictureHeight + 1 * Mm, diagramWidth, legend, task.note);
                    }
                    for (const QString &line : lines) {
                        y += Text(listX, y, listWidth, question, line) + 1.5 * Mm;
                    }
                }};
    }

    Block SectorBlock(int k, bool key) {
        const SheetTask &task = sheet_.tasks[k];
        const QFont head = SheetFont(12, true), note = SheetFont(11);
        const double diagramWidth = 44 * Mm;
        const double noteWidth = ContentWidth - diagramWidth - 6 * Mm;
        const SheetDiagram &diagram = task.diagrams[0];
        const double diagramHeight = DiagramHeight(diagram.shape, diagramWidth);
        // A Sectors task must have a first question and a first diagram, as neither is checked
        // for.
        const SheetQuestion &hidden = task.questions[0];
        const QString answer =
            QStringLiteral("? = ") + (key ? hidden.answer : QStringLiteral("__________"));
        const double headHeight = TextHeight(head, Heading(k), ContentWidth) + 1 * Mm;
        // The key's table holds every digit; the picture is for the pupil.
        const double noteRowHeight =
            std::max(TextHeight(note, task.note, noteWidth), key ? 0 : diagramHeight);
        const double height = headHeight + noteRowHeight + 3 * Mm + SheetTableHeight(task.table) +
                              3 * Mm + TextHeight(note, answer, ContentWidth);
        return {height, [=](double top) {
                    Text(Margin, top, ContentWidth, head, Heading(k));
                    const double y = top + headHeight;
                    Text(Margin, y, noteWidth, note, task.note);
                    if (!key) {
                        // Set against the right margin, from 151 mm; the note beside it ends at
                        // 145 mm.
                        Diagram(QRectF(Margin + ContentWidth - diagramWidth, y, diagramWidth,
                                       diagramHeight),
                                diagram, false);
                    }
                    const double tableTop = y + noteRowHeight + 3 * Mm;
                    PaintSheetTable(painter_, QPointF(Margin, tableTop), task.table, key);
                    Text(Margin, tableTop + SheetTableHeight(task.table) + 3 * Mm, ContentWidth,
                         note, answer);
                }};
    }

    // A question answered by a number (or, for grade 11's task 2, by letters):
    // its text, for task 8 the table of queries with a diagram for the pupil's
    // marks beside it, for task 2 the fragment of the truth table, the
    // question, a blank.
    Block NumberBlock(int k) {
        const SheetTask &task = sheet_.tasks[k];
        const QFont head = SheetFont(12, true), text = SheetFont(11);
        const double gap = 8 * Mm, diagramWidth = 48 * Mm;
        // Without queries a diagram gets no room and is not painted, even if the task has one.
        const bool queries = !task.queries.isEmpty();
        const double tableWidth = ContentWidth - diagramWidth - gap;
        const double tableHeight = queries ? QueryTableHeight(task.queries, tableWidth) : 0;
        const double pictureHeight =
            task.diagrams.isEmpty() ? 0 : DiagramHeight(task.diagrams[0].shape, diagramWidth);
        // Optional parts carry their own 3 mm of space and count as 0 when absent, so what follows
        // moves up without a hole.
        const double tableRow = queries ? std::max(tableHeight, pictureHeight) + 3 * Mm : 0;
        const double gridRow = task.grid.isEmpty() ? 0 : SheetGridHeight(task.grid) + 3 * Mm;
        QStringList questions;
        for (const SheetQuestion &q : task.questions) {
            // Questions without text are skipped, so the joined text has no empty lines. However
            // many there are, the pupil gets a single blank.
            if (!q.text.isEmpty()) questions << q.text;
        }
        const QString question = questions.join('\n');
        const QString blank = QStringLiteral("Ответ: ____________________");
        const double headHeight = TextHeight(head, Heading(k), ContentWidth) + 1 * Mm;
        const double textHeight = TextHeight(text, task.text, ContentWidth) + 3 * Mm;
        const double questionHeight =
            question.isEmpty() ? 0 : TextHeight(text, question, ContentWidth) + 3 * Mm;
        const double height = headHeight + textHeight + tableRow + gridRow + questionHeight +
                              TextHeight(SheetFont(12, true), blank, ContentWidth);
        return {height, [=](double top) {
                    Text(Margin, top, ContentWidth, head, Heading(k));
                    // headHeight already includes the 1 mm below the heading.
                    double y = top + headHeight;
                    y += Text(Margin, y, ContentWidth, text, task.text) + 3 * Mm;
                    if (queries) {
                        PaintQueryTable(painter_, QPointF(Margin, y), task.queries, tableWidth);
                        if (!task.diagrams.isEmpty()) {
                            Diagram(
                                QRectF(Margin + tableWidth + gap, y, diagramWidth, pictureHeight),
                                task.diagrams[0], false);
                        }
                        y += tableRow;
                    }
                    PaintSheetGrid(painter_, QPointF(Margin, y), task.grid, ContentWidth);
                    y += gridRow;
                    if (!question.isEmpty()) {
                        y += Text(Margin, y, ContentWidth, text, question) + 3 * Mm;
                    }
                    Text(Margin, y, ContentWidth, SheetFont(12, true), blank);
                }};
    }

    Block NumberKeyBlock(int k) {
        const SheetTask &task = sheet_.tasks[k];
        QStringList answers;
        // Every answer is listed, even for a question without text: 3 and 5 give "Ответ: 3, 5".
        for (const SheetQuestion &q : task.questions) answers << q.answer;
        const QString line = TaskName(k) + QStringLiteral(". Ответ: ") + answers.join(", ");
        const QFont font = SheetFont(11), note = SheetFont(9);
        const double lineHeight = TextHeight(font, line, ContentWidth);
        const double noteWidth = ContentWidth - 10 * Mm;
        const double height =
            lineHeight +
            (task.keyNote.isEmpty() ? 0 : 1 * Mm + TextHeight(note, task.keyNote, noteWidth));
        return {height,
                [=](double top) {
                    Text(Margin, top, ContentWidth, font, line);
                    // With an empty keyNote Text paints nothing, which agrees with the height
                    // above leaving the note out.
                    Text(Margin + 10 * Mm, top + lineHeight + 1 * Mm, noteWidth, note,
                         task.keyNote);
                },
                task.keyNote.isEmpty() ? 2 * Mm : 4 * Mm};
    }

    QPainter &painter_;
    QPagedPaintDevice &device_;
    const Worksheet &sheet_;
    // Placing fills in the page numbers; painting adds the diagrams.
    SheetLayout layout_;
    // The page being painted, from 0. Placing counts with a local variable instead.
    int page_ = 0;
};

}  // namespace

// The painter must already be active on the device. Its state is saved and restored, so the caller
// does not inherit the scale.
SheetLayout PaintWorksheet(QPainter &painter, QPagedPaintDevice &device, const Worksheet &sheet) {
    painter.save();
    // The sheet is laid out in tenths of a millimetre whatever the device's resolution.
    const double scale = device.logicalDpiX() / (25.4 * UnitsPerMm);
    painter.scale(scale, scale);
    SheetLayout layout = Composer(painter, device, sheet).Run();
    painter.restore();
    return layout;
}

bool WriteWorksheetPdf(const Worksheet &sheet, const QString &path, QString *error,
                       SheetLayout *layout) {
    // Returns false in every case, so that a failing step can report and leave in one statement;
    // error may be null.
    auto fail = [&](const QString &why) {
        if (error) *error = WriteFailure(path, why);
        return false;
    };
    // Writes to a temporary file that takes the place of the target at commit, so an early return
    // leaves an existing file as it was.
    QSaveFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::WriteOnly)) {
        return fail(WhyNotWritten(path));
    }
    SheetLayout painted;
    {
        // The inner scope ends the painter's life and then the writer's, both before the file they
        // write to is committed.
        QPdfWriter writer(&file);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        // Matches the sheet's units, which makes the scale in PaintWorksheet about 1. It has to be
        // set before the painter begins.
        writer.setResolution(qRound(25.4 * UnitsPerMm));
        writer.setTitle(SheetTitle(sheet.kind) + QStringLiteral(", вариант ") +
                        QString::number(sheet.variant));
        writer.setCreator(QStringLiteral("Project1"));
        QPainter painter;
        if (!painter.begin(&writer)) {
            file.cancelWriting();
            return fail(QStringLiteral("не удалось начать PDF"));
        }
        painted = PaintWorksheet(painter, writer, sheet);
        // Ending the painter finishes the PDF, so its result is checked before the file may be
        // committed.
        if (!painter.end()) {
            file.cancelWriting();
            return fail(QStringLiteral("не удалось закончить PDF"));
        }
    }
    // Write errors that the file met earlier, such as a full disk, also surface here.
    if (!file.commit()) return fail(WhyNotWritten(path));
    // Filled in on success alone; after a failure the caller's layout is unchanged.
    if (layout) *layout = painted;
    return true;
}
