// A browser plugin the program cannot use, found where the program looks for
// its plugin, is refused: the about tab shows its plain view, and nothing in
// the plugin is called (the plugin ends the run if it is). Built twice: beside
// a plugin for an older plugin table (staleplugin.cpp), and beside one whose
// view lacks the signals that report a page (muteplugin.cpp).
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
#ifdef TST_ABOUT_MUTE_PLUGIN
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No such signal"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("uses its plain view"));
#endif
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
