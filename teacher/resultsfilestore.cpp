/*
 * Appends journal rows to one CSV file and tells beforehand whether that could work. Writing opens
 * and locks the file, lets its first line decide between the old and the present columns, and
 * appends the rows in that form. The check neither opens nor locks anything; it looks only at the
 * paths and the access rights.
 */
#include "teacher/resultsfilestore.h"

#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "teacher/journalfile.h"

namespace {

// The journal's fields without the pupil, class and computer.
QStringList OldFields(const JournalRow &row) {
    // Drops the fields at indexes 1 to 3; the time at index 0 stays first.
    QStringList fields = JournalFields(row);
    fields.remove(1, 3);
    return fields;
}

bool IsOldHeader(QByteArray line) {
    if (line.startsWith("\xEF\xBB\xBF")) line.remove(0, 3);  // saved by a spreadsheet
    // The line end closes the record for the parser. Every name must match, so an empty or edited
    // first line counts as not old.
    const QList<QStringList> records = ParseCsv(line + "\r\n");
    return records.size() == 1 && records.first() == OldResultsHeader();
}

class ResultsFileStore final : public JournalStore {
public:
    explicit ResultsFileStore(const QString &file)
        : file_(file), folder_(QFileInfo(file).absolutePath()) {}

    int Write(const QList<JournalRow> &rows, QString *error) override {
        if (QFileInfo(file_).isDir()) {
            *error = JournalErrorText(EISDIR, folder_);
            return 0;
        }
        JournalFile file(file_);
        int failure = file.OpenError();
        // Locked before the first line is read, so that the columns chosen from it still fit when
        // the rows are appended.
        if (failure == 0) failure = file.LockWhole();
        if (failure != 0) {
            *error = JournalErrorText(failure, folder_);
            return 0;
        }
        // Scripts read an older file by its columns: its rows keep them.
        const bool old = IsOldHeader(file.FirstLine());
        QList<QByteArray> lines;
        lines.reserve(rows.size());
        for (const JournalRow &row : rows) {
            lines << CsvLine(old ? OldFields(row) : JournalFields(row));
        }
        // The present header can be passed in either case: old columns are chosen only when the
        // file already has a header.
        const int written =
            file.Append(CsvLine(JournalHeader()), lines, JournalFile::OpenEnd::End, &failure);
        if (written < rows.size()) *error = JournalErrorText(failure, folder_);
        return written;
    }

    bool Check(QString *error) override {
        const QFileInfo info(file_);
        if (info.isDir()) {
            *error = JournalErrorText(EISDIR, folder_);
            return false;
        }
        // A file not there yet has to be created, which takes the right to write to its folder.
        const QString target = info.exists() ? file_ : folder_;
        if (!QFileInfo(folder_).isDir()) {
            *error = JournalErrorText(ENOENT, folder_);
            return false;
        }
        if (::access(QFile::encodeName(target).constData(), W_OK) != 0) {
            *error = JournalErrorText(errno, folder_);
            return false;
        }
        return true;
    }

    QString Name() const override { return file_; }

private:
    QString file_;
    // Absolute, fixed when the store is made.
    QString folder_;
};

}  // namespace

// Existing files are recognised by these exact names in this order; a changed word would make them
// count as files with the present columns.
QStringList OldResultsHeader() {
    return {QStringLiteral("время"),         QStringLiteral("упражнение"),
            QStringLiteral("вариант"),       QStringLiteral("уровень до"),
            QStringLiteral("уровень после"), QStringLiteral("задание"),
            QStringLiteral("итог"),          QStringLiteral("число ученика")};
}

std::unique_ptr<JournalStore> MakeResultsFileStore(const QString &file) {
    return std::make_unique<ResultsFileStore>(file);
}
