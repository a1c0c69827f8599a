#pragma once

#include <QImage>
#include <QString>

// A PDF read back with poppler-utils, as a person or a printer would see it.

// The text of pages first..last (0 for the last page) in the order it was
// drawn, as pdftotext -raw gives it; a null string when pdftotext failed.
QString PdfText(const QString &pdf, int firstPage = 1, int lastPage = 0);
// The text with every run of white space made one blank.
QString Flat(const QString &text);
// Page (1 first) rendered by pdftoppm at dpi; a null image on failure.
QImage RenderedPage(const QString &pdf, int page, int dpi);
// Whether a pixel shows ink, the key's grey, or paper.
bool IsDark(QRgb pixel);
bool IsShade(QRgb pixel);
bool IsPaper(QRgb pixel);
