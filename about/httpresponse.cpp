/*
 * Turns the bytes of an HTTP answer into one verdict, with stage_ as the place reached. Feed()
 * appends to buffer_, Parse() consumes lines or body bytes from used_ on, and what is left waits
 * for the next call, so an answer may be cut anywhere. The head runs from TakeStatus() through
 * TakeHeader() to BeginBody(), which settles the answer at once or picks the way its body is read.
 * Endings go through Give() or Fail(), and Close() decides what a closed connection means for an
 * answer still being read.
 */
#include "about/httpresponse.h"

#include <QList>

namespace {

// A chunk-size line is a number and perhaps an extension, never long.
constexpr qsizetype ChunkLineLimit = 1024;

bool IsRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

const QString THttpResponseReader::Malformed =
    QStringLiteral("Сервер прислал ответ, который не удалось разобрать");

QString THttpResponseReader::TooLargeReason(qint64 bodyLimit) {
    return QStringLiteral("Страница больше %1 МиБ").arg(bodyLimit / (1024 * 1024));
}

THttpResponseReader::Verdict THttpResponseReader::Feed(QByteArrayView bytes) {
    if (verdict_ != Verdict::Reading) return verdict_;
    buffer_ += bytes;
    used_ = 0;
    Parse();
    if (verdict_ == Verdict::Reading) {
        buffer_.remove(0, used_);
    } else {
        buffer_.clear();
    }
    return verdict_;
}

THttpResponseReader::Verdict THttpResponseReader::Close() {
    if (verdict_ != Verdict::Reading) return verdict_;
    closed_ = true;
    if (stage_ == Stage::Body && length_ < 0) {
        Give(Verdict::Page);  // no length given: the close ends the page
    } else if (stage_ == Stage::Status && buffer_.isEmpty()) {
        Fail(QStringLiteral("Сервер закрыл соединение, не ответив"));
    } else {
        Fail(QStringLiteral("Сервер оборвал ответ"));
    }
    return verdict_;
}

void THttpResponseReader::Give(Verdict verdict) {
    // A challenge's own page is read only to find where the next answer starts.
    if (verdict == Verdict::Page && status_ == 407) {
        body_.clear();
        reason_ = QStringLiteral("Сервер ответил кодом %1").arg(status_);
        verdict = Verdict::ProxyChallenge;
    }
    verdict_ = verdict;
}

// Give() turns only a Page into a challenge, so a broken 407 still ends as Failed with this
// reason.
void THttpResponseReader::Fail(const QString &reason) {
    reason_ = reason;
    body_.clear();
    Give(Verdict::Failed);
}

// False means that the line is not whole yet, with used_ unmoved for the next feed to try again,
// or that reading has failed; verdict_ tells the two apart. The limit is tested without a line end
// too, or a peer that sends none could grow the buffer without bound.
bool THttpResponseReader::Line(QByteArray &out, qsizetype limit) {
    const qsizetype end = buffer_.indexOf('\n', used_);
    if (end < 0) {
        if (buffer_.size() - used_ > limit) Fail(Malformed);
        return false;
    }
    if (end - used_ > limit) {
        Fail(Malformed);
        return false;
    }
    out = buffer_.mid(used_, end - used_);
    if (out.endsWith('\r')) out.chop(1);
    used_ = end + 1;
    return true;
}

bool THttpResponseReader::HeadLine(QByteArray &out) {
    const qsizetype before = used_;
    // The budget is what earlier head lines left: after 32000 bytes the next line may hold 768.
    // Trailers draw on it too, and BeginBody() does not reset it after an interim answer, so a run
    // of those is bounded as well.
    if (!Line(out, HeaderLimit - headBytes_)) return false;
    headBytes_ += used_ - before;
    return true;
}

void THttpResponseReader::Parse() {
    while (verdict_ == Verdict::Reading) {
        QByteArray text;
        if (stage_ == Stage::Status) {
            if (!HeadLine(text) || !TakeStatus(text)) break;
        } else if (stage_ == Stage::Headers) {
            if (!HeadLine(text)) break;
            if (text.isEmpty() ? !BeginBody() : !TakeHeader(text)) break;
        } else if (stage_ == Stage::Body || stage_ == Stage::ChunkData) {
            qint64 count = buffer_.size() - used_;
            if (stage_ == Stage::ChunkData) count = qMin(count, chunkLeft_);
            // The buffer may hold more than belongs to the body: with length_ 10, 8 bytes in body_
            // and 5 waiting, count is 2.
            if (stage_ == Stage::Body && length_ >= 0) count = qMin(count, length_ - body_.size());
            if (!FitsBody(count)) break;
            body_ += QByteArrayView(buffer_).sliced(used_, count);
            used_ += count;
            if (stage_ == Stage::ChunkData && (chunkLeft_ -= count) == 0) stage_ = Stage::ChunkEnd;
            if (stage_ == Stage::Body && length_ >= 0 && body_.size() == length_) {
                Give(Verdict::Page);
                break;
            }
            if (used_ == buffer_.size()) break;
        } else if (stage_ == Stage::Chunk) {
            if (!Line(text, ChunkLineLimit)) break;
            bool ok = false;
            // Hexadecimal, with an extension after ';' dropped: "1A;x=y" gives 26. Size 0 marks
            // the last chunk, and trailers follow it.
            const qint64 size = text.split(';').first().trimmed().toLongLong(&ok, 16);
            if (!ok || size < 0) {
                Fail(Malformed);
                break;
            }
            chunkLeft_ = size;
            stage_ = size == 0 ? Stage::Trailers : Stage::ChunkData;
        } else if (stage_ == Stage::ChunkEnd) {
            // The line break after a chunk's data is not counted in its size, so an empty line
            // must come here; other text means that size and data disagree.
            if (!Line(text, ChunkLineLimit)) break;
            if (!text.isEmpty()) {
                Fail(Malformed);
                break;
            }
            stage_ = Stage::Chunk;
        } else if (stage_ == Stage::Trailers) {
            if (!HeadLine(text)) break;
            if (text.isEmpty()) {
                Give(Verdict::Page);
                break;
            }
            if (++headLines_ > HeaderLineLimit) Fail(Malformed);
        }
    }
}

bool THttpResponseReader::TakeStatus(const QByteArray &line) {
    // HTTP/1.x, a three-digit code, then a reason that is not read.
    const bool shaped = line.size() >= 12 && line.startsWith("HTTP/1.") && line[8] == ' ' &&
                        (line.size() == 12 || line[12] == ' ');
    bool ok = false;
    status_ = shaped ? line.mid(9, 3).toInt(&ok) : 0;
    keepAlive_ = line.startsWith("HTTP/1.1");
    // ok is still false if the line was badly shaped. 101 is refused because it switches the
    // connection to another protocol.
    if (!ok || status_ < 100 || status_ == 101) {
        Fail(Malformed);
        return false;
    }
    stage_ = Stage::Headers;
    return true;
}

bool THttpResponseReader::TakeHeader(const QByteArray &line) {
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0 || ++headLines_ > HeaderLineLimit) {
        Fail(Malformed);
        return false;
    }
    const QByteArray name = line.left(colon).trimmed().toLower();
    const QByteArray value = line.mid(colon + 1).trimmed();
    if (name == "content-length") {
        bool ok = false;
        const qint64 length = value.toLongLong(&ok);
        // A repeated length is accepted if it is the same; two that differ leave the end of the
        // body in doubt.
        if (!ok || length < 0 || (length_ >= 0 && length != length_)) {
            Fail(Malformed);
            return false;
        }
        length_ = length;
    } else if (name == "transfer-encoding") {
        const QByteArray coding = value.toLower();
        chunked_ = coding.endsWith("chunked");
        // Chunking is undone here; another coding, as in "gzip, chunked", is noted so that
        // BeginBody() refuses the page.
        if (coding != "chunked" && coding != "identity") encoding_ = coding;
    } else if (name == "content-encoding") {
        if (value.toLower() != "identity") encoding_ = value;
    } else if (name == "location") {
        location_ = value;
    } else if (name == "proxy-authenticate") {
        challenges_ << value;
    } else if (name == "connection" || name == "proxy-connection") {
        if (value.toLower().contains("close")) keepAlive_ = false;
    }
    return true;
}

bool THttpResponseReader::BeginBody() {
    if (status_ < 200) {  // an interim answer: the real one follows
        stage_ = Stage::Status;
        headLines_ = 0;
        length_ = -1;
        chunked_ = false;
        return true;
    }
    if (IsRedirect(status_)) {
        Give(Verdict::Redirect);
        return false;
    }
    // A 407 goes on, because its body must be read to the end before the connection can carry
    // another request. Its coding does not matter, as Give() throws the body away.
    if (status_ >= 300 && status_ != 407) {
        Fail(QStringLiteral("Сервер ответил кодом %1").arg(status_));
        return false;
    }
    if (!encoding_.isEmpty() && status_ != 407) {
        Fail(QStringLiteral("Сервер прислал сжатую страницу, хотя его просили не сжимать"));
        return false;
    }
    if (length_ > bodyLimit_) {
        Fail(TooLargeReason(bodyLimit_));
        return false;
    }
    // A 204 or 205 has no body and may give no length; reading on would then wait for the
    // connection to close.
    if (status_ == 204 || status_ == 205 || (!chunked_ && length_ == 0)) {
        Give(Verdict::Page);
        return false;
    }
    stage_ = chunked_ ? Stage::Chunk : Stage::Body;
    return true;
}

// Asked before the bytes are added, so body_ never grows past the limit, even when chunks or a
// missing length hide the size beforehand.
bool THttpResponseReader::FitsBody(qint64 count) {
    if (body_.size() + count <= bodyLimit_) return true;
    Fail(TooLargeReason(bodyLimit_));
    return false;
}
