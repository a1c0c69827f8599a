// The window's worst stall while the about tab opens for the first time in a
// run, the way it opens now beside the way it opened before: the browser
// engine starts once per run, so each run is a program of its own, and the
// two ways take turns. "Now" opens the tab through its menu action on a shown
// main window; "Before" does in the click's own turn what the tab did then:
// loads the browser plugin, starts the engine, makes the view over the tabs
// and loads the page. Both show a small page from a loopback server. The
// stall is the longest gap between two ticks of a 5 ms timer on the window's
// thread, from the click until 300 ms after the page is shown. The table
// gives the median and the worst over the runs, and the time until the page
// was shown.
// Usage: bench_about_open [runs]   (default 10 of each; offscreen unless
// QT_QPA_PLATFORM says otherwise)
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QOpenGLContext>
#include <QPluginLoader>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "about/browserplugin.h"
#include "about/engine/browserview.h"
#include "aboutmeters.h"
#include "app/form1.h"
#include "app/setup.h"
#include "hostileserver.h"

QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
QT_END_NAMESPACE

namespace {

// The tab as it opened before, all in the click's turn; false when the
// plugin is not there.
bool OpenTheOldWay(TForm1 &form, const QString &origin, QObject *quitOnShown) {
    QPluginLoader loader(TBrowserPlugin::Folders().first() +
                         QStringLiteral("/libtrainer_browser.so"));
    auto *plugin = qobject_cast<BrowserViewInterface *>(loader.instance());
    if (!plugin) return false;
    // Then the context the engine draws through was made before the first view.
    auto *context = new QOpenGLContext(qApp);
    context->create();
    qt_gl_set_global_share_context(context);
    plugin->StartEngine();
    QWidget *tabs = form.Pages();
    QWidget *view = plugin->CreateView(tabs);
    if (!view) return false;
    QObject::connect(view, SIGNAL(pageLoaded()), quitOnShown, SLOT(quit()));
    QObject::connect(view, SIGNAL(pageFailed(QString)), quitOnShown, SLOT(quit()));
    view->setGeometry(tabs->rect());
    view->show();
    plugin->Load(view, QUrl(origin + QStringLiteral("/ulmora.php")), 30000);
    return true;
}

// One run: prints "<worst stall> <click handler> <page shown> <view>", in ms.
int Once(bool before, int argc, char **argv) {
    // As root the engine runs only with its sandbox off, as in the tests.
    if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    SetUpApplication();
    THostileServer server;
    server.Serve(QStringLiteral("/ulmora.php"),
                 HostilePage("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head>"
                             "<body><h1>О программе</h1><p>Страница сервера</p></body></html>"));
    TForm1 form(nullptr, server.Origin());
    form.show();
    TStallMeter stall(&form);
    QElapsedTimer clock;
    qint64 click = -1;
    qint64 shown = -1;
    QObject *browser = form.findChild<QObject *>(QStringLiteral("WebBrowser1"));
    QString view = before ? QStringLiteral("QtWebEngine") : QString();
    QObject::connect(browser, SIGNAL(LoadFinished(bool)), &app, SLOT(quit()));
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [&] {
        if (shown < 0) shown = clock.elapsed();
    });
    QTimer::singleShot(500, &form, [&] {
        stall.Restart();
        clock.start();
        if (!before) {
            form.findChild<QAction *>(QStringLiteral("Action7"))->trigger();
        } else if (!OpenTheOldWay(form, server.Origin(), &app)) {
            view = QStringLiteral("none");
            app.quit();
        }
        click = clock.elapsed();
    });
    QTimer::singleShot(60000, &app, &QCoreApplication::quit);
    app.exec();
    // What follows the page's arrival counts too.
    QTimer::singleShot(300, &app, &QCoreApplication::quit);
    app.exec();
    if (view.isEmpty()) view = browser->property("viewKind").toString();
    std::printf("%lld %lld %lld %s\n", stall.Worst(), click, shown, qPrintable(view));
    return 0;
}

qint64 Median(std::vector<qint64> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The runs of one way: worst stall, click, page shown, view.
struct Runs {
    std::vector<qint64> stalls, clicks, shown;
    QString view;
};

bool RunOnce(const char *program, const char *way, int run, Runs &runs) {
    QProcess child;
    child.start(QString::fromLocal8Bit(program), {QString::fromLatin1(way)});
    child.waitForFinished(120000);
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() < 4) {
        std::fprintf(stderr, "run %d %s gave no figures\n", run, way);
        return false;
    }
    runs.stalls.push_back(fields[0].toLongLong());
    runs.clicks.push_back(fields[1].toLongLong());
    runs.shown.push_back(fields[2].toLongLong());
    runs.view = QString::fromLatin1(fields[3]);
    std::printf("run %2d %-6s: worst stall %5lld ms, click %5lld ms, page shown after %5lld ms\n",
                run, way + 7, runs.stalls.back(), runs.clicks.back(), runs.shown.back());
    std::fflush(stdout);
    return true;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc > 1 && QByteArray(argv[1]) == "--once-now") return Once(false, argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--once-before") return Once(true, argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    Runs before, now;
    for (int run = 1; run <= count; ++run) {
        if (!RunOnce(argv[0], "--once-before", run, before)) return 1;
        if (!RunOnce(argv[0], "--once-now", run, now)) return 1;
    }
    auto row = [](const char *name, const std::vector<qint64> &b, const std::vector<qint64> &n) {
        std::printf("%-24s %8lld %8lld %8lld %8lld\n", name, Median(b),
                    *std::max_element(b.begin(), b.end()), Median(n),
                    *std::max_element(n.begin(), n.end()));
    };
    std::printf(
        "\nOpening the about tab, first time in a run: %d runs of each, view %s before "
        "and %s now, platform %s\n",
        count, qPrintable(before.view), qPrintable(now.view),
        qgetenv("QT_QPA_PLATFORM").constData());
    std::printf("%-24s %17s %17s\n", "", "before", "now");
    std::printf("%-24s %8s %8s %8s %8s\n", "", "median", "worst", "median", "worst");
    row("worst stall, ms", before.stalls, now.stalls);
    row("the click itself, ms", before.clicks, now.clicks);
    row("page shown after, ms", before.shown, now.shown);
    const qint64 worst = *std::max_element(now.stalls.begin(), now.stalls.end());
    std::printf("target: worst stall now under 250 ms (%s)\n", worst < 250 ? "met" : "NOT met");
    return 0;
}
