#include "teacher/resultslog.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QThread>

namespace {

// Writing a row takes milliseconds; a trainer that waits longer gives up on
// this row rather than keep a pupil waiting.
constexpr int LockWaitMs = 3000;
// A lock left behind by a trainer that stopped on another computer.
constexpr int StaleLockMs = 10000;

}  // namespace

QStringList ResultsLog::Header() {
    return {QStringLiteral("время"),         QStringLiteral("упражнение"),
            QStringLiteral("вариант"),       QStringLiteral("уровень до"),
            QStringLiteral("уровень после"), QStringLiteral("задание"),
            QStringLiteral("итог"),          QStringLiteral("число ученика")};
}

QByteArray ResultsLog::Line(const QStringList &fields) {
    QStringList quoted;
    for (const QString &field : fields) {
        if (field.contains(',') || field.contains('"') || field.contains('\n') ||
            field.contains('\r')) {
            quoted << '"' + QString(field).replace('"', QStringLiteral("\"\"")) + '"';
        } else {
            quoted << field;
        }
    }
    return quoted.join(',').toUtf8() + "\r\n";
}

QStringList ResultsLog::Row(const CheckRecord &record, const QDateTime &time,
                            std::optional<int> variant) {
    // The local time with its offset from UTC, so that rows from several
    // computers sort together.
    const QDateTime local = time.toOffsetFromUtc(time.offsetFromUtc());
    return {local.toString(Qt::ISODate),
            KindTitle(record.exercise),
            variant ? QString::number(*variant) : QString(),
            QString::number(record.levelBefore),
            QString::number(record.levelAfter),
            record.task,
            record.right ? QStringLiteral("верно") : QStringLiteral("неверно"),
            record.number};
}

bool ResultsLog::Append(const QStringList &fields, QString *error) const {
    auto fail = [&](const QString &why) {
        if (error) *error = why;
        return false;
    };
    QLockFile lock(path_ + QStringLiteral(".lock"));
    lock.setStaleLockTime(StaleLockMs);
    // Short, uneven pauses between tries: QLockFile's own wait doubles its
    // pause each time, and a trainer waiting so loses every turn to busier ones.
    QElapsedTimer waited;
    waited.start();
    while (!lock.tryLock(0)) {
        if (lock.error() != QLockFile::LockFailedError) {
            return fail(QStringLiteral("нельзя создать файл блокировки рядом с журналом"));
        }
        if (waited.hasExpired(LockWaitMs)) {
            return fail(QStringLiteral("файл занят другой программой"));
        }
        QThread::msleep(2 + QRandomGenerator::global()->bounded(10));
    }
    QFile file(path_);
    if (QFileInfo(path_).isDir()) return fail(QStringLiteral("это папка"));
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered)) {
        return fail(QStringLiteral("файл не открывается для записи: ") + file.errorString());
    }
    QByteArray data;
    const qint64 size = file.size();
    if (size == 0) {
        data = Line(Header());
    } else {
        // A file whose last line was left open (edited by hand) gets its own end first.
        file.seek(size - 1);
        if (file.read(1) != "\n") data = "\r\n";
    }
    data += Line(fields);
    // One write of the whole row: with the lock and O_APPEND no row is torn.
    if (file.write(data) != data.size() || !file.flush()) {
        const QString why = file.errorString();
        file.close();
        return fail(QStringLiteral("строка не записана: ") + why);
    }
    file.close();
    if (file.error() != QFileDevice::NoError) {
        return fail(QStringLiteral("строка не записана: ") + file.errorString());
    }
    return true;
}
