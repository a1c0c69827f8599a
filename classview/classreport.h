#pragma once

#include <QString>

#include "teacher/classjournal.h"

class QPagedPaintDevice;

// The printed reports, A4 in vector graphics, on a PDF writer or a printer:
// the class report (the class page's table with its legend, then the hardest
// tasks) and the pupil report for a parents' meeting (the pupil's figures,
// both charts, then every check). False, with `error` in Russian, when
// nothing could be drawn.
bool PrintClassReport(QPagedPaintDevice &device, ClassJournal &journal, const ReportFilter &filter,
                      QString *error);
bool PrintPupilReport(QPagedPaintDevice &device, ClassJournal &journal, const QString &pupil,
                      const QString &schoolClass, const ReportFilter &filter, QString *error);

// The same reports as PDF files, written whole or not at all.
bool WriteClassReportPdf(const QString &path, ClassJournal &journal, const ReportFilter &filter,
                         QString *error);
bool WritePupilReportPdf(const QString &path, ClassJournal &journal, const QString &pupil,
                         const QString &schoolClass, const ReportFilter &filter, QString *error);
