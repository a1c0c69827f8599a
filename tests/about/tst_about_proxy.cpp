// The plain view's fetch behind a proxy that asks who is asking: the answer
// to each scheme as the proxy checks it, the Russian reason when there is
// none, and how often the person at the computer is asked.
#include <QLineEdit>
#include <QNetworkProxy>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "about/engine/proxylogindialog.h"
#include "about/pagefetch.h"
#include "hostileserver.h"
#include "loginproxy.h"
#include "teachersupport.h"

Q_DECLARE_METATYPE(TLoginProxy::Scheme)

namespace {

constexpr int Timeout = 5000;
constexpr qint64 Limit = 1024 * 1024;
const QString Address = QStringLiteral("http://school.invalid/ulmora.php?ver=v2.7");

// Points the application at the proxy for one test, and back.
class TProxyInUse {
public:
    explicit TProxyInUse(quint16 port, const QString &user = {}, const QString &password = {}) {
        QNetworkProxy::setApplicationProxy(QNetworkProxy(
            QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), port, user, password));
    }
    ~TProxyInUse() { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); }
};

// One fetch to its end: the page's body, or "failed: <reason>".
QString Fetch(TPageFetch &fetch, const QString &address = Address) {
    QSignalSpy finished(&fetch, &TPageFetch::Finished);
    QSignalSpy failed(&fetch, &TPageFetch::Failed);
    fetch.Start(QUrl(address), "ru-RU", Limit, Timeout);
    if (!QTest::qWaitFor([&] { return finished.size() + failed.size() == 1; }, 30000))
        return QStringLiteral("no end");
    if (!finished.isEmpty()) return QString::fromUtf8(finished.first().first().toByteArray());
    return QStringLiteral("failed: ") + failed.first().first().toString();
}

}  // namespace

class TestAboutProxy : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { TPageFetch::ForgetLogin(); }

    void challenges_data() {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QStringList>("read");
        // clang-format off
        QTest::newRow("one with parameters") << QByteArray("Digest realm=\"a, b\", nonce=\"x\\\"y\", qop=\"auth,auth-int\"") << QStringList{"digest: nonce=x\"y qop=auth,auth-int realm=a, b"};
        QTest::newRow("a token") << QByteArray("NTLM TlRMTVNTUAACAAAA==") << QStringList{"ntlm:TlRMTVNTUAACAAAA=="};
        QTest::newRow("bare schemes") << QByteArray("Negotiate, NTLM") << QStringList{"negotiate:", "ntlm:"};
        QTest::newRow("two in one line") << QByteArray("Basic realm=\"x\", Digest realm=y, nonce=1") << QStringList{"basic: realm=x", "digest: nonce=1 realm=y"};
        QTest::newRow("nothing") << QByteArray(" , ") << QStringList{};
        QTest::newRow("an open quote") << QByteArray("Basic realm=\"x") << QStringList{"basic: realm=x"};
        QTest::newRow("a carriage return inside") << QByteArray("Digest realm=\"a\rX-Evil: 1\", nonce=1") << QStringList{};
        // clang-format on
    }
    void challenges() {
        QFETCH(QByteArray, header);
        QFETCH(QStringList, read);
        QStringList got;
        for (const AuthChallenge &c : ParseChallenges({header})) {
            QStringList params;
            for (auto it = c.params.cbegin(); it != c.params.cend(); ++it)
                params << QString::fromUtf8(it.key() + '=' + it.value());
            params.sort();
            got << QString::fromUtf8(c.scheme + ':' + c.token) +
                       (params.isEmpty() ? QString() : u' ' + params.join(u' '));
        }
        QCOMPARE(got, read);
    }

    // The published NTLMv2 example: user "User", domain "Domain", password "Password".
    void ntlmKnownAnswer() {
        QCOMPARE(Ntlm::NtOwfV2(QStringLiteral("Password"), QStringLiteral("User"),
                               QStringLiteral("Domain"))
                     .toHex(),
                 QByteArray("0c868a403bfd7a93a3001ef22ef02e3f"));
        QString user;
        QString domain;
        Ntlm::SplitUser(QStringLiteral("ШКОЛА\\ivanov"), user, domain);
        QCOMPARE(user + u'|' + domain, QStringLiteral("ivanov|ШКОЛА"));
        Ntlm::SplitUser(QStringLiteral("ivanov@school.local"), user, domain);
        QCOMPARE(user + u'|' + domain, QStringLiteral("ivanov|school.local"));
        QVERIFY(Ntlm::AuthenticateMessage("NTLMSSP", user, domain, {}, QByteArray(8, 'a'), 0)
                    .isEmpty());
    }

    void schemes_data() {
        QTest::addColumn<TLoginProxy::Scheme>("scheme");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("typed");  // the password given when asked
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<int>("connections");
        const QString page = QString::fromUtf8(TLoginProxy::Page());
        const QString refused = QStringLiteral("failed: Прокси-сервер не принял имя и пароль");
        using S = TLoginProxy::Scheme;
        // clang-format off
        QTest::newRow("digest") << S::Digest << "ivanov" << "пароль 1" << page << 2;
        QTest::newRow("digest with SHA-256") << S::DigestSha256 << "ivanov" << "пароль 1" << page << 2;
        QTest::newRow("basic") << S::Basic << "Иванов" << "пароль 1" << page << 2;
        QTest::newRow("ntlm, over one kept connection") << S::Ntlm << "SCHOOL\\ivanov" << "пароль 1" << page << 2;
        QTest::newRow("digest, a wrong password") << S::Digest << "ivanov" << "пароль 2" << refused << 2;
        QTest::newRow("basic, a wrong password") << S::Basic << "ivanov" << "пароль 2" << refused << 2;
        QTest::newRow("ntlm, a wrong password") << S::Ntlm << "SCHOOL\\ivanov" << "пароль 2" << refused << 2;
        QTest::newRow("declined") << S::Digest << "ivanov" << "" << "failed: Прокси-сервер просит имя и пароль" << 1;
        QTest::newRow("a scheme not known here") << S::Negotiate << "ivanov" << "пароль 1" << "failed: Прокси-сервер просит войти способом, который здесь не поддерживается" << 1;
        // clang-format on
    }
    void schemes() {
        QFETCH(TLoginProxy::Scheme, scheme);
        QFETCH(QString, user);
        QFETCH(QString, typed);
        QFETCH(QString, outcome);
        QFETCH(int, connections);
        TLoginProxy proxy(scheme, user, QStringLiteral("пароль 1"));
        TProxyInUse inUse(proxy.Port());
        TPageFetch fetch;
        QStringList asked;
        fetch.SetLoginAsker([&](const QString &host) -> std::optional<ProxyCredentials> {
            asked << host;
            if (typed.isEmpty()) return std::nullopt;
            return ProxyCredentials{user, typed};
        });
        QCOMPARE(Fetch(fetch), outcome);
        QCOMPARE(asked, QStringList{"127.0.0.1"});
        QCOMPARE(proxy.Connections(), connections);
        QVERIFY(proxy.Authorizations().first().isEmpty());  // nothing sent before it is asked
    }

    // The strongest scheme offered is answered; a stale nonce is answered
    // again without asking; credentials given once serve the whole run,
    // until a proxy turns them down.
    void digestOfSeveral() {
        TLoginProxy proxy(TLoginProxy::Scheme::Digest, "ivanov", "пароль 1");
        proxy.AlsoOffer("Basic realm=\"школа\"");
        proxy.AlsoOffer("Negotiate");
        proxy.MakeFirstNonceStale();
        TProxyInUse inUse(proxy.Port());
        TPageFetch fetch;
        int asked = 0;
        fetch.SetLoginAsker([&](const QString &) {
            ++asked;
            return std::optional<ProxyCredentials>({"ivanov", "пароль 1"});
        });
        QCOMPARE(Fetch(fetch), QString::fromUtf8(TLoginProxy::Page()));
        QCOMPARE(proxy.Connections(), 3);
        QVERIFY(proxy.Authorizations()[1].startsWith("Digest "));
        QVERIFY(proxy.Authorizations()[2].contains("nonce=\"n2\""));

        TPageFetch later;
        later.SetLoginAsker([&](const QString &) {
            ++asked;
            return std::optional<ProxyCredentials>({"ivanov", "пароль 1"});
        });
        QCOMPARE(Fetch(later), QString::fromUtf8(TLoginProxy::Page()));
        QCOMPARE(asked, 1);
    }

    void askedAgainAfterRefusal() {
        TLoginProxy proxy(TLoginProxy::Scheme::Basic, "ivanov", "пароль 1");
        TProxyInUse inUse(proxy.Port());
        TPageFetch fetch;
        QStringList passwords{"пароль 2", "пароль 1"};
        fetch.SetLoginAsker([&](const QString &) {
            return std::optional<ProxyCredentials>({"ivanov", passwords.takeFirst()});
        });
        QCOMPARE(Fetch(fetch), QStringLiteral("failed: Прокси-сервер не принял имя и пароль"));
        QCOMPARE(Fetch(fetch), QString::fromUtf8(TLoginProxy::Page()));
        QVERIFY(passwords.isEmpty());
    }

    // The proxy's own credentials, as the system gives them, ask nobody.
    void credentialsOfTheProxy() {
        TLoginProxy proxy(TLoginProxy::Scheme::Digest, "ivanov", "пароль 1");
        TProxyInUse inUse(proxy.Port(), "ivanov", "пароль 1");
        TPageFetch fetch;
        bool asked = false;
        fetch.SetLoginAsker([&](const QString &) {
            asked = true;
            return std::optional<ProxyCredentials>();
        });
        QCOMPARE(Fetch(fetch), QString::fromUtf8(TLoginProxy::Page()));
        QVERIFY(!asked);
    }

    // Only a proxy may ask so: a server that does is refused like any other code.
    void serverAsking() {
        THostileServer server;
        HostileAnswer answer = HostilePage("<p>?</p>");
        answer.head = "HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic";
        server.Serve(QStringLiteral("/ulmora.php"), answer);
        TPageFetch fetch;
        bool asked = false;
        fetch.SetLoginAsker([&](const QString &) {
            asked = true;
            return std::optional<ProxyCredentials>();
        });
        QCOMPARE(Fetch(fetch, server.Origin() + "/ulmora.php"),
                 QStringLiteral("failed: Сервер ответил кодом 407"));
        QVERIFY(!asked);
    }

    // The dialog keeps the name for next time, never the password.
    void dialog() {
        IsolatedSettings settings;
        QTimer::singleShot(0, [] {
            auto *dialog = qobject_cast<TProxyLoginDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QCOMPARE(dialog->objectName(), QStringLiteral("ProxyLoginDialog"));
            dialog->findChild<QLineEdit *>("ProxyUser")->setText("ivanov");
            dialog->findChild<QLineEdit *>("ProxyPassword")->setText("пароль 1");
            dialog->accept();
        });
        const std::optional<ProxyCredentials> given =
            TProxyLoginDialog::Ask("proxy.school", nullptr);
        QVERIFY(given);
        QCOMPARE(given->user + u'|' + given->password, QStringLiteral("ivanov|пароль 1"));
        QSettings stored;
        QCOMPARE(stored.allKeys(), QStringList{"proxy/user"});
        QCOMPARE(stored.value("proxy/user").toString(), QStringLiteral("ivanov"));

        QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
        QVERIFY(!TProxyLoginDialog::Ask("proxy.school", nullptr));
    }
};

QTEST_MAIN(TestAboutProxy)
#include "tst_about_proxy.moc"
