#include "about/pagefetch.h"

#include <QNetworkProxyFactory>
#include <QSslSocket>
#include <QTcpSocket>

namespace {

// What the socket reads ahead of the fetch.
constexpr qint64 ReadChunk = 64 * 1024;
const QString TooSlow = QStringLiteral("Сервер не ответил вовремя");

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
    return THttpResponseReader::TooLargeReason(bodyLimit);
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
    current_ = url;
    reader_.emplace(bodyLimit_);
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
    idle_.start();
    Act(reader_->Feed(socket_->readAll()));
}

// A verdict may start another fetch from its receiver, or a redirect another
// connection: nothing of this one is touched after it.
void TPageFetch::Act(THttpResponseReader::Verdict verdict) {
    switch (verdict) {
        case THttpResponseReader::Verdict::Reading:
            break;
        case THttpResponseReader::Verdict::Page:
            Succeed(reader_->TakeBody());
            break;
        case THttpResponseReader::Verdict::Redirect:
            Redirect(reader_->Location());
            break;
        case THttpResponseReader::Verdict::Failed:
            Fail(reader_->Reason());
            break;
    }
}

void TPageFetch::Redirect(QByteArray location) {
    const QUrl target = current_.resolved(QUrl::fromEncoded(location));
    if (location.isEmpty() || !target.isValid()) {
        Fail(THttpResponseReader::Malformed);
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
    const QPointer<QTcpSocket> socket = socket_;
    Read();  // what came with the close
    if (socket_ != socket || !socket_) return;
    Act(reader_->Close());
}

void TPageFetch::SocketFailed(QAbstractSocket::SocketError error) {
    if (error == QAbstractSocket::RemoteHostClosedError) {
        Closed();
    } else if (socket_) {
        Fail(SocketErrorReason(error));
    }
}

void TPageFetch::Succeed(QByteArray body) {
    deadline_.stop();
    DropSocket();
    emit Finished(body);
}

void TPageFetch::Fail(QString reason) {
    deadline_.stop();
    DropSocket();
    emit Failed(reason);
}

void TPageFetch::DropSocket() {
    idle_.stop();
    reader_.reset();
    if (QTcpSocket *socket = socket_) {
        socket_ = nullptr;
        disconnect(socket, nullptr, this, nullptr);
        socket->abort();
        socket->deleteLater();
    }
}
