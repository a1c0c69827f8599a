// The about tab against a hostile server on the loopback, case by case
// (hostilecases.h), through the real window. Built twice: beside the browser
// plugin for the engine's view, and alone for the plain view. For every case:
// the program lives on; the window's event loop never stalls for 500 ms; the
// renderer stays under its memory cap and, within two seconds of leaving the
// tab, stops using the processor; no window, dialog or file appears; no other
// server is asked for anything; and the page's verdict is the one expected.
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QTextBrowser>
#include <algorithm>
#include <cstdlib>

#include "about/engine/renderwatch.h"
#include "about/plainpageview.h"
#include "aboutmeters.h"
#include "abouttab.h"
#include "app/setup.h"
#include "hostilecases.h"
#include "hostileserver.h"

#ifdef TST_ABOUT_EXPECT_PLUGIN
constexpr bool Engine = true;
#else
constexpr bool Engine = false;
#endif

// The timeout the cases give the views: the plain view gives up after 1.5 s
// without data, the engine's after 3 s without a loaded page.
constexpr int CaseTimeout = 1500;
constexpr qint64 StallLimit = 500;

Q_DECLARE_METATYPE(HostileCase)

namespace {

// What the tab shows: the message in place of a page, the plain view's text,
// or "<page>" for the engine's page.
QString Shown(TWebBrowser *browser) {
    auto *message = browser->findChild<QLabel *>(QStringLiteral("AboutMessage"));
    if (message && message->isVisible()) return message->text();
    auto *plain = browser->findChild<QTextBrowser *>();
    if (plain && plain->isVisible()) return plain->toPlainText();
    return QStringLiteral("<page>");
}

QWidget *EngineView(TWebBrowser *browser) {
    for (QWidget *child : browser->findChildren<QWidget *>()) {
        if (child->inherits("QWebEngineView")) return child;
    }
    return nullptr;
}

QString PageTitle(TWebBrowser *browser) {
    QWidget *view = EngineView(browser);
    return view ? view->property("title").toString() : QString();
}

}  // namespace

// Takes the addresses the program hands to the system's browser.
class LinkCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void Open(const QUrl &url) { opened << url; }
};

class TestAboutHostile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &links_, "Open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &links_, "Open");
        // The engine starts once per run; the start is timed by the benchmark
        // bench_about_open, not here.
        THostileServer server;
        server.Serve(QStringLiteral("/ulmora.php"), HostilePage(ServerPage()));
        AboutTab tab(server.Origin());
        QVERIFY(tab.Open());
        QCOMPARE(tab.browser->ViewKind(),
                 Engine ? QStringLiteral("QtWebEngine") : QStringLiteral("fallback"));
    }

    void hostileServer_data() {
        QTest::addColumn<HostileCase>("hostile");
        for (const HostileCase &hostile : HostileCases()) {
            QTest::newRow(hostile.name) << hostile;
        }
    }
    void hostileServer() {
        QFETCH(HostileCase, hostile);
        THostileServer server;
        THostileServer foreign;
        const QString origin = hostile.setup(server, foreign.Origin());
        AboutTab tab(origin);
        ScriptedForm &f = tab.f;
        TWebBrowser *browser = tab.browser;
        browser->SetTimeout(CaseTimeout);
        const QStringList files = FilesUnder(QDir::homePath());
        TStallMeter stall(f.form.get());
        renderers_.Restart();

        f.Trigger(7);
        QCOMPARE(Shown(browser), TWebBrowser::LoadingText);  // at once
        QVERIFY(tab.loaded.wait(60000));
        const QString expected = Engine ? hostile.engine : hostile.plain;
        const QString shown = Shown(browser);
        const bool ok = tab.LastLoadOk();
        if (expected == QLatin1String("page") || expected == QLatin1String("text")) {
            QVERIFY2(ok, qPrintable(shown));
            if (!Engine) {
                QCOMPARE(shown.startsWith(TPlainPageView::WithoutMarkupNotice),
                         expected == QLatin1String("text"));
            }
        } else if (expected != QLatin1String("*")) {
            QVERIFY2(!ok, qPrintable(shown));
            const QString failed = Engine ? UnavailablePageText(browser->LastUrl(), QString())
                                          : QStringLiteral("Не удалось открыть страницу ");
            QVERIFY2(shown.startsWith(failed), qPrintable(shown));
            if (expected != QLatin1String("failure"))
                QVERIFY2(shown.contains(expected), qPrintable(shown));
        }
        if (Engine && ok && !hostile.started.isEmpty()) {
            QTRY_COMPARE_WITH_TIMEOUT(PageTitle(browser), hostile.started, 30000);
        }
        if (Engine && !hostile.endedWhileStaying.isEmpty()) {
            auto ended = [&] {
                const QString now = Shown(browser);
                return std::any_of(hostile.endedWhileStaying.begin(),
                                   hostile.endedWhileStaying.end(),
                                   [&](const QString &reason) { return now.contains(reason); });
            };
            QTRY_VERIFY2_WITH_TIMEOUT(ended(), qPrintable(Shown(browser)), 30000);
        }

        f.Trigger(4);  // back to an exercise
        QTRY_VERIFY_WITH_TIMEOUT(renderers_.Idle(), 2000);
        qInfo("worst stall %lld ms, renderers' peak %lld MiB, tab showed: %s", stall.Worst(),
              renderers_.PeakResident() >> 20, qPrintable(shown.section(u'\n', -1).left(60)));
        QVERIFY2(stall.Worst() < StallLimit, qPrintable(QString::number(stall.Worst())));
        QVERIFY2(renderers_.PeakResident() < AboutMemoryCap,
                 qPrintable(QString::number(renderers_.PeakResident() >> 20)));
        QVERIFY2(stall.StrayWindows().isEmpty(), qPrintable(stall.StrayWindows().join(", ")));
        QVERIFY(!f.form->isFullScreen());
        QCOMPARE(FilesUnder(QDir::homePath()), files);
        QCOMPARE(foreign.Connections(), 0);
        QVERIFY2(links_.opened.isEmpty(), qPrintable(links_.opened.value(0).toString()));
        if (!Engine && QByteArray(hostile.name) == "malformed answer") {
            QCOMPARE(server.Connections(), 1);  // given up at once, never asked again
        }
        if (QByteArray(hostile.name) == "downloads") {
            qInfo("download: %lld bytes sent", server.BytesSent(QStringLiteral("/file")));
        }
        // The window goes on.
        QCOMPARE(f.form->Pages()->currentWidget()->objectName(), QStringLiteral("TabSheet2"));
    }

    // Coming back to the tab loads the page again.
    void returningLoadsAgain() {
        THostileServer server;
        server.Serve(QStringLiteral("/ulmora.php"), HostilePage(ServerPage()));
        AboutTab tab(server.Origin());
        QVERIFY(tab.Open());
        tab.f.Trigger(4);
        QVERIFY(tab.Open());
        QCOMPARE(tab.loaded.size(), 2);
        QVERIFY(tab.LastLoadOk());
        QCOMPARE(server.Requests().size(), 2);
    }

    // A pupil's click on a link to another site opens the system's browser;
    // the view stays on its page and the other site hears nothing from it.
    void linkElsewhereOpensOutside() {
        THostileServer server;
        THostileServer foreign;
        const QByteArray target = foreign.Origin().toLatin1() + "/elsewhere";
        // The link fills the page, so that a click anywhere is on it; the
        // page titles itself once it has been drawn.
        server.Serve(QStringLiteral("/ulmora.php"),
                     HostilePage(ServerPage("<a href=\"" + target +
                                            "\" style=\"position: fixed; inset: 0\">Ссылка</a>"
                                            "<script>requestAnimationFrame(() => "
                                            "requestAnimationFrame(() => "
                                            "{ document.title = 'painted'; }));</script>")));
        AboutTab tab(server.Origin());
        TWebBrowser *browser = tab.browser;
        QVERIFY(tab.Open());
        links_.opened.clear();
        if (Engine) {
            QTRY_COMPARE_WITH_TIMEOUT(PageTitle(browser), QStringLiteral("painted"), 30000);
            QWidget *view = EngineView(browser);
            QWidget *surface = view->focusProxy() ? view->focusProxy() : view;
            const QPoint middle = surface->rect().center();
            QTest::mouseMove(surface, middle);
            QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, middle);
        } else {
            auto *plain = browser->findChild<QTextBrowser *>();
            QTextCursor link = plain->document()->find(QStringLiteral("Ссылка"));
            QVERIFY(!link.isNull());
            link.setPosition(link.selectionStart() + 2);
            const QPoint point = plain->cursorRect(link).center();
            QTest::mouseClick(plain->viewport(), Qt::LeftButton, Qt::NoModifier, point);
        }
        QTRY_COMPARE_WITH_TIMEOUT(links_.opened, QList<QUrl>{QUrl(QString::fromLatin1(target))},
                                  30000);
        if (Engine) {
            QCOMPARE(Shown(browser), QStringLiteral("<page>"));
            QCOMPARE(PageTitle(browser), QStringLiteral("painted"));
        } else {
            QVERIFY(Shown(browser).contains(QStringLiteral("Страница сервера")));
        }
        QCOMPARE(foreign.Connections(), 0);
        QCOMPARE(server.Requests().size(), 1);
        links_.opened.clear();
    }

    // Dialogs never hold the pupil: with alert() looping, "Выход" still closes
    // the window.
    void exitWhileAlertsLoop() {
        THostileServer server;
        server.Serve(QStringLiteral("/ulmora.php"),
                     HostilePage(ServerPage(AfterLoad("for (;;) alert('Hi');"))));
        AboutTab tab(server.Origin());
        QVERIFY(tab.Open());
        if (Engine) {
            QTRY_COMPARE_WITH_TIMEOUT(PageTitle(tab.browser), QStringLiteral("started"), 30000);
        }
        QCOMPARE(tab.f.Action(16)->text(), QStringLiteral("Выход"));
        tab.f.Trigger(16);
        QTRY_VERIFY(!tab.f.form->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(renderers_.Idle(), 2000);
    }

    void cleanupTestCase() {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }

private:
    LinkCatcher links_;
    TRendererMeter renderers_;
};

int main(int argc, char *argv[]) {
    // The browser engine refuses to start as root with its sandbox on.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // A home of its own, so that any file a page makes the program write shows.
    QByteArray home = QDir::tempPath().toLocal8Bit() + "/tst_about_hostile.XXXXXX";
    if (!mkdtemp(home.data())) return 2;
    qputenv("HOME", home);
    for (const char *variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        qunsetenv(variable);
    }
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    SetUpApplication();
    int status = 0;
    {
        TestAboutHostile test;
        status = QTest::qExec(&test, argc, argv);
    }
    QDir(QString::fromLocal8Bit(home)).removeRecursively();
    return status;
}

#include "tst_about_hostile.moc"
