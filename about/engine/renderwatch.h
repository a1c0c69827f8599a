#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <deque>
#include <functional>

// How much a page's renderer may take before its page is ended.
struct RenderLimits {
    qint64 memory;     // resident bytes
    int busyWindow;    // over this many milliseconds ...
    double busyShare;  // ... the page's main thread wanting a core this much of the time
    int interval;      // milliseconds between looks
};

// The most memory a page's renderer may ever hold: a page left alone must not
// make a school computer swap.
inline constexpr qint64 AboutMemoryCap = 512ll * 1024 * 1024;
// Looked at ten times a second, a page is ended 64 MiB below the cap: room
// for what a page can add between two looks. Nor may it keep a core busy
// for ten seconds.
inline constexpr RenderLimits AboutRenderLimits{AboutMemoryCap - 64ll * 1024 * 1024, 10000, 0.9,
                                                100};

// Looks at a renderer process through /proc while a page is shown, and says
// once when it passes its limits.
class TRenderWatch : public QObject {
    Q_OBJECT
public:
    enum class Breach { Memory, Processor };
    Q_ENUM(Breach)

    explicit TRenderWatch(const RenderLimits &limits = AboutRenderLimits,
                          QObject *parent = nullptr);

    // Watches the process pid names at each look (0: none at the moment);
    // a new process starts with a clean record.
    void Watch(std::function<qint64()> pid);
    void Stop();
    bool IsWatching() const { return timer_.isActive(); }

    // A process's resident memory in bytes, and the milliseconds its main
    // thread has wanted a core (run or waited to run); false when it is gone.
    static bool Sample(qint64 pid, qint64 &residentBytes, qint64 &busyMilliseconds);

signals:
    void Breached(TRenderWatch::Breach breach);

private:
    void Look();

    const RenderLimits limits_;
    QTimer timer_;
    QElapsedTimer clock_;
    std::function<qint64()> source_;
    qint64 pid_ = 0;
    std::deque<std::pair<qint64, qint64>> history_;  // (wall, busy) milliseconds
};
