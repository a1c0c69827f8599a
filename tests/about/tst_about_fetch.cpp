// The plain view's HTTP reader against answers good and bad: what it hands
// on, the Russian reason it gives up with, and how many times it asked.
#include <QNetworkProxy>
#include <QSignalSpy>
#include <QTest>

#include "about/pagefetch.h"
#include "hostileserver.h"

// Drives TPageFetch against servers on the loopback and checks the one result of each run: a body
// through Finished or a Russian reason through Failed. Each row of answers_data pairs a
// HostileAnswer with the expected outcome and number of connections; answers() serves it, starts
// the fetch, waits for a signal and compares. The other tests use a THostileServer as a forbidden
// redirect target and as an HTTP proxy. Spies are attached before Start so that no signal is
// missed.
Q_DECLARE_METATYPE(HostileAnswer)

namespace {

// The "silent" row has to wait this out, so it stays far below the 30000 ms the tests allow for a
// signal.
constexpr int Timeout = 500;
// The limit is inclusive: a body of exactly 1048576 bytes passes and one byte more fails. The
// expected texts spell it as "1 МиБ", so they change along with it.
constexpr qint64 Limit = 1024 * 1024;
const QByteArray Page = "<p>Страница сервера</p>";
const QString Malformed = QStringLiteral("Сервер прислал ответ, который не удалось разобрать");

// Sizes count UTF-8 bytes, not letters. Page has 38 bytes: the first chunk takes 5 ("<p>" and the
// two-byte "С"), the second 33, written as hexadecimal 21. The extension "x=y" and the trailer
// line must not reach the body.
HostileAnswer Chunked() {
    return HostileRaw("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5;x=y\r\n" +
                      Page.left(5) + "\r\n" + QByteArray::number(Page.size() - 5, 16) + "\r\n" +
                      Page.mid(5) + "\r\n0\r\nX-Trailer: 1\r\n\r\n");
}

// The outcome as one string: the page's body, or "failed: <reason>".
QString Outcome(QSignalSpy &finished, QSignalSpy &failed) {
    // One of the spies must already hold a signal, since first() on an empty list is invalid;
    // answers() waits for that.
    if (!finished.isEmpty()) return QString::fromUtf8(finished.first().first().toByteArray());
    return QStringLiteral("failed: ") + failed.first().first().toString();
}

}  // namespace

class TestAboutFetch : public QObject {
    Q_OBJECT
private slots:
    void answers_data() {
        QTest::addColumn<HostileAnswer>("answer");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<int>("connections");
        const QString page = QString::fromUtf8(Page);
        const QByteArray ok = "HTTP/1.1 200 OK\r\n";
        HostileAnswer notFound = HostilePage(Page);
        // Only the status line changes; the body is still a good page, so the code alone must
        // cause the failure.
        notFound.head = "HTTP/1.1 404 Not Found";
        HostileAnswer gzip = HostilePage(Page);
        gzip.head += "\r\nContent-Encoding: gzip";
        // clang-format off
        QTest::newRow("with its length") << HostilePage(Page) << page << 1;
        QTest::newRow("in chunks") << Chunked() << page << 1;
        // With neither a length nor chunks, only the close of the connection marks the end of the
        // body.
        QTest::newRow("to the close") << HostileRaw(ok + "\r\n" + Page) << page << 1;
        QTest::newRow("after an interim answer") << HostileRaw("HTTP/1.1 100 Continue\r\n\r\n" + ok + "Content-Length: 4\r\n\r\nbody") << "body" << 1;
        QTest::newRow("at the limit") << HostilePage(QByteArray(Limit, 'a')) << QString(Limit, 'a') << 1;
        QTest::newRow("over the limit, announced") << HostileStream("a", Limit + 1) << "failed: Страница больше 1 МиБ" << 1;
        // No length is announced here, so the excess can be found only by counting the bytes as
        // they arrive.
        QTest::newRow("over the limit, in chunks") << HostileStream("a", -1, true) << "failed: Страница больше 1 МиБ" << 1;
        QTest::newRow("no status line") << HostileRaw("GARBAGE\r\n\r\n" + Page) << "failed: " + Malformed << 1;
        QTest::newRow("a bad status") << HostileRaw("HTTP/1.1 abc\r\n\r\n") << "failed: " + Malformed << 1;
        QTest::newRow("a header line without a colon") << HostileRaw(ok + "Nonsense\r\n\r\n") << "failed: " + Malformed << 1;
        // 33 lines of 1012 bytes make 33396, just over 32768, while the number of lines stays well
        // below that of the next row.
        QTest::newRow("32 KiB of head") << HostileRaw(ok + QByteArray("X-Filler: " + QByteArray(1000, 'a') + "\r\n").repeated(33) + "\r\n") << "failed: " + Malformed << 1;
        // Only 808 bytes of filler, so it is the number of lines that is refused, not their size.
        QTest::newRow("101 header lines") << HostileRaw(ok + QByteArray("X-A: b\r\n").repeated(101) + "\r\n") << "failed: " + Malformed << 1;
        QTest::newRow("a bad chunk size") << HostileRaw(ok + "Transfer-Encoding: chunked\r\n\r\nzz\r\n") << "failed: " + Malformed << 1;
        QTest::newRow("two lengths") << HostileRaw(ok + "Content-Length: 1\r\nContent-Length: 2\r\n\r\nab") << "failed: " + Malformed << 1;
        QTest::newRow("closed at once") << HostileRaw({}) << "failed: Сервер закрыл соединение, не ответив" << 1;
        QTest::newRow("cut short") << HostileRaw(ok + "Content-Length: 100\r\n\r\nabc") << "failed: Сервер оборвал ответ" << 1;
        QTest::newRow("compressed") << gzip << "failed: Сервер прислал сжатую страницу, хотя его просили не сжимать" << 1;
        QTest::newRow("not found") << notFound << "failed: Сервер ответил кодом 404" << 1;
        QTest::newRow("silent") << HostileSilence() << "failed: Сервер не ответил вовремя" << 1;
        QTest::newRow("redirect home") << HostileRedirect("/next") << page << 2;
        // The first request plus RedirectLimit followed redirects; the query does not matter to
        // the server's choice of answer, so "?again" gets the same redirect.
        QTest::newRow("redirect loop") << HostileRedirect("/ulmora.php?again") << "failed: Слишком много перенаправлений" << 1 + TPageFetch::RedirectLimit;
        QTest::newRow("redirect to a file") << HostileRedirect("file:///etc/passwd") << "failed: Сервер отправил на другой адрес: file:///etc/passwd" << 1;
        QTest::newRow("redirect without a place") << HostileRedirect("") << "failed: " + Malformed << 1;
        // clang-format on
    }
    void answers() {
        QFETCH(HostileAnswer, answer);
        QFETCH(QString, outcome);
        QFETCH(int, connections);
        THostileServer server;
        server.Serve(QStringLiteral("/ulmora.php"), answer);
        server.Serve(QStringLiteral("/next"), HostilePage(Page));
        TPageFetch fetch;
        QSignalSpy finished(&fetch, &TPageFetch::Finished);
        QSignalSpy failed(&fetch, &TPageFetch::Failed);
        fetch.Start(QUrl(server.Origin() + "/ulmora.php?ver=v2.7"), "ru-RU", Limit, Timeout);
        // On a timeout the macro leaves the test, so Outcome() below can rely on a signal being
        // there.
        QTRY_VERIFY_WITH_TIMEOUT(finished.size() + failed.size() == 1, 30000);
        QCOMPARE(Outcome(finished, failed), outcome);
        QVERIFY(!fetch.IsRunning());
        QCOMPARE(server.Connections(), connections);
        QCOMPARE(server.Requests().first(), QStringLiteral("GET /ulmora.php?ver=v2.7 HTTP/1.1"));
    }

    // A redirect to the same host on another port is another site: refused
    // before anything is asked of it.
    void redirectElsewhere() {
        THostileServer server;
        THostileServer elsewhere;
        server.Serve(QStringLiteral("/ulmora.php"),
                     HostileRedirect(elsewhere.Origin().toLatin1() + "/page"));
        TPageFetch fetch;
        QSignalSpy failed(&fetch, &TPageFetch::Failed);
        fetch.Start(QUrl(server.Origin() + "/ulmora.php"), "ru-RU", Limit, Timeout);
        QVERIFY(failed.wait(30000));
        QCOMPARE(failed.first().first().toString(),
                 "Сервер отправил на другой адрес: " + elsewhere.Origin() + "/page");
        QCOMPARE(elsewhere.Connections(), 0);
    }

    // Through the application's HTTP proxy the whole address is asked, as any
    // other request of the program does.
    void throughProxy() {
        // A client asks a proxy for the whole address, so the answer is registered under the full
        // URL instead of a path.
        THostileServer proxy;
        proxy.Serve(QStringLiteral("http://school.invalid/ulmora.php"), HostilePage(Page));
        const QUrl address(proxy.Origin());
        QNetworkProxy::setApplicationProxy(
            QNetworkProxy(QNetworkProxy::HttpProxy, address.host(), quint16(address.port())));
        TPageFetch fetch;
        QSignalSpy finished(&fetch, &TPageFetch::Finished);
        // The top-level domain "invalid" is reserved and does not resolve, so the page can arrive
        // only through the proxy.
        fetch.Start(QUrl("http://school.invalid/ulmora.php?ver=v2.7"), "ru-RU", Limit, Timeout);
        const bool arrived = finished.wait(30000);
        // The proxy is set for the whole process. It is reset before QVERIFY, which returns from
        // the test on failure and would leave the proxy in place for whatever runs next.
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        QVERIFY(arrived);
        QCOMPARE(proxy.Requests(),
                 QStringList{"GET http://school.invalid/ulmora.php?ver=v2.7 HTTP/1.1"});
    }
};

QTEST_GUILESS_MAIN(TestAboutFetch)
#include "tst_about_fetch.moc"
