// The about tab against the hostile server's cases (tests/about/hostilecases.h),
// one program per case so that a crash or a hang ends only its own row. A
// case opens the tab, stays on it for six seconds, then goes back to an
// exercise. Each row gives the window's worst stall while on the tab; the
// renderers' peak memory and the window's own growth; the renderers' share
// of a core over the two seconds after leaving; any window that appeared;
// requests the other server got; and what the tab showed. A program that does
// not end within a minute is reported as hung.
// Usage: bench_about_cases [case name ...]   (default every case)
#include <signal.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QProcess>
#include <QTextBrowser>
#include <QTimer>
#include <cstdio>

#include "aboutmeters.h"
#include "app/form1.h"
#include "app/setup.h"
#include "hostilecases.h"
#include "hostileserver.h"

namespace {

constexpr int StayMs = 6000;
constexpr int AfterMs = 2000;

void Wait(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// What the tab shows: a message, the plain view's text, or the engine's page.
QString Shown(QWidget *browser) {
    for (QLabel *label : browser->findChildren<QLabel *>()) {
        if (label->isVisible()) return label->text();
    }
    if (auto *plain = browser->findChild<QTextBrowser *>(); plain && plain->isVisible()) {
        return plain->toPlainText();
    }
    return QStringLiteral("<page>");
}

qint64 RendererCpu() {
    qint64 total = 0;
    for (qint64 cpu : RendererProcessorTimes()) total += cpu;
    return total;
}

int Once(const QByteArray &name, int argc, char **argv) {
    if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    SetUpApplication();
    HostileCase hostile;
    for (const HostileCase &candidate : HostileCases()) {
        if (name == candidate.name) hostile = candidate;
    }
    if (!hostile.setup) return 2;
    THostileServer server;
    THostileServer foreign;
    const QString origin = hostile.setup(server, foreign.Origin());
    TForm1 form(nullptr, origin);
    form.show();
    Wait(300);
    QWidget *browser = form.findChild<QWidget *>(QStringLiteral("WebBrowser1"));
    TStallMeter stall(&form);
    TRendererMeter renderers;
    const qint64 before = ResidentBytes(getpid());
    qint64 grown = 0;
    QTimer own;
    QObject::connect(&own, &QTimer::timeout,
                     [&] { grown = qMax(grown, ResidentBytes(getpid()) - before); });
    own.start(100);
    form.findChild<QAction *>(QStringLiteral("Action7"))->trigger();
    Wait(StayMs);
    const qint64 worst = stall.Worst();
    const QString shown = Shown(browser).section(u'\n', -1).left(48);
    form.findChild<QAction *>(QStringLiteral("Action4"))->trigger();
    Wait(200);
    const qint64 cpuFrom = RendererCpu();
    QElapsedTimer clock;
    clock.start();
    Wait(AfterMs);
    const qint64 share = (RendererCpu() - cpuFrom) * 100 / qMax<qint64>(1, clock.elapsed());
    std::printf("%lld\t%lld\t%lld\t%lld\t%d\t%s\t%s\n", worst, renderers.PeakResident() >> 20,
                grown >> 20, share, foreign.Connections(),
                qPrintable(stall.StrayWindows().join(QStringLiteral(", "))), qPrintable(shown));
    std::fflush(stdout);
    _exit(0);  // the row is printed; the engine's own shutdown is not measured
}

}  // namespace

int main(int argc, char **argv) {
    if (argc > 2 && QByteArray(argv[1]) == "--case") return Once(argv[2], argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QStringList names;
    for (int i = 1; i < argc; ++i) names << QString::fromLocal8Bit(argv[i]);
    if (names.isEmpty()) {
        for (const HostileCase &hostile : HostileCases()) names << QString::fromUtf8(hostile.name);
    }
    std::printf("%-34s %7s %9s %7s %7s %5s  %s\n", "case", "stall", "renderer", "window", "cpu",
                "other", "the tab showed / windows");
    std::printf("%-34s %7s %9s %7s %7s %5s\n", "", "ms", "peak MiB", "+MiB", "after %", "host");
    for (const QString &name : names) {
        QProcess child;
        child.start(QString::fromLocal8Bit(argv[0]), {QStringLiteral("--case"), name});
        QString row;
        if (!child.waitForFinished(60000)) {
            child.kill();
            child.waitForFinished();
            row = QStringLiteral("hung: no verdict within a minute");
        } else if (child.exitStatus() == QProcess::CrashExit) {
            row = QStringLiteral("crashed");
        } else {
            const QStringList fields =
                QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(u'\t');
            if (fields.size() < 7) {
                row = QStringLiteral("no figures");
            } else {
                row = QString::asprintf(
                    "%7s %9s %7s %7s %5s  %s", qPrintable(fields[0]), qPrintable(fields[1]),
                    qPrintable(fields[2]), qPrintable(fields[3]), qPrintable(fields[4]),
                    qPrintable(fields[6] + (fields[5].isEmpty() ? QString() : " / " + fields[5])));
            }
        }
        std::printf("%-34s %s\n", qPrintable(name), qPrintable(row));
        std::fflush(stdout);
    }
    return 0;
}
