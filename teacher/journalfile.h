#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A journal's CSV file as one store's Write appends to it: the rows go in one
// write() and are fsync'd, or the file is cut back to its size before, so
// that a full disk never leaves a torn row behind.
class JournalFile {
public:
    // What to do with a last line left without its end.
    enum class OpenEnd {
        End,  // a person edited the file: end their line first
        Cut,  // our own write that a crash cut short: its rows are still spooled
    };

    // Opens the file for reading and appending, creating the file but never
    // its folder.
    explicit JournalFile(const QString &path);
    ~JournalFile();
    JournalFile(const JournalFile &) = delete;
    JournalFile &operator=(const JournalFile &) = delete;

    // 0 when open, else open()'s errno.
    int OpenError() const { return openError_; }
    // Waits for an fcntl write lock on the whole file, which closing gives
    // back; 0 or the errno.
    int LockWhole();
    // The file's first line without its line end; empty for an empty file.
    QByteArray FirstLine() const;
    // Appends `lines` (each ended by CRLF), with `header` first into an empty
    // file. Lines the file already ends with, from the first on, count as
    // written and are not written again: a crash between the store's write
    // and the spool's truncation sends them twice. Returns how many count as
    // written; on failure `error` is the errno.
    int Append(const QByteArray &header, const QList<QByteArray> &lines, OpenEnd openEnd,
               int *error);

private:
    qint64 LastLineEnd(qint64 size) const;
    int AlreadyWritten(qint64 size, const QList<QByteArray> &lines) const;

    int fd_ = -1;
    int openError_ = 0;
};

// Why a journal file in `folder` could not be written, in Russian.
QString JournalErrorText(int error, const QString &folder);
