#include "teacher/journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMetaObject>
#include <QThread>
#include <QTimer>

namespace {

// Appends bytes and makes them durable before it returns.
bool AppendDurably(const QString &path, const QByteArray &bytes) {
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0) break;
        done += n;
    }
    const bool ok = done == bytes.size() && ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Replaces the file's content at once: a crash leaves the old or the new.
bool ReplaceDurably(const QString &path, const QByteArray &bytes) {
    if (bytes.isEmpty()) return QFile::remove(path) || !QFile::exists(path);
    const QString temporary = path + QStringLiteral(".new");
    QFile::remove(temporary);
    if (!AppendDurably(temporary, bytes)) return false;
    return ::rename(QFile::encodeName(temporary).constData(),
                    QFile::encodeName(path).constData()) == 0;
}

}  // namespace

QString SpoolFileFor(const QString &spoolFolder, const QString &storeName) {
    const QByteArray key =
        QCryptographicHash::hash(storeName.toUtf8(), QCryptographicHash::Sha256).toHex().left(20);
    return QDir(spoolFolder).filePath(QString::fromLatin1(key) + QStringLiteral(".spool.csv"));
}

// Lives on the journal's thread: takes the inbox into the spool, and the
// spool into the store.
class TJournalWorker : public QObject {
public:
    TJournalWorker(TJournal &journal, std::unique_ptr<JournalStore> store, int retryMs)
        : journal_(journal), store_(std::move(store)), retry_(this) {
        retry_.setInterval(retryMs);
        retry_.setSingleShot(true);
        QObject::connect(&retry_, &QTimer::timeout, this, [this] { Drain(); });
    }

    // The loop may stop with a Work call still queued: what the inbox holds
    // then goes to the spool here, on the way out.
    ~TJournalWorker() override {
        QList<JournalRow> left = unspooled_;
        {
            QMutexLocker lock(&journal_.mutex_);
            left += inbox;
            inbox.clear();
        }
        for (const JournalRow &row : left) {
            AppendDurably(journal_.spoolFile_, CsvLine(SpoolFields(row)));
        }
    }

    void Start() {
        // Whatever a crash or a hung store left from before goes first.
        Work();
    }

    void Work() {
        QList<JournalRow> taken;
        {
            QMutexLocker lock(&journal_.mutex_);
            taken.swap(inbox);
        }
        for (const JournalRow &row : taken) {
            if (!AppendDurably(journal_.spoolFile_, CsvLine(SpoolFields(row)))) {
                unspooled_ << row;  // the local disk is full: held here until sent
            }
        }
        if (!retry_.isActive()) Drain();
    }

    void Drain() {
        QList<JournalRow> rows;
        QFile spool(journal_.spoolFile_);
        QList<QStringList> lines;
        if (spool.open(QIODevice::ReadOnly)) lines = ParseCsv(spool.readAll());
        spool.close();
        for (const QStringList &fields : lines) {
            if (const std::optional<JournalRow> row = RowFromSpool(fields)) rows << *row;
        }
        const qsizetype spooled = rows.size();
        rows += unspooled_;
        QString problem;
        int written = 0;
        if (!rows.isEmpty()) {
            written = store_->Write(rows, &problem);
            if (written < rows.size() && problem.isEmpty()) problem = QStringLiteral("нет ответа");
        }
        if (written > 0) {
            const qsizetype fromSpool = qMin<qsizetype>(written, spooled);
            QByteArray rest;
            for (qsizetype i = fromSpool; i < spooled; ++i) rest += CsvLine(SpoolFields(rows[i]));
            ReplaceDurably(journal_.spoolFile_, rest);
            unspooled_.remove(0, qMax<qsizetype>(0, written - spooled));
        }
        const int waiting = int(rows.size() - written);
        if (waiting > 0) {
            qWarning("Журнал «%s»: %d записей ждут отправки: %s", qUtf8Printable(store_->Name()),
                     waiting, qUtf8Printable(problem));
            retry_.start();
        }
        journal_.Report(waiting, waiting > 0 ? problem : QString());
    }

    void Retry() {
        retry_.stop();
        Drain();
    }

    QList<JournalRow> inbox;  // guarded by the journal's mutex

private:
    TJournal &journal_;
    std::unique_ptr<JournalStore> store_;
    QList<JournalRow> unspooled_;
    QTimer retry_;
};

TJournal::TJournal(std::unique_ptr<JournalStore> store, const QString &spoolFolder, int retryMs,
                   QObject *parent)
    : QObject(parent),
      storeName_(store->Name()),
      spoolFile_(SpoolFileFor(spoolFolder, storeName_)),
      thread_(new QThread),
      worker_(new TJournalWorker(*this, std::move(store), retryMs)) {
    QDir().mkpath(spoolFolder);
    QFile::setPermissions(spoolFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    thread_->setObjectName(QStringLiteral("journal"));
    worker_->moveToThread(thread_);
    QObject::connect(thread_, &QThread::finished, worker_, &QObject::deleteLater);
    thread_->start();
    QMetaObject::invokeMethod(
        worker_, [w = worker_] { w->Start(); }, Qt::QueuedConnection);
}

TJournal::~TJournal() {
    thread_->quit();
    if (thread_->wait(QuitWaitMs)) {
        delete thread_;
        return;
    }
    // The store hangs (a share gone silent): what the worker has not taken
    // goes to the spool from here, and the worker is left to the process's end.
    QList<JournalRow> left;
    {
        QMutexLocker lock(&mutex_);
        left.swap(worker_->inbox);
    }
    for (const JournalRow &row : left) AppendDurably(spoolFile_, CsvLine(SpoolFields(row)));
    qWarning("Журнал «%s» не ответил; записи ждут в %s", qUtf8Printable(storeName_),
             qUtf8Printable(spoolFile_));
}

void TJournal::Post(const JournalRow &row) {
    {
        QMutexLocker lock(&mutex_);
        worker_->inbox << row;
    }
    ++waiting_;
    emit StateChanged();
    QMetaObject::invokeMethod(
        worker_, [w = worker_] { w->Work(); }, Qt::QueuedConnection);
}

QString TJournal::Problem() const {
    QMutexLocker lock(&mutex_);
    return problem_;
}

void TJournal::RetryNow() {
    QMetaObject::invokeMethod(
        worker_, [w = worker_] { w->Retry(); }, Qt::QueuedConnection);
}

// From the worker: the count is what the spool holds and the inbox has not
// yet given it.
void TJournal::Report(int waiting, const QString &problem) {
    {
        QMutexLocker lock(&mutex_);
        problem_ = problem;
        waiting_ = waiting + int(worker_->inbox.size());
    }
    QMetaObject::invokeMethod(
        this, [this] { emit StateChanged(); }, Qt::QueuedConnection);
}
