// The window closed, and the program quit, while the about page is on its
// way: beside the browser plugin, the plugin's loader thread is still loading
// when the program quits and is waited for before the application and its
// platform go; without the plugin (the sanitizer build) the plain view's
// fetch is under way instead, and the program ends with nothing left behind.
#include <QTest>
#include <QThread>
#include <memory>

#include "about/browserplugin.h"
#include "abouttab.h"
#include "app/setup.h"
#include "hostilecases.h"
#include "hostileserver.h"

#ifdef TST_ABOUT_EXPECT_PLUGIN
constexpr bool Engine = true;
#else
constexpr bool Engine = false;
#endif

namespace {

QThread *Loader() {
    return TBrowserPlugin::Instance().findChild<QThread *>(QStringLiteral("BrowserPluginLoader"));
}

}  // namespace

class TestAboutQuitLoad : public QObject {
    Q_OBJECT
private slots:
    void quitWhileLoading() {
        THostileServer server;
        server.Serve(QStringLiteral("/ulmora.php"), HostileSilence());
        auto tab = std::make_unique<AboutTab>(server.Origin());
        tab->f.Trigger(7);
        QCOMPARE(tab->browser->findChild<QWidget *>(QStringLiteral("AboutMessage"))
                     ->property("text")
                     .toString(),
                 TWebBrowser::LoadingText);
        QPointer<QThread> loader = Loader();
        QCOMPARE(loader && loader->isRunning(), Engine);

        QTimer::singleShot(0, qApp, [&] {
            tab->f.Trigger(16);  // "Выход"
            QCoreApplication::quit();
        });
        QCOMPARE(qApp->exec(), 0);
        QVERIFY(!tab->f.form->isVisible());
        // Waited for on the quit, while the platform is still there.
        QVERIFY(!loader || loader->isFinished());
        tab.reset();
    }
};

int main(int argc, char *argv[]) {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    SetUpApplication();
    TestAboutQuitLoad test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_about_quitload.moc"
