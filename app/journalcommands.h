#pragma once

#include <QString>

#include "teacher/journalrow.h"

// How long the start waits to hear that a journal can be written.
constexpr int JournalCheckWaitMs = 15000;

// Sets the journal up in a PostgreSQL database, as its owner: 0 when done,
// 2 with a Russian message on stderr.
int RunJournalSetup(const QString &uri);

// Whether a journal given on the command line can be written now, before
// the window opens: a bad address, a wrong password, an unknown host or a
// folder that cannot be written is reported at once, in Russian.
bool CheckJournal(const QString &journal, const PupilIdentity &pupil, QString *error);
