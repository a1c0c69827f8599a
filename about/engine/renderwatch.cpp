#include "about/engine/renderwatch.h"

#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QList>

namespace {

QByteArray ReadProcFile(qint64 pid, const char *name) {
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

}  // namespace

TRenderWatch::TRenderWatch(const RenderLimits &limits, QObject *parent)
    : QObject(parent), limits_(limits) {
    timer_.setInterval(limits_.interval);
    connect(&timer_, &QTimer::timeout, this, &TRenderWatch::Look);
}

void TRenderWatch::Watch(std::function<qint64()> pid) {
    source_ = std::move(pid);
    pid_ = 0;
    history_.clear();
    clock_.start();
    timer_.start();
    Look();
}

void TRenderWatch::Stop() {
    timer_.stop();
    source_ = nullptr;
    pid_ = 0;
    history_.clear();
}

bool TRenderWatch::Sample(qint64 pid, qint64 &residentBytes, qint64 &busyMilliseconds) {
    const QByteArray statm = ReadProcFile(pid, "statm");
    const QList<QByteArray> pages = statm.split(' ');
    if (pages.size() < 2) return false;
    static const qint64 pageSize = sysconf(_SC_PAGESIZE);
    residentBytes = pages[1].toLongLong() * pageSize;
    // Nanoseconds the main thread ran, then waited to run: together the time
    // it wanted a core, however busy the machine.
    const QList<QByteArray> times = ReadProcFile(pid, "schedstat").split(' ');
    if (times.size() >= 2) {
        busyMilliseconds = (times[0].toLongLong() + times[1].toLongLong()) / 1000000;
        return true;
    }
    // Without scheduler statistics: the processor time of all its threads.
    // The name in parentheses may hold spaces and parentheses itself: the
    // fields are counted from the last ')'; user and system time are the
    // 12th and 13th after it.
    const QByteArray stat = ReadProcFile(pid, "stat");
    const qsizetype nameEnd = stat.lastIndexOf(')');
    const QList<QByteArray> fields = stat.mid(nameEnd + 2).split(' ');
    if (nameEnd < 0 || fields.size() < 13) return false;
    static const qint64 ticksPerSecond = sysconf(_SC_CLK_TCK);
    busyMilliseconds = (fields[11].toLongLong() + fields[12].toLongLong()) * 1000 /
                       qMax<qint64>(1, ticksPerSecond);
    return true;
}

void TRenderWatch::Look() {
    const qint64 pid = source_ ? source_() : 0;
    if (pid != pid_) {
        pid_ = pid;
        history_.clear();
    }
    qint64 resident = 0;
    qint64 busy = 0;
    if (!pid_ || !Sample(pid_, resident, busy)) return;  // none yet, or gone: its page hears of it
    if (resident > limits_.memory) {
        Stop();
        emit Breached(Breach::Memory);
        return;
    }
    const qint64 now = clock_.elapsed();
    history_.emplace_back(now, busy);
    while (history_.size() > 1 && now - history_[1].first >= limits_.busyWindow) {
        history_.pop_front();
    }
    const auto [since, busyThen] = history_.front();
    if (now - since >= limits_.busyWindow && busy - busyThen >= limits_.busyShare * (now - since)) {
        Stop();
        emit Breached(Breach::Processor);
    }
}
