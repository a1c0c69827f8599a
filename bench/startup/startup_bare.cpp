#include <QApplication>
#include <QMainWindow>
#include <QTimer>

// The yardstick: an empty main window of the trainer's size, shown, one turn
// of the event loop, quit.
int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.resize(928, 480);
    window.show();
    QTimer::singleShot(0, &application, &QCoreApplication::quit);
    return application.exec();
}
