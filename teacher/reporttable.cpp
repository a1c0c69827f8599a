/*
 * Turns the class view's figures into plain tables and writes such a table out as a CSV or an XLSX
 * file. The builders put each value into a variant, and both writers choose the form of a cell by
 * that variant's type alone: an integer is a bare number, a double a share, a date-time a clock
 * reading, an invalid variant an empty cell, and the rest text. So the type a builder picks is
 * what reaches the file. Both writers fill a temporary file first and replace the target as their
 * last step.
 */
#include "teacher/reporttable.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cmath>
#include <cstdio>

#include "teacher/writefailure.h"

namespace {

// Tails of the class table's column names, put after an exercise's title or after "Всего: ".
const QString Checks = QStringLiteral("проверок");
const QString ShareRight = QStringLiteral("верно, %");
const QString Highest = QStringLiteral("высший уровень");
const QString Last = QStringLiteral("последняя проверка");

// The check's own clock: the offset it was made at, whatever this computer's zone.
QDateTime OwnTime(const QDateTime &time) { return time.toOffsetFromUtc(time.offsetFromUtc()); }

// With no checks there is no share: the cell stays empty instead of claiming 0 %.
QVariant Share(const ExerciseFigures &figures) {
    return figures.checks > 0 ? QVariant(figures.ShareRight()) : QVariant();
}

// An invalid date-time would still carry the date-time type and reach the writers' date branch; an
// invalid variant leaves the cell empty.
QVariant Time(const QDateTime &time) { return time.isValid() ? QVariant(time) : QVariant(); }

// The exercises a page shows: those with a check, in the menu's order.
QList<int> ExercisesShown(const QList<ClassRow> &rows, const ReportFilter &filter) {
    // The numbers collected are indexes, good both for ExerciseKinds and for a row's exercises.
    QList<int> shown;
    for (int k = 0; k < ExerciseKindCount; ++k) {
        if (filter.exercise && ExerciseKinds[size_t(k)].kind != *filter.exercise) continue;
        for (const ClassRow &row : rows) {
            // One pupil with a check is enough; without the break the exercise would be listed
            // once for each such pupil.
            if (row.exercises[size_t(k)].checks > 0) {
                shown << k;
                break;
            }
        }
    }
    return shown;
}

QString Title(const ReportFilter &filter) {
    return filter.schoolClass.isEmpty() ? QStringLiteral("Журнал класса")
                                        : QStringLiteral("Класс ") + filter.schoolClass;
}

// A cell as a CSV field: a share in whole percents, a date-time as the
// check's local time, a text inert.
QString CsvField(const QVariant &cell) {
    // An invalid variant falls to the default branch, where toString() gives an empty text.
    switch (cell.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
            return QString::number(cell.toLongLong());
        case QMetaType::Double:
            // Every double is taken for a share: 0.756 becomes 75.6 and is written as 76, the
            // percent sign being in the column's name. A double that is no share would come out a
            // hundred times too large.
            return QString::number(qRound(cell.toDouble() * 100));
        case QMetaType::QDateTime:
            return OwnTime(cell.toDateTime()).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        default:
            return InertText(cell.toString());
    }
}

// Writes the sheet's cells; the workbook's formats are made once.
void FillSheet(lxw_workbook *book, lxw_worksheet *sheet, const ReportTable &table) {
    // The formats belong to the workbook, which frees them when it is closed.
    lxw_format *bold = workbook_add_format(book);
    format_set_bold(bold);
    format_set_text_wrap(bold);
    format_set_align(bold, LXW_ALIGN_VERTICAL_TOP);
    lxw_format *percent = workbook_add_format(book);
    // The cell keeps the share as 0..1 and the spreadsheet multiplies it for display, so it is not
    // scaled here as it is for CSV.
    format_set_num_format(percent, "0%");
    lxw_format *date = workbook_add_format(book);
    format_set_num_format(date, "dd.mm.yyyy hh:mm");

    for (int c = 0; c < table.header.size(); ++c) {
        worksheet_write_string(sheet, 0, lxw_col_t(c), table.header[c].toUtf8().constData(), bold);
        // Widths are in characters, not in pixels.
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), c == 0 ? 24 : 14, nullptr);
    }
    // Keeps the header row in sight while the rows scroll; no column is frozen.
    worksheet_freeze_panes(sheet, 1, 0);
    for (int r = 0; r < table.rows.size(); ++r) {
        const QList<QVariant> &row = table.rows[r];
        // Sheet row 0 holds the header, so the table's row 0 goes to sheet row 1.
        const auto at = lxw_row_t(r + 1);
        for (int c = 0; c < row.size(); ++c) {
            const QVariant &cell = row[c];
            const auto col = lxw_col_t(c);
            switch (cell.typeId()) {
                // Nothing is written, so the cell is really empty and an average over the column
                // passes it by, which a zero would not allow.
                case QMetaType::UnknownType:
                    break;
                case QMetaType::Int:
                case QMetaType::LongLong:
                    worksheet_write_number(sheet, at, col, double(cell.toLongLong()), nullptr);
                    break;
                case QMetaType::Double:
                    worksheet_write_number(sheet, at, col, cell.toDouble(), percent);
                    break;
                case QMetaType::QDateTime: {
                    const QDateTime local = OwnTime(cell.toDateTime());
                    // A spreadsheet date has no time zone, so the check's own clock reading is
                    // stored as it is. The seconds are kept, though the format shows only hours
                    // and minutes.
                    lxw_datetime when{local.date().year(),   local.date().month(),
                                      local.date().day(),    local.time().hour(),
                                      local.time().minute(), double(local.time().second())};
                    // A date is stored as a number of days; without this format the cell would
                    // show that number.
                    worksheet_write_datetime(sheet, at, col, &when, date);
                    break;
                }
                default:
                    // Never a formula, whatever the text starts with.
                    worksheet_write_string(sheet, at, col, cell.toString().toUtf8().constData(),
                                           nullptr);
                    break;
            }
        }
    }
}

}  // namespace

// One line per pupil: two columns for name and class, four for each exercise shown, two for the
// totals. With two exercises shown that makes 2 + 8 + 2 = 12. The header and the rows walk the
// same list of exercises, and a column added to one must be added to the other.
ReportTable ClassReportTable(const QList<ClassRow> &rows, const ReportFilter &filter) {
    ReportTable table;
    table.title = Title(filter);
    table.header << QStringLiteral("Ученик") << QStringLiteral("Класс");
    const QList<int> shown = ExercisesShown(rows, filter);
    for (int k : shown) {
        const QString name = KindTitle(ExerciseKinds[size_t(k)].kind) + QStringLiteral(": ");
        table.header << name + Checks << name + ShareRight << name + Highest << name + Last;
    }
    table.header << QStringLiteral("Всего: ") + Checks << QStringLiteral("Всего: ") + ShareRight;
    for (const ClassRow &row : rows) {
        QList<QVariant> cells{row.pupil, row.schoolClass};
        for (int k : shown) {
            const ExerciseFigures &figures = row.exercises[size_t(k)];
            // Four empty cells keep the later columns under their headers, and an exercise never
            // tried does not look like one at level 0.
            if (figures.checks == 0) {
                cells << QVariant() << QVariant() << QVariant() << QVariant();
                continue;
            }
            cells << figures.checks << Share(figures) << figures.highestLevel << Time(figures.last);
        }
        // The totals are taken from the row's own figures, not added up from the cells shown. A
        // pupil without checks gets a 0 here, but an empty share.
        cells << row.total.checks << Share(row.total);
        table.rows << cells;
    }
    return table;
}

ReportTable PupilReportTable(const QString &pupil, const QString &schoolClass,
                             const QList<JournalRow> &checks) {
    ReportTable table;
    table.title = schoolClass.isEmpty() ? pupil : pupil + QStringLiteral(", ") + schoolClass;
    table.header = {QStringLiteral("Время"),      QStringLiteral("Упражнение"),
                    QStringLiteral("Вариант"),    QStringLiteral("Задание"),
                    QStringLiteral("Ответ"),      QStringLiteral("Итог"),
                    QStringLiteral("Уровень до"), QStringLiteral("Уровень после")};
    for (const JournalRow &row : checks) {
        // The cells follow the header's order. A missing variant or an empty answer leaves its
        // cell empty; an answer that is there stays a text, even when it is all digits.
        table.rows << QList<QVariant>{
            Time(row.time),
            KindTitle(row.exercise),
            row.variant ? QVariant(*row.variant) : QVariant(),
            row.task,
            row.number.isEmpty() ? QVariant() : QVariant(row.number),
            row.right ? QStringLiteral("верно") : QStringLiteral("неверно"),
            row.levelBefore,
            row.levelAfter};
    }
    return table;
}

ReportTable HardTasksReportTable(const QList<HardTask> &tasks) {
    ReportTable table;
    table.title = QStringLiteral("Трудные задания");
    table.header = {QStringLiteral("Упражнение"),  QStringLiteral("Уровень"),
                    QStringLiteral("Вид задания"), QStringLiteral("Пример"),
                    QStringLiteral("Проверок"),    QStringLiteral("Верно"),
                    QStringLiteral("Верно, %")};
    for (const HardTask &task : tasks) {
        // The share stays a double to be recognised by the writers: 0.75 becomes 75 in CSV and
        // shows as 75% in XLSX.
        table.rows << QList<QVariant>{
            KindTitle(task.exercise), task.level, task.form, task.example, task.checks, task.right,
            task.ShareRight()};
    }
    return table;
}

// The results of the single writes are not looked at: QSaveFile remembers a failed write, and
// commit() then fails and leaves the old file as it was.
bool WriteReportCsv(const ReportTable &table, const QString &path, QString *error) {
    QSaveFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::WriteOnly)) {
        if (error) *error = WriteFailure(path, WhyNotWritten(path));
        return false;
    }
    QStringList header;
    for (const QString &name : table.header) header << InertText(name);
    // The mark must be the very first bytes; without it Excel may read the Cyrillic text in a
    // local code page.
    file.write("\xEF\xBB\xBF");
    file.write(CsvLine(header));
    for (const QList<QVariant> &row : table.rows) {
        QStringList fields;
        for (const QVariant &cell : row) fields << CsvField(cell);
        file.write(CsvLine(fields));
    }
    if (!file.commit()) {
        if (error) *error = WriteFailure(path, WhyNotWritten(path));
        return false;
    }
    return true;
}

// The library writes to a path by itself, so QSaveFile cannot serve here and its steps are done by
// hand: reserve a name, let the library fill that file, set its rights, rename it. On a failure
// along the way the QTemporaryFile removes the unfinished file as it goes out of scope.
bool WriteReportXlsx(const ReportTable &table, const QString &path, QString *error) {
    const auto fail = [&](const QString &why) {
        if (error) *error = WriteFailure(path, why);
        return false;
    };
    const QFileInfo info(path);
    if (info.isDir() || !info.absoluteDir().exists()) return fail(WhyNotWritten(path));
    // Written beside the file, then renamed over it: the file is whole or absent.
    QTemporaryFile temporary(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                             QStringLiteral(".XXXXXX"));
    // Opening creates the file and settles its unique name. It lies in the target's folder because
    // a rename cannot cross file systems.
    if (!temporary.open()) return fail(WhyNotWritten(path));
    // Closing keeps both the file and its name; removal waits for the destructor.
    temporary.close();
    const QByteArray temporaryName = QFile::encodeName(temporary.fileName());

    lxw_workbook *book = workbook_new(temporaryName.constData());
    if (!book) return fail(WhyNotWritten(path));
    lxw_worksheet *sheet = workbook_add_worksheet(book, "Отчёт");
    // Needs a variable of its own: the properties hold a bare pointer into it, which would dangle
    // after a temporary.
    const QByteArray title = table.title.toUtf8();
    lxw_doc_properties properties{};
    properties.title = const_cast<char *>(title.constData());
    workbook_set_properties(book, &properties);
    if (sheet) FillSheet(book, sheet, table);
    // Closing writes the file and frees the book with its sheet and formats, so it is called even
    // when there is no sheet. Afterwards the sheet pointer may only be compared with null.
    const lxw_error closed = workbook_close(book);
    if (!sheet || closed != LXW_NO_ERROR) {
        // When the file could not be created, or only the sheet was missing, the reason is sought
        // from the path; other errors are told in the library's words.
        return fail(closed == LXW_ERROR_CREATING_XLSX_FILE || closed == LXW_NO_ERROR
                        ? WhyNotWritten(path)
                        : QString::fromUtf8(lxw_strerror(closed)));
    }
    // A temporary file is created for its owner alone, and the rename would hand those rights on
    // to the report.
    QFile::setPermissions(temporary.fileName(), QFile::ReadOwner | QFile::WriteOwner |
                                                    QFile::ReadGroup | QFile::ReadOther);
    // QFile::rename refuses an existing target, while the POSIX call replaces it in one step.
    if (std::rename(temporaryName.constData(), QFile::encodeName(path).constData()) != 0) {
        return fail(WhyNotWritten(path));
    }
    // The temporary name is gone after the rename, so there is nothing left for the destructor to
    // remove.
    temporary.setAutoRemove(false);
    return true;
}
