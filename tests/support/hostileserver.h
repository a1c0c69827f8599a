#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QStringList>
#include <QThread>

// What the hostile server answers on one path.
struct HostileAnswer {
    enum class Kind {
        Whole,   // head, its length, the body, then the connection closes
        Raw,     // the body's bytes exactly as given, then the connection closes
        Stream,  // head, prefix, then the body again and again as the client reads
        Silent,  // reads the request and says nothing
    };
    Kind kind = Kind::Whole;
    // Status line and headers, without the blank line that ends them.
    QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8";
    QByteArray prefix;
    QByteArray body;
    bool chunked = false;  // Stream: in chunks
    qint64 total = -1;     // Stream: bytes of repeated body in all; -1 without end
};

HostileAnswer HostilePage(const QByteArray &html);
HostileAnswer HostileRedirect(const QByteArray &location);
HostileAnswer HostileRaw(const QByteArray &bytes);
HostileAnswer HostileStream(const QByteArray &body, qint64 total, bool chunked = false);
HostileAnswer HostileSilence();
// A gzip body without end whose every 13 bytes inflate to 2,064 zero bytes.
HostileAnswer HostileGzipBomb();

// A web server on the loopback address for tests, on a thread of its own so
// that what it sends never holds up the event loop the tests time. A path
// not served gets a short 404. Bounded: each connection ends after Lifetime
// milliseconds, and connections past ConnectionLimit are closed at once.
class THostileServer {
public:
    static constexpr int Lifetime = 60000;
    static constexpr int ConnectionLimit = 64;

    THostileServer();
    ~THostileServer();
    THostileServer(const THostileServer &) = delete;
    THostileServer &operator=(const THostileServer &) = delete;

    // The path without its query.
    void Serve(const QString &path, const HostileAnswer &answer);
    QString Origin() const;  // http://127.0.0.1:<port>

    int Connections() const;       // accepted, answered or not
    QStringList Requests() const;  // request lines as received
    // Bytes the server has handed to the network in answer on this path.
    qint64 BytesSent(const QString &path) const;

private:
    friend class THostileWorker;
    HostileAnswer AnswerFor(const QString &path) const;
    void CountConnection();
    void Count(const QByteArray &requestLine);
    void CountSent(const QString &path, qint64 bytes);

    QThread thread_;
    class THostileWorker *worker_ = nullptr;
    quint16 port_ = 0;
    mutable QMutex mutex_;
    QHash<QString, HostileAnswer> answers_;
    int connections_ = 0;
    QStringList requests_;
    QHash<QString, qint64> sent_;
};
