#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QTcpServer;
class QTcpSocket;

// An HTTP proxy on 127.0.0.1 that lets a request through only with the right
// Proxy-Authorization, checked here in its own way: Digest (MD5 or SHA-256,
// qop=auth), Basic or NTLMv2. Every page it lets through is Page().
class TLoginProxy : public QObject {
    Q_OBJECT
public:
    enum class Scheme { Basic, Digest, DigestSha256, Ntlm, Negotiate };

    TLoginProxy(Scheme scheme, const QString &user, const QString &password);
    ~TLoginProxy() override;

    static QByteArray Page();
    quint16 Port() const;
    int Connections() const { return connections_; }
    // The Proxy-Authorization of every request, empty where there was none.
    const QStringList &Authorizations() const { return authorizations_; }
    // The challenges sent, beyond the scheme the proxy checks.
    void AlsoOffer(const QByteArray &challenge) { alsoOffered_ << challenge; }
    // The first good Digest answer is told its nonce is stale.
    void MakeFirstNonceStale() { staleOnce_ = true; }

private:
    void Serve(QTcpSocket *socket);
    // ntlmStep: the challenge to send on the same connection; stale: the
    // answer was right for a nonce now stale.
    bool Accepts(const QByteArray &authorization, const QByteArray &method, const QByteArray &uri,
                 QByteArray &ntlmStep, bool &stale);
    bool DigestFits(const QHash<QByteArray, QByteArray> &fields, const QByteArray &method);
    bool NtlmFits(const QByteArray &message) const;

    Scheme scheme_;
    QString user_;
    QString password_;
    QTcpServer *server_;
    int connections_ = 0;
    int nonces_ = 0;
    bool staleOnce_ = false;
    QStringList authorizations_;
    QList<QByteArray> alsoOffered_;
    QHash<QTcpSocket *, QByteArray> buffers_;
};
