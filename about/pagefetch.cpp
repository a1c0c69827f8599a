/*
 * Fetches one page by GET, driven by socket signals and two timers. Start leads to Connect, which
 * picks the proxy and opens a socket; SendRequest writes the request, Read hands arriving bytes to
 * the reader, and Act turns its verdict into an end, a redirect or a proxy login, the last two
 * often going back to Connect. Succeed and Fail drop the socket first and emit last, so a receiver
 * may start the next fetch at once. A login prompt may let other events run, so run_ is compared
 * before and after it.
 */
#include "about/pagefetch.h"

#include <QAuthenticator>
#include <QNetworkProxyFactory>
#include <QSslSocket>
#include <QTcpSocket>

namespace {

// What the socket reads ahead of the fetch.
constexpr qint64 ReadChunk = 64 * 1024;
const QString TooSlow = QStringLiteral("Сервер не ответил вовремя");
const QString ProxyFailed = QStringLiteral("Не удалось соединиться через прокси-сервер");

// Given once in a run, for every later fetch: never written anywhere.
std::optional<ProxyCredentials> &RememberedLogin() {
    static std::optional<ProxyCredentials> login;
    return login;
}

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
            return ProxyFailed;
        case QAbstractSocket::NetworkError:
            return QStringLiteral("Нет связи с сервером");
        default:
            return QStringLiteral("Ошибка сети");
    }
}

}  // namespace

bool SameOrigin(const QUrl &a, const QUrl &b) {
    // The default port follows a's scheme for both: where b's scheme differs, the answer is false
    // anyway. So http with no port equals http with port 80, but not https with port 443.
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

// Sockets are children, destroyed by ~QObject after this class's own members; dropping the live
// one here keeps its signals from reaching a half-destroyed object.
TPageFetch::~TPageFetch() { DropSocket(); }

void TPageFetch::ForgetLogin() { RememberedLogin().reset(); }

QString TPageFetch::TooLargeReason(qint64 bodyLimit) {
    return THttpResponseReader::TooLargeReason(bodyLimit);
}

// With timeout 10000, silence ends the fetch after 10 s and the whole of it ends after 20 s,
// redirects included; a login prompt starts that second clock again. acceptLanguage is written
// into the request as it stands, so it has to be a ready header value. Failed can be emitted
// before Start returns, when Connect finds no TLS support.
void TPageFetch::Start(const QUrl &url, const QByteArray &acceptLanguage, qint64 bodyLimit,
                       int timeout) {
    Abort();
    first_ = url;
    acceptLanguage_ = acceptLanguage;
    bodyLimit_ = bodyLimit;
    redirects_ = 0;
    ++run_;
    credentials_.reset();
    login_.reset();
    timeout_ = timeout;
    idle_.setInterval(timeout);
    deadline_.start(2 * timeout);
    Connect(url);
}

void TPageFetch::Abort() {
    ++run_;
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
    // Caps what Qt buffers between reads, so a fast server can't pile up data the reader hasn't
    // counted yet.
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
    // When httpProxy_ is set, the socket connects to the proxy as its host and so gets NoProxy
    // itself; otherwise the socket is given the proxy to tunnel through.
    httpProxy_ = !secure && viaHttpProxy ? proxy : QNetworkProxy(QNetworkProxy::NoProxy);
    socket->setProxy(httpProxy_.type() == QNetworkProxy::NoProxy
                         ? proxy
                         : QNetworkProxy(QNetworkProxy::NoProxy));
    connect(socket, &QTcpSocket::readyRead, this, &TPageFetch::Read);
    connect(socket, &QTcpSocket::disconnected, this, &TPageFetch::Closed);
    connect(socket, &QTcpSocket::errorOccurred, this, &TPageFetch::SocketFailed);
    connect(socket, &QTcpSocket::proxyAuthenticationRequired, this, &TPageFetch::TunnelChallenged);
    tunnelAnswered_ = false;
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
    // host() gives IPv6 without brackets: ::1 with port 8080 becomes [::1]:8080.
    if (host.contains(':')) host = '[' + host + ']';
    if (current_.port() != -1) host += ':' + QByteArray::number(current_.port());
    QByteArray target;
    QByteArray proxyLogin;
    QByteArray connection = "Connection: close\r\n";
    if (httpProxy_.type() != QNetworkProxy::NoProxy) {
        target = current_.toEncoded(QUrl::RemoveUserInfo | QUrl::RemoveFragment);
        if (login_) {
            // Digest hashes the address, so it has to be the same bytes as in the request line. An
            // empty answer leaves the header out.
            const QByteArray answer = login_->Authorization("GET", target);
            if (!answer.isEmpty()) proxyLogin = "Proxy-Authorization: " + answer + "\r\n";
            if (login_->KeepsConnection())
                connection = "Proxy-Connection: keep-alive\r\nConnection: keep-alive\r\n";
        }
    } else {
        target =
            current_.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
        // An address with no path still needs one: ?x=1 becomes /?x=1.
        if (!target.startsWith('/')) target.prepend('/');
    }
    socket_->write("GET " + target + " HTTP/1.1\r\nHost: " + host +
                   "\r\nUser-Agent: Mozilla/5.0\r\nAccept-Language: " + acceptLanguage_ +
                   "\r\nAccept-Encoding: identity\r\n" + connection + proxyLogin + "\r\n");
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
        case THttpResponseReader::Verdict::ProxyChallenge:
            ProxyChallenged();
            break;
    }
}

// Tries the proxy's own login, then the remembered one, and asks only when both are missing and an
// asker is set. Declining isn't remembered, so a later fetch asks again.
std::optional<ProxyCredentials> TPageFetch::Credentials(const QNetworkProxy &proxy) {
    if (!proxy.user().isEmpty()) return ProxyCredentials{proxy.user(), proxy.password()};
    if (RememberedLogin() || !asker_) return RememberedLogin();
    idle_.stop();
    deadline_.stop();
    // The asker may run an event loop in which Start or Abort is called; then the clocks belong to
    // another fetch and must be left alone.
    const quint64 run = run_;
    std::optional<ProxyCredentials> given = asker_(proxy.hostName());
    if (run != run_) return std::nullopt;
    deadline_.start(2 * timeout_);  // the typing is not the server's time
    if (given && !given->user.isEmpty()) RememberedLogin() = given;
    return RememberedLogin();
}

void TPageFetch::ProxyChallenged() {
    if (httpProxy_.type() == QNetworkProxy::NoProxy) {
        Fail(reader_->Reason());  // an origin server has no business asking so
        return;
    }
    // Copied now, since DropSocket below destroys the reader.
    const QList<QByteArray> challenges = reader_->ProxyChallenges();
    const bool kept = reader_->ConnectionKept();
    // The first challenge gives up its connection before a prompt that may last minutes; the
    // answer goes out on a new one.
    if (!login_) {
        DropSocket();
        if (!credentials_) {
            const quint64 run = run_;
            credentials_ = Credentials(httpProxy_);
            if (run != run_) return;
            if (!credentials_) {
                Fail(QStringLiteral("Прокси-сервер просит имя и пароль"));
                return;
            }
        }
        login_.emplace(*credentials_);
    }
    switch (login_->Challenge(challenges)) {
        case TProxyLogin::Step::Answer:
            break;
        case TProxyLogin::Step::Refused:
            ForgetLogin();
            Fail(QStringLiteral("Прокси-сервер не принял имя и пароль"));
            return;
        case TProxyLogin::Step::Unsupported:
            Fail(QStringLiteral(
                "Прокси-сервер просит войти способом, который здесь не поддерживается"));
            return;
    }
    // login_ outlives this reconnection, so it takes the next challenge as a reply to its own
    // answer. An answer bound to its connection is written there, with a fresh reader for the
    // reply; if that connection is gone, the login can't go on.
    if (!login_->NeedsSameConnection()) {
        DropSocket();
        Connect(current_);
    } else if (socket_ && kept) {
        reader_.emplace(bodyLimit_);
        SendRequest();
    } else {
        Fail(ProxyFailed);
    }
}

// A tunnel's proxy asks through the socket, which answers in Qt's own way.
void TPageFetch::TunnelChallenged(const QNetworkProxy &proxy, QAuthenticator *authenticator) {
    // Connect clears the flag, so a second challenge on one connection means the first answer was
    // refused.
    if (tunnelAnswered_) {
        ForgetLogin();  // refused: left blank, the socket gives up
        return;
    }
    tunnelAnswered_ = true;
    if (!credentials_) {
        const quint64 run = run_;
        credentials_ = Credentials(proxy);
        if (run != run_ || !credentials_) return;
    }
    authenticator->setUser(credentials_->user);
    authenticator->setPassword(credentials_->password);
}

// The location is resolved against the current address: from /a/b, c leads to /a/c. An empty one
// would resolve to the same page, so it fails. The origin is compared with the first address, and
// as RedirectLimit is 5, the sixth redirect fails.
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
        login_.reset();  // a new connection begins its login anew
        Connect(target);
    }
}

// Both the disconnected signal and the remote-close error lead here, so the second call may find
// the socket gone.
void TPageFetch::Closed() {
    if (!socket_) return;
    // Read may end the fetch or put a new connection in place; comparing sockets keeps the old
    // close from being reported to the new reader.
    const QPointer<QTcpSocket> socket = socket_;
    Read();  // what came with the close
    if (socket_ != socket || !socket_) return;
    Act(reader_->Close());
}

// A remote close is an ordinary way for an answer to end, so the reader decides whether it was
// whole.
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

// Leaves deadline_ running, as redirects and reconnections share it.
void TPageFetch::DropSocket() {
    idle_.stop();
    reader_.reset();
    if (QTcpSocket *socket = socket_) {
        // Cleared and disconnected before abort, which can emit signals that would lead back here;
        // deleteLater because this often runs inside a slot of that same socket.
        socket_ = nullptr;
        disconnect(socket, nullptr, this, nullptr);
        socket->abort();
        socket->deleteLater();
    }
}
