// A browser plugin built for an older plugin table, found where the program
// looks for its plugin, is refused: the about tab shows its plain view, and
// nothing in the plugin is called (staleplugin.cpp ends the run if it is).
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>

#include "hostilecases.h"
#include "hostileserver.h"
#include "setup.h"
#include "testsupport.h"
#include "webbrowser.h"

class TestAboutStalePlugin : public QObject {
    Q_OBJECT
private slots:
    void plainViewBesideAStalePlugin() {
        THostileServer server;
        server.Serve(QStringLiteral("/ulmora.php"), HostilePage(ServerPage()));
        ScriptedForm f(server.Origin());
        f.form->show();
        auto *browser = f.Find<TWebBrowser>(QStringLiteral("WebBrowser1"));
        QSignalSpy loaded(browser, &TWebBrowser::LoadFinished);
        f.Trigger(7);
        QVERIFY(loaded.wait(60000));
        QCOMPARE(loaded.first().first().toBool(), true);
        QCOMPARE(browser->ViewKind(), QStringLiteral("fallback"));
        QVERIFY(browser->findChild<QTextBrowser *>()->toPlainText().contains("Страница сервера"));
        // Leaving and coming back asks nothing of the plugin either.
        f.Trigger(4);
        f.Trigger(7);
        QVERIFY(loaded.wait(60000));
        QCOMPARE(loaded.last().first().toBool(), true);
    }
};

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    SetUpApplication();
    TestAboutStalePlugin test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_about_staleplugin.moc"
