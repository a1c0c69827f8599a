#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <QWidget>

// The window's event loop as a pupil feels it: a fast timer on the window's
// thread, and the longest gap between two of its ticks. At each tick it also
// notes any window shown besides the allowed one.
class TStallMeter : public QObject {
    Q_OBJECT
public:
    explicit TStallMeter(QWidget *allowed);
    void Restart();
    qint64 Worst() const { return worst_; }
    QStringList StrayWindows() const { return strays_; }

private:
    void Tick();

    QPointer<QWidget> allowed_;
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 worst_ = 0;
    QStringList strays_;
};

// The browser engine's renderer processes among this process's descendants,
// read from /proc on a thread of their own every 50 ms.
class TRendererMeter {
public:
    TRendererMeter();
    ~TRendererMeter();
    TRendererMeter(const TRendererMeter &) = delete;
    TRendererMeter &operator=(const TRendererMeter &) = delete;

    void Restart();
    // The most resident memory of all renderers together at one look.
    qint64 PeakResident() const;
    // True once the renderers have used less than a tenth of one core over a
    // window of at least 200 ms between two calls, or none is left; a call
    // within a window repeats the last window's verdict.
    bool Idle();

private:
    void Look();

    QThread thread_;
    QObject *looker_ = nullptr;
    mutable QMutex mutex_;
    qint64 peak_ = 0;
    QElapsedTimer clock_;
    qint64 idleSince_ = -1;
    QHash<qint64, qint64> idleCpu_;  // processor milliseconds per renderer at idleSince_
    bool idle_ = false;              // the verdict of the last whole window
};

// The engine's renderers among this process's descendants, with the
// processor milliseconds of each; and one process's resident bytes.
QHash<qint64, qint64> RendererProcessorTimes();
qint64 ResidentBytes(qint64 pid);

// Every file below folder, as paths relative to it.
QStringList FilesUnder(const QString &folder);
