#include "teacher/journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMetaObject>
#include <QMutex>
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

// What the journal and its worker share. The worker may outlive the journal
// (a store that hangs past the quit), so it is owned by both.
struct JournalShared {
    QString spoolFile;
    QMutex mutex;  // guards everything below
    QList<JournalRow> inbox;
    QString problem;
    int waiting = 0;
    TJournal *owner = nullptr;  // told of changes; null once it is gone

    // From the worker: the count is what the spool holds and the inbox has
    // not yet given it.
    void Report(int spooled, const QString &why) {
        QMutexLocker lock(&mutex);
        problem = why;
        waiting = spooled + int(inbox.size());
        if (TJournal *journal = owner) {
            QMetaObject::invokeMethod(
                journal, [journal] { emit journal->StateChanged(); }, Qt::QueuedConnection);
        }
    }
};

// Lives on the journal's thread: takes the inbox into the spool, and the
// spool into the store.
class TJournalWorker : public QObject {
public:
    TJournalWorker(std::shared_ptr<JournalShared> shared, std::unique_ptr<JournalStore> store,
                   int retryMs)
        : shared_(std::move(shared)), store_(std::move(store)), retry_(this) {
        retry_.setInterval(retryMs);
        retry_.setSingleShot(true);
        QObject::connect(&retry_, &QTimer::timeout, this, [this] { Drain(); });
    }

    // The loop may stop with a Work call still queued: what the inbox holds
    // then goes to the spool here, on the way out.
    ~TJournalWorker() override {
        QList<JournalRow> left = unspooled_;
        {
            QMutexLocker lock(&shared_->mutex);
            left += shared_->inbox;
            shared_->inbox.clear();
        }
        for (const JournalRow &row : left) {
            AppendDurably(shared_->spoolFile, CsvLine(SpoolFields(row)));
        }
    }

    void Start() {
        // Whatever a crash or a hung store left from before goes first.
        Work();
    }

    void Work() {
        QList<JournalRow> taken;
        {
            QMutexLocker lock(&shared_->mutex);
            taken.swap(shared_->inbox);
        }
        for (const JournalRow &row : taken) {
            if (!AppendDurably(shared_->spoolFile, CsvLine(SpoolFields(row)))) {
                unspooled_ << row;  // the local disk is full: held here until sent
            }
        }
        if (!retry_.isActive()) Drain();
    }

    void Drain() {
        QList<JournalRow> rows;
        QFile spool(shared_->spoolFile);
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
            ReplaceDurably(shared_->spoolFile, rest);
            unspooled_.remove(0, qMax<qsizetype>(0, written - spooled));
        }
        const int waiting = int(rows.size() - written);
        if (waiting > 0) {
            qWarning("Журнал «%s»: записей в очереди: %d; %s", qUtf8Printable(store_->Name()),
                     waiting, qUtf8Printable(problem));
            retry_.start();
        }
        shared_->Report(waiting, waiting > 0 ? problem : QString());
    }

    void Retry() {
        retry_.stop();
        Drain();
    }

private:
    std::shared_ptr<JournalShared> shared_;
    std::unique_ptr<JournalStore> store_;
    QList<JournalRow> unspooled_;
    QTimer retry_;
};

TJournal::TJournal(std::unique_ptr<JournalStore> store, const QString &spoolFolder, int retryMs,
                   QObject *parent)
    : QObject(parent),
      storeName_(store->Name()),
      shared_(std::make_shared<JournalShared>()),
      thread_(new QThread) {
    shared_->spoolFile = SpoolFileFor(spoolFolder, storeName_);
    shared_->owner = this;
    worker_ = new TJournalWorker(shared_, std::move(store), retryMs);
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
    {
        QMutexLocker lock(&shared_->mutex);
        shared_->owner = nullptr;
    }
    thread_->quit();
    if (thread_->wait(QuitWaitMs)) {
        delete thread_;
        return;
    }
    // The store hangs (a share gone silent): what the worker has not taken
    // goes to the spool from here, and the worker is left to the process's end.
    QList<JournalRow> left;
    {
        QMutexLocker lock(&shared_->mutex);
        left.swap(shared_->inbox);
    }
    for (const JournalRow &row : left) AppendDurably(shared_->spoolFile, CsvLine(SpoolFields(row)));
    qWarning("Журнал «%s» не ответил; записи ждут в %s", qUtf8Printable(storeName_),
             qUtf8Printable(shared_->spoolFile));
}

void TJournal::Post(const JournalRow &row) {
    {
        QMutexLocker lock(&shared_->mutex);
        shared_->inbox << row;
        ++shared_->waiting;
    }
    emit StateChanged();
    QMetaObject::invokeMethod(
        worker_, [w = worker_] { w->Work(); }, Qt::QueuedConnection);
}

int TJournal::Waiting() const {
    QMutexLocker lock(&shared_->mutex);
    return shared_->waiting;
}

QString TJournal::Problem() const {
    QMutexLocker lock(&shared_->mutex);
    return shared_->problem;
}

const QString &TJournal::SpoolFile() const { return shared_->spoolFile; }

void TJournal::RetryNow() {
    QMetaObject::invokeMethod(
        worker_, [w = worker_] { w->Retry(); }, Qt::QueuedConnection);
}
