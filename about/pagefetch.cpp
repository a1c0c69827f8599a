#include "about/pagefetch.h"

#include <QNetworkProxyFactory>
#include <QSslSocket>
#include <QTcpSocket>

namespace {

// What the socket reads ahead of the fetch.
constexpr qint64 ReadChunk = 64 * 1024;
// A chunk-size line is a number and perhaps an extension, never long.
constexpr qsizetype ChunkLineLimit = 1024;

const QString TooSlow = QStringLiteral("Сервер не ответил вовремя");
const QString Malformed = QStringLiteral("Сервер прислал ответ, который не удалось разобрать");

QString SocketErrorReason(QAbstractSocket::SocketError error) {
    switch (error) {
        case QAbstractSocket::ConnectionRefusedError:
            return QStringLiteral("Сервер не принимает соединений");
        case QAbstractSocket::HostNotFoundError:
            return QStringLiteral("Сервер не найден");
        case QAbstractSocket::SocketTimeoutError:
            return TooSlow;
        case QAbstractSocket::SslHandshakeFailedError:
        case QAbstractSocket::SslInternalError:
        case QAbstractSocket::SslInvalidUserDataError:
            return QStringLiteral("Не удалось установить защищённое соединение");
        case QAbstractSocket::ProxyAuthenticationRequiredError:
        case QAbstractSocket::ProxyConnectionRefusedError:
        case QAbstractSocket::ProxyConnectionClosedError:
        case QAbstractSocket::ProxyConnectionTimeoutError:
        case QAbstractSocket::ProxyNotFoundError:
        case QAbstractSocket::ProxyProtocolError:
            return QStringLiteral("Не удалось соединиться через прокси-сервер");
        case QAbstractSocket::NetworkError:
            return QStringLiteral("Нет связи с сервером");
        default:
            return QStringLiteral("Ошибка сети");
    }
}

bool IsRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

bool SameOrigin(const QUrl &a, const QUrl &b) {
    const int defaultPort = a.scheme() == QLatin1String("https") ? 443 : 80;
    return a.scheme() == b.scheme() && a.host() == b.host() &&
           a.port(defaultPort) == b.port(defaultPort);
}

TPageFetch::TPageFetch(QObject *parent) : QObject(parent) {
    idle_.setSingleShot(true);
    deadline_.setSingleShot(true);
    connect(&idle_, &QTimer::timeout, this, [this] { Fail(TooSlow); });
    connect(&deadline_, &QTimer::timeout, this, [this] { Fail(TooSlow); });
}

TPageFetch::~TPageFetch() { DropSocket(); }

QString TPageFetch::TooLargeReason(qint64 bodyLimit) {
    return QStringLiteral("Страница больше %1 МиБ").arg(bodyLimit / (1024 * 1024));
}

void TPageFetch::Start(const QUrl &url, const QByteArray &acceptLanguage, qint64 bodyLimit,
                       int timeout) {
    Abort();
    first_ = url;
    acceptLanguage_ = acceptLanguage;
    bodyLimit_ = bodyLimit;
    redirects_ = 0;
    idle_.setInterval(timeout);
    deadline_.start(2 * timeout);
    Connect(url);
}

void TPageFetch::Abort() {
    deadline_.stop();
    DropSocket();
}

void TPageFetch::Connect(const QUrl &url) {
    ++connection_;
    current_ = url;
    stage_ = Stage::Status;
    buffer_.clear();
    body_.clear();
    headBytes_ = 0;
    headLines_ = 0;
    status_ = 0;
    length_ = -1;
    chunked_ = false;
    location_.clear();
    encoding_.clear();
    const bool secure = url.scheme() == QLatin1String("https");
    if (secure && !QSslSocket::supportsSsl()) {
        Fail(QStringLiteral("Защищённые соединения здесь недоступны"));
        return;
    }
    QTcpSocket *socket = secure ? new QSslSocket(this) : new QTcpSocket(this);
    socket_ = socket;
    socket->setReadBufferSize(ReadChunk);
    // The application's proxy, as for any other request of the program: a
    // plain page is asked of an HTTP proxy by its whole address; a secure one,
    // or any through SOCKS, goes through a tunnel the socket opens itself.
    const QList<QNetworkProxy> proxies =
        QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(url));
    QNetworkProxy proxy = proxies.value(0, QNetworkProxy(QNetworkProxy::NoProxy));
    const bool viaHttpProxy =
        proxy.type() == QNetworkProxy::HttpProxy || proxy.type() == QNetworkProxy::HttpCachingProxy;
    if (secure && proxy.type() == QNetworkProxy::HttpCachingProxy)
        proxy.setType(QNetworkProxy::NoProxy);
    httpProxy_ = !secure && viaHttpProxy ? proxy : QNetworkProxy(QNetworkProxy::NoProxy);
    socket->setProxy(httpProxy_.type() == QNetworkProxy::NoProxy
                         ? proxy
                         : QNetworkProxy(QNetworkProxy::NoProxy));
    connect(socket, &QTcpSocket::readyRead, this, &TPageFetch::Read);
    connect(socket, &QTcpSocket::disconnected, this, &TPageFetch::Closed);
    connect(socket, &QTcpSocket::errorOccurred, this, &TPageFetch::SocketFailed);
    idle_.start();
    if (auto *ssl = qobject_cast<QSslSocket *>(socket)) {
        connect(ssl, &QSslSocket::encrypted, this, &TPageFetch::SendRequest);
        ssl->connectToHostEncrypted(url.host(), quint16(url.port(443)));
    } else {
        connect(socket, &QTcpSocket::connected, this, &TPageFetch::SendRequest);
        if (httpProxy_.type() != QNetworkProxy::NoProxy) {
            socket->connectToHost(httpProxy_.hostName(), httpProxy_.port());
        } else {
            socket->connectToHost(url.host(), quint16(url.port(80)));
        }
    }
}

void TPageFetch::SendRequest() {
    if (!socket_) return;
    QByteArray host = current_.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':')) host = '[' + host + ']';
    if (current_.port() != -1) host += ':' + QByteArray::number(current_.port());
    QByteArray target;
    QByteArray proxyLogin;
    if (httpProxy_.type() != QNetworkProxy::NoProxy) {
        target = current_.toEncoded(QUrl::RemoveUserInfo | QUrl::RemoveFragment);
        if (!httpProxy_.user().isEmpty()) {
            proxyLogin = "Proxy-Authorization: Basic " +
                         (httpProxy_.user() + u':' + httpProxy_.password()).toUtf8().toBase64() +
                         "\r\n";
        }
    } else {
        target =
            current_.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
        if (!target.startsWith('/')) target.prepend('/');
    }
    socket_->write("GET " + target + " HTTP/1.1\r\nHost: " + host +
                   "\r\nUser-Agent: Mozilla/5.0\r\nAccept-Language: " + acceptLanguage_ +
                   "\r\nAccept-Encoding: identity\r\nConnection: close\r\n" + proxyLogin + "\r\n");
    idle_.start();
}

void TPageFetch::Read() {
    if (!socket_) return;
    buffer_ += socket_->readAll();
    idle_.start();
    // A verdict may start another fetch from its receiver, or a redirect
    // another connection: this reading then ends.
    const quint64 connection = connection_;
    auto mine = [&] { return socket_ && connection == connection_; };
    qsizetype used = 0;  // consumed from the front of buffer_, removed once at the end
    auto line = [&](QByteArray &out, qsizetype limit) {
        const qsizetype end = buffer_.indexOf('\n', used);
        if (end < 0) {
            if (buffer_.size() - used > limit) Fail(Malformed);
            return false;
        }
        if (end - used > limit) {
            Fail(Malformed);
            return false;
        }
        out = buffer_.mid(used, end - used);
        if (out.endsWith('\r')) out.chop(1);
        used = end + 1;
        return true;
    };
    auto headLine = [&](QByteArray &out) {
        const qsizetype before = used;
        if (!line(out, HeaderLimit - headBytes_)) return false;
        headBytes_ += used - before;
        return true;
    };
    while (mine()) {
        QByteArray text;
        if (stage_ == Stage::Status) {
            if (!headLine(text) || !TakeStatus(text)) break;
        } else if (stage_ == Stage::Headers) {
            if (!headLine(text)) break;
            if (text.isEmpty() ? !BeginBody() : !TakeHeader(text)) break;
        } else if (stage_ == Stage::Body || stage_ == Stage::ChunkData) {
            qint64 count = buffer_.size() - used;
            if (stage_ == Stage::ChunkData) count = qMin(count, chunkLeft_);
            if (stage_ == Stage::Body && length_ >= 0) count = qMin(count, length_ - body_.size());
            if (!TakeBody(count)) break;
            body_ += QByteArrayView(buffer_).sliced(used, count);
            used += count;
            if (stage_ == Stage::ChunkData && (chunkLeft_ -= count) == 0) stage_ = Stage::ChunkEnd;
            if (stage_ == Stage::Body && length_ >= 0 && body_.size() == length_) {
                Succeed();
                break;
            }
            if (used == buffer_.size()) break;
        } else if (stage_ == Stage::Chunk) {
            if (!line(text, ChunkLineLimit)) break;
            bool ok = false;
            const qint64 size = text.split(';').first().trimmed().toLongLong(&ok, 16);
            if (!ok || size < 0) {
                Fail(Malformed);
                break;
            }
            chunkLeft_ = size;
            stage_ = size == 0 ? Stage::Trailers : Stage::ChunkData;
        } else if (stage_ == Stage::ChunkEnd) {
            if (!line(text, ChunkLineLimit)) break;
            if (!text.isEmpty()) {
                Fail(Malformed);
                break;
            }
            stage_ = Stage::Chunk;
        } else if (stage_ == Stage::Trailers) {
            if (!headLine(text)) break;
            if (text.isEmpty()) {
                Succeed();
                break;
            }
            if (++headLines_ > HeaderLineLimit) Fail(Malformed);
        }
    }
    if (mine()) buffer_.remove(0, used);
}

bool TPageFetch::TakeStatus(const QByteArray &line) {
    // HTTP/1.x, a three-digit code, then a reason that is not read.
    const bool shaped = line.size() >= 12 && line.startsWith("HTTP/1.") && line[8] == ' ' &&
                        (line.size() == 12 || line[12] == ' ');
    bool ok = false;
    status_ = shaped ? line.mid(9, 3).toInt(&ok) : 0;
    if (!ok || status_ < 100 || status_ == 101) {
        Fail(Malformed);
        return false;
    }
    stage_ = Stage::Headers;
    return true;
}

bool TPageFetch::TakeHeader(const QByteArray &line) {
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
        if (!ok || length < 0 || (length_ >= 0 && length != length_)) {
            Fail(Malformed);
            return false;
        }
        length_ = length;
    } else if (name == "transfer-encoding") {
        const QByteArray coding = value.toLower();
        chunked_ = coding.endsWith("chunked");
        if (coding != "chunked" && coding != "identity") encoding_ = coding;
    } else if (name == "content-encoding") {
        if (value.toLower() != "identity") encoding_ = value;
    } else if (name == "location") {
        location_ = value;
    }
    return true;
}

bool TPageFetch::BeginBody() {
    if (status_ < 200) {  // an interim answer: the real one follows
        stage_ = Stage::Status;
        headLines_ = 0;
        length_ = -1;
        chunked_ = false;
        return true;
    }
    if (IsRedirect(status_)) {
        Redirect();
        return false;
    }
    if (status_ >= 300) {
        Fail(QStringLiteral("Сервер ответил кодом %1").arg(status_));
        return false;
    }
    if (!encoding_.isEmpty()) {
        Fail(QStringLiteral("Сервер прислал сжатую страницу, хотя его просили не сжимать"));
        return false;
    }
    if (length_ > bodyLimit_) {
        Fail(TooLargeReason(bodyLimit_));
        return false;
    }
    if (status_ == 204 || status_ == 205 || (!chunked_ && length_ == 0)) {
        Succeed();
        return false;
    }
    stage_ = chunked_ ? Stage::Chunk : Stage::Body;
    return true;
}

bool TPageFetch::TakeBody(qint64 count) {
    if (body_.size() + count <= bodyLimit_) return true;
    Fail(TooLargeReason(bodyLimit_));
    return false;
}

void TPageFetch::Redirect() {
    const QUrl target = current_.resolved(QUrl::fromEncoded(location_));
    if (location_.isEmpty() || !target.isValid()) {
        Fail(Malformed);
    } else if (!SameOrigin(target, first_)) {
        Fail(QStringLiteral("Сервер отправил на другой адрес: %1").arg(target.toDisplayString()));
    } else if (++redirects_ > RedirectLimit) {
        Fail(QStringLiteral("Слишком много перенаправлений"));
    } else {
        DropSocket();
        Connect(target);
    }
}

void TPageFetch::Closed() {
    if (!socket_) return;
    const quint64 connection = connection_;
    Read();  // what came with the close
    if (!socket_ || connection != connection_) return;
    if (stage_ == Stage::Body && length_ < 0) {
        Succeed();  // no length given: the close ends the page
    } else if (stage_ == Stage::Status && buffer_.isEmpty()) {
        Fail(QStringLiteral("Сервер закрыл соединение, не ответив"));
    } else {
        Fail(QStringLiteral("Сервер оборвал ответ"));
    }
}

void TPageFetch::SocketFailed(QAbstractSocket::SocketError error) {
    if (error == QAbstractSocket::RemoteHostClosedError) {
        Closed();
    } else if (socket_) {
        Fail(SocketErrorReason(error));
    }
}

void TPageFetch::Succeed() {
    const QByteArray body = std::move(body_);
    deadline_.stop();
    DropSocket();
    emit Finished(body);
}

void TPageFetch::Fail(const QString &reason) {
    deadline_.stop();
    DropSocket();
    emit Failed(reason);
}

void TPageFetch::DropSocket() {
    idle_.stop();
    buffer_.clear();
    body_.clear();
    if (QTcpSocket *socket = socket_) {
        socket_ = nullptr;
        disconnect(socket, nullptr, this, nullptr);
        socket->abort();
        socket->deleteLater();
    }
}
