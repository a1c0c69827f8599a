#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// One HTTP/1.x answer read from its bytes as they come, held to limits: the
// body to a size, the head to HeaderLimit bytes and HeaderLineLimit lines.
// No network here: the fetch hands over what its connection reads, and acts
// on the verdict. A compressed answer is refused, as identity was asked for.
class THttpResponseReader {
public:
    static constexpr qint64 HeaderLimit = 32 * 1024;
    static constexpr int HeaderLineLimit = 100;

    enum class Verdict {
        Reading,   // more bytes wanted
        Page,      // the body is whole: Body()
        Redirect,  // a redirect answer: Location()
        Failed,    // Reason() says why, in Russian
        // A proxy asks who is asking (407), its answer read to the end:
        // ProxyChallenges(); Reason() says it as any other refusal would.
        ProxyChallenge,
    };

    explicit THttpResponseReader(qint64 bodyLimit) : bodyLimit_(bodyLimit) {}

    // Once the verdict is given, further bytes are not read.
    Verdict Feed(QByteArrayView bytes);
    // The connection has closed after what was fed.
    Verdict Close();

    Verdict Current() const { return verdict_; }
    const QByteArray &Body() const { return body_; }
    QByteArray TakeBody() { return std::move(body_); }
    const QByteArray &Location() const { return location_; }
    const QString &Reason() const { return reason_; }
    const QList<QByteArray> &ProxyChallenges() const { return challenges_; }
    // The answer ended where its length said, and the peer keeps the
    // connection for another request.
    bool ConnectionKept() const { return keepAlive_ && !closed_; }

    static QString TooLargeReason(qint64 bodyLimit);
    static const QString Malformed;

private:
    enum class Stage { Status, Headers, Body, Chunk, ChunkData, ChunkEnd, Trailers };

    void Parse();
    bool Line(QByteArray &out, qsizetype limit);
    bool HeadLine(QByteArray &out);
    bool TakeStatus(const QByteArray &line);
    bool TakeHeader(const QByteArray &line);
    bool BeginBody();
    bool FitsBody(qint64 count);
    void Give(Verdict verdict);
    void Fail(const QString &reason);

    qint64 bodyLimit_;
    Verdict verdict_ = Verdict::Reading;
    QString reason_;
    Stage stage_ = Stage::Status;
    QByteArray buffer_;
    qsizetype used_ = 0;  // consumed from the front of buffer_ in this feed
    qint64 headBytes_ = 0;
    int headLines_ = 0;
    int status_ = 0;
    qint64 length_ = -1;  // Content-Length, -1 when not given
    bool chunked_ = false;
    QByteArray location_;
    QByteArray encoding_;
    qint64 chunkLeft_ = 0;
    QByteArray body_;
    QList<QByteArray> challenges_;
    bool keepAlive_ = false;  // HTTP/1.1 without "close"
    bool closed_ = false;     // the answer ended with its connection
};
