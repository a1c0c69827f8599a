#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include "about/engine/proxycredentials.h"

// One challenge of a Proxy-Authenticate header: a scheme (lower case) with
// either named parameters or a single token.
struct AuthChallenge {
    QByteArray scheme;
    QByteArray token;
    QHash<QByteArray, QByteArray> params;  // names in lower case
};

// Every challenge of the given header values, in order; a malformed value
// gives what was read of it before the fault.
QList<AuthChallenge> ParseChallenges(const QList<QByteArray> &values);

// Answers one proxy's 407s for one fetch: reads the challenges, picks the
// strongest scheme it knows (Digest, then NTLM, then Basic) and writes the
// Proxy-Authorization value of the next request. It never answers a refusal
// with the same credentials twice.
class TProxyLogin {
public:
    enum class Step {
        Answer,       // send Authorization() with the request again
        Refused,      // the proxy turned the credentials down
        Unsupported,  // no scheme offered can be answered here
    };

    explicit TProxyLogin(ProxyCredentials credentials);

    Step Challenge(const QList<QByteArray> &proxyAuthenticate);
    // The value for the request about to be sent; empty before a challenge.
    QByteArray Authorization(const QByteArray &method, const QByteArray &uri);
    // NTLM's second step must go on the connection that carried its first.
    bool NeedsSameConnection() const { return state_ == State::NtlmAnswer; }
    // The request that carries NTLM's first step asks to keep its connection.
    bool KeepsConnection() const { return state_ == State::NtlmNegotiate; }

private:
    enum class State { Fresh, Basic, Digest, NtlmNegotiate, NtlmAnswer, Done };

    QByteArray DigestAnswer(const QByteArray &method, const QByteArray &uri);
    bool TakeDigest(const AuthChallenge &challenge);

    ProxyCredentials credentials_;
    State state_ = State::Fresh;
    bool staleRetried_ = false;
    QHash<QByteArray, QByteArray> digest_;  // the challenge's parameters
    int nonceCount_ = 0;
    QByteArray ntlmChallenge_;  // the proxy's type 2 message
};

// The NTLMv2 pieces, apart so that their known answers can be checked.
namespace Ntlm {
QByteArray NegotiateMessage();
QByteArray NtOwfV2(const QString &password, const QString &user, const QString &domain);
// The type 3 message for a type 2 one, or empty when that is malformed.
// time is in tenths of a microsecond since 1601, as Windows counts it.
QByteArray AuthenticateMessage(const QByteArray &challengeMessage, const QString &user,
                               const QString &domain, const QString &password,
                               const QByteArray &clientChallenge, quint64 time);
// "DOMAIN\user" and "user@domain" give the domain apart; otherwise it is empty.
void SplitUser(const QString &name, QString &user, QString &domain);
}  // namespace Ntlm
