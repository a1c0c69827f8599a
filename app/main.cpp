/*
 * Starts the program: an action other than the window goes to RunWithoutWindow before a
 * QApplication exists; otherwise a journal given on the command line is checked, the form is
 * started and shown, and the event loop runs.
 */
#include <QApplication>
#include <cstdio>

#include "app/commandline.h"
#include "app/form1.h"
#include "app/journalcommands.h"
#include "app/setup.h"
#include "app/teacherdesk.h"

int main(int argc, char *argv[]) {
    // Read before the application object: a worksheet needs no display.
    const CommandLine command = ParseCommandLine(ArgumentsOf(argc, argv));
    if (command.action != CommandLine::Action::Window) return RunWithoutWindow(command, argc, argv);
    QApplication application(argc, argv);
    SetUpApplication();
    // The third field, the computer, stays empty here; TJournalDesk takes the host name for its
    // own pupil.
    const PupilIdentity pupil{command.pupil, command.schoolClass, QString()};
    QString error;
    if (!command.journal.isEmpty() && !CheckJournal(command.journal, pupil, &error)) {
        std::fputs(QStringLiteral("Project1: журнал «%1»: %2\n")
                       .arg(command.journal, error)
                       .toUtf8()
                       .constData(),
                   stderr);
        return 2;
    }
    TForm1 form;
    form.TeacherDesk().StartRun(command.variant, command.journal, pupil);
    form.show();
    return application.exec();
}
