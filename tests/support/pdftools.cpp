/*
 * Reads PDFs back by running pdftotext and pdftoppm as child processes, and sorts the pixels of a
 * rendered page by colour. Both readers go through Run, which waits for the tool and logs its
 * error output on failure, so a broken tool shows up as a null result.
 */
#include "pdftools.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// True only for a normal exit with code 0 within 60 seconds; otherwise out is left untouched.
bool Run(const QString &program, const QStringList &arguments, QByteArray *out = nullptr) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
        return false;
    }
    if (out) *out = process.readAllStandardOutput();
    return true;
}

}  // namespace

QString PdfText(const QString &pdf, int firstPage, int lastPage) {
    // In the order the sheet draws its text, and with its hyphens: pdftotext
    // would otherwise join a line ending in " -" to the next without the dash.
    QStringList arguments{QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                          QStringLiteral("-f"), QString::number(firstPage)};
    // Without -l pdftotext reads on to the end of the document.
    if (lastPage > 0) arguments << QStringLiteral("-l") << QString::number(lastPage);
    // The dash sends the text to standard output, where Run collects it.
    arguments << pdf << QStringLiteral("-");
    QByteArray out;
    if (!Run(QStringLiteral("pdftotext"), arguments, &out)) return {};
    return QString::fromUtf8(out);
}

QString Flat(const QString &text) {
    static const QRegularExpression space(QStringLiteral("\\s+"));
    return QString(text).replace(space, QStringLiteral(" ")).trimmed();
}

QImage RenderedPage(const QString &pdf, int page, int dpi) {
    // The folder goes when this function returns, so the picture has to be loaded before that.
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    // With -singlefile the output is named prefix.png, without a page number, so the name is known
    // beforehand.
    if (!Run(QStringLiteral("pdftoppm"),
             {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
              QString::number(page), QStringLiteral("-l"), QString::number(page),
              QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, prefix})) {
        return {};
    }
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

bool IsDark(QRgb pixel) { return qGray(pixel) < 110; }

bool IsShade(QRgb pixel) {
    const int grey = qGray(pixel);
    // The red-blue limit keeps colours out: (180, 175, 170) passes with grey 175, while (200, 170,
    // 120) has grey 172 but differs by 80.
    return grey > 150 && grey < 200 && qAbs(qRed(pixel) - qBlue(pixel)) < 12;
}

bool IsPaper(QRgb pixel) { return qRed(pixel) > 240 && qGreen(pixel) > 240 && qBlue(pixel) > 240; }
