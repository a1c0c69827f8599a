#pragma once

// The program itself run from a shell, for the tests of what it does
// without a window.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct ProgramRun {
    int status = -1;  // -1: it did not end by itself within two minutes
    QString out;
    QString err;
};

// The caller's environment without a display of any kind.
QProcessEnvironment Headless();

ProgramRun RunProgram(const QString &program, const QStringList &arguments,
                      const QProcessEnvironment &environment = Headless());
