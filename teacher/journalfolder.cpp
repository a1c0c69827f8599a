/*
 * Walks one folder's CSV files in name order and turns each into rows: the bytes go through
 * ParseCsv, the first record must equal JournalHeader(), and the others pass one by one through
 * RowFromJournal.
 */
#include "teacher/journalfolder.h"

#include <QDir>
#include <QFile>

QList<JournalRow> ReadJournalFolder(const QString &folder, QStringList *problems) {
    QList<JournalRow> rows;
    const QDir dir(folder);
    if (!dir.exists()) {
        *problems << QStringLiteral("папка журнала недоступна: ") + folder;
        return rows;
    }
    const QStringList files =
        dir.entryList({QStringLiteral("*.csv")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QString &name : files) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            *problems << QStringLiteral("«%1»: файл не читается").arg(name);
            continue;
        }
        QByteArray text = file.readAll();
        // Left in, the mark would become part of the first header field, and the comparison with
        // JournalHeader() would fail.
        if (text.startsWith("\xEF\xBB\xBF")) text.remove(0, 3);  // saved by a spreadsheet
        const QList<QStringList> records = ParseCsv(text);
        if (records.isEmpty()) continue;  // new, its header not yet whole
        if (records.first() != JournalHeader()) {
            *problems << QStringLiteral("«%1»: не журнал (другие столбцы)").arg(name);
            continue;
        }
        // The reported number counts the header as 1, so a bad records[1] is named as 2.
        for (qsizetype i = 1; i < records.size(); ++i) {
            if (const std::optional<JournalRow> row = RowFromJournal(records[i])) {
                rows << *row;
            } else {
                *problems << QStringLiteral("«%1», строка %2: не прочитана").arg(name).arg(i + 1);
            }
        }
    }
    return rows;
}
