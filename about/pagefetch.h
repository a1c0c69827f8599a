#pragma once

#include <QAbstractSocket>
#include <QByteArray>
#include <QNetworkProxy>
#include <QObject>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <optional>

#include "about/httpresponse.h"
#include "about/proxylogin.h"

class QAuthenticator;

// One page over HTTP/1.1 for the plain view, read as it comes and held to
// limits: the answer to THttpResponseReader's, the wait to a timeout,
// redirects to the first address's scheme, host and port. Anything else ends
// the fetch at once with a reason in Russian: a malformed answer is never
// asked for again, and a compressed one is refused (identity is asked for).
// A proxy that asks who is asking gets Digest, NTLM or Basic credentials:
// the proxy's own, those given earlier in this run, or the asker's.
class TPageFetch : public QObject {
    Q_OBJECT
public:
    // Asks the person at the computer for a proxy's credentials; nothing when
    // they decline. Named by the proxy's host.
    using LoginAsker = std::function<std::optional<ProxyCredentials>(const QString &proxy)>;
    static constexpr qint64 HeaderLimit = THttpResponseReader::HeaderLimit;
    static constexpr int HeaderLineLimit = THttpResponseReader::HeaderLineLimit;
    static constexpr int RedirectLimit = 5;

    explicit TPageFetch(QObject *parent = nullptr);
    ~TPageFetch() override;

    // Drops any fetch under way. Fails after timeout milliseconds without
    // data, or after twice as long in all.
    void Start(const QUrl &url, const QByteArray &acceptLanguage, qint64 bodyLimit, int timeout);
    // Ends the fetch without a word.
    void Abort();
    bool IsRunning() const { return socket_ != nullptr; }

    // The reason given when the body passes its limit.
    static QString TooLargeReason(qint64 bodyLimit);
    void SetLoginAsker(LoginAsker asker) { asker_ = std::move(asker); }
    // Credentials given in this run, kept until a proxy turns them down.
    static void ForgetLogin();

signals:
    void Finished(const QByteArray &body);
    void Failed(const QString &reason);

private:
    void Connect(const QUrl &url);
    void SendRequest();
    void Read();
    void Closed();
    void SocketFailed(QAbstractSocket::SocketError error);
    void Act(THttpResponseReader::Verdict verdict);
    // By value: both drop the reader, which may own what they are given.
    void Redirect(QByteArray location);
    void Succeed(QByteArray body);
    void Fail(QString reason);
    void DropSocket();
    void ProxyChallenged();
    void TunnelChallenged(const QNetworkProxy &proxy, QAuthenticator *authenticator);
    // Stops the clocks while someone types; nothing when the fetch was
    // dropped or restarted meanwhile.
    std::optional<ProxyCredentials> Credentials(const QNetworkProxy &proxy);

    QPointer<QTcpSocket> socket_;
    QTimer idle_;
    QTimer deadline_;
    QUrl first_;
    QUrl current_;
    QByteArray acceptLanguage_;
    QNetworkProxy httpProxy_;  // an HTTP proxy asked by whole address, or none
    qint64 bodyLimit_ = 0;
    int redirects_ = 0;
    std::optional<THttpResponseReader> reader_;    // the current connection's answer
    std::optional<ProxyCredentials> credentials_;  // this fetch's, once known
    std::optional<TProxyLogin> login_;             // this connection's answers
    LoginAsker asker_;
    int timeout_ = 0;
    quint64 run_ = 0;  // counts Start and Abort, to see one happen under a dialog
    bool tunnelAnswered_ = false;
};

// The same scheme, host and port (the scheme's own port when none is given).
bool SameOrigin(const QUrl &a, const QUrl &b);
