#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>

class QThread;
#include <vector>

class BrowserViewInterface;

// The about page's browser plugin, loaded once for the whole run. The engine
// is a library of over a hundred megabytes and draws through an OpenGL context
// shared with Qt's; both are made on a worker thread, so the window keeps
// answering while they load. The engine's own start, which Qt runs only on the
// window's thread, then has a turn of the event loop to itself.
class TBrowserPlugin : public QObject {
    Q_OBJECT
public:
    static TBrowserPlugin &Instance();

    // Calls ready with the plugin, or with null when the plain view is to be
    // used; at once when that is known, else later from the event loop (and
    // not at all once context is gone).
    void Request(QObject *context, std::function<void(BrowserViewInterface *)> ready);

    // The folders the plugin may come from: the executable's own folder (the
    // build tree) and the installed plugin folder relative to it.
    static QStringList Folders();

    // Waits for a load under way: the platform must outlive the worker that
    // makes a context on it. Called on quit, before the application goes.
    void Join();

    ~TBrowserPlugin() override;

private:
    TBrowserPlugin() = default;
    void Start();
    void Finish(BrowserViewInterface *plugin);

    enum class State { Idle, Loading, Done };
    State state_ = State::Idle;
    BrowserViewInterface *plugin_ = nullptr;
    QPointer<QThread> worker_;
    std::vector<std::pair<QPointer<QObject>, std::function<void(BrowserViewInterface *)>>> waiting_;
};
