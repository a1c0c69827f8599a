// The renderer watch, run on ordinary processes: one that keeps a core busy
// and one that takes memory are each ended for what they do.
#include <unistd.h>

#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include "about/engine/renderwatch.h"

Q_DECLARE_METATYPE(TRenderWatch::Breach)
Q_DECLARE_METATYPE(RenderLimits)

namespace {

// Small limits, so that the processes need little time and memory; each row
// leaves the other limit out of reach, so that a busy machine cannot make the
// memory row look busy.
constexpr qint64 Never = 1ll << 40;
constexpr RenderLimits BusyLimits{Never, 1000, 0.5, 50};
constexpr RenderLimits MemoryLimits{96ll * 1024 * 1024, int(Never >> 20), 1.0, 50};

}  // namespace

class TestAboutRenderWatch : public QObject {
    Q_OBJECT
private slots:
    void sample() {
        qint64 resident = 0;
        qint64 busy = -1;
        QVERIFY(TRenderWatch::Sample(getpid(), resident, busy));
        QVERIFY(resident > 1024 * 1024);
        QVERIFY(busy >= 0);
        QVERIFY(!TRenderWatch::Sample(1 << 30, resident, busy));  // past any process number
    }

    void breaches_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<RenderLimits>("limits");
        QTest::addColumn<TRenderWatch::Breach>("breach");
        // clang-format off
        QTest::newRow("keeps a core busy") << "/bin/sh" << QStringList{"-c", "while :; do :; done"} << BusyLimits << TRenderWatch::Breach::Processor;
        QTest::newRow("takes memory") << "/usr/bin/perl" << QStringList{"-e", "$x = 'a' x (200 << 20); sleep 60"} << MemoryLimits << TRenderWatch::Breach::Memory;
        // clang-format on
    }
    void breaches() {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(RenderLimits, limits);
        QFETCH(TRenderWatch::Breach, breach);
        QProcess process;
        process.start(program, arguments);
        QVERIFY(process.waitForStarted());
        TRenderWatch watch(limits);
        QSignalSpy breached(&watch, &TRenderWatch::Breached);
        watch.Watch([&process] { return process.processId(); });
        QVERIFY(breached.wait(30000));
        QCOMPARE(breached.size(), 1);
        QCOMPARE(breached.first().first().value<TRenderWatch::Breach>(), breach);
        QVERIFY(!watch.IsWatching());  // said once, then it stops looking
        process.kill();
        process.waitForFinished();
    }
};

QTEST_GUILESS_MAIN(TestAboutRenderWatch)
#include "tst_about_renderwatch.moc"
