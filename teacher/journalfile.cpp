#include "teacher/journalfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

namespace {

// A header or a line end is never longer; a longer first line is no header.
constexpr qint64 FirstLineLimit = 64 * 1024;

QByteArray ReadAt(int fd, qint64 offset, qint64 size) {
    QByteArray bytes(size, Qt::Uninitialized);
    qint64 done = 0;
    while (done < size) {
        const ssize_t n =
            ::pread(fd, bytes.data() + done, size_t(size - done), off_t(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += n;
    }
    bytes.truncate(done);
    return bytes;
}

}  // namespace

JournalFile::JournalFile(const QString &path) {
    fd_ =
        ::open(QFile::encodeName(path).constData(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) openError_ = errno;
}

JournalFile::~JournalFile() {
    if (fd_ >= 0) ::close(fd_);
}

int JournalFile::LockWhole() {
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;  // to the end, however far the file grows
    while (::fcntl(fd_, F_SETLKW, &lock) != 0) {
        if (errno != EINTR) return errno;
    }
    return 0;
}

QByteArray JournalFile::FirstLine() const {
    const QByteArray head = ReadAt(fd_, 0, FirstLineLimit);
    const qsizetype end = head.indexOf('\n');
    if (end < 0) return {};
    return head.left(end > 0 && head[end - 1] == '\r' ? end - 1 : end);
}

// Where the last whole line ends: 0 when there is none.
qint64 JournalFile::LastLineEnd(qint64 size) const {
    constexpr qint64 Block = 64 * 1024;
    for (qint64 end = size; end > 0;) {
        const qint64 start = qMax<qint64>(0, end - Block);
        const qsizetype at = ReadAt(fd_, start, end - start).lastIndexOf('\n');
        if (at >= 0) return start + at + 1;
        end = start;
    }
    return 0;
}

int JournalFile::AlreadyWritten(qint64 size, const QList<QByteArray> &lines) const {
    qint64 total = 0;
    for (const QByteArray &line : lines) total += line.size();
    // One byte more than the lines, to see that they start a line.
    const qint64 tailStart = qMax<qint64>(0, size - total - 1);
    const QByteArray tail = ReadAt(fd_, tailStart, size - tailStart);
    for (qsizetype count = lines.size(); count > 0; --count) {
        if (!tail.endsWith(lines[count - 1])) continue;
        qsizetype at = tail.size();
        qsizetype i = count - 1;
        for (; i >= 0; --i) {
            const QByteArray &line = lines[i];
            if (at < line.size() ||
                QByteArrayView(tail).sliced(at - line.size(), line.size()) != line)
                break;
            at -= line.size();
        }
        const bool startsLine = at > 0 ? tail[at - 1] == '\n' : tailStart == 0;
        if (i < 0 && startsLine) return int(count);
    }
    return 0;
}

int JournalFile::Append(const QByteArray &header, const QList<QByteArray> &lines, OpenEnd openEnd,
                        int *error) {
    struct stat status = {};
    if (::fstat(fd_, &status) != 0) {
        *error = errno;
        return 0;
    }
    qint64 size = status.st_size;
    QByteArray data;
    if (size > 0 && ReadAt(fd_, size - 1, 1) != "\n") {
        if (openEnd == OpenEnd::End) {
            data = "\r\n";
        } else {
            size = LastLineEnd(size);
            if (::ftruncate(fd_, off_t(size)) != 0) {
                *error = errno;
                return 0;
            }
        }
    }
    const int skipped = data.isEmpty() && size > 0 ? AlreadyWritten(size, lines) : 0;
    if (size == 0) data = header;
    for (qsizetype i = skipped; i < lines.size(); ++i) data += lines[i];
    if (skipped == lines.size()) return skipped;

    // The whole batch in one write, so that a reader sees whole rows only.
    qsizetype done = 0;
    int failure = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd_, data.constData() + done, size_t(data.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failure = n < 0 ? errno : ENOSPC;
            break;
        }
        done += n;
    }
    // A share reports a full disk or a lost server only here.
    // A pipe or a device cannot be synced (EINVAL): what was written is gone on.
    if (failure == 0 && ::fsync(fd_) != 0 && errno != EINVAL) failure = errno;
    if (failure != 0) {
        // No torn row: the file goes back to its size before this write.
        if (::ftruncate(fd_, off_t(size)) == 0) ::fsync(fd_);
        *error = failure;
        return skipped;
    }
    return int(lines.size());
}

QString JournalErrorText(int error, const QString &folder) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return QStringLiteral("на диске нет места");
        case EACCES:
        case EPERM:
        case EROFS:
            return QStringLiteral("нет права записи в папку журнала");
        case EISDIR:
            return QStringLiteral("это папка");
        case ENOLCK:
            return QStringLiteral("папка журнала не даёт заблокировать файл");
        case ENOENT:
        case ENOTDIR:
        case ESTALE:
        case EIO:
        case ENXIO:
        case ENODEV:
        case ENOTCONN:
        case ETIMEDOUT:
        case EHOSTDOWN:
        case EHOSTUNREACH:
            return QStringLiteral("папка журнала недоступна: ") + folder;
        default:
            return QStringLiteral("файл журнала не записан (ошибка %1)").arg(error);
    }
}
