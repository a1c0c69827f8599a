/*
 * Gives access to the program's settings under one organisation and application name, shared by
 * the user's and the system-wide store.
 */
#include "app/teachersettings.h"

namespace {
const QString Organization = QStringLiteral("kvazorsk");
const QString Application = QStringLiteral("logic-trainer");
}  // namespace

QSettings TeacherSettings() { return QSettings(Organization, Application); }

QVariant SystemSetting(const QString &key) {
    // The system scope skips the user's own file, so a user's value cannot pass for the
    // administrator's.
    return QSettings(QSettings::SystemScope, Organization, Application).value(key);
}

QString SourceNote(SettingSource source) {
    switch (source) {
        case SettingSource::CommandLine:
            return QStringLiteral(" (задан в командной строке)");
        case SettingSource::System:
            return QStringLiteral(" (задан администратором)");
        case SettingSource::Window:
            break;
    }
    return {};
}
