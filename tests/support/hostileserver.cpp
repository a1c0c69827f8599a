/*
 * Answers HTTP requests with prepared responses, among them broken, endless and silent ones, and
 * counts what was asked and sent. The constructor starts a thread and has its worker listen there.
 * For each connection the worker gathers the request head, looks up the answer for its path and
 * writes it; a streamed answer is then topped up each time the socket reports bytes written. The
 * answers and counters are shared between the two threads, so both sides reach them through
 * methods that take the mutex.
 */
#include "hostileserver.h"

#include <QMutexLocker>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

namespace {

// The server keeps at most this much unsent, so that it only ever feeds a
// client as fast as the client reads.
constexpr qint64 Backlog = 1024 * 1024;
// A client that sends more than this without ending its head is cut off, which bounds the memory
// one request can take.
constexpr qint64 RequestHeadLimit = 64 * 1024;

// One connection's state on the server's thread.
struct Connection {
    // The socket deletes itself on disconnection; the pointer then turns null and Feed sees it.
    QPointer<QTcpSocket> socket;
    QByteArray head;
    QString path;
    HostileAnswer answer;
    bool answered = false;
    // Bytes of repeated body queued so far; the prefix and the chunk framing are not counted.
    qint64 streamed = 0;
};

}  // namespace

HostileAnswer HostilePage(const QByteArray &html) {
    HostileAnswer answer;
    answer.body = html;
    return answer;
}

HostileAnswer HostileRedirect(const QByteArray &location) {
    HostileAnswer answer;
    answer.head = "HTTP/1.1 302 Found\r\nLocation: " + location;
    return answer;
}

HostileAnswer HostileRaw(const QByteArray &bytes) {
    HostileAnswer answer;
    answer.kind = HostileAnswer::Kind::Raw;
    answer.body = bytes;
    return answer;
}

HostileAnswer HostileStream(const QByteArray &body, qint64 total, bool chunked) {
    HostileAnswer answer;
    answer.kind = HostileAnswer::Kind::Stream;
    answer.body = body;
    answer.total = total;
    answer.chunked = chunked;
    // An endless body has no length to give, and a chunked one marks its own end.
    if (!chunked && total >= 0) answer.head += "\r\nContent-Length: " + QByteArray::number(total);
    return answer;
}

HostileAnswer HostileSilence() {
    HostileAnswer answer;
    answer.kind = HostileAnswer::Kind::Silent;
    return answer;
}

// A gzip header, then one deflate block with fixed codes that is never
// final: a literal zero, then <length 258, distance 1> over and over, 13 bits
// each, so that from the third byte on the stream repeats every 13 bytes.
HostileAnswer HostileGzipBomb() {
    // Eight such pairs take 8 × 13 = 104 bits, exactly 13 bytes, and give 8 × 258 = 2,064 zeros.
    // The body can thus be repeated whole without shifting a bit.
    HostileAnswer answer = HostileStream(QByteArray::fromHex("05a360148c8251300a46c12818"), -1);
    answer.head += "\r\nContent-Encoding: gzip";
    // Sent once, ahead of the repeated body, which therefore starts at the third byte of the
    // deflate stream.
    answer.prefix = QByteArray::fromHex("1f8b0800000000000003") + QByteArray::fromHex("6218");
    return answer;
}

// Lives on the server's thread, where alone the sockets and their Connection records are touched.
// It needs its owner to outlive it, as each request calls back into it.
class THostileWorker : public QObject {
public:
    explicit THostileWorker(THostileServer &owner) : owner_(owner) {}

    // Must run on the worker's own thread, since the QTcpServer made here belongs to the thread
    // that creates it. Gives port 0 when listening fails.
    quint16 Listen() {
        server_ = new QTcpServer(this);
        connect(server_, &QTcpServer::newConnection, this, &THostileWorker::Accept);
        return server_->listen(QHostAddress::LocalHost) ? server_->serverPort() : 0;
    }

private:
    void Accept() {
        while (QTcpSocket *socket = server_->nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            owner_.CountConnection();
            // Counts every connection ever accepted and never goes down: the 65th is refused even
            // if the first 64 have ended. It is still counted by the owner.
            if (++accepted_ > THostileServer::ConnectionLimit) {
                socket->abort();
                continue;
            }
            // Owned jointly by the two handlers below, so the record lasts until the socket and
            // its signal connections are gone.
            auto connection = std::make_shared<Connection>();
            connection->socket = socket;
            connect(socket, &QTcpSocket::readyRead, this,
                    [this, connection] { Read(*connection); });
            connect(socket, &QTcpSocket::bytesWritten, this, [this, connection](qint64 bytes) {
                if (connection->answer.kind != HostileAnswer::Kind::Raw) {
                    owner_.CountSent(connection->path, bytes);
                }
                Feed(*connection);
            });
            // With the socket as context the call is dropped if the socket is deleted first.
            QTimer::singleShot(THostileServer::Lifetime, socket, &QTcpSocket::abort);
        }
    }

    void Read(Connection &connection) {
        QTcpSocket *socket = connection.socket;
        connection.head += socket->readAll();
        // One answer for each connection: later bytes are taken off the socket but start nothing.
        if (connection.answered) return;
        const qsizetype end = connection.head.indexOf("\r\n\r\n");
        // A head may arrive in several pieces; what came so far waits in connection.head.
        if (end < 0) {
            if (connection.head.size() > RequestHeadLimit) socket->abort();
            return;
        }
        connection.answered = true;
        const QByteArray line = connection.head.left(connection.head.indexOf("\r\n"));
        owner_.Count(line);
        // From "GET /a?b=1 HTTP/1.1" this takes "/a?b=1", and the path becomes "/a". A line
        // without a second word gives an empty path.
        const QByteArray target = line.split(' ').value(1);
        const qsizetype query = target.indexOf('?');
        connection.path = QString::fromLatin1(query < 0 ? target : target.left(query));
        connection.answer = owner_.AnswerFor(connection.path);
        const HostileAnswer &answer = connection.answer;
        switch (answer.kind) {
            case HostileAnswer::Kind::Whole:
                socket->write(answer.head +
                              "\r\nContent-Length: " + QByteArray::number(answer.body.size()) +
                              "\r\nConnection: close\r\n\r\n" + answer.body);
                // Closes only after the queued bytes are written, so the answer is not cut short.
                socket->disconnectFromHost();
                break;
            case HostileAnswer::Kind::Raw:
                socket->write(answer.body);
                socket->disconnectFromHost();
                break;
            case HostileAnswer::Kind::Stream:
                socket->write(answer.head +
                              (answer.chunked ? "\r\nTransfer-Encoding: chunked" : "") +
                              "\r\n\r\n" + answer.prefix);
                Feed(connection);
                break;
            // The connection stays open until the client leaves or Lifetime runs out.
            case HostileAnswer::Kind::Silent:
                break;
        }
    }

    // Tops up a streamed answer: called once by Read, then after every write. The handler may also
    // call it for other kinds of answer, which return at once. An empty body must return too, as
    // its size is a divisor below.
    void Feed(Connection &connection) {
        QTcpSocket *socket = connection.socket;
        const HostileAnswer &answer = connection.answer;
        if (!socket || answer.kind != HostileAnswer::Kind::Stream || answer.body.isEmpty()) return;
        // A client that stops reading leaves the backlog full, so the loop ends and memory stays
        // bounded even for an endless body.
        while (socket->bytesToWrite() < Backlog &&
               (answer.total < 0 || connection.streamed < answer.total)) {
            // Whole repetitions, so that one block joins the next without a seam: a 13-byte body
            // is repeated 5,041 times into 65,533 bytes. A body over 64 KB goes once.
            QByteArray block =
                answer.body.repeated(qMax<qsizetype>(1, 64 * 1024 / answer.body.size()));
            // The last block is cut to hit the total exactly: 100,000 bytes of a 1,000-byte body
            // go as 65,000 and then 35,000.
            if (answer.total >= 0)
                block.truncate(qMin<qint64>(block.size(), answer.total - connection.streamed));
            connection.streamed += block.size();
            socket->write(answer.chunked
                              ? QByteArray::number(block.size(), 16) + "\r\n" + block + "\r\n"
                              : block);
        }
        if (answer.total >= 0 && connection.streamed >= answer.total &&
            socket->bytesToWrite() == 0) {
            if (answer.chunked) socket->write("0\r\n\r\n");
            socket->disconnectFromHost();
        }
    }

    THostileServer &owner_;
    QTcpServer *server_ = nullptr;
    int accepted_ = 0;
};

// The blocking call returns only once the worker has stored the port, so Origin can read port_
// without the mutex. The worker moves to the thread before it creates its server, and is deleted
// when the thread finishes.
THostileServer::THostileServer() {
    worker_ = new THostileWorker(*this);
    worker_->moveToThread(&thread_);
    QObject::connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    thread_.start();
    QMetaObject::invokeMethod(
        worker_, [this] { port_ = worker_->Listen(); }, Qt::BlockingQueuedConnection);
}

// Waits for the thread to end before the members go, since the worker uses the mutex and the
// counters until then.
THostileServer::~THostileServer() {
    thread_.quit();
    thread_.wait();
}

// Serving a path again replaces its answer for later requests; a connection already answered keeps
// its own copy.
void THostileServer::Serve(const QString &path, const HostileAnswer &answer) {
    QMutexLocker lock(&mutex_);
    answers_.insert(path, answer);
}

QString THostileServer::Origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }

int THostileServer::Connections() const {
    QMutexLocker lock(&mutex_);
    return connections_;
}

QStringList THostileServer::Requests() const {
    QMutexLocker lock(&mutex_);
    return requests_;
}

qint64 THostileServer::BytesSent(const QString &path) const {
    QMutexLocker lock(&mutex_);
    return sent_.value(path);
}

HostileAnswer THostileServer::AnswerFor(const QString &path) const {
    QMutexLocker lock(&mutex_);
    if (answers_.contains(path)) return answers_.value(path);
    HostileAnswer missing = HostilePage("<p>Not found</p>");
    missing.head = "HTTP/1.1 404 Not Found\r\nContent-Type: text/html";
    return missing;
}

void THostileServer::CountConnection() {
    QMutexLocker lock(&mutex_);
    ++connections_;
}

void THostileServer::Count(const QByteArray &requestLine) {
    QMutexLocker lock(&mutex_);
    requests_ << QString::fromLatin1(requestLine);
}

void THostileServer::CountSent(const QString &path, qint64 bytes) {
    QMutexLocker lock(&mutex_);
    sent_[path] += bytes;
}
