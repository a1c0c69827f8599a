// The window's worst stall while the about tab opens for the first time in a
// run: the browser engine starts once per run, so each run is a program of
// its own. The tab is opened through its menu action on a shown main window,
// with a small page from a loopback server; the stall is the longest gap
// between two ticks of a 5 ms timer on the window's thread, from the click
// until 300 ms after the page is shown. The table gives the median and the
// worst over the runs, and the time until the page was shown.
// Usage: bench_about_open [runs]   (default 10; offscreen unless
// QT_QPA_PLATFORM says otherwise)
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "aboutmeters.h"
#include "form1.h"
#include "hostileserver.h"
#include "setup.h"

namespace {

// One run: prints "<worst stall> <click handler> <page shown> <view>", in ms.
int Once(int argc, char **argv) {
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
    QObject::connect(browser, SIGNAL(LoadFinished(bool)), &app, SLOT(quit()));
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [&] {
        if (shown < 0) shown = clock.elapsed();
    });
    QTimer::singleShot(500, &form, [&] {
        stall.Restart();
        clock.start();
        form.findChild<QAction *>(QStringLiteral("Action7"))->trigger();
        click = clock.elapsed();
    });
    QTimer::singleShot(60000, &app, &QCoreApplication::quit);
    app.exec();
    // What follows the page's arrival counts too.
    QTimer::singleShot(300, &app, &QCoreApplication::quit);
    app.exec();
    std::printf("%lld %lld %lld %s\n", stall.Worst(), click, shown,
                qPrintable(browser->property("viewKind").toString()));
    return 0;
}

qint64 Median(std::vector<qint64> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char **argv) {
    if (argc > 1 && QByteArray(argv[1]) == "--once") return Once(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    std::vector<qint64> stalls, clicks, shown;
    QString view;
    for (int run = 0; run < runs; ++run) {
        QProcess child;
        child.start(QString::fromLocal8Bit(argv[0]), {QStringLiteral("--once")});
        child.waitForFinished(120000);
        const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
        if (fields.size() < 4) {
            std::fprintf(stderr, "run %d gave no figures\n", run + 1);
            return 1;
        }
        stalls.push_back(fields[0].toLongLong());
        clicks.push_back(fields[1].toLongLong());
        shown.push_back(fields[2].toLongLong());
        view = QString::fromLatin1(fields[3]);
        std::printf("run %2d: worst stall %5lld ms, click %4lld ms, page shown after %5lld ms\n",
                    run + 1, stalls.back(), clicks.back(), shown.back());
    }
    auto row = [](const char *name, const std::vector<qint64> &values) {
        std::printf("%-26s %8lld %8lld\n", name, Median(values),
                    *std::max_element(values.begin(), values.end()));
    };
    std::printf("\nOpening the about tab, first time in a run: %d runs, view %s, platform %s\n",
                runs, qPrintable(view), qgetenv("QT_QPA_PLATFORM").constData());
    std::printf("%-26s %8s %8s\n", "", "median", "worst");
    row("worst stall, ms", stalls);
    row("the click itself, ms", clicks);
    row("page shown after, ms", shown);
    const qint64 worst = *std::max_element(stalls.begin(), stalls.end());
    std::printf("target: worst stall under 250 ms (%s)\n", worst < 250 ? "met" : "NOT met");
    return 0;
}
