/*
 * Turns a proxy's authentication challenges into the header values that answer them.
 * ParseChallenges splits header values into schemes with parameters or a token;
 * TProxyLogin::Challenge picks a scheme and moves the state on, and Authorization writes the
 * answer that state calls for. So Challenge has to come before Authorization, which gives nothing
 * in the first state or after a refusal. NTLM takes two answers: a negotiate message, then one
 * computed from the proxy's reply, both built as raw bytes by the Ntlm functions.
 */
#include "about/proxylogin.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QtEndian>
#include <algorithm>

namespace {

bool IsTokenChar(char c) {
    return c > ' ' && c < 127 && !QByteArrayView("()<>@,;:\\\"/[]?={}").contains(c);
}

bool IsToken68Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           QByteArrayView("-._~+/").contains(c);
}

// Reads challenges from one header value, left to right.
class TChallengeReader {
public:
    explicit TChallengeReader(const QByteArray &text) : text_(text) {}

    // Each round takes at least a scheme name, so the loop ends; text that can't begin one, such
    // as a stray quote, stops the parsing. Challenges read before it are kept.
    void ReadInto(QList<AuthChallenge> &out) {
        while (true) {
            SkipSeparators();
            const QByteArray scheme = Token();
            if (scheme.isEmpty()) return;
            AuthChallenge challenge;
            challenge.scheme = scheme.toLower();
            SkipSpaces();
            if (!Token68(challenge.token)) Params(challenge.params);
            out << challenge;
        }
    }

private:
    // The zero past the end stops the scans below, so pos_ may run beyond the text;
    // ParseChallenges lets no zero byte through to be mistaken for it.
    char At(qsizetype i) const { return i < text_.size() ? text_[i] : '\0'; }
    void SkipSpaces() {
        while (At(pos_) == ' ' || At(pos_) == '\t') ++pos_;
    }
    void SkipSeparators() {
        while (At(pos_) == ' ' || At(pos_) == '\t' || At(pos_) == ',') ++pos_;
    }
    QByteArray Token() {
        const qsizetype start = pos_;
        while (IsTokenChar(At(pos_))) ++pos_;
        return text_.mid(start, pos_ - start);
    }
    // A lone token68 ends its challenge: the text or a comma follows it.
    bool Token68(QByteArray &out) {
        qsizetype end = pos_;
        while (IsToken68Char(At(end))) ++end;
        if (end == pos_) return false;
        while (At(end) == '=') ++end;
        qsizetype after = end;
        while (At(after) == ' ' || At(after) == '\t') ++after;
        // In Basic realm="x" the scan takes realm= and meets a quote, so this is a parameter and
        // pos_ is left alone for Params. In NTLM abc= it meets the end, and abc= is the token.
        if (At(after) != ',' && At(after) != '\0') return false;
        out = text_.mid(pos_, end - pos_);
        pos_ = after;
        return true;
    }
    // In realm="a", nonce="b", Basic realm="c" the third name is followed by r, not by =, so pos_
    // goes back to Basic and ReadInto takes it as a scheme. A repeated name keeps its last value.
    void Params(QHash<QByteArray, QByteArray> &params) {
        while (true) {
            const qsizetype start = pos_;
            const QByteArray name = Token();
            SkipSpaces();
            if (name.isEmpty() || At(pos_) != '=') {
                pos_ = start;  // the next challenge's scheme
                return;
            }
            ++pos_;
            SkipSpaces();
            QByteArray value;
            if (At(pos_) == '"') {
                ++pos_;
                while (pos_ < text_.size() && At(pos_) != '"') {
                    // The backslash is dropped and the next character taken as it stands, so an
                    // escaped quote doesn't end the value.
                    if (At(pos_) == '\\' && pos_ + 1 < text_.size()) ++pos_;
                    value += At(pos_++);
                }
                ++pos_;
            } else {
                value = Token();
            }
            params.insert(name.toLower(), value);
            SkipSpaces();
            if (At(pos_) != ',') return;
            ++pos_;
            SkipSeparators();
        }
    }

    const QByteArray &text_;
    qsizetype pos_ = 0;
};

QByteArray Quoted(const QByteArray &value) {
    QByteArray out = value;
    // Backslashes first, or those added for the quotes would be doubled too: a"b goes out as
    // "a\"b".
    out.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + out + '"';
}

// Written byte by byte, so the order is the same on a big-endian machine; the NTLM hashes depend
// on it.
QByteArray Utf16Le(const QString &text) {
    QByteArray out;
    out.reserve(text.size() * 2);
    for (const QChar c : text) {
        out += char(c.unicode() & 0xff);
        out += char(c.unicode() >> 8);
    }
    return out;
}

QByteArray HmacMd5(const QByteArray &key, const QByteArray &message) {
    // Qt takes the message before the key, the reverse of this function.
    return QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Md5);
}

void PutLe16(QByteArray &out, qsizetype at, quint16 v) { qToLittleEndian(v, out.data() + at); }
void PutLe32(QByteArray &out, qsizetype at, quint32 v) { qToLittleEndian(v, out.data() + at); }

// One security buffer (length, room, offset) of an NTLM message.
bool ReadBuffer(const QByteArray &message, qsizetype at, QByteArray &out) {
    if (message.size() < at + 8) return false;
    const uchar *p = reinterpret_cast<const uchar *>(message.constData()) + at;
    const quint16 length = qFromLittleEndian<quint16>(p);
    const quint32 offset = qFromLittleEndian<quint32>(p + 4);
    // The offset is checked first, so the subtraction can't go below zero. In a message of 52
    // bytes, length 4 at offset 48 just fits and length 5 fails.
    if (offset > quint32(message.size()) || length > message.size() - qsizetype(offset))
        return false;
    out = message.mid(offset, length);
    return true;
}

// The length is given because the signature ends in a zero byte that has to be kept.
const QByteArray NtlmSignature("NTLMSSP\0", 8);
constexpr quint32 NtlmFlags = 0x00000001     // Unicode
                              | 0x00000004   // the target's name, please
                              | 0x00000200   // NTLM
                              | 0x00008000   // always sign
                              | 0x00080000;  // extended session security

}  // namespace

QList<AuthChallenge> ParseChallenges(const QList<QByteArray> &values) {
    QList<AuthChallenge> out;
    for (const QByteArray &value : values) {
        // A control character could end the line of the answer written back.
        const bool clean = std::none_of(value.cbegin(), value.cend(), [](char c) {
            return (uchar(c) < 0x20 && c != '\t') || c == 0x7f;
        });
        if (clean) TChallengeReader(value).ReadInto(out);
    }
    return out;
}

namespace Ntlm {

// The backslash wins over the at sign: CORP\pupil gives domain CORP and user pupil, while
// pupil@corp gives the same user with domain corp. The outputs have to be strings other than name,
// which is read again after the first is written.
void SplitUser(const QString &name, QString &user, QString &domain) {
    const qsizetype slash = name.indexOf(u'\\');
    const qsizetype at = name.lastIndexOf(u'@');
    if (slash >= 0) {
        domain = name.left(slash);
        user = name.mid(slash + 1);
    } else if (at >= 0) {
        user = name.left(at);
        domain = name.mid(at + 1);
    } else {
        user = name;
        domain.clear();
    }
}

QByteArray NegotiateMessage() {
    // Signature, type 1 and flags; the last 16 bytes stay zero, as empty buffers for domain and
    // workstation.
    QByteArray out(32, '\0');
    out.replace(0, 8, NtlmSignature);
    PutLe32(out, 8, 1);
    PutLe32(out, 12, NtlmFlags);
    return out;
}

// Only the user's name is raised to upper case; the domain is hashed as typed, so
// AuthenticateMessage has to send that same spelling.
QByteArray NtOwfV2(const QString &password, const QString &user, const QString &domain) {
    const QByteArray key = QCryptographicHash::hash(Utf16Le(password), QCryptographicHash::Md4);
    return HmacMd5(key, Utf16Le(user.toUpper() + domain));
}

// Returns nothing when the proxy's message is too short, has the wrong signature or isn't type 2,
// or when its target info points outside it. clientChallenge has to be 8 bytes.
QByteArray AuthenticateMessage(const QByteArray &challengeMessage, const QString &user,
                               const QString &domain, const QString &password,
                               const QByteArray &clientChallenge, quint64 time) {
    QByteArray targetInfo;
    if (challengeMessage.size() < 32 || !challengeMessage.startsWith(NtlmSignature) ||
        qFromLittleEndian<quint32>(challengeMessage.constData() + 8) != 2)
        return {};
    const quint32 serverFlags = qFromLittleEndian<quint32>(challengeMessage.constData() + 20);
    const QByteArray serverChallenge = challengeMessage.mid(24, 8);
    if (challengeMessage.size() >= 48 && !ReadBuffer(challengeMessage, 40, targetInfo)) return {};

    const QByteArray key = NtOwfV2(password, user, domain);
    // Two version bytes, six zeros, the time at 8, the client challenge at 16, four zeros, the
    // target info and four zeros: 32 bytes besides the target info. The blob is both hashed and
    // sent, so the other side can repeat the HMAC.
    QByteArray blob(16, '\0');
    blob[0] = 1;
    blob[1] = 1;
    qToLittleEndian(time, blob.data() + 8);
    blob += clientChallenge + QByteArray(4, '\0') + targetInfo + QByteArray(4, '\0');
    const QByteArray ntResponse = HmacMd5(key, serverChallenge + blob) + blob;
    const QByteArray lmResponse = HmacMd5(key, serverChallenge + clientChallenge) + clientChallenge;

    const QByteArray fields[] = {lmResponse,    ntResponse,   Utf16Le(domain),
                                 Utf16Le(user), QByteArray(), QByteArray()};
    // Six 8-byte buffers run from 12 to 60, where the flags go, and the data begins at 64.
    // out.size() is read before each append, which makes it the field's offset: the LM response
    // takes 24 bytes from 64, so the NT response starts at 88.
    QByteArray out(64, '\0');
    out.replace(0, 8, NtlmSignature);
    PutLe32(out, 8, 3);
    qsizetype at = 12;
    for (const QByteArray &field : fields) {
        PutLe16(out, at, quint16(field.size()));
        PutLe16(out, at + 2, quint16(field.size()));
        PutLe32(out, at + 4, quint32(out.size()));
        out += field;
        at += 8;
    }
    // Only flags that both sides named are sent, but the NTLM one stays even if the server left it
    // out.
    PutLe32(out, 60, NtlmFlags & (serverFlags | 0x00000200));
    return out;
}

}  // namespace Ntlm

TProxyLogin::TProxyLogin(ProxyCredentials credentials) : credentials_(std::move(credentials)) {}

// Takes a challenge that has a nonce, one of four algorithms, and a qop that is empty or lists
// auth: "auth-int, auth" fits, auth-int alone doesn't. Nothing changes unless it fits; then the
// count restarts, as it belongs to the nonce.
bool TProxyLogin::TakeDigest(const AuthChallenge &challenge) {
    const QByteArray algorithm = challenge.params.value("algorithm", "MD5").toUpper();
    QByteArray qop = challenge.params.value("qop");
    const bool qopFits = qop.isEmpty() || qop.replace(' ', "").split(',').contains("auth");
    if (!challenge.params.contains("nonce") || !qopFits) return false;
    if (algorithm != "MD5" && algorithm != "MD5-SESS" && algorithm != "SHA-256" &&
        algorithm != "SHA-256-SESS")
        return false;
    digest_ = challenge.params;
    nonceCount_ = 0;
    return true;
}

// Called for each challenge met by one login. Fresh picks a scheme; later, another challenge means
// the last answer failed, except for a stale nonce or the token that the NTLM exchange needs.
// Refused moves to Done and is repeated from there, while Unsupported leaves the state Fresh.
TProxyLogin::Step TProxyLogin::Challenge(const QList<QByteArray> &proxyAuthenticate) {
    const QList<AuthChallenge> challenges = ParseChallenges(proxyAuthenticate);
    auto find = [&challenges](const QByteArray &scheme) -> const AuthChallenge * {
        for (const AuthChallenge &c : challenges)
            if (c.scheme == scheme) return &c;
        return nullptr;
    };
    switch (state_) {
        case State::Fresh: {
            // The strongest first; SHA-256 before MD5 among several Digests.
            for (const AuthChallenge &c : challenges) {
                if (c.scheme == "digest" &&
                    c.params.value("algorithm").toUpper().startsWith("SHA-256") && TakeDigest(c)) {
                    state_ = State::Digest;
                    return Step::Answer;
                }
            }
            for (const AuthChallenge &c : challenges) {
                if (c.scheme == "digest" && TakeDigest(c)) {
                    state_ = State::Digest;
                    return Step::Answer;
                }
            }
            if (find("ntlm")) {
                state_ = State::NtlmNegotiate;
                return Step::Answer;
            }
            if (find("basic")) {
                state_ = State::Basic;
                return Step::Answer;
            }
            return Step::Unsupported;
        }
        case State::Digest: {
            // A stale nonce is no refusal: the same credentials with the new one.
            const AuthChallenge *digest = find("digest");
            // Once only: staleRetried_ turns a second stale reply into a refusal, so a proxy that
            // calls each nonce stale can't keep the exchange going.
            if (digest && !staleRetried_ && digest->params.value("stale").toLower() == "true" &&
                TakeDigest(*digest)) {
                staleRetried_ = true;
                return Step::Answer;
            }
            break;
        }
        case State::NtlmNegotiate: {
            const AuthChallenge *ntlm = find("ntlm");
            // With no token there is nothing to compute an answer from, so a bare NTLM challenge
            // here counts as a refusal.
            if (ntlm && !ntlm->token.isEmpty()) {
                ntlmChallenge_ = QByteArray::fromBase64(ntlm->token);
                state_ = State::NtlmAnswer;
                return Step::Answer;
            }
            break;
        }
        case State::Basic:
        case State::NtlmAnswer:
        case State::Done:
            break;
    }
    state_ = State::Done;
    return Step::Refused;
}

// method and uri count for Digest alone and have to be those of the request. An empty result means
// there is nothing to send: no scheme chosen, a refusal, or an NTLM message that
// AuthenticateMessage turned down.
QByteArray TProxyLogin::Authorization(const QByteArray &method, const QByteArray &uri) {
    switch (state_) {
        case State::Basic:
            // User a with password b gives a:b, sent as YTpi.
            return "Basic " +
                   (credentials_.user + u':' + credentials_.password).toUtf8().toBase64();
        case State::Digest:
            return DigestAnswer(method, uri);
        case State::NtlmNegotiate:
            return "NTLM " + Ntlm::NegotiateMessage().toBase64();
        case State::NtlmAnswer: {
            QString user;
            QString domain;
            Ntlm::SplitUser(credentials_.user, user, domain);
            QByteArray clientChallenge(8, '\0');
            QRandomGenerator::system()->fillRange(
                reinterpret_cast<quint32 *>(clientChallenge.data()), 2);
            // Windows counts tenths of a microsecond from 1601.
            const quint64 time =
                (quint64(QDateTime::currentSecsSinceEpoch()) + 11644473600ULL) * 10000000ULL;
            const QByteArray message = Ntlm::AuthenticateMessage(
                ntlmChallenge_, user, domain, credentials_.password, clientChallenge, time);
            return message.isEmpty() ? QByteArray() : "NTLM " + message.toBase64();
        }
        case State::Fresh:
        case State::Done:
            break;
    }
    return {};
}

QByteArray TProxyLogin::DigestAnswer(const QByteArray &method, const QByteArray &uri) {
    const QByteArray algorithm = digest_.value("algorithm", "MD5");
    const bool sha = algorithm.toUpper().startsWith("SHA-256");
    const bool session = algorithm.toUpper().endsWith("-SESS");
    const auto h = [sha](const QByteArray &text) {
        return QCryptographicHash::hash(text,
                                        sha ? QCryptographicHash::Sha256 : QCryptographicHash::Md5)
            .toHex();
    };
    const QByteArray user = credentials_.user.toUtf8();
    const QByteArray realm = digest_.value("realm");
    const QByteArray nonce = digest_.value("nonce");
    const bool withQop = digest_.contains("qop");
    // Eight hex digits, raised with each answer to the same nonce: 00000001 first, 0000000a tenth.
    const QByteArray nc = QByteArray::number(++nonceCount_, 16).rightJustified(8, '0');
    QByteArray cnonce(16, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(cnonce.data()), 4);
    cnonce = cnonce.toHex();

    QByteArray ha1 = h(user + ':' + realm + ':' + credentials_.password.toUtf8());
    if (session) ha1 = h(ha1 + ':' + nonce + ':' + cnonce);
    const QByteArray ha2 = h(method + ':' + uri);
    const QByteArray response =
        withQop ? h(ha1 + ':' + nonce + ':' + nc + ':' + cnonce + ":auth:" + ha2)
                : h(ha1 + ':' + nonce + ':' + ha2);
    // algorithm goes out unquoted in the proxy's own spelling, since TakeDigest lets through just
    // four names. The realm and nonce were unescaped by Params and are hashed in that form; Quoted
    // escapes them again for the header.
    QByteArray out = "Digest username=" + Quoted(user) + ", realm=" + Quoted(realm) +
                     ", nonce=" + Quoted(nonce) + ", uri=" + Quoted(uri) +
                     ", algorithm=" + algorithm + ", response=" + Quoted(response);
    if (digest_.contains("opaque")) out += ", opaque=" + Quoted(digest_.value("opaque"));
    if (withQop) out += ", qop=auth, nc=" + nc + ", cnonce=" + Quoted(cnonce);
    return out;
}
