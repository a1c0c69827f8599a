#pragma once

#include <QList>
#include <QString>
#include <memory>

#include "teacher/journalrow.h"

// Where the journal's rows go: a folder, a database. A store is made on any
// thread and then used on one thread only, the journal's worker.
class JournalStore {
public:
    virtual ~JournalStore() = default;

    // Writes the rows in order and returns how many were written from the
    // front; when fewer than all, `error` says why in Russian. A row whose id
    // the store already holds counts as written, and is not written again.
    virtual int Write(const QList<JournalRow> &rows, QString *error) = 0;
    // Whether rows can be written now; `error` says why not, in Russian.
    virtual bool Check(QString *error) = 0;
    // The store as the teacher named it, for messages and the spool's name.
    virtual QString Name() const = 0;
};

// The store a journal names: a postgresql:// or postgres:// URI, a single
// results file (a name ending in .csv), or else a folder. Nothing, with
// `error` in Russian, when the name cannot be one.
std::unique_ptr<JournalStore> MakeJournalStore(const QString &journal, const PupilIdentity &pupil,
                                               QString *error);
