/*
 * Holds the rules that the journals share: which checks a filter admits, how the pages are ordered
 * and how a task becomes its form. OpenClassJournal then picks the journal that answers for a
 * given name.
 */
#include "teacher/classjournal.h"

#include <algorithm>

#include "teacher/classjournalfiles.h"
#include "teacher/classjournalpostgres.h"
#include "teacher/postgresconnection.h"

bool ReportFilter::Admits(const JournalRow &row) const {
    if (!schoolClass.isEmpty() && row.pupil.schoolClass != schoolClass) return false;
    if (exercise && row.exercise != *exercise) return false;
    if (variant && row.variant != variant) return false;
    // The date as the row's own time states it, without converting to the time zone of the
    // computer that reads.
    const QDate date = row.time.date();
    if (from.isValid() && date < from) return false;
    if (to.isValid() && date > to) return false;
    return true;
}

void SortByClassAndName(QList<ClassRow> &rows) {
    std::sort(rows.begin(), rows.end(), [](const ClassRow &a, const ClassRow &b) {
        if (a.schoolClass != b.schoolClass) return a.schoolClass < b.schoolClass;
        return a.pupil < b.pupil;
    });
}

QString TaskForm(const QString &task) {
    QString form;
    form.reserve(task.size());
    bool inNumber = false;
    for (const QChar c : task) {
        const bool digit = c >= u'0' && c <= u'9';
        if (!digit) {
            form += c;
        } else if (!inNumber) {
            // Only a run's first digit writes the letter: "12+345" becomes "N+N".
            form += u'N';
        }
        inNumber = digit;
    }
    return form;
}

void SortHardestFirst(QList<HardTask> &tasks) {
    std::sort(tasks.begin(), tasks.end(), [](const HardTask &a, const HardTask &b) {
        // Shares compared without rounding: a.right/a.checks < b.right/b.checks.
        const qint64 left = qint64(a.right) * b.checks;
        // With 1 of 3 against 2 of 5 right, 1 * 5 = 5 is below 2 * 3 = 6, so the first is harder;
        // 64 bits keep the products from overflowing.
        const qint64 right = qint64(b.right) * a.checks;
        if (left != right) return left < right;
        if (a.checks != b.checks) return a.checks > b.checks;
        if (a.exercise != b.exercise) return a.exercise < b.exercise;
        if (a.level != b.level) return a.level < b.level;
        return a.form < b.form;
    });
}

std::unique_ptr<ClassJournal> OpenClassJournal(const QString &journal, QString *error) {
    if (journal.trimmed().isEmpty()) {
        *error = QStringLiteral("журнал не выбран");
        return nullptr;
    }
    if (IsPostgresUri(journal)) return OpenPostgresClassJournal(journal, error);
    return OpenFileClassJournal(journal);
}
