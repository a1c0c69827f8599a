/*
 * Writes a journal's report to a file with no window on the screen and returns the exit status.
 * The journal is opened and refreshed first, then the class is checked, and only then is the
 * report of the class or of one pupil made. A pdf is written straight from the journal, while csv
 * and xlsx are two writers over the same ReportTable. Each failure goes through one lambda that
 * prints the message and gives 2.
 */
#include "app/journalreportcommand.h"

#include <QApplication>
#include <QFileInfo>
#include <cstdio>
#include <memory>

#include "app/commandline.h"
#include "classview/classreport.h"
#include "teacher/classjournal.h"
#include "teacher/reporttable.h"

namespace {

QString Quoted(const QString &text) { return QStringLiteral("«") + text + QStringLiteral("»"); }

}  // namespace

QString ReportFormat(const QString &output) {
    // The part after the last dot counts, in lower case: "out.PDF" gives "pdf", "may.8b.csv" gives
    // "csv", and "report" gives an empty string.
    const QString suffix = QFileInfo(output).suffix().toLower();
    return suffix == QLatin1String("pdf") || suffix == QLatin1String("csv") ||
                   suffix == QLatin1String("xlsx")
               ? suffix
               : QString();
}

// Nothing is written when an option does not fit.
int RunJournalReport(const CommandLine &command, int &argc, char **argv) {
    // The charts are widgets' items, so a widgets' application, on no screen.
    if (!command.platformGiven && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        // This has to come before QApplication, which loads its platform plugin while it is
        // constructed. A platform set by the option or the environment is left alone.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // QApplication keeps a reference to argc, which is why this function takes it by reference
    // from its caller.
    QApplication application(argc, argv);
    const auto fail = [](const QString &message) {
        std::fputs((QStringLiteral("Project1: ") + message + '\n').toUtf8().constData(), stderr);
        return 2;
    };
    const QString named = QStringLiteral("журнал ") + Quoted(command.journal);
    QString error;
    const std::unique_ptr<ClassJournal> journal = OpenClassJournal(command.journal, &error);
    bool changed = false;
    // The order matters: a journal that did not open is null, and the || stops before Refresh is
    // called on it.
    if (!journal || !journal->Refresh(&changed, &error))
        return fail(named + QStringLiteral(": ") + error);
    if (!command.schoolClass.isEmpty() && !journal->Classes().contains(command.schoolClass)) {
        return fail(QStringLiteral("в журнале ") + Quoted(command.journal) +
                    QStringLiteral(" нет класса ") + Quoted(command.schoolClass));
    }
    ReportFilter filter;
    filter.schoolClass = command.schoolClass;
    filter.from = command.from;
    filter.to = command.to;
    // Below, a format that is neither pdf nor csv is written as xlsx, an unknown one included, so
    // the suffix has to be settled before this call.
    const QString format = ReportFormat(command.output);
    bool written = false;
    if (command.pupil.isEmpty()) {
        if (format == QLatin1String("pdf")) {
            written = WriteClassReportPdf(command.output, *journal, filter, &error);
        } else {
            const ReportTable table = ClassReportTable(journal->ClassPage(filter), filter);
            written = format == QLatin1String("csv")
                          ? WriteReportCsv(table, command.output, &error)
                          : WriteReportXlsx(table, command.output, &error);
        }
        return written ? 0 : fail(error);
    }
    // The pupil by name, in any date range; two of one name are told apart by class.
    ReportFilter anyTime;
    // The dates are left out on purpose of the search: a pupil with no checks in the asked period
    // is still found and gets a report, instead of being called unknown.
    anyTime.schoolClass = command.schoolClass;
    QStringList classes;
    for (const ClassRow &row : journal->ClassPage(anyTime)) {
        if (row.pupil == command.pupil) classes << row.schoolClass;
    }
    if (classes.isEmpty()) {
        return fail(QStringLiteral("в журнале ") + Quoted(command.journal) +
                    QStringLiteral(" нет ученика ") + Quoted(command.pupil) +
                    (command.schoolClass.isEmpty()
                         ? QString()
                         : QStringLiteral(" в классе ") + Quoted(command.schoolClass)));
    }
    // Without --class, a name found in both 8А and 8Б gives two entries, and the message lists
    // them to choose from.
    if (classes.size() > 1) {
        return fail(QStringLiteral("в журнале ") + Quoted(command.journal) +
                    QStringLiteral(" ученики по имени ") + Quoted(command.pupil) +
                    QStringLiteral(" есть в классах ") + classes.join(QStringLiteral(", ")) +
                    QStringLiteral(": укажите класс параметром --class"));
    }
    // From here the filter has the class that was found, even if the command named none; its dates
    // are still those of the command.
    filter.schoolClass = classes.first();
    if (format == QLatin1String("pdf")) {
        written = WritePupilReportPdf(command.output, *journal, command.pupil, filter.schoolClass,
                                      filter, &error);
    } else {
        const ReportTable table =
            PupilReportTable(command.pupil, filter.schoolClass,
                             journal->PupilChecks(command.pupil, filter.schoolClass, filter));
        written = format == QLatin1String("csv") ? WriteReportCsv(table, command.output, &error)
                                                 : WriteReportXlsx(table, command.output, &error);
    }
    return written ? 0 : fail(error);
}
