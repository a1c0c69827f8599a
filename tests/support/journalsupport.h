#pragma once

// Test helpers over the class journal: no widgets.

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "teacher/journalrow.h"

// The bytes of a file; empty when it cannot be read.
QByteArray FileBytes(const QString &path);

// Row `i` of the writer named `pupil` (a pupil on a computer of their own),
// checked now: quotes, commas, a line break and Cyrillic in its task, so that
// a torn or mixed row shows; its number is `i`.
JournalRow WriterRow(const QString &pupil, int i);

// The records of a journal file after its header, which must be `header`;
// `unfinished` says whether a last line lacks its end.
QList<QStringList> RowsAfterHeader(const QString &path, const QStringList &header,
                                   bool *unfinished = nullptr);

// Whether the records are writer `pupil`'s rows 0, 1, 2, ... in order, each
// whole; `why` names the first that is not.
bool AreWriterRows(const QList<QStringList> &records, const QString &pupil, int count,
                   QString *why);

// Whether a lock request of this process waits in the kernel's lock table.
bool ThisProcessWaitsForALock();

// Another process that holds a file's fcntl lock, as another trainer would:
// it appends `before` once it has the lock and `after` when let go.
class TLockHolder {
public:
    TLockHolder(const QString &path, const QByteArray &before = {}, const QByteArray &after = {});
    // Whether it holds the lock, waited for.
    bool Holds();
    // Lets the lock go; whether the process then ended well.
    bool Release();

private:
    QProcess process_;
};
