// A browser plugin built for an older plugin table, found where the program
// looks for its plugin, is refused: the about tab shows its plain view, and
// nothing in the plugin is called (staleplugin.cpp ends the run if it is).
#include <QTest>
#include <QTextBrowser>

#include "abouttab.h"
#include "app/setup.h"
#include "hostilecases.h"
#include "hostileserver.h"

class TestAboutStalePlugin : public QObject {
    Q_OBJECT
private slots:
    void plainViewBesideAStalePlugin() {
        THostileServer server;
        server.Serve(QStringLiteral("/ulmora.php"), HostilePage(ServerPage()));
        AboutTab tab(server.Origin());
        QVERIFY(tab.Open());
        QVERIFY(tab.LastLoadOk());
        QCOMPARE(tab.browser->ViewKind(), QStringLiteral("fallback"));
        QVERIFY(
            tab.browser->findChild<QTextBrowser *>()->toPlainText().contains("Страница сервера"));
        // Leaving and coming back asks nothing of the plugin either.
        tab.f.Trigger(4);
        QVERIFY(tab.Open());
        QVERIFY(tab.LastLoadOk());
    }
};

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    SetUpApplication();
    TestAboutStalePlugin test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_about_staleplugin.moc"
