#pragma once

#include <QString>

struct CommandLine;

// The format --journal-report writes, by the output's extension: "pdf",
// "csv" or "xlsx"; empty for any other.
QString ReportFormat(const QString &output);

// Writes the report of a journal without a window: the class's, or a
// pupil's with --pupil, in the output's format. Returns the exit status: 0
// written, 2 with a Russian message on stderr and no file when the journal
// cannot be read, has no such class or pupil, or the file cannot be written.
int RunJournalReport(const CommandLine &command, int &argc, char **argv);
