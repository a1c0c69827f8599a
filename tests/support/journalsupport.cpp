/*
 * Makes journal rows that can be foretold, checks them after they were written, and holds file
 * locks from outside. WriterRow depends only on its arguments, the time aside, so AreWriterRows
 * can build each expected row anew and compare it with what RowsAfterHeader read. TLockHolder
 * takes a lock in a second process, because a process never conflicts with its own fcntl locks,
 * and ThisProcessWaitsForALock shows when this one is blocked.
 */
#include "journalsupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

QByteArray FileBytes(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

JournalRow WriterRow(const QString &pupil, int i) {
    JournalRow row;
    row.id = pupil + u'-' + QString::number(i);
    row.time = QDateTime::currentDateTime();
    row.pupil = {pupil, QStringLiteral("8Б"), QStringLiteral("pc-") + pupil};
    row.exercise = ExerciseKind::Sports;
    row.variant = 7;
    // An even row is right and goes from level 1 to 2; an odd one is wrong and stays at 2.
    row.levelBefore = 1 + i % 2;
    row.levelAfter = 2;
    row.task =
        QStringLiteral("Задача %1 «%2», \"в кавычках\"\r\nи вторая строка ").arg(i).arg(pupil) +
        QString(100, u'ж');
    row.right = i % 2 == 0;
    row.number = QString::number(i);
    return row;
}

QList<QStringList> RowsAfterHeader(const QString &path, const QStringList &header,
                                   bool *unfinished) {
    QList<QStringList> records = ParseCsv(FileBytes(path), unfinished);
    // An empty or unreadable file and a wrong header all give an empty list.
    if (records.isEmpty() || records.first() != header) return {};
    records.removeFirst();
    return records;
}

bool AreWriterRows(const QList<QStringList> &records, const QString &pupil, int count,
                   QString *why) {
    // Checked first, so that the loop below stays within the records.
    if (records.size() != count) {
        *why = QStringLiteral("%1: %2 rows, not %3").arg(pupil).arg(records.size()).arg(count);
        return false;
    }
    for (int i = 0; i < count; ++i) {
        // The time is the writer's; everything else is known here.
        const QStringList expected = JournalFields(WriterRow(pupil, i)).mid(1);
        if (records[i].mid(1) != expected) {
            *why = QStringLiteral("%1: row %2 is %3").arg(pupil).arg(i).arg(records[i].join(u'|'));
            return false;
        }
    }
    return true;
}

bool ThisProcessWaitsForALock() {
    const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid());
    for (const QByteArray &line : FileBytes(QStringLiteral("/proc/locks")).split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        // A waiting request reads like "1: -> POSIX ADVISORY WRITE 1234 ...", with the process id
        // as word 5; a held lock has no arrow.
        if (words.size() > 5 && words[1] == "->" && words[2] == "POSIX" && words[5] == pid)
            return true;
    }
    return false;
}

// Returns before the lock is taken, so Holds must be called first. The file is unbuffered:
// `before` is written by the time "locked" is printed.
TLockHolder::TLockHolder(const QString &path, const QByteArray &before, const QByteArray &after) {
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral("/usr/bin/python3"),
                   {QStringLiteral("-c"),
                    QStringLiteral("import fcntl, sys\n"
                                   "f = open(sys.argv[1], 'ab', buffering=0)\n"
                                   "fcntl.lockf(f, fcntl.LOCK_EX)\n"
                                   "f.write(sys.argv[2].encode())\n"
                                   "print('locked', flush=True)\n"
                                   "sys.stdin.readline()\n"
                                   "f.write(sys.argv[3].encode())\n"),
                    path, QString::fromUtf8(before), QString::fromUtf8(after)});
}

// Takes the line away, so it can succeed only once.
bool TLockHolder::Holds() {
    return QTest::qWaitFor([this] { return process_.canReadLine(); }, 60000) &&
           process_.readLine() == "locked\n";
}

// The newline ends the script's wait; `after` is written still under the lock, which the system
// drops when the process exits.
bool TLockHolder::Release() {
    process_.write("\n");
    return process_.waitForFinished(60000) && process_.exitStatus() == QProcess::NormalExit &&
           process_.exitCode() == 0;
}
