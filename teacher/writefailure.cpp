/*
 * Words a failed write for the teacher in Russian, finding the reason by looking at the path
 * afresh.
 */
#include "teacher/writefailure.h"

#include <QDir>
#include <QFileInfo>

QString WhyNotWritten(const QString &path) {
    const QFileInfo info(path);
    if (info.isDir()) return QStringLiteral("это папка");
    if (!info.absoluteDir().exists()) {
        return QStringLiteral("нет папки «") + QDir::toNativeSeparators(info.absolutePath()) +
               QStringLiteral("»");
    }
    // What remains once the path is no folder and its parent exists; neither cause is tested.
    return QStringLiteral("нет права на запись или нет места на диске");
}

QString WriteFailure(const QString &path, const QString &why) {
    return QStringLiteral("не удалось записать «") + QDir::toNativeSeparators(path) +
           QStringLiteral("»: ") + why;
}
