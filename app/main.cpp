#include <QApplication>

#include "form1.h"

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(ApplicationTitle);
    QApplication::setDesktopFileName(QStringLiteral("ru.kvazorsk.LogicTrainer"));
    TForm1 form;
    form.show();
    return application.exec();
}
