#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTextBrowser>

#include "abouttab.h"
#include "app/setup.h"
#include "menutexts.h"

// Built twice: beside the browser plugin (it must be used) and in a folder
// without it (the plain view must make the same request).
#ifdef TST_ABOUT_EXPECT_PLUGIN
static const QString ExpectedKind = QStringLiteral("QtWebEngine");
#else
static const QString ExpectedKind = QStringLiteral("fallback");
#endif

// A web server on the loopback address that answers every request with a
// small page and keeps each request's first line, user agent and languages.
class PageServer : public QObject {
    Q_OBJECT
public:
    PageServer() {
        connect(&server_, &QTcpServer::newConnection, this, &PageServer::Accept);
        QVERIFY(server_.listen(QHostAddress::LocalHost));
    }
    QString Address() const {
        return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort());
    }

    QStringList requestLines;
    QStringList userAgents;
    QStringList acceptLanguages;

private:
    void Accept() {
        while (QTcpSocket *socket = server_.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }
    void Read(QTcpSocket *socket) {
        QByteArray &head = heads_[socket];
        head += socket->readAll();
        if (!head.contains("\r\n\r\n")) return;
        const QList<QByteArray> lines = head.left(head.indexOf("\r\n\r\n")).split('\n');
        requestLines << QString::fromLatin1(lines.first().trimmed());
        for (const QByteArray &line : lines) {
            if (line.toLower().startsWith("user-agent:")) {
                userAgents << QString::fromLatin1(line.mid(11).trimmed());
            }
            if (line.toLower().startsWith("accept-language:")) {
                acceptLanguages << QString::fromLatin1(line.mid(16).trimmed());
            }
        }
        heads_.remove(socket);
        // The title changes once the page has been drawn: two animation frames
        // run only in a page that is shown and painting.
        const QByteArray body =
            "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
            "<title>О программе</title></head><body><p>Страница сервера</p>"
            "<script>requestAnimationFrame(() => requestAnimationFrame(() => "
            "{ document.title = 'painted'; }));</script></body></html>";
        socket->write(
            "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n"
            "Connection: close\r\nContent-Length: " +
            QByteArray::number(body.size()) + "\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    QHash<QTcpSocket *, QByteArray> heads_;
};

// An address on the loopback where nobody listens.
static QString UnreachableServer() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost)) return {};
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

// Opens the view's context menu as a right click does and returns it.
static QMenu *OpenContextMenu(TWebBrowser *browser) {
    if (auto *plain = browser->findChild<QTextBrowser *>()) {
        const QPoint point = plain->viewport()->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, point,
                                plain->viewport()->mapToGlobal(point));
        QApplication::sendEvent(plain->viewport(), &event);
    } else {
        // The engine asks for its menu from its own process, after a real press.
        // Its renderer drops input until it has painted the page once.
        QWidget *engine = nullptr;
        for (QWidget *child : browser->findChildren<QWidget *>()) {
            if (child->inherits("QWebEngineView")) engine = child;
        }
        if (!engine ||
            !QTest::qWaitFor([&] { return engine->property("title").toString() == "painted"; },
                             30000)) {
            return nullptr;
        }
        QWidget *page = engine->focusProxy() ? engine->focusProxy() : engine;
        const QPoint point = page->rect().center();
        QTest::mousePress(page, Qt::RightButton, Qt::NoModifier, point);
        (void)QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 30000);
        QTest::mouseRelease(page, Qt::RightButton, Qt::NoModifier, point);
    }
    QMenu *menu = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())); }, 30000);
    return shown ? menu : nullptr;
}

class TestAbout : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
#if !defined(TST_ABOUT_EXPECT_PLUGIN) && defined(TRAINER_BROWSER_PLUGIN_IN_BUILD)
        // The plugin in the working folder or on Qt's plugin path must be ignored.
        QVERIFY(QFileInfo::exists(QStringLiteral(TRAINER_BROWSER_PLUGIN_IN_BUILD)));
        QVERIFY(
            QDir::setCurrent(QFileInfo(QStringLiteral(TRAINER_BROWSER_PLUGIN_IN_BUILD)).path()));
#endif
    }

    void aboutUrl_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("url");
        QTest::newRow("http") << "http://kvazorsk-school5.ru"
                              << "http://kvazorsk-school5.ru/ulmora.php?ver=v2.7";
        QTest::newRow("https with port") << "https://school.example.org:8443"
                                         << "https://school.example.org:8443/ulmora.php?ver=v2.7";
    }
    void aboutUrl() {
        QFETCH(QString, server);
        QFETCH(QString, url);
        QCOMPARE(AboutPageUrl(server, QStringLiteral("v2.7")).toString(QUrl::FullyEncoded), url);
    }

    void aboutPageSendsTheVersion() {
        PageServer server;
        AboutTab tab(server.Address());
        TWebBrowser *browser = tab.browser;
        QVERIFY(tab.Open());
        QCOMPARE(browser->ViewKind(), ExpectedKind);
        QVERIFY(tab.LastLoadOk());
        QTest::qWait(500);  // room for any later request, such as a guessed icon
        QCOMPARE(server.requestLines, QStringList{"GET /ulmora.php?ver=v2.7 HTTP/1.1"});
        QCOMPARE(server.userAgents.size(), 1);
        // Russian first, then nothing ranked above it.
        QCOMPARE(server.acceptLanguages.size(), 1);
        QVERIFY2(server.acceptLanguages.first().startsWith("ru-RU,ru"),
                 qPrintable(server.acceptLanguages.first()));
        QCOMPARE(server.userAgents.first().contains("QtWebEngine"),
                 ExpectedKind == QStringLiteral("QtWebEngine"));
        if (ExpectedKind == QStringLiteral("fallback")) {
            auto *plain = browser->findChild<QTextBrowser *>();
            QVERIFY(plain);
            QVERIFY(plain->toPlainText().contains("Страница сервера"));
        }
    }

    // Only actions that do something, and all in Russian.
    void contextMenuIsRussian() {
        PageServer server;
        AboutTab tab(server.Address());
        QVERIFY(tab.Open());
        QMenu *menu = OpenContextMenu(tab.browser);
        QVERIFY(menu);
        const QStringList texts = MenuTexts(menu);
        menu->close();
        QVERIFY(!texts.isEmpty());
        QVERIFY2(NonRussian(texts).isEmpty(), qPrintable(NonRussian(texts).join(", ")));
        // The engine's own menu also offers to save the page and show its source,
        // which do nothing here.
        if (ExpectedKind == QStringLiteral("QtWebEngine")) {
            QCOMPARE(texts, (QStringList{"Назад", "Вперёд", "Перезагрузить"}));
        }
    }

    void unreachableServerLeavesTheWindowWorking() {
        const QString address = UnreachableServer();
        QVERIFY(!address.isEmpty());
        AboutTab tab(address);
        ScriptedForm &f = tab.f;
        TWebBrowser *browser = tab.browser;
        QVERIFY(tab.Open());
        QVERIFY(!tab.LastLoadOk());
        if (ExpectedKind == QStringLiteral("fallback")) {
            auto *plain = browser->findChild<QTextBrowser *>();
            QVERIFY(plain);
            QVERIFY(plain->toPlainText().startsWith("Не удалось открыть страницу " + address));
        }
        // Another mode still works, and the about tab can be opened again.
        f.Trigger(4);
        QCOMPARE(f.form->Pages()->currentWidget()->objectName(), QStringLiteral("TabSheet2"));
        QCOMPARE(f.Caption(), QStringLiteral("МО Квазорск"));
        QVERIFY(tab.Open());
        QCOMPARE(f.form->Pages()->currentWidget()->objectName(), QStringLiteral("TabSheet5"));
        QVERIFY(!tab.LastLoadOk());
    }
};

int main(int argc, char *argv[]) {
    // The browser engine refuses to start as root with its sandbox on.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#if !defined(TST_ABOUT_EXPECT_PLUGIN) && defined(TRAINER_BROWSER_PLUGIN_IN_BUILD)
    qputenv("QT_PLUGIN_PATH",
            QFileInfo(QStringLiteral(TRAINER_BROWSER_PLUGIN_IN_BUILD)).path().toLocal8Bit());
#endif
    QApplication app(argc, argv);
    SetUpApplication();
    TestAbout test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_about.moc"
