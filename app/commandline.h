#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "logic/exercisekinds.h"

// What the program was asked to do on its command line.
struct CommandLine {
    enum class Action { Window, Help, Version, Worksheet, JournalSetup, JournalReport, Error };
    Action action = Action::Window;
    QString error;  // Russian, for Error

    std::optional<int> variant;
    // --journal's folder or address, or --results's file: where checks go.
    QString journal;
    QString pupil;        // --pupil
    QString schoolClass;  // --class
    QString setupUri;     // --journal-setup
    // --journal-report's checks from..to (either may be null); its journal is `journal`
    // and its file `output`, whose extension names the format.
    QDate from, to;

    ExerciseKind kind = ExerciseKind::Euler7;
    QString output;
    int count = 0;
    int level = 0;  // 0: the first level (the sector tables: every problem in turn)

    bool platformGiven = false;  // Qt's -platform was among the arguments
};

// The arguments as the program got them, the program's name first.
QStringList ArgumentsOf(int argc, char **argv);

// Reads the arguments before any application object exists, passing over
// Qt's own options (-platform, -style and the like).
CommandLine ParseCommandLine(const QStringList &arguments);

QString HelpText();
QString VersionMessage();

// Carries out a command that opens no window: the help, the version, a
// worksheet, the journal's setup in a database, a journal's report, or the report of a bad option.
// A worksheet is drawn on the offscreen platform unless a platform was chosen, so no display is
// needed. Returns the exit status: 0 done, 2 a bad option, a file not written or a journal not set
// up.
int RunWithoutWindow(const CommandLine &command, int &argc, char **argv);
