// A long random session of what a learner can do in the real window, in any
// order, with the window's invariants checked after every event. Every run
// prints its seed; SOAK_SEED=<seed> replays a run exactly, SOAK_EVENTS=<n>
// sets its length.
#include <QTest>

#include "soak/session.h"

using soak::EventsFromEnvironment;
using soak::SeedFromEnvironment;
using soak::Session;

class SoakTest : public QObject {
    Q_OBJECT

public:
    // QtTest ends a test function after five minutes; a long session needs
    // more, about 20 ms an event at most.
    static void initMain() {
        if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT")) {
            qputenv("QTEST_FUNCTION_TIMEOUT",
                    QByteArray::number(std::max(300000LL, 20LL * EventsFromEnvironment() + 60000)));
        }
    }

private slots:
    void randomSession() {
        const quint64 seed = SeedFromEnvironment();
        const int events = EventsFromEnvironment();
        qInfo("soak: seed %llu, %d events; replay with SOAK_SEED=%llu SOAK_EVENTS=%d", seed, events,
              seed, events);
        Session session(seed);
        QVERIFY(session.Ready());
        if (!session.AboutAllowed())
            qInfo("soak: browser plugin present, the about tab is left out");
        for (int i = 0; i < events; ++i) {
            session.Step(i);
            if ((i + 1) % 100000 == 0) qInfo("soak: %d events done", i + 1);
            if (!session.Failure().isEmpty()) {
                qInfo("soak: the last events:\n%s", qPrintable(session.History()));
                QFAIL(qPrintable(QStringLiteral("seed %1, event %2: %3")
                                     .arg(seed)
                                     .arg(i)
                                     .arg(session.Failure())));
            }
        }
        session.Exit();
        QVERIFY2(session.Failure().isEmpty(), qPrintable(session.Failure()));
        qInfo("soak: %d events, %d messages answered; %s", events, session.MessageCount(),
              qPrintable(session.Reach()));
    }
};

QTEST_MAIN(SoakTest)
#include "tst_soak.moc"
