#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "teacher/journalrow.h"

// The teacher's side of a journal folder: the rows of every .csv file in it,
// file by file in the order of their names, each file's rows in its order. A
// last line still being written is left for the next reading; a file that is
// not a journal, or a line that is not a row, is named in `problems`, in
// Russian, and the rest is read.
QList<JournalRow> ReadJournalFolder(const QString &folder, QStringList *problems);
