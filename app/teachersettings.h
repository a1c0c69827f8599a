#pragma once

#include <QSettings>
#include <QString>
#include <QVariant>

// Where a teacher's setting came from: only the window's own may be changed
// from the window.
enum class SettingSource { Window, CommandLine, System };

// The user's settings of the program: ~/.config/kvazorsk/logic-trainer.conf.
QSettings TeacherSettings();
// The administrator's setting for every user of the computer, from
// /etc/xdg/kvazorsk/logic-trainer.conf; invalid when there is none.
QVariant SystemSetting(const QString &key);
// What a menu item adds to its text when its setting is not the window's.
QString SourceNote(SettingSource source);
