/*
 * Turns journal rows into CSV lines and appends them to one file in a given folder, under a name
 * built from what the pupil typed. The name is worked out once, when the store is made; each write
 * checks the folder, opens the file anew and closes it on return. The count returned tells the
 * journal how many rows, from the first on, it may drop from its spool.
 */
#include "teacher/folderstore.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "teacher/journalfile.h"

namespace {

// Judges one UTF-16 unit at a time, so a character outside the basic plane, such as an emoji, is
// refused twice and becomes two underscores.
bool Refused(QChar c) {
    static const QString Reserved = QStringLiteral("/\\:*?\"<>|");
    switch (c.category()) {
        case QChar::Other_Control:
        case QChar::Other_Format:  // direction marks that would disguise a name
        case QChar::Other_Surrogate:
        case QChar::Other_NotAssigned:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return true;
        default:
            return Reserved.contains(c);
    }
}

// Cuts text to at most `bytes` in UTF-8, never inside a character.
QString Bounded(QString text, qsizetype bytes) {
    while (text.toUtf8().size() > bytes) {
        text.chop(text.size() > 1 && text.back().isLowSurrogate() ? 2 : 1);
    }
    return text;
}

QString Cleaned(const QString &typed, qsizetype bytes) {
    QString text = typed.normalized(QString::NormalizationForm_C).trimmed();
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Looks back at text already changed: "..." becomes "._.", since the third dot follows an
        // underscore by then.
        if (Refused(text[i]) || (text[i] == u'.' && i > 0 && text[i - 1] == u'.')) text[i] = u'_';
    }
    return Bounded(text.simplified(), bytes);
}

class FolderStore final : public JournalStore {
public:
    FolderStore(const QString &folder, const PupilIdentity &pupil)
        : folder_(folder), file_(QDir(folder).filePath(JournalFileName(pupil))) {}

    int Write(const QList<JournalRow> &rows, QString *error) override {
        if (!QFileInfo(folder_).isDir()) {
            *error = JournalErrorText(ENOENT, folder_);
            return 0;
        }
        JournalFile file(file_);
        if (file.OpenError() != 0) {
            *error = JournalErrorText(file.OpenError(), folder_);
            return 0;
        }
        QList<QByteArray> lines;
        lines.reserve(rows.size());
        for (const JournalRow &row : rows) lines << CsvLine(JournalFields(row));
        int failure = 0;
        // Rows found at the file's end count as written too, so a batch sent again after a crash
        // is not doubled.
        const int written =
            file.Append(CsvLine(JournalHeader()), lines, JournalFile::OpenEnd::Cut, &failure);
        if (written < rows.size()) *error = JournalErrorText(failure, folder_);
        return written;
    }

    bool Check(QString *error) override {
        if (!QFileInfo(folder_).isDir()) {
            *error = JournalErrorText(ENOENT, folder_);
            return false;
        }
        // Making a file in a folder takes both write and search permission; asking this way leaves
        // no trial file behind.
        if (::access(QFile::encodeName(folder_).constData(), W_OK | X_OK) != 0) {
            *error = JournalErrorText(errno, folder_);
            return false;
        }
        return true;
    }

    // The journal hashes this into its spool file's name: another spelling of the same folder
    // means another spool.
    QString Name() const override { return folder_; }

private:
    QString folder_;
    QString file_;
};

}  // namespace

QString JournalFileName(const PupilIdentity &pupil) {
    const QString name = Cleaned(pupil.name, 100);
    const QString schoolClass = Cleaned(pupil.schoolClass, 24);
    const QString computer = Cleaned(pupil.computer, 48);
    QStringList parts;
    if (!schoolClass.isEmpty()) parts << schoolClass;
    if (!name.isEmpty()) parts << name;
    if (!computer.isEmpty()) parts << u'(' + computer + u')';
    // Compared with the trimmed text, so outer spaces alone add no hash, while collapsed inner
    // spaces do.
    const bool changed = name != pupil.name.trimmed() ||
                         schoolClass != pupil.schoolClass.trimmed() ||
                         computer != pupil.computer.trimmed();
    if (changed || parts.isEmpty()) {
        // The line breaks keep the fields apart: "ab" with "c" hashes differently from "a" with
        // "bc".
        const QByteArray typed =
            (pupil.name + u'\n' + pupil.schoolClass + u'\n' + pupil.computer).toUtf8();
        parts << QString::fromLatin1(
            QCryptographicHash::hash(typed, QCryptographicHash::Sha256).toHex().left(8));
    }
    QString file = parts.join(u' ');
    if (file.startsWith(u'.')) file[0] = u'_';  // no hidden file
    return file + QStringLiteral(".csv");
}

std::unique_ptr<JournalStore> MakeFolderStore(const QString &folder, const PupilIdentity &pupil) {
    return std::make_unique<FolderStore>(folder, pupil);
}
