#include "classview/classreport.h"

#include <QChart>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QTextLayout>
#include <cmath>
#include <functional>
#include <memory>

#include "classview/classcharts.h"
#include "teacher/sheetdiagrams.h"

namespace {

// Laid out in tenths of a millimetre, as the worksheets are.
constexpr double Mm = UnitsPerMm;
constexpr double PageWidth = 210 * Mm, PageHeight = 297 * Mm;
constexpr double Margin = 15 * Mm, Top = 14 * Mm, Bottom = PageHeight - 16 * Mm;
constexpr double ContentWidth = PageWidth - 2 * Margin;
constexpr double CellPad = 1.2 * Mm;
// How many of the hardest tasks the class report lists.
constexpr int HardTasksPrinted = 15;

// The share right's shades, lightest for the best; the numbers stay printed.
struct Shade {
    int below;  // percent
    QColor colour;
    const char *words;
};
const Shade Shades[] = {
    {50, QColor(0xe8, 0x94, 0x8f), "меньше 50 % верно"},
    {80, QColor(0xf5, 0xcf, 0x5f), "от 50 до 79 %"},
    {101, QColor(0xe3, 0xf4, 0xe1), "80 % и больше"},
};
QColor ShadeOf(double share) {
    const int percent = qRound(share * 100);
    for (const Shade &shade : Shades) {
        if (percent < shade.below) return shade.colour;
    }
    return Qt::white;
}

QString Percent(double share) {
    return QString::number(qRound(share * 100)) + QStringLiteral(" %");
}
QString Date(const QDate &date) { return date.toString(QStringLiteral("dd.MM.yyyy")); }
QString Stamp(const QDateTime &time) {
    return time.toOffsetFromUtc(time.offsetFromUtc()).toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

QString FilterWords(const ReportFilter &filter) {
    QStringList parts;
    parts << (filter.schoolClass.isEmpty() ? QStringLiteral("все классы")
                                           : QStringLiteral("класс ") + filter.schoolClass);
    if (filter.from.isValid() && filter.to.isValid()) {
        parts << QStringLiteral("с %1 по %2").arg(Date(filter.from), Date(filter.to));
    } else if (filter.from.isValid()) {
        parts << QStringLiteral("с ") + Date(filter.from);
    } else if (filter.to.isValid()) {
        parts << QStringLiteral("по ") + Date(filter.to);
    } else {
        parts << QStringLiteral("за всё время");
    }
    parts << (filter.exercise ? QStringLiteral("упражнение «") + KindTitle(*filter.exercise) + u'»'
                              : QStringLiteral("все упражнения"));
    parts << (filter.variant ? QStringLiteral("вариант ") + QString::number(*filter.variant)
                             : QStringLiteral("все варианты"));
    return QStringLiteral("Отбор: ") + parts.join(QStringLiteral("; ")) + u'.';
}

struct Column {
    Column(const QString &title, double width, Qt::Alignment align = Qt::AlignLeft,
           const QString &group = {})
        : title(title), width(width), align(align), group(group) {}
    QString title;
    double width;
    Qt::Alignment align;
    QString group;  // a heading over the columns that share it
};
struct Cell {
    QString text;
    QColor fill;  // invalid: none
};

// A piece of a page that is never split; a table's row names its heading,
// which is drawn again on top of a page the table goes on to.
struct Block {
    double height;
    std::function<void(double top)> paint;
    double gap = 0;
    int heading = -1;
    bool keepWithNext = false;
};

class Report {
public:
    Report(QPainter &painter, const QString &foot) : painter_(painter), foot_(foot) {}

    // Wrapped at words, and a word wider than its cell (a long expression) anywhere.
    static QTextOption Wrapping(Qt::Alignment align) {
        QTextOption option(align);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        return option;
    }
    double TextHeight(const QFont &font, const QString &text, double width) const {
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
    void Text(const QRectF &rect, const QFont &font, const QString &text,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop) {
        painter_.setFont(font);
        painter_.setPen(Qt::black);
        painter_.drawText(rect, text, Wrapping(align));
    }

    void Paragraph(const QFont &font, const QString &text, double gap = 2 * Mm) {
        const double height = TextHeight(font, text, ContentWidth);
        blocks_.append(
            {height,
             [=](double top) { Text(QRectF(Margin, top, ContentWidth, height), font, text); },
             gap});
    }
    void Heading(const QString &text) {
        Paragraph(SheetFont(13, true), text, 2 * Mm);
        blocks_.last().keepWithNext = true;
    }
    void Space(double height) {
        blocks_.append({height, [](double) {}});
    }
    void Picture(double height, std::function<void(const QRectF &)> paint, double gap = 4 * Mm) {
        blocks_.append(
            {height, [=](double top) { paint(QRectF(Margin, top, ContentWidth, height)); }, gap});
    }

    void Table(const QList<Column> &columns, const QList<QList<Cell>> &rows) {
        const QFont head = SheetFont(7.5, true), body = SheetFont(8.5);
        // A heading of one or two lines: a group's title spans its columns.
        bool grouped = false;
        for (const Column &c : columns) grouped = grouped || !c.group.isEmpty();
        double groupHeight = 0, titleHeight = 0;
        for (const Column &c : columns) {
            titleHeight = std::max(titleHeight, TextHeight(head, c.title, c.width - 2 * CellPad));
            if (!c.group.isEmpty()) {
                groupHeight =
                    std::max(groupHeight,
                             TextHeight(head, c.group, GroupWidth(columns, c.group) - 2 * CellPad));
            }
        }
        groupHeight = grouped ? groupHeight + 2 * CellPad : 0;
        titleHeight += 2 * CellPad;
        blocks_.append({groupHeight + titleHeight,
                        [=](double top) {
                            double x = Margin;
                            for (int i = 0; i < columns.size(); ++i) {
                                const Column &c = columns[i];
                                painter_.setPen(QPen(Qt::black, 2));
                                painter_.setBrush(QColor(0xec, 0xec, 0xec));
                                if (c.group.isEmpty() || !grouped) {
                                    const QRectF rect(x, top, c.width, groupHeight + titleHeight);
                                    painter_.drawRect(rect);
                                    Text(rect.adjusted(CellPad, CellPad, -CellPad, -CellPad), head,
                                         c.title, c.align | Qt::AlignBottom);
                                } else {
                                    if (i == 0 || columns[i - 1].group != c.group) {
                                        const QRectF span(x, top, GroupWidth(columns, c.group),
                                                          groupHeight);
                                        painter_.drawRect(span);
                                        Text(span.adjusted(CellPad, CellPad, -CellPad, -CellPad),
                                             head, c.group, Qt::AlignHCenter | Qt::AlignVCenter);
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
        const int heading = int(blocks_.size()) - 1;
        for (const QList<Cell> &row : rows) {
            double height = 0;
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
                                    const Cell cell = i < row.size() ? row[i] : Cell{};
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
        blocks_.last().gap = 5 * Mm;
    }

    // Lays the blocks out on pages, counting them first so that every foot
    // says how many there are, then draws them.
    void Run(QPagedPaintDevice &device) {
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
            if (block.keepWithNext && i + 1 < blocks_.size())
                needed += block.gap + blocks_[i + 1].height;
            if (y + needed > Bottom && y > Top) {
                ++page;
                y = Top;
                if (block.heading >= 0) {
                    placed.append({block.heading, page, y});
                    y += blocks_[block.heading].height;
                }
            }
            placed.append({i, page, y});
            y += block.height + block.gap;
        }
        pages_ = page + 1;
        int current = 0;
        for (const Placed &p : placed) {
            while (current < p.page) {
                Foot(current);
                device.newPage();
                ++current;
            }
            blocks_[p.block].paint(p.top);
        }
        Foot(current);
    }

    QPainter &Painter() { return painter_; }

private:
    static double GroupWidth(const QList<Column> &columns, const QString &group) {
        double width = 0;
        for (const Column &c : columns) width += c.group == group ? c.width : 0;
        return width;
    }
    void Foot(int page) {
        painter_.setPen(QPen(QColor(0x80, 0x80, 0x80), 1.5));
        painter_.drawLine(QPointF(Margin, Bottom + 4 * Mm),
                          QPointF(Margin + ContentWidth, Bottom + 4 * Mm));
        Text(QRectF(Margin, Bottom + 5 * Mm, ContentWidth, 6 * Mm), SheetFont(9),
             foot_ + QStringLiteral(" — страница %1 из %2").arg(page + 1).arg(pages_),
             Qt::AlignHCenter | Qt::AlignTop);
    }

    QPainter &painter_;
    QString foot_;
    QList<Block> blocks_;
    int pages_ = 1;
};

// A chart drawn in vector graphics: laid out at a screen's size, then scaled
// onto the page.
void PaintChart(QPainter &painter, QChart *made, const QRectF &target) {
    QGraphicsScene scene;
    scene.addItem(made);  // the scene owns it now
    const QSizeF size(640, 640 * target.height() / target.width());
    made->setGeometry(QRectF(QPointF(0, 0), size));
    // The chart lays its axes and series out in posted events: before the drawing.
    if (made->layout()) made->layout()->activate();
    QCoreApplication::sendPostedEvents();
    scene.setSceneRect(QRectF(QPointF(0, 0), size));
    // The chart's lines are drawn with whatever brush the painter holds: none.
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Qt::black);
    scene.render(&painter, target, scene.sceneRect(), Qt::KeepAspectRatio);
    painter.restore();
}

bool Begin(QPainter &painter, QPagedPaintDevice &device, QString *error) {
    // The page is laid out from the paper's corner; a printer's own margins are the sheet's.
    if (auto *printer = dynamic_cast<QPrinter *>(&device)) printer->setFullPage(true);
    // A tenth of a millimetre a dot, as the worksheets: Qt's hatchings are a dot fine.
    if (auto *pdf = dynamic_cast<QPdfWriter *>(&device))
        pdf->setResolution(qRound(25.4 * UnitsPerMm));
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    if (!painter.begin(&device)) {
        if (error) *error = QStringLiteral("не удалось начать печать отчёта");
        return false;
    }
    const double scale = device.logicalDpiX() / (25.4 * UnitsPerMm);
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing);
    return true;
}

bool End(QPainter &painter, QString *error) {
    if (painter.end()) return true;
    if (error) *error = QStringLiteral("не удалось закончить печать отчёта");
    return false;
}

void Legend(Report &report, double gap = 6 * Mm) {
    report.Picture(
        6 * Mm,
        [&report](const QRectF &area) {
            double x = area.left();
            for (const Shade &shade : Shades) {
                QPainter &painter = report.Painter();
                painter.setPen(QPen(QColor(0x60, 0x60, 0x60), 1.5));
                painter.setBrush(shade.colour);
                painter.drawRect(QRectF(x, area.top() + 1 * Mm, 8 * Mm, 4 * Mm));
                report.Text(QRectF(x + 10 * Mm, area.top(), 48 * Mm, 6 * Mm), SheetFont(8.5),
                            QString::fromUtf8(shade.words), Qt::AlignLeft | Qt::AlignVCenter);
                x += 58 * Mm;
            }
        },
        gap);
}

// One exercise's figures from a pupil's checks.
struct PupilFigures {
    ExerciseKind exercise;
    ExerciseFigures figures;
};
QList<PupilFigures> FiguresOf(const QList<JournalRow> &checks, ExerciseFigures *total) {
    QList<PupilFigures> list;
    for (const ExerciseKindInfo &info : ExerciseKinds) {
        ExerciseFigures f;
        for (const JournalRow &row : checks) {
            if (row.exercise != info.kind) continue;
            ++f.checks;
            f.right += row.right ? 1 : 0;
            f.highestLevel = std::max({f.highestLevel, row.levelBefore, row.levelAfter});
            if (!f.last.isValid() || row.time > f.last) f.last = row.time;
        }
        if (f.checks == 0) continue;
        list << PupilFigures{info.kind, f};
        total->checks += f.checks;
        total->right += f.right;
        total->highestLevel = std::max(total->highestLevel, f.highestLevel);
        if (!total->last.isValid() || f.last > total->last) total->last = f.last;
    }
    return list;
}

}  // namespace

bool PrintClassReport(QPagedPaintDevice &device, ClassJournal &journal, const ReportFilter &filter,
                      QString *error) {
    const QList<ClassRow> rows = journal.ClassPage(filter);
    QList<HardTask> hard = journal.HardestTasks(filter);
    QPainter painter;
    if (!Begin(painter, device, error)) return false;
    const QString title = filter.schoolClass.isEmpty()
                              ? QStringLiteral("Журнал класса")
                              : QStringLiteral("Журнал класса ") + filter.schoolClass;
    Report report(painter, title);
    report.Paragraph(SheetFont(18, true), QStringLiteral("Журнал класса"), 2 * Mm);
    report.Paragraph(SheetFont(10.5), FilterWords(filter), 1 * Mm);
    report.Paragraph(SheetFont(9), QStringLiteral("Журнал: ") + journal.Name(), 5 * Mm);

    report.Heading(QStringLiteral("Ученики"));
    if (rows.isEmpty()) report.Paragraph(SheetFont(10.5), QStringLiteral("Проверок нет."), 5 * Mm);
    // The exercises with a check; as many to a table as fit across the page.
    QList<int> shown;
    for (int k = 0; k < ExerciseKindCount; ++k) {
        for (const ClassRow &row : rows) {
            if (row.exercises[size_t(k)].checks > 0) {
                shown << k;
                break;
            }
        }
    }
    const double pupilWidth = 36 * Mm, classWidth = 10 * Mm, sub = 12 * Mm;
    const int perTable =
        std::max(1, int((ContentWidth - pupilWidth - classWidth - 2 * sub) / (3 * sub)));
    for (int first = 0; first < std::max(1, int(shown.size())) && !rows.isEmpty();
         first += perTable) {
        QList<Column> columns{{QStringLiteral("Ученик"), pupilWidth},
                              {QStringLiteral("Класс"), classWidth}};
        const QList<int> part = shown.mid(first, perTable);
        const QString all = QStringLiteral("Всего");
        if (first == 0) {
            columns << Column{QStringLiteral("пров."), sub, Qt::AlignRight, all}
                    << Column{QStringLiteral("верно"), sub, Qt::AlignRight, all};
        }
        for (int k : part) {
            const QString group = KindTitle(ExerciseKinds[size_t(k)].kind);
            columns << Column{QStringLiteral("пров."), sub, Qt::AlignRight, group}
                    << Column{QStringLiteral("верно"), sub, Qt::AlignRight, group}
                    << Column{QStringLiteral("ур."), sub, Qt::AlignRight, group};
        }
        QList<QList<Cell>> cells;
        for (const ClassRow &row : rows) {
            QList<Cell> line{{row.pupil, {}}, {row.schoolClass, {}}};
            if (first == 0) {
                line << Cell{QString::number(row.total.checks), {}}
                     << Cell{Percent(row.total.ShareRight()), ShadeOf(row.total.ShareRight())};
            }
            for (int k : part) {
                const ExerciseFigures &f = row.exercises[size_t(k)];
                if (f.checks == 0) {
                    line << Cell{QStringLiteral("—"), {}} << Cell{} << Cell{};
                    continue;
                }
                line << Cell{QString::number(f.checks), {}}
                     << Cell{Percent(f.ShareRight()), ShadeOf(f.ShareRight())}
                     << Cell{QString::number(f.highestLevel), {}};
            }
            cells << line;
        }
        report.Table(columns, cells);
    }
    if (!rows.isEmpty()) {
        Legend(report, 1 * Mm);
        report.Paragraph(SheetFont(8.5),
                         QStringLiteral("Пров. — число проверок, верно — доля верных ответов, "
                                        "ур. — высший уровень, до которого дошёл ученик."),
                         6 * Mm);
    }

    report.Heading(QStringLiteral("Трудные задания"));
    if (hard.isEmpty()) report.Paragraph(SheetFont(10.5), QStringLiteral("Проверок нет."));
    if (hard.size() > HardTasksPrinted) {
        report.Paragraph(SheetFont(9),
                         QStringLiteral("Первые %1 из %2 видов заданий, самые трудные сначала.")
                             .arg(HardTasksPrinted)
                             .arg(hard.size()));
        hard = hard.mid(0, HardTasksPrinted);
    }
    if (!hard.isEmpty()) {
        QList<QList<Cell>> cells;
        for (const HardTask &task : hard) {
            cells << QList<Cell>{{KindTitle(task.exercise), {}},
                                 {LevelName(task.exercise, task.level), {}},
                                 {task.form, {}},
                                 {task.example, {}},
                                 {QString::number(task.checks), {}},
                                 {Percent(task.ShareRight()), ShadeOf(task.ShareRight())}};
        }
        report.Table({{QStringLiteral("Упражнение"), 38 * Mm},
                      {QStringLiteral("Уровень"), 19 * Mm},
                      {QStringLiteral("Вид задания"), 45 * Mm},
                      {QStringLiteral("Пример"), 45 * Mm},
                      {QStringLiteral("Проверок"), 18 * Mm, Qt::AlignRight},
                      {QStringLiteral("Верно"), 15 * Mm, Qt::AlignRight}},
                     cells);
    }
    report.Run(device);
    return End(painter, error);
}

bool PrintPupilReport(QPagedPaintDevice &device, ClassJournal &journal, const QString &pupil,
                      const QString &schoolClass, const ReportFilter &filter, QString *error) {
    const QList<JournalRow> checks = journal.PupilChecks(pupil, schoolClass, filter);
    ExerciseFigures total;
    const QList<PupilFigures> figures = FiguresOf(checks, &total);
    QPainter painter;
    if (!Begin(painter, device, error)) return false;
    const QString who = schoolClass.isEmpty() ? pupil : pupil + QStringLiteral(", ") + schoolClass;
    Report report(painter, who);
    report.Paragraph(SheetFont(18, true), who, 1 * Mm);
    report.Paragraph(SheetFont(11), QStringLiteral("Успехи в тренажёре по алгебре логики"), 2 * Mm);
    ReportFilter shown = filter;
    shown.schoolClass = schoolClass;
    report.Paragraph(SheetFont(10.5), FilterWords(shown), 3 * Mm);
    report.Paragraph(SheetFont(11),
                     total.checks == 0
                         ? QStringLiteral("Проверок нет.")
                         : QStringLiteral("Всего проверок: %1, из них верно: %2 (%3).")
                               .arg(total.checks)
                               .arg(total.right)
                               .arg(Percent(total.ShareRight())),
                     4 * Mm);
    if (!figures.isEmpty()) {
        QList<QList<Cell>> cells;
        for (const PupilFigures &p : figures) {
            cells << QList<Cell>{{KindTitle(p.exercise), {}},
                                 {QString::number(p.figures.checks), {}},
                                 {QString::number(p.figures.right), {}},
                                 {Percent(p.figures.ShareRight()), ShadeOf(p.figures.ShareRight())},
                                 {QString::number(p.figures.highestLevel), {}},
                                 {Stamp(p.figures.last), {}}};
        }
        report.Table({{QStringLiteral("Упражнение"), 62 * Mm},
                      {QStringLiteral("Проверок"), 22 * Mm, Qt::AlignRight},
                      {QStringLiteral("Верно"), 22 * Mm, Qt::AlignRight},
                      {QStringLiteral("Верно, %"), 22 * Mm, Qt::AlignRight},
                      {QStringLiteral("Высший уровень"), 22 * Mm, Qt::AlignRight},
                      {QStringLiteral("Последняя проверка"), 30 * Mm}},
                     cells);
        Legend(report);
        report.Picture(88 * Mm, [&painter, checks](const QRectF &area) {
            PaintChart(painter, MakeLevelChart(checks), area);
        });
        const double shareHeight = (52 + 10 * figures.size()) * Mm;
        report.Picture(shareHeight, [&painter, checks](const QRectF &area) {
            PaintChart(painter, MakeShareChart(checks), area);
        });
        report.Heading(QStringLiteral("Все проверки"));
        cells.clear();
        for (const JournalRow &row : checks) {
            cells << QList<Cell>{
                {Stamp(row.time), {}},
                {KindTitle(row.exercise), {}},
                {row.variant ? QString::number(*row.variant) : QString(), {}},
                {row.task, {}},
                {row.number, {}},
                {row.right ? QStringLiteral("верно") : QStringLiteral("неверно"),
                 row.right ? Shades[2].colour : Shades[0].colour},
                {QStringLiteral("%1 → %2").arg(row.levelBefore).arg(row.levelAfter), {}}};
        }
        report.Table({{QStringLiteral("Время"), 27 * Mm},
                      {QStringLiteral("Упражнение"), 40 * Mm},
                      {QStringLiteral("Вариант"), 15 * Mm, Qt::AlignRight},
                      {QStringLiteral("Задание"), 45 * Mm},
                      {QStringLiteral("Ответ"), 18 * Mm},
                      {QStringLiteral("Итог"), 17 * Mm},
                      {QStringLiteral("Уровень"), 18 * Mm, Qt::AlignHCenter}},
                     cells);
    }
    report.Run(device);
    return End(painter, error);
}

namespace {

bool WritePdf(const QString &path, const QString &title, QString *error,
              const std::function<bool(QPagedPaintDevice &, QString *)> &print) {
    const auto fail = [&](const QString &why) {
        if (error) {
            *error = QStringLiteral("не удалось записать «") + QDir::toNativeSeparators(path) +
                     QStringLiteral("»: ") + why;
        }
        return false;
    };
    const QFileInfo info(path);
    const QString unwritable =
        info.isDir() ? QStringLiteral("это папка")
        : !info.absoluteDir().exists()
            ? QStringLiteral("нет папки «") + QDir::toNativeSeparators(info.absolutePath()) + u'»'
            : QStringLiteral("нет права на запись или нет места на диске");
    QSaveFile file(path);
    if (info.isDir() || !file.open(QIODevice::WriteOnly)) return fail(unwritable);
    {
        QPdfWriter writer(&file);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Project1"));
        QString why;
        if (!print(writer, &why)) {
            file.cancelWriting();
            return fail(why);
        }
    }
    if (!file.commit()) return fail(unwritable);
    return true;
}

}  // namespace

bool WriteClassReportPdf(const QString &path, ClassJournal &journal, const ReportFilter &filter,
                         QString *error) {
    return WritePdf(path, QStringLiteral("Журнал класса"), error,
                    [&](QPagedPaintDevice &device, QString *why) {
                        return PrintClassReport(device, journal, filter, why);
                    });
}

bool WritePupilReportPdf(const QString &path, ClassJournal &journal, const QString &pupil,
                         const QString &schoolClass, const ReportFilter &filter, QString *error) {
    return WritePdf(path, pupil, error, [&](QPagedPaintDevice &device, QString *why) {
        return PrintPupilReport(device, journal, pupil, schoolClass, filter, why);
    });
}
