/*
 * Plays an HTTP proxy that demands a login, and answers an accepted request with its own page
 * instead of forwarding it. Serve collects each socket's bytes, takes one request head at a time
 * and lets Accepts judge its login; a refused request gets a 407 with an offer of the scheme. Most
 * refusals close the connection, but an NTLM challenge keeps it open, as that handshake spans
 * several requests. The count of nonces and the one-time stale refusal are shared by all
 * connections.
 */
#include "loginproxy.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtEndian>

namespace {

const QByteArray Realm = "школа 5";
// Fixed, so NtlmFits can check a proof without remembering which challenge a connection was given.
const QByteArray ServerChallenge = QByteArray::fromHex("0123456789abcdef");

// The size is in bytes, two for each UTF-16 unit: "SCHOOL" gives 12.
QByteArray Utf16(const QString &text) {
    return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

// Reads a field through its eight-byte descriptor at `at`: the length in the first two bytes, the
// offset from the message's start in the last four. The caller must make sure that the descriptor
// lies within the message; a field that runs past the end is cut short by mid.
QByteArray Field(const QByteArray &message, int at) {
    const auto *p = reinterpret_cast<const uchar *>(message.constData()) + at;
    return message.mid(qFromLittleEndian<quint32>(p + 4), qFromLittleEndian<quint16>(p));
}

// The proxy's type 2 message: its challenge and a target info of one name.
QByteArray ChallengeMessage() {
    // The 12 is the length in bytes of the name that follows and must change with it.
    const QByteArray info =
        QByteArray::fromHex("0200") + char(12) + '\0' + Utf16("SCHOOL") + QByteArray(4, '\0');
    // The explicit size keeps the zero byte that belongs to the signature.
    QByteArray out = QByteArray("NTLMSSP\0", 8) + QByteArray::fromHex("02000000") +
                     QByteArray(8, '\0') + QByteArray::fromHex("05828800") + ServerChallenge +
                     QByteArray(8, '\0');
    QByteArray buffer(8, '\0');
    qToLittleEndian<quint16>(quint16(info.size()), buffer.data());
    qToLittleEndian<quint16>(quint16(info.size()), buffer.data() + 2);
    // The info follows this descriptor: 40 bytes stand before it and it takes 8 itself, so the
    // offset is 48.
    qToLittleEndian<quint32>(quint32(out.size() + 8), buffer.data() + 4);
    return out + buffer + info;
}

// Each line in `headers` must bring its own line end, because Content-Length follows directly.
QByteArray Answer(const QByteArray &status, const QByteArray &headers, const QByteArray &body) {
    return "HTTP/1.1 " + status + "\r\n" + headers +
           "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

}  // namespace

TLoginProxy::TLoginProxy(Scheme scheme, const QString &user, const QString &password)
    : scheme_(scheme), user_(user), password_(password), server_(new QTcpServer(this)) {
    server_->listen(QHostAddress::LocalHost);
    connect(server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = server_->nextPendingConnection()) {
            ++connections_;
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Serve(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                // Drops any unfinished head with the socket, so that a later socket at the same
                // address starts empty.
                buffers_.remove(socket);
                socket->deleteLater();
            });
        }
    });
}

TLoginProxy::~TLoginProxy() = default;

QByteArray TLoginProxy::Page() { return "<p>Страница за прокси</p>"; }

quint16 TLoginProxy::Port() const { return server_->serverPort(); }

void TLoginProxy::Serve(QTcpSocket *socket) {
    // The reference holds while the entry stays in the hash. Closing the socket may remove it, so
    // each branch that closes returns at once.
    QByteArray &buffer = buffers_[socket];
    buffer += socket->readAll();
    qsizetype end;
    // One read may bring several heads or part of one; an incomplete head waits in the buffer for
    // the next read.
    while ((end = buffer.indexOf("\r\n\r\n")) >= 0) {
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        buffer.remove(0, end + 4);
        const QList<QByteArray> request = lines.first().trimmed().split(' ');
        QByteArray authorization;
        for (const QByteArray &line : lines) {
            if (line.toLower().startsWith("proxy-authorization:"))
                authorization = line.mid(line.indexOf(':') + 1).trimmed();
        }
        // Each request adds an entry, an empty one if it came without a login, so the list shows
        // the order of the client's attempts.
        authorizations_ << QString::fromUtf8(authorization);
        QByteArray ntlmStep;
        bool stale = false;
        if (request.size() == 3 &&
            Accepts(authorization, request[0], request[1], ntlmStep, stale)) {
            socket->write(Answer("200 OK", "Connection: close\r\n", Page()));
            socket->disconnectFromHost();
            return;
        }
        // NTLM logs in a connection, not a request, so this 407 must not close it.
        if (!ntlmStep.isEmpty()) {  // the same connection carries the answer
            socket->write(Answer("407 Proxy Authentication Required",
                                 "Proxy-Authenticate: NTLM " + ntlmStep.toBase64() + "\r\n",
                                 "<p>Кто вы?</p>"));
            continue;
        }
        QByteArray offer;
        switch (scheme_) {
            case Scheme::Basic:
                offer = "Basic realm=\"" + Realm + "\"";
                break;
            case Scheme::Digest:
            case Scheme::DigestSha256:
                // Each offer has a new nonce, "n1", "n2" and so on, and DigestFits takes only the
                // newest. An answer to an earlier offer is therefore refused.
                ++nonces_;
                offer = "Digest realm=\"" + Realm + "\", qop=\"auth,auth-int\", algorithm=" +
                        (scheme_ == Scheme::Digest ? "MD5" : "SHA-256") + ", nonce=\"n" +
                        QByteArray::number(nonces_) + "\", opaque=\"школа\"" +
                        (stale ? ", stale=TRUE" : "");
                break;
            case Scheme::Ntlm:
                offer = "NTLM";
                break;
            case Scheme::Negotiate:
                offer = "Negotiate";
                break;
        }
        QByteArray headers;
        // The additional offers come first, so a client that simply takes the first one does not
        // get the scheme checked here.
        for (const QByteArray &other : alsoOffered_)
            headers += "Proxy-Authenticate: " + other + "\r\n";
        headers += "Proxy-Authenticate: " + offer + "\r\nConnection: close\r\n";
        socket->write(Answer("407 Proxy Authentication Required", headers, "<p>Кто вы?</p>"));
        socket->disconnectFromHost();
        return;
    }
}

// True only for a login that fits the proxy's scheme. A refusal may also fill ntlmStep, when the
// handshake goes on with a challenge, or set stale, when only the nonce is turned down; Serve
// words its 407 accordingly.
bool TLoginProxy::Accepts(const QByteArray &authorization, const QByteArray &method,
                          const QByteArray &uri, QByteArray &ntlmStep, bool &stale) {
    const qsizetype space = authorization.indexOf(' ');
    const QByteArray scheme = authorization.left(space).toLower();
    const QByteArray rest = authorization.mid(space + 1);
    switch (scheme_) {
        case Scheme::Basic:
            return scheme == "basic" &&
                   QByteArray::fromBase64(rest) == (user_ + u':' + password_).toUtf8();
        case Scheme::Digest:
        case Scheme::DigestSha256: {
            if (scheme != "digest") return false;
            QHash<QByteArray, QByteArray> fields;
            static const QRegularExpression pair(
                QStringLiteral(R"re((\w+)=(?:"((?:[^"\\]|\\.)*)"|([^,\s]*)))re"));
            // A value is either quoted or bare, so one of the two captures is empty and their sum
            // is the value. Both nc=00000001 and realm="x" are read, and an escaped quote is
            // restored.
            for (const QRegularExpressionMatch &m : pair.globalMatch(QString::fromUtf8(rest))) {
                fields.insert(m.captured(1).toUtf8(),
                              (m.captured(2) + m.captured(3)).toUtf8().replace("\\\"", "\""));
            }
            // The whole address as asked, or its path: clients write either.
            const QByteArray path = uri.mid(uri.indexOf('/', uri.indexOf("//") + 2));
            if ((fields.value("uri") != uri && fields.value("uri") != path) ||
                !DigestFits(fields, method))
                return false;
            // Reached only by a correct login, which is refused once as stale: the client is
            // expected to repeat it with the new nonce without asking the user again.
            if (staleOnce_) {
                staleOnce_ = false;
                stale = true;
                return false;
            }
            return true;
        }
        case Scheme::Ntlm: {
            if (scheme != "ntlm") return false;
            const QByteArray message = QByteArray::fromBase64(rest);
            // The size is tested first so that byte 8, the message type, can be read. Type 1 opens
            // the handshake and is answered with the challenge; anything else must prove the
            // password.
            if (message.size() >= 12 && message.startsWith(QByteArray("NTLMSSP\0", 8)) &&
                message[8] == 1) {
                ntlmStep = ChallengeMessage();
                return false;
            }
            return NtlmFits(message);
        }
        // Offered but never accepted, so every login under it ends in a 407.
        case Scheme::Negotiate:
            break;
    }
    return false;
}

// Works out the response the client should have sent and compares it, along with the values it
// must echo. Because the method and address are hashed in, a response made for another request
// does not fit.
bool TLoginProxy::DigestFits(const QHash<QByteArray, QByteArray> &fields,
                             const QByteArray &method) {
    const auto algorithm =
        scheme_ == Scheme::Digest ? QCryptographicHash::Md5 : QCryptographicHash::Sha256;
    const auto h = [algorithm](const QByteArray &text) {
        return QCryptographicHash::hash(text, algorithm).toHex();
    };
    const QByteArray ha1 = h(user_.toUtf8() + ':' + Realm + ':' + password_.toUtf8());
    const QByteArray ha2 = h(method + ':' + fields.value("uri"));
    const QByteArray expected = h(ha1 + ':' + fields.value("nonce") + ':' + fields.value("nc") +
                                  ':' + fields.value("cnonce") + ":auth:" + ha2);
    // The offer also names auth-int, but only an answer with auth is accepted, as the hash above
    // leaves out the body.
    return fields.value("username") == user_.toUtf8() && fields.value("realm") == Realm &&
           fields.value("nonce") == "n" + QByteArray::number(nonces_) &&
           fields.value("opaque") == "школа" && fields.value("qop") == "auth" &&
           !fields.value("cnonce").isEmpty() && fields.value("response") == expected;
}

// The NTLMv2 proof: the HMAC of the server's challenge and the client's blob,
// keyed by the hash of the password, the upper-case user and the domain.
bool TLoginProxy::NtlmFits(const QByteArray &message) const {
    // 64 bytes cover the three descriptors read below, the last of which ends at byte 44.
    if (message.size() < 64 || !message.startsWith(QByteArray("NTLMSSP\0", 8)) || message[8] != 3)
        return false;
    const QByteArray nt = Field(message, 20);
    const QString domain =
        QString::fromUtf16(reinterpret_cast<const char16_t *>(Field(message, 28).constData()),
                           Field(message, 28).size() / 2);
    const QString user =
        QString::fromUtf16(reinterpret_cast<const char16_t *>(Field(message, 36).constData()),
                           Field(message, 36).size() / 2);
    if (nt.size() <= 16 || domain + u'\\' + user != user_) return false;
    const QByteArray md4 = QCryptographicHash::hash(Utf16(password_), QCryptographicHash::Md4);
    // Only the user is put in upper case; the domain enters the key as the client sent it.
    const QByteArray key = QMessageAuthenticationCode::hash(Utf16(user.toUpper() + domain), md4,
                                                            QCryptographicHash::Md5);
    const QByteArray proof = QMessageAuthenticationCode::hash(ServerChallenge + nt.mid(16), key,
                                                              QCryptographicHash::Md5);
    // The blob must also carry the name from the challenge, which shows that the client used the
    // target info it was sent.
    return proof == nt.left(16) && nt.mid(16).contains(Utf16("SCHOOL"));
}
