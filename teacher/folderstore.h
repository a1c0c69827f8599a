#pragma once

#include <QString>
#include <memory>

#include "teacher/journalrow.h"
#include "teacher/journalstore.h"

// A journal in a folder, on any share (NFS, CIFS): each trainer appends only
// to its own CSV file there, named by pupil, class and computer, so no file
// has two writers and no lock has to cross computers. The folder is never
// created here: a share that went away must fail, so that the rows wait in
// the spool.
std::unique_ptr<JournalStore> MakeFolderStore(const QString &folder, const PupilIdentity &pupil);

// The name of a pupil's file in the folder, "8Б Иванов Пётр (pc-12).csv":
// what the pupil typed, without path separators, "..", control characters or
// characters a Windows share refuses, and of bounded length. A name that had
// to change gets a short hash of what was typed, so that two pupils never
// share a file.
QString JournalFileName(const PupilIdentity &pupil);
