// On a display whose OpenGL cannot make the context the browser engine draws
// through, the about tab uses its plain view, and the engine is never loaded.
// Built beside the browser plugin; runs on an X server of its own (Xvfb), and
// asks for a kind of context (OpenVG) that the display's OpenGL cannot make.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QSurfaceFormat>
#include <QTest>
#include <QTextBrowser>
#include <cstdio>

#include "abouttab.h"
#include "app/setup.h"
#include "hostilecases.h"
#include "hostileserver.h"

namespace {

pid_t xServer = 0;

// Starts Xvfb on a display number it picks itself; empty when it cannot.
QByteArray StartXServer() {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    xServer = fork();
    if (xServer == 0) {
        close(pipeEnds[0]);
        const QByteArray fd = QByteArray::number(pipeEnds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.constData(), "-screen", "0", "1024x768x24",
               "-nolisten", "tcp", static_cast<char *>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    QByteArray number;
    char c = 0;
    while (read(pipeEnds[0], &c, 1) == 1 && c != '\n') number += c;
    close(pipeEnds[0]);
    return number.isEmpty() ? QByteArray() : ":" + number;
}

bool EngineLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

}  // namespace

class TestAboutGlFallback : public QObject {
    Q_OBJECT
private slots:
    void plainViewWhenOpenGlFails() {
        THostileServer server;
        server.Serve(QStringLiteral("/ulmora.php"), HostilePage(ServerPage()));
        AboutTab tab(server.Origin());
        QVERIFY(tab.Open());
        QVERIFY(tab.LastLoadOk());
        QCOMPARE(tab.browser->ViewKind(), QStringLiteral("fallback"));
        QVERIFY(
            tab.browser->findChild<QTextBrowser *>()->toPlainText().contains("Страница сервера"));
        QVERIFY(!EngineLoaded());
    }
};

int main(int argc, char *argv[]) {
    const QByteArray display = StartXServer();
    if (display.isEmpty()) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    qputenv("DISPLAY", display);
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenVG);
    QSurfaceFormat::setDefaultFormat(format);
    int status = 0;
    {
        QApplication app(argc, argv);
        SetUpApplication();
        TestAboutGlFallback test;
        status = QTest::qExec(&test, argc, argv);
    }
    kill(xServer, SIGTERM);
    waitpid(xServer, nullptr, 0);
    return status;
}

#include "tst_about_glfallback.moc"
