#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "teacher/journalrow.h"
#include "teacher/journalstore.h"

class QThread;
class TJournalWorker;
struct JournalShared;

// The class journal as the window posts to it: every row goes first to a
// spool file under the user's data folder (appended, then fsync'd), then to
// the store, on a worker thread of its own, in order. Posting never waits
// for a disk, a share or a server; a row the store cannot take now waits in
// the spool, survives a crash, and is sent when the store answers again (a
// retry every retryMs) or at the next start.
class TJournal : public QObject {
    Q_OBJECT
public:
    // How long quitting waits for a store that hangs; its rows stay spooled.
    static constexpr int QuitWaitMs = 3000;

    TJournal(std::unique_ptr<JournalStore> store, const QString &spoolFolder, int retryMs = 5000,
             QObject *parent = nullptr);
    ~TJournal() override;

    void Post(const JournalRow &row);
    // Rows posted and not yet in the store.
    int Waiting() const;
    // Why the store took nothing last time, in Russian; empty while it does.
    QString Problem() const;
    const QString &StoreName() const { return storeName_; }
    const QString &SpoolFile() const;
    // Tries the spool again at once.
    void RetryNow();

signals:
    // Waiting() or Problem() changed; on the journal's own thread.
    void StateChanged();

private:
    QString storeName_;
    // With the worker, which may outlive the journal when its store hangs.
    std::shared_ptr<JournalShared> shared_;
    QThread *thread_;
    TJournalWorker *worker_;
};

// The spool file of a store in a folder: one per store, by its name.
QString SpoolFileFor(const QString &spoolFolder, const QString &storeName);
