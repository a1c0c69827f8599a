#include "webengineplugin.h"

#include <unistd.h>

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QUrl>
#include <QWebEngineSettings>
#include <QWebEngineView>

QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
Q_GUI_EXPORT QOpenGLContext *qt_gl_global_share_context();
QT_END_NAMESPACE

namespace {

// The engine draws through an OpenGL context shared with Qt's. Qt makes that
// context at start-up only when asked before the application object exists,
// and the program does not load the engine then; so it is made here, once,
// before the first view.
void EnsureShareContext() {
    if (qt_gl_global_share_context()) return;
    auto *context = new QOpenGLContext(qApp);
    context->create();
    qt_gl_set_global_share_context(context);
}

// The engine ends the whole process when it runs as root with its sandbox on;
// these are the switches by which the engine itself lets its sandbox off.
bool EngineWouldAbort() {
    const QLatin1String noSandbox("--no-sandbox");
    return geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX") &&
           !qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(noSandbox) &&
           !QCoreApplication::arguments().contains(noSandbox);
}

}  // namespace

QWidget *TWebEnginePlugin::CreateView(QWidget *parent) {
    if (EngineWouldAbort()) {
        qWarning("Qt WebEngine does not run as root with its sandbox; using the plain view");
        return nullptr;
    }
    EnsureShareContext();
    auto *view = new QWebEngineView(parent);
    // Only what the page itself asks for is fetched: no guessed /favicon.ico.
    view->settings()->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    return view;
}

void TWebEnginePlugin::Load(QWidget *view, const QUrl &url) {
    if (auto *engine = qobject_cast<QWebEngineView *>(view)) engine->load(url);
}

QString TWebEnginePlugin::Kind() const { return QStringLiteral("QtWebEngine"); }
