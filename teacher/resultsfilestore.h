#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "teacher/journalstore.h"

// The results file of one pupil's trainer (--results FILE.csv): the journal's
// columns, one header row, appended under an fcntl lock on the file itself,
// so that a lock never outlives its process and needs no clock. A file
// begun with the older header keeps its eight columns.
std::unique_ptr<JournalStore> MakeResultsFileStore(const QString &file);

// The header of results files written before the pupil's columns came.
QStringList OldResultsHeader();
