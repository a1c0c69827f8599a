#include <QApplication>

#include "app/commandline.h"
#include "app/form1.h"
#include "app/setup.h"
#include "app/teacherdesk.h"

int main(int argc, char *argv[]) {
    // Read before the application object: a worksheet needs no display.
    const CommandLine command = ParseCommandLine(ArgumentsOf(argc, argv));
    if (command.action != CommandLine::Action::Window) return RunWithoutWindow(command, argc, argv);
    QApplication application(argc, argv);
    SetUpApplication();
    TForm1 form;
    form.TeacherDesk().StartRun(command.variant, command.resultsFile);
    form.show();
    return application.exec();
}
