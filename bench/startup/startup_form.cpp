#include <QApplication>
#include <QTimer>

#include "app/form1.h"
#include "app/setup.h"

// The trainer's start-up as main() does it, except that it quits after one
// turn of the event loop.
int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    SetUpApplication();
    TForm1 form;
    form.show();
    QTimer::singleShot(0, &application, &QCoreApplication::quit);
    return application.exec();
}
