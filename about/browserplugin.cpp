#include "about/browserplugin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QOpenGLContext>
#include <QPluginLoader>
#include <QThread>
#include <QTimer>
#include <memory>

#include "about/engine/browserview.h"

#ifndef TRAINER_PLUGIN_RELATIVE_DIR
#define TRAINER_PLUGIN_RELATIVE_DIR "../lib/logic-trainer/plugins"
#endif

#ifdef TRAINER_WEBENGINE
QT_BEGIN_NAMESPACE
// The engine draws through an OpenGL context Qt shares between threads. Qt
// makes it at start-up only when asked before the application object exists,
// which loads the OpenGL driver on every start for a page few pupils open and
// doubles the start-up time (README, "Start-up benchmark"); for a context made
// later Qt has only this setter, exported but not public.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
QT_END_NAMESPACE
#endif

namespace {

#ifdef TRAINER_WEBENGINE
enum class Drawing { Shared, Software, Broken };

QOpenGLContext *madeContext = nullptr;  // set on the worker, read after it ends

// Made before the engine's library loads: it looks for the context as it
// loads. On a platform without OpenGL at all (offscreen, say) the context
// cannot be made; the engine then draws in software, but still needs the
// context object to ask. A platform whose OpenGL fails is not trusted with
// the engine.
Drawing PrepareDrawing() {
    if (QOpenGLContext::globalShareContext()) return Drawing::Shared;
    auto *context = new QOpenGLContext;
    const bool made = context->create();
    if (!made && context->handle()) {
        delete context;
        return Drawing::Broken;
    }
    context->moveToThread(QCoreApplication::instance()->thread());
    qt_gl_set_global_share_context(context);
    madeContext = context;
    return made ? Drawing::Shared : Drawing::Software;
}

QString PluginFile() {
    for (const QString &folder : TBrowserPlugin::Folders()) {
        const QString file = QDir(folder).absoluteFilePath(QStringLiteral(TRAINER_BROWSER_PLUGIN));
        if (QFileInfo(file).isFile()) return file;
    }
    return {};
}
#endif

}  // namespace

TBrowserPlugin &TBrowserPlugin::Instance() {
    static TBrowserPlugin *instance = new TBrowserPlugin;  // one engine for the whole run
    return *instance;
}

QStringList TBrowserPlugin::Folders() {
    const QDir own(QCoreApplication::applicationDirPath());
    return {own.absolutePath(),
            QDir::cleanPath(own.absoluteFilePath(QStringLiteral(TRAINER_PLUGIN_RELATIVE_DIR)))};
}

void TBrowserPlugin::Request(QObject *context, std::function<void(BrowserViewInterface *)> ready) {
    if (state_ == State::Done) {
        ready(plugin_);
        return;
    }
    waiting_.emplace_back(context, std::move(ready));
    if (state_ == State::Idle) Start();
}

void TBrowserPlugin::Start() {
#ifdef TRAINER_WEBENGINE
    const QString file = PluginFile();
    if (file.isEmpty()) return Finish(nullptr);
    state_ = State::Loading;
    auto *loader = new QPluginLoader(file, this);
    auto drawing = std::make_shared<Drawing>(Drawing::Shared);
    // A platform that cannot make contexts on other threads gets its one here.
    const bool threaded = QOpenGLContext::supportsThreadedOpenGL();
    if (!threaded) *drawing = PrepareDrawing();
    QThread *worker = QThread::create([threaded, drawing, loader] {
        if (threaded) *drawing = PrepareDrawing();
        if (*drawing != Drawing::Broken) loader->load();
    });
    worker->setObjectName(QStringLiteral("BrowserPluginLoader"));
    worker->setParent(this);
    worker_ = worker;
    // A window closed while the engine loads quits the program under the
    // worker; it is waited for while the platform is still there.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
            &TBrowserPlugin::Join, Qt::UniqueConnection);
    static bool joinAtExit = [] {
        qAddPostRoutine([] { Instance().Join(); });
        return true;
    }();
    Q_UNUSED(joinAtExit);
    connect(worker, &QThread::finished, this, [this, worker, drawing, loader, file] {
        worker->deleteLater();
        if (*drawing == Drawing::Broken) {
            qWarning("OpenGL fails here; the about page uses its plain view");
            return Finish(nullptr);
        }
        if (madeContext) madeContext->setParent(QCoreApplication::instance());
        auto *plugin = qobject_cast<BrowserViewInterface *>(loader->instance());
        if (!plugin) {
            const QString why = loader->instance()
                                    ? QStringLiteral("built for another plugin table")
                                    : loader->errorString();
            qWarning("Browser plugin %s: %s", qPrintable(file), qPrintable(why));
            return Finish(nullptr);
        }
        // The engine's start holds the window's thread: in a turn of the event
        // loop of its own, and the views that wait for it in the next.
        QTimer::singleShot(0, this, [this, plugin] {
            plugin->StartEngine();
            QTimer::singleShot(0, this, [this, plugin] { Finish(plugin); });
        });
    });
    worker->start();
#else
    Finish(nullptr);  // built without the browser engine
#endif
}

TBrowserPlugin::~TBrowserPlugin() { Join(); }

void TBrowserPlugin::Join() {
    if (worker_) worker_->wait();
}

void TBrowserPlugin::Finish(BrowserViewInterface *plugin) {
    state_ = State::Done;
    plugin_ = plugin;
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto &[context, ready] : waiting) {
        if (context) ready(plugin);
    }
}
