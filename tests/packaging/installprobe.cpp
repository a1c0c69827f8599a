// Preloaded (LD_PRELOAD) into an installed Project1 by the packaging tests, so
// that the installed program runs unchanged. Once the window is up it prints
// the window caption and opens the about tab through the program's own menu
// action. The program asks its configured server; a loopback server of the
// probe stands in as the application's HTTP proxy, so the request arrives
// there as the program made it. The probe prints the request and where the
// browser plugin was loaded from, and quits. Exit status 0 when the page was
// requested and loaded.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QNetworkProxy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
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
        // The view is made on the first navigation, once its plugin has loaded.
        Say(QStringLiteral("view: ") + sender()->property("viewKind").toString());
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
                    const QByteArray lower = text.toLower();
                    if (text.startsWith("GET ") || text.startsWith("CONNECT ") ||
                        lower.startsWith("host:") || lower.startsWith("user-agent:") ||
                        lower.startsWith("accept-language:")) {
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
    // Both views, the engine's and the plain one, go through the application's proxy.
    QNetworkProxy::setApplicationProxy(
        QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), server->serverPort()));
    auto *about = form->findChild<QAction *>(QStringLiteral("Action7"));
    if (!about) {
        Say(QStringLiteral("no about action"));
        return Finish(1);
    }
    about->trigger();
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
