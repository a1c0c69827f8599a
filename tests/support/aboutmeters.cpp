/*
 * Measures how a browser engine weighs on the window and on memory. One meter turns late timer
 * ticks on its own thread into the longest stall, and the other samples renderer memory from a
 * background thread. The sampling and the idle check both start from the same walk over /proc,
 * which gathers this process's descendants and keeps the renderers. The peak is shared between
 * threads under a mutex, while the idle verdict builds up from one call to the next.
 */
#include "aboutmeters.h"

#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMutexLocker>

namespace {

// A process can end between being listed and being read; its file then gives an empty array, which
// callers take as no data.
QByteArray ReadProc(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The fields of /proc/<pid>/stat after the name: state first, then the
// parent, ...; user and system time are the 12th and 13th.
QList<QByteArray> StatFields(qint64 pid) {
    const QByteArray stat = ReadProc(QStringLiteral("/proc/%1/stat").arg(pid));
    // The name may itself hold spaces and brackets, so the last bracket ends it: "12 (a) b) S 1"
    // leaves "S" and "1".
    const qsizetype nameEnd = stat.lastIndexOf(')');
    return nameEnd < 0 ? QList<QByteArray>() : stat.mid(nameEnd + 2).split(' ');
}

}  // namespace

TStallMeter::TStallMeter(QWidget *allowed) : allowed_(allowed) {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, &TStallMeter::Tick);
    Restart();
    timer_.start();
}

void TStallMeter::Restart() {
    clock_.start();
    last_ = 0;
    worst_ = 0;
    strays_.clear();
}

void TStallMeter::Tick() {
    const qint64 now = clock_.elapsed();
    // The gap includes the timer's own 5 ms. Ticks at 100 and 340 give 240, and a stall is counted
    // only once the next tick arrives.
    worst_ = qMax(worst_, now - last_);
    last_ = now;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window == allowed_ || !window->isVisible()) continue;
        const QString name = QString::fromLatin1(window->metaObject()->className()) +
                             QLatin1Char(' ') + window->windowTitle();
        if (!strays_.contains(name)) strays_ << name;
    }
}

QHash<qint64, qint64> RendererProcessorTimes() {
    QHash<qint64, qint64> parents;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number) continue;
        const QList<QByteArray> fields = StatFields(pid);
        if (fields.size() > 1) parents.insert(pid, fields[1].toLongLong());
    }
    QList<qint64> descendants{getpid()};
    // The list grows while it is walked, which is why it is indexed: with 200 started by this
    // process and 300 by 200, both are reached.
    for (qsizetype i = 0; i < descendants.size(); ++i) {
        for (auto it = parents.cbegin(); it != parents.cend(); ++it) {
            if (it.value() == descendants[i]) descendants << it.key();
        }
    }
    // A renderer is started by the engine's zygote without a program of its
    // own, so it keeps the zygote's command line: it is a child of the
    // zygote for renderers, the one not named for other helpers. Started
    // without a zygote, it says what it is.
    auto commandLine = [](qint64 pid) {
        return ReadProc(QStringLiteral("/proc/%1/cmdline").arg(pid));
    };
    static const qint64 ticks = sysconf(_SC_CLK_TCK);
    QHash<qint64, qint64> renderers;
    for (qint64 pid : descendants) {
        const QByteArray parent = commandLine(parents.value(pid));
        const bool fromZygote =
            parent.contains("--type=zygote") && !parent.contains("--no-zygote-sandbox");
        if (!fromZygote && !commandLine(pid).contains("--type=renderer")) continue;
        const QList<QByteArray> fields = StatFields(pid);
        // Index 12 is read below, so 13 fields are needed. A zombie has ended and only waits for
        // its parent, so it is left out.
        if (fields.size() < 13 || fields[0] == "Z") continue;
        // Clock ticks to milliseconds: 25 ticks at 100 a second give 250.
        renderers.insert(pid, (fields[11].toLongLong() + fields[12].toLongLong()) * 1000 / ticks);
    }
    return renderers;
}

qint64 ResidentBytes(qint64 pid) {
    static const qint64 pageSize = sysconf(_SC_PAGESIZE);
    // The second field is the resident size in pages: 1200 pages of 4096 bytes give 4915200. A
    // vanished process gives 0.
    return ReadProc(QStringLiteral("/proc/%1/statm").arg(pid)).split(' ').value(1).toLongLong() *
           pageSize;
}

TRendererMeter::TRendererMeter() {
    looker_ = new QObject;
    looker_->moveToThread(&thread_);
    QObject::connect(&thread_, &QThread::finished, looker_, &QObject::deleteLater);
    thread_.start();
    // Runs on the new thread, because looker_ lives there; a QTimer has to be started on the
    // thread it belongs to.
    QMetaObject::invokeMethod(looker_, [this] {
        auto *timer = new QTimer(looker_);
        QObject::connect(timer, &QTimer::timeout, looker_, [this] { Look(); });
        timer->start(100);
    });
    clock_.start();
}

TRendererMeter::~TRendererMeter() {
    thread_.quit();
    // Look uses this object's members, so the thread must have ended before they are destroyed.
    thread_.wait();
}

void TRendererMeter::Restart() {
    QMutexLocker lock(&mutex_);
    peak_ = 0;
    idleSince_ = -1;
    idle_ = false;
}

qint64 TRendererMeter::PeakResident() const {
    QMutexLocker lock(&mutex_);
    return peak_;
}

void TRendererMeter::Look() {
    qint64 resident = 0;
    for (qint64 pid : RendererProcessorTimes().keys()) resident += ResidentBytes(pid);
    // Locked only after the slow reading of /proc, so PeakResident does not wait for it.
    QMutexLocker lock(&mutex_);
    peak_ = qMax(peak_, resident);
}

bool TRendererMeter::Idle() {
    const QHash<qint64, qint64> now = RendererProcessorTimes();
    const qint64 wall = clock_.elapsed();
    if (now.isEmpty()) return true;
    if (idleSince_ < 0) {
        idleSince_ = wall;
        idleCpu_ = now;
        return false;
    }
    // Asked again within the window (QTRY_VERIFY asks once more after a
    // true), the last whole window's verdict stands.
    if (wall - idleSince_ < 200) return idle_;
    qint64 used = 0;
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        // A renderer that appeared within the window is its own baseline and adds 0; one that has
        // ended is not counted.
        used += it.value() - idleCpu_.value(it.key(), it.value());
    }
    // Over 200 ms, 15 ms of processor time is idle (150 < 200) and 25 ms is not.
    idle_ = used * 10 < wall - idleSince_;
    idleSince_ = wall;
    idleCpu_ = now;
    return idle_;
}

QStringList FilesUnder(const QString &folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) files << QDir(folder).relativeFilePath(it.next());
    // The iterator promises no order; sorting makes two listings comparable.
    files.sort();
    return files;
}
