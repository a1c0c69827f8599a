// The renderer watch, run on ordinary processes: one that keeps a core busy
// and one that takes memory are each ended for what they do.
#include <unistd.h>

#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include "renderwatch.h"

Q_DECLARE_METATYPE(TRenderWatch::Breach)

namespace {

// Small limits, so that the processes need little time and memory.
constexpr RenderLimits TestLimits{96ll * 1024 * 1024, 1000, 0.5, 50};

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
        QTest::addColumn<TRenderWatch::Breach>("breach");
        QTest::newRow("keeps a core busy") << "/bin/sh" << QStringList{"-c", "while :; do :; done"}
                                           << TRenderWatch::Breach::Processor;
        // Takes 200 MiB and then sleeps: never busy for long.
        QTest::newRow("takes memory")
            << "/usr/bin/perl" << QStringList{"-e", "$x = 'a' x (200 << 20); sleep 60"}
            << TRenderWatch::Breach::Memory;
    }
    void breaches() {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(TRenderWatch::Breach, breach);
        QProcess process;
        process.start(program, arguments);
        QVERIFY(process.waitForStarted());
        TRenderWatch watch(TestLimits);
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
