#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "logic/checkrecord.h"

// The longest name and class a pupil gives: they name a file on a share.
constexpr int PupilNameLength = 60;
constexpr int ClassNameLength = 10;

// Who works at this computer, as the journal names them.
struct PupilIdentity {
    QString name;         // surname and name, "Иванов Пётр"
    QString schoolClass;  // "8Б"
    QString computer;     // the host's name

    bool IsEmpty() const { return name.trimmed().isEmpty(); }
};

// One check as the journal keeps it: enough to be read alone.
struct JournalRow {
    QString id;      // unique, so that a row sent twice is kept once
    QDateTime time;  // the trainer's clock; a server stamps its own beside it
    PupilIdentity pupil;
    ExerciseKind exercise = ExerciseKind::Euler7;
    std::optional<int> variant;
    int levelBefore = 0;
    int levelAfter = 0;
    QString task;
    bool right = false;
    QString number;  // the pupil's answer, where the task asks for one

    static JournalRow Of(const CheckRecord &record, const PupilIdentity &pupil,
                         std::optional<int> variant, const QDateTime &time);
};

// The journal's columns, as a CSV file's header row.
QStringList JournalHeader();
// A row's fields in the header's order, safe to open in a spreadsheet: a text
// that starts with = + - @, a tab or a carriage return gets a leading
// apostrophe (as does one that starts with an apostrophe, so that it reads
// back as typed); numbers stay bare numbers.
QStringList JournalFields(const JournalRow &row);
QString InertText(const QString &text);

// RFC 4180: one record ended by CRLF; a field with a comma, a quote or a line
// break is quoted, its quotes doubled.
QByteArray CsvLine(const QStringList &fields);
// The records of CSV text. A last record without its line end is left out
// (it may still be being written) and counted in `unfinished`.
QList<QStringList> ParseCsv(const QByteArray &text, bool *unfinished = nullptr);

// A row as the spool keeps it: every field as given, nothing made inert, the
// id first. Empty when a line is not one.
QStringList SpoolFields(const JournalRow &row);
std::optional<JournalRow> RowFromSpool(const QStringList &fields);
// A row read back from a journal file's fields (the header's order).
std::optional<JournalRow> RowFromJournal(const QStringList &fields);
