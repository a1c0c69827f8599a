/*
 * Prints the class journal as a report, for a whole class or for one pupil, onto a paged device or
 * into a PDF file. The print functions read the journal first, open the painter with BeginReport,
 * add paragraphs, tables and pictures to a ReportLayout, and finish with Run and EndReport, whose
 * result they return. The PDF functions wrap them in WritePdf, which supplies the device and puts
 * the file in place only when printing succeeded. Both reports share one table of shades, used for
 * cells and for the legend.
 */
#include "classview/classreport.h"

#include <QChart>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <functional>

#include "classview/classcharts.h"
#include "classview/reportlayout.h"
#include "teacher/sheetdiagrams.h"
#include "teacher/writefailure.h"

namespace {

using ReportPage::ContentWidth;
using ReportPage::Mm;

// How many of the hardest tasks the class report lists.
constexpr int HardTasksPrinted = 15;

// The share right's shades, lightest for the best; the numbers stay printed.
struct Shade {
    // Exclusive upper limit, compared with the rounded percentage.
    int below;  // percent
    QColor colour;
    const char *words;
};
// The first entry whose limit lies above the percentage wins, so the limits must rise; 101 lets
// the last one take in 100. The pupil report also picks the first and last entries by index for
// wrong and right answers, so adding or reordering entries affects it.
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
// Converts to the fixed offset the time already has, so the clock reading stays that of the
// journal entry and is not moved to this computer's zone.
QString Stamp(const QDateTime &time) {
    return time.toOffsetFromUtc(time.offsetFromUtc()).toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

// Names all four conditions, also those left open, in a fixed order: class, period, exercise,
// variant. With just a start date and nothing else set, the period reads «с …» and the others say
// that everything is included.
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

// A chart drawn in vector graphics: laid out at a screen's size, then scaled
// onto the page.
void PaintChart(QPainter &painter, QChart *made, const QRectF &target) {
    // The scene deletes the chart when this function returns, so the caller must pass a newly made
    // chart and not use it afterwards.
    QGraphicsScene scene;
    scene.addItem(made);  // the scene owns it now
    // The width is fixed and the height follows the target's proportions: a target twice as wide
    // as high gives 640 by 320. The scene therefore fills the target, and fonts set in pixels keep
    // the same relation to the chart's width.
    const QSizeF size(640, 640 * target.height() / target.width());
    made->setGeometry(QRectF(QPointF(0, 0), size));
    // The chart lays its axes and series out in posted events: before the drawing.
    if (made->layout()) made->layout()->activate();
    // Without arguments this delivers the posted events of every object in the thread, not just
    // the chart's. The share chart also needs its final plot area by now, since it places the
    // bars' names when that area changes.
    QCoreApplication::sendPostedEvents();
    // Fixed to the laid-out size, as a scene otherwise takes its extent from its items and the
    // scale could change with them.
    scene.setSceneRect(QRectF(QPointF(0, 0), size));
    // The chart's lines are drawn with whatever brush the painter holds: none.
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Qt::black);
    scene.render(&painter, target, scene.sceneRect(), Qt::KeepAspectRatio);
    painter.restore();
}

// The drawing function refers to the report itself, so the report must still exist when the
// picture is drawn.
void Legend(ReportLayout &report, double gap = 6 * Mm) {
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
                // One entry is 58 mm wide: 10 mm for the box and its gap, 48 mm for the words. The
                // three take 174 mm of the line, so a fourth would need narrower steps.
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
// Goes through the checks once per exercise, giving the list in the order of ExerciseKinds. The
// total is added to, not reset, so the caller must pass a blank one.
QList<PupilFigures> FiguresOf(const QList<JournalRow> &checks, ExerciseFigures *total) {
    QList<PupilFigures> list;
    for (const ExerciseKindInfo &info : ExerciseKinds) {
        ExerciseFigures f;
        for (const JournalRow &row : checks) {
            if (row.exercise != info.kind) continue;
            ++f.checks;
            f.right += row.right ? 1 : 0;
            // Both levels count because a check can lower the level: one that went from 5 to 4
            // still shows that 5 was reached.
            f.highestLevel = std::max({f.highestLevel, row.levelBefore, row.levelAfter});
            // Compares times instead of taking the last row, so the result does not depend on the
            // order of the checks.
            if (!f.last.isValid() || row.time > f.last) f.last = row.time;
        }
        // Exercises without checks are left out, so an empty list tells the pupil report to skip
        // its tables and charts.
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
    if (!BeginReport(painter, device, error)) return false;
    const QString title = filter.schoolClass.isEmpty()
                              ? QStringLiteral("Журнал класса")
                              : QStringLiteral("Журнал класса ") + filter.schoolClass;
    ReportLayout report(painter, title);
    report.Paragraph(SheetFont(18, true), QStringLiteral("Журнал класса"), 2 * Mm);
    report.Paragraph(SheetFont(10.5), FilterWords(filter), 1 * Mm);
    report.Paragraph(SheetFont(9), QStringLiteral("Журнал: ") + journal.Name(), 5 * Mm);

    report.Heading(QStringLiteral("Ученики"));
    if (rows.isEmpty()) report.Paragraph(SheetFont(10.5), QStringLiteral("Проверок нет."), 5 * Mm);
    // The exercises with a check; as many to a table as fit across the page.
    QList<int> shown;
    // Collects places in ExerciseKinds; the break after the first pupil with a check keeps each
    // exercise from being listed twice.
    for (int k = 0; k < ExerciseKindCount; ++k) {
        for (const ClassRow &row : rows) {
            if (row.exercises[size_t(k)].checks > 0) {
                shown << k;
                break;
            }
        }
    }
    const double pupilWidth = 36 * Mm, classWidth = 10 * Mm, sub = 12 * Mm;
    // An exercise needs three narrow columns, 36 mm. Room for the two total columns is kept in
    // every table, though only the first has them, so all split alike: a content width of 180 mm
    // would leave 110 mm, enough for 3 exercises. At least 1 is needed, or the loop below would
    // never advance.
    const int perTable =
        std::max(1, int((ContentWidth - pupilWidth - classWidth - 2 * sub) / (3 * sub)));
    // Seven exercises at three to a table start at 0, 3 and 6, the last table holding one. The
    // lower bound of 1 still gives a table of totals when no exercise is shown, and without pupils
    // there is no table at all.
    for (int first = 0; first < std::max(1, int(shown.size())) && !rows.isEmpty();
         first += perTable) {
        QList<ReportColumn> columns{{QStringLiteral("Ученик"), pupilWidth},
                                    {QStringLiteral("Класс"), classWidth}};
        const QList<int> part = shown.mid(first, perTable);
        const QString all = QStringLiteral("Всего");
        // The totals stand in the first table only. The rows below repeat this test, and both must
        // agree or the cells slip out from under their headings.
        if (first == 0) {
            columns << ReportColumn{QStringLiteral("пров."), sub, Qt::AlignRight, all}
                    << ReportColumn{QStringLiteral("верно"), sub, Qt::AlignRight, all};
        }
        for (int k : part) {
            const QString group = KindTitle(ExerciseKinds[size_t(k)].kind);
            columns << ReportColumn{QStringLiteral("пров."), sub, Qt::AlignRight, group}
                    << ReportColumn{QStringLiteral("верно"), sub, Qt::AlignRight, group}
                    << ReportColumn{QStringLiteral("ур."), sub, Qt::AlignRight, group};
        }
        QList<QList<ReportCell>> cells;
        for (const ClassRow &row : rows) {
            QList<ReportCell> line{{row.pupil, {}}, {row.schoolClass, {}}};
            if (first == 0) {
                line << ReportCell{QString::number(row.total.checks), {}}
                     << ReportCell{Percent(row.total.ShareRight()),
                                   ShadeOf(row.total.ShareRight())};
            }
            for (int k : part) {
                const ExerciseFigures &f = row.exercises[size_t(k)];
                if (f.checks == 0) {
                    // Still three cells, a dash and two blanks, so that the next exercise's
                    // figures stay in their own columns.
                    line << ReportCell{QStringLiteral("—"), {}} << ReportCell{} << ReportCell{};
                    continue;
                }
                line << ReportCell{QString::number(f.checks), {}}
                     << ReportCell{Percent(f.ShareRight()), ShadeOf(f.ShareRight())}
                     << ReportCell{QString::number(f.highestLevel), {}};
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
    // The note gives the full count, so it has to come before the list is cut: of 40 kinds it says
    // 15 of 40. The cut keeps the front of the list, relying on HardestTasks to put the hardest
    // first.
    if (hard.size() > HardTasksPrinted) {
        report.Paragraph(SheetFont(9),
                         QStringLiteral("Первые %1 из %2 видов заданий, самые трудные сначала.")
                             .arg(HardTasksPrinted)
                             .arg(hard.size()));
        hard = hard.mid(0, HardTasksPrinted);
    }
    if (!hard.isEmpty()) {
        QList<QList<ReportCell>> cells;
        for (const HardTask &task : hard) {
            cells << QList<ReportCell>{{KindTitle(task.exercise), {}},
                                       {LevelName(task.exercise, task.level), {}},
                                       {task.form, {}},
                                       {task.example, {}},
                                       {QString::number(task.checks), {}},
                                       {Percent(task.ShareRight()), ShadeOf(task.ShareRight())}};
        }
        // The widths add up to 180 mm, as they do in both tables of the pupil report; widen one
        // column only by narrowing another.
        report.Table({{QStringLiteral("Упражнение"), 38 * Mm},
                      {QStringLiteral("Уровень"), 19 * Mm},
                      {QStringLiteral("Вид задания"), 45 * Mm},
                      {QStringLiteral("Пример"), 45 * Mm},
                      {QStringLiteral("Проверок"), 18 * Mm, Qt::AlignRight},
                      {QStringLiteral("Верно"), 15 * Mm, Qt::AlignRight}},
                     cells);
    }
    // Comes after all content has been added; the outcome is then taken from EndReport.
    report.Run(device);
    return EndReport(painter, error);
}

bool PrintPupilReport(QPagedPaintDevice &device, ClassJournal &journal, const QString &pupil,
                      const QString &schoolClass, const ReportFilter &filter, QString *error) {
    // The pupil's checks are read once here, and the totals, the charts and the full list are all
    // made from them, so the parts of the report agree with each other.
    const QList<JournalRow> checks = journal.PupilChecks(pupil, schoolClass, filter);
    ExerciseFigures total;
    const QList<PupilFigures> figures = FiguresOf(checks, &total);
    QPainter painter;
    if (!BeginReport(painter, device, error)) return false;
    const QString who = schoolClass.isEmpty() ? pupil : pupil + QStringLiteral(", ") + schoolClass;
    ReportLayout report(painter, who);
    report.Paragraph(SheetFont(18, true), who, 1 * Mm);
    report.Paragraph(SheetFont(11), QStringLiteral("Успехи в тренажёре по алгебре логики"), 2 * Mm);
    // A copy, so that the line about the selection can name the pupil's own class while the
    // caller's filter stays as it was.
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
        QList<QList<ReportCell>> cells;
        for (const PupilFigures &p : figures) {
            cells << QList<ReportCell>{
                {KindTitle(p.exercise), {}},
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
        // The chart is made inside the drawing function because PaintChart uses it up; each
        // drawing needs a new one. The checks are captured by value, a cheap shared copy, while
        // the painter is captured by reference and lives until the end of this function.
        report.Picture(88 * Mm, [&painter, checks](const QRectF &area) {
            PaintChart(painter, MakeLevelChart(checks), area);
        });
        // Grows by 10 mm for each bar, so that every exercise has room for its name and its bar:
        // four exercises give 52 + 40 = 92 mm.
        const double shareHeight = (52 + 10 * figures.size()) * Mm;
        report.Picture(shareHeight, [&painter, checks](const QRectF &area) {
            PaintChart(painter, MakeShareChart(checks), area);
        });
        report.Heading(QStringLiteral("Все проверки"));
        cells.clear();
        for (const JournalRow &row : checks) {
            // One row per check in the order PupilChecks returned them. A check without a variant
            // leaves that cell blank, and the result borrows the best or the worst shade as its
            // background.
            cells << QList<ReportCell>{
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
    return EndReport(painter, error);
}

namespace {

// Writes through QSaveFile, which collects the output in a temporary file and replaces the target
// only on commit. A report that fails halfway therefore leaves an earlier file at the path as it
// was.
bool WritePdf(const QString &path, const QString &title, QString *error,
              const std::function<bool(QPagedPaintDevice &, QString *)> &print) {
    // Every failure leaves through here, so the message always names the path and the reason; a
    // null error pointer just drops the text.
    const auto fail = [&](const QString &why) {
        if (error) *error = WriteFailure(path, why);
        return false;
    };
    const QFileInfo info(path);
    // The reason is determined before the file is opened and serves both a failed open and a
    // failed commit.
    const QString unwritable = WhyNotWritten(path);
    QSaveFile file(path);
    if (info.isDir() || !file.open(QIODevice::WriteOnly)) return fail(unwritable);
    {
        // The writer lives in its own block so that it is gone before commit() and cannot write to
        // the file afterwards.
        QPdfWriter writer(&file);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Project1"));
        QString why;
        if (!print(writer, &why)) {
            // Discards the temporary file's contents. The reason reported is the one from
            // printing, not the one about the path.
            file.cancelWriting();
            return fail(why);
        }
    }
    // Only here does the finished report appear at the path; data that could not be written, for
    // instance on a full disk, shows up as a failure here.
    if (!file.commit()) return fail(unwritable);
    return true;
}

}  // namespace

bool WriteClassReportPdf(const QString &path, ClassJournal &journal, const ReportFilter &filter,
                         QString *error) {
    // Capturing by reference is enough, since WritePdf calls the function before it returns and
    // does not keep it.
    return WritePdf(path, QStringLiteral("Журнал класса"), error,
                    [&](QPagedPaintDevice &device, QString *why) {
                        return PrintClassReport(device, journal, filter, why);
                    });
}

bool WritePupilReportPdf(const QString &path, ClassJournal &journal, const QString &pupil,
                         const QString &schoolClass, const ReportFilter &filter, QString *error) {
    // The pupil's name becomes the title in the PDF's properties, without the class that the
    // printed heading adds.
    return WritePdf(path, pupil, error, [&](QPagedPaintDevice &device, QString *why) {
        return PrintPupilReport(device, journal, pupil, schoolClass, filter, why);
    });
}
