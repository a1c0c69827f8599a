#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "teacher/classjournal.h"

// A page of the class view as a plain table, for a spreadsheet or a report:
// a cell is a number (int or double, a share as 0..1), a date-time or a text.
struct ReportTable {
    QString title;  // "Класс 8Б", "Иванов Пётр, 8Б", "Трудные задания"
    QStringList header;
    QList<QList<QVariant>> rows;
};

ReportTable ClassReportTable(const QList<ClassRow> &rows, const ReportFilter &filter);
ReportTable PupilReportTable(const QString &pupil, const QString &schoolClass,
                             const QList<JournalRow> &checks);
ReportTable HardTasksReportTable(const QList<HardTask> &tasks);

// The table as a file, written whole or not at all (QSaveFile); false with
// `error` in Russian otherwise. CSV: UTF-8 with a byte order mark, RFC 4180,
// every text made inert (InertText), numbers bare. XLSX: one sheet, numbers
// as numbers, shares as percentages, texts as texts (never formulas).
bool WriteReportCsv(const ReportTable &table, const QString &path, QString *error);
bool WriteReportXlsx(const ReportTable &table, const QString &path, QString *error);
