#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

#include "logic/checkrecord.h"

// The results log: a CSV file (RFC 4180, UTF-8) with one header row and one
// row per check. Many trainers may append to one file in a shared folder:
// each append holds a lock file beside it and writes its row in one piece.
class ResultsLog {
public:
    explicit ResultsLog(const QString &path) : path_(path) {}
    const QString &Path() const { return path_; }

    // Appends one row, with the header first into an empty file. On failure
    // nothing is written and `error` says why, in Russian.
    bool Append(const QStringList &fields, QString *error = nullptr) const;

    static QStringList Header();
    // One record as CSV, ended by CRLF; a field with a comma, a quote or a
    // line break is quoted, its quotes doubled.
    static QByteArray Line(const QStringList &fields);
    // The fields of a record, in the header's order.
    static QStringList Row(const CheckRecord &record, const QDateTime &time,
                           std::optional<int> variant);

private:
    QString path_;
};
