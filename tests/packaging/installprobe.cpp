// Preloaded (LD_PRELOAD) into an installed Project1 by the packaging tests, so
// that the installed program runs unchanged. Once the window is up it prints
// the window caption, opens a page on a loopback server in the about tab's
// browser, prints the request and where the browser plugin was loaded from,
// and quits. Exit status 0 when the page was requested and loaded.
#include <QApplication>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <cstdio>

namespace {

void Say(const QString &line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

void Finish(int status) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (maps.open(QIODevice::ReadOnly)) {
        QStringList plugins;
        for (const QByteArray &line : maps.readAll().split('\n')) {
            const int path = line.indexOf('/');
            if (path >= 0 && line.contains("trainer_browser")) {
                const QString file = QString::fromLocal8Bit(line.mid(path));
                if (!plugins.contains(file)) plugins << file;
            }
        }
        for (const QString &file : plugins) Say(QStringLiteral("plugin: ") + file);
    }
    QCoreApplication::exit(status);
}

// Ends the run when the browser reports its page.
class LoadWatcher : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
public slots:
    void Loaded(bool ok) {
        Say(QStringLiteral("loaded: ") + (ok ? QStringLiteral("yes") : QStringLiteral("no")));
        Finish(ok ? 0 : 1);
    }
};

void Probe() {
    QWidget *form = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("Form1")) form = widget;
    }
    if (!form || !form->isVisible()) {
        Say(QStringLiteral("no main window"));
        return Finish(1);
    }
    Say(QStringLiteral("caption: ") + form->windowTitle());
    QObject *browser = form->findChild<QObject *>(QStringLiteral("WebBrowser1"));
    auto *server = new QTcpServer(qApp);
    if (!browser || !server->listen(QHostAddress::LocalHost)) {
        Say(QStringLiteral("no browser or no server"));
        return Finish(1);
    }
    QObject::connect(server, &QTcpServer::newConnection, server, [server] {
        while (QTcpSocket *socket = server->nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                const QByteArray head = socket->peek(socket->bytesAvailable());
                if (!head.contains("\r\n\r\n")) return;
                socket->readAll();
                for (const QByteArray &line : head.split('\n')) {
                    const QByteArray text = line.trimmed();
                    if (text.startsWith("GET ") || text.toLower().startsWith("user-agent:")) {
                        Say(QStringLiteral("request: ") + QString::fromLatin1(text));
                    }
                }
                const QByteArray body = "<html><body><p>probe</p></body></html>";
                socket->write(
                    "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n"
                    "Content-Length: " +
                    QByteArray::number(body.size()) + "\r\n\r\n" + body);
                socket->disconnectFromHost();
            });
        }
    });
    QObject::connect(browser, SIGNAL(LoadFinished(bool)), new LoadWatcher(server),
                     SLOT(Loaded(bool)));
    const QUrl url(
        QStringLiteral("http://127.0.0.1:%1/ulmora.php?ver=v2.7").arg(server->serverPort()));
    if (!QMetaObject::invokeMethod(browser, "Navigate", Q_ARG(QUrl, url))) {
        Say(QStringLiteral("cannot navigate"));
        return Finish(1);
    }
    Say(QStringLiteral("view: ") + browser->property("viewKind").toString());
    QTimer::singleShot(60000, qApp, [] {
        Say(QStringLiteral("no page within a minute"));
        Finish(1);
    });
}

void Start() {
    // The browser's helper processes must not inherit the probe.
    qunsetenv("LD_PRELOAD");
    QTimer::singleShot(0, qApp, Probe);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Start)

#include "installprobe.moc"
