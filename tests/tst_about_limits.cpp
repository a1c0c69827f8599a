// The plain about view against servers that misbehave: a huge page, an
// endless one, one that never answers and one that stops halfway. Each must
// end in the view's Russian failure text, with the connection closed and the
// window still working; a page within the limit still loads.
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTextBrowser>

#include "about/plainpageview.h"
#include "abouttab.h"
#include "app/setup.h"

namespace {

enum class Answer {
    Sized,      // Content-Length: size, then size bytes
    Unsized,    // no length: size bytes, then the connection closes
    Announced,  // Content-Length: size, then the body without end
    Endless,    // chunked, without end
    Silent,     // reads the request and says nothing
    Stalled,    // headers and a little of the body, then nothing
};

// One connection's answer, written as fast as the client takes it.
class BrokenServer : public QObject {
    Q_OBJECT
public:
    BrokenServer(Answer answer, qint64 size) : answer_(answer), size_(size) {
        connect(&server_, &QTcpServer::newConnection, this, &BrokenServer::Accept);
        QVERIFY(server_.listen(QHostAddress::LocalHost));
    }
    QString Address() const {
        return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort());
    }
    bool clientClosed = false;

private:
    void Accept() {
        socket_ = server_.nextPendingConnection();
        connect(socket_, &QTcpSocket::readyRead, this, &BrokenServer::Answer1);
        connect(socket_, &QTcpSocket::bytesWritten, this, &BrokenServer::Feed);
        connect(socket_, &QTcpSocket::disconnected, this, [this] { clientClosed = true; });
    }
    void Answer1() {
        head_ += socket_->readAll();
        if (answered_ || !head_.contains("\r\n\r\n")) return;
        answered_ = true;
        QByteArray headers = "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n";
        switch (answer_) {
            case Answer::Sized:
            case Answer::Announced:
                headers += "Content-Length: " + QByteArray::number(size_) + "\r\n";
                break;
            case Answer::Unsized:
                headers += "Connection: close\r\n";
                break;
            case Answer::Endless:
                headers += "Transfer-Encoding: chunked\r\n";
                break;
            case Answer::Silent:
                return;
            case Answer::Stalled:
                socket_->write(headers + "Content-Length: 1000\r\n\r\n<p>Начало");
                return;
        }
        socket_->write(headers + "\r\n");
        Feed();
    }
    // Keeps a little ahead of the client, never the whole body at once.
    void Feed() {
        const bool feeds = answer_ != Answer::Silent && answer_ != Answer::Stalled;
        if (!feeds || !answered_ || socket_->bytesToWrite() > 256 * 1024) return;
        const QByteArray line = "<p>Строка страницы сервера</p>\n";
        QByteArray block = line.repeated(64 * 1024 / line.size());
        switch (answer_) {
            case Answer::Sized:
            case Answer::Unsized:
                block.truncate(int(qMin<qint64>(block.size(), size_ - sent_)));
                if (block.isEmpty()) {
                    if (answer_ == Answer::Unsized) socket_->disconnectFromHost();
                    return;
                }
                break;
            case Answer::Endless:
                block = QByteArray::number(block.size(), 16) + "\r\n" + block + "\r\n";
                break;
            default:
                break;
        }
        sent_ += block.size();
        socket_->write(block);
    }

    const Answer answer_;
    const qint64 size_;
    QTcpServer server_;
    QTcpSocket *socket_ = nullptr;
    QByteArray head_;
    bool answered_ = false;
    qint64 sent_ = 0;
};

}  // namespace

Q_DECLARE_METATYPE(Answer)

class TestAboutLimits : public QObject {
    Q_OBJECT
private slots:
    void brokenServers_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("reason");  // empty: the page loads
        const qint64 limit = TWebBrowser::PageLimit;
        const QString tooLarge = QStringLiteral("Страница больше 2 МиБ");
        const QString tooSlow = QStringLiteral("Сервер не ответил вовремя");
        // clang-format off
        QTest::newRow("at the limit, announced") << Answer::Sized << limit << QString();
        QTest::newRow("at the limit, unannounced") << Answer::Unsized << limit << QString();
        QTest::newRow("one byte over, unannounced") << Answer::Unsized << limit + 1 << tooLarge;
        QTest::newRow("100 MiB announced") << Answer::Announced << 100 * 1024 * 1024ll << tooLarge;
        QTest::newRow("100 MiB unannounced") << Answer::Unsized << 100 * 1024 * 1024ll << tooLarge;
        QTest::newRow("endless chunked") << Answer::Endless << 0ll << tooLarge;
        QTest::newRow("never answers") << Answer::Silent << 0ll << tooSlow;
        QTest::newRow("stops halfway") << Answer::Stalled << 0ll << tooSlow;
        // clang-format on
    }
    void brokenServers() {
        QFETCH(Answer, answer);
        QFETCH(qint64, size);
        QFETCH(QString, reason);
        BrokenServer server(answer, size);
        AboutTab tab(server.Address());
        ScriptedForm &f = tab.f;
        TWebBrowser *browser = tab.browser;
        browser->SetTimeout(300);
        QVERIFY(tab.Open());
        QCOMPARE(browser->ViewKind(), QStringLiteral("fallback"));
        QCOMPARE(tab.loaded.size(), 1);
        QCOMPARE(tab.LastLoadOk(), reason.isEmpty());
        auto *plain = browser->findChild<QTextBrowser *>();
        QVERIFY(plain);
        if (reason.isEmpty()) {
            // Far too many paragraphs to lay out: the page's text, without its markup.
            QVERIFY(plain->toPlainText().startsWith(TPlainPageView::WithoutMarkupNotice +
                                                    "\n\nСтрока страницы сервера\n"));
        } else {
            QCOMPARE(plain->toPlainText(),
                     QStringLiteral("Не удалось открыть страницу %1/ulmora.php?ver=v2.7\n%2")
                         .arg(server.Address(), reason));
            // The view let the connection go rather than read on.
            QTRY_VERIFY_WITH_TIMEOUT(server.clientClosed, 30000);
        }
        // No late second verdict, and the window goes on.
        QTest::qWait(100);
        QCOMPARE(tab.loaded.size(), 1);
        f.Trigger(4);
        QCOMPARE(f.form->Pages()->currentWidget()->objectName(), QStringLiteral("TabSheet2"));
    }
};

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    SetUpApplication();
    TestAboutLimits test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_about_limits.moc"
