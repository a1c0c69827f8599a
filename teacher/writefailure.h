#pragma once

#include <QString>

// What a teacher reads when a sheet, a report or a table cannot be saved.

// Why `path` cannot be written, in Russian: «это папка», «нет папки «…»», or
// no right or no room.
QString WhyNotWritten(const QString &path);
// «не удалось записать «path»: why».
QString WriteFailure(const QString &path, const QString &why);
