// The about tab behind a school's proxy that asks for Digest credentials,
// through the real window. Built twice: beside the browser plugin for the
// engine's view, and alone for the plain view. Each view asks once in the
// Russian dialog and shows the page; credentials the proxy turns down fail
// the load without a second dialog.
#include <QApplication>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QTest>
#include <QTimer>

#include "about/pagefetch.h"
#include "abouttab.h"
#include "loginproxy.h"
#include "teachersupport.h"

namespace {

// Answers every login dialog that opens with one password, and counts them.
class TDialogAnswerer : public QObject {
public:
    explicit TDialogAnswerer(const QString &password) : password_(password) {
        timer_.setInterval(20);
        connect(&timer_, &QTimer::timeout, this, [this] {
            // Found by name: the engine's module has a copy of the class of its own.
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog || dialog->objectName() != QStringLiteral("ProxyLoginDialog")) return;
            ++shown;
            title = dialog->windowTitle();
            dialog->findChild<QLineEdit *>(QStringLiteral("ProxyUser"))->setText("ivanov");
            dialog->findChild<QLineEdit *>(QStringLiteral("ProxyPassword"))->setText(password_);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        timer_.start();
    }
    int shown = 0;
    QString title;

private:
    QString password_;
    QTimer timer_;
};

}  // namespace

class TestAboutProxyTab : public QObject {
    Q_OBJECT
private slots:
    // One proxy for the run: the engine reads the application's proxy once.
    void initTestCase() {
        QNetworkProxy::setApplicationProxy(
            QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), proxy_.Port()));
    }

    void loginAsked_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("shown");
        // A refusal first: the engine would keep good credentials for the run.
        QTest::newRow("a wrong password") << "пароль 2" << false;
        QTest::newRow("the right password") << "пароль 1" << true;
    }
    void loginAsked() {
        QFETCH(QString, password);
        QFETCH(bool, shown);
        const qsizetype before = proxy_.Authorizations().size();
        TDialogAnswerer answerer(password);
        AboutTab tab(QStringLiteral("http://school.invalid"));
        QVERIFY(tab.Open());
        QCOMPARE(tab.LastLoadOk(), shown);
        QCOMPARE(answerer.shown, 1);
        QCOMPARE(answerer.title, QStringLiteral("Вход на прокси-сервер"));
        const QStringList sent = proxy_.Authorizations().mid(before);
        QVERIFY(sent.first().isEmpty());  // nothing before the proxy asks
        QVERIFY(!sent.filter(QStringLiteral("Digest username=\"ivanov\"")).isEmpty());
    }

private:
    IsolatedSettings settings_;
    TLoginProxy proxy_{TLoginProxy::Scheme::Digest, "ivanov", "пароль 1"};
};

QTEST_MAIN(TestAboutProxyTab)
#include "tst_about_proxytab.moc"
