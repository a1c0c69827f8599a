#include <QApplication>

#include "form1.h"
#include "setup.h"

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    SetUpApplication();
    TForm1 form;
    form.show();
    return application.exec();
}
