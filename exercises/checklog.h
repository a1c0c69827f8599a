#pragma once

#include <QObject>
#include <QString>

#include "logic/checkrecord.h"

// The window's announcer, made as its child on first use.
TCheckEvents &CheckEvents(QObject &window);
// Announces one check made in the window.
void LogCheck(QObject &window, ExerciseKind exercise, int levelBefore, int levelAfter,
              const QString &task, bool right, const QString &number = QString());
