#include "webengineplugin.h"

#include <unistd.h>

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QOpenGLContext>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <algorithm>
#include <iterator>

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

// The page actions that do something in this view. Saving, viewing the source,
// downloads and new windows have nobody to handle them, so they are not offered.
constexpr QWebEnginePage::WebAction WorkingActions[] = {
    QWebEnginePage::Back,
    QWebEnginePage::Forward,
    QWebEnginePage::Stop,
    QWebEnginePage::Reload,
    QWebEnginePage::Cut,
    QWebEnginePage::Copy,
    QWebEnginePage::Paste,
    QWebEnginePage::Undo,
    QWebEnginePage::Redo,
    QWebEnginePage::SelectAll,
    QWebEnginePage::Unselect,
    QWebEnginePage::PasteAndMatchStyle,
    QWebEnginePage::CopyLinkToClipboard,
    QWebEnginePage::CopyImageToClipboard,
    QWebEnginePage::CopyImageUrlToClipboard,
    QWebEnginePage::CopyMediaUrlToClipboard,
};

class TAboutView : public QWebEngineView {
public:
    using QWebEngineView::QWebEngineView;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override {
        QMenu *menu = createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        for (QAction *action : menu->actions()) {
            if (!action->isSeparator() && !IsWorking(action)) menu->removeAction(action);
        }
        // No separator at either end or twice in a row.
        QAction *previous = nullptr;
        for (QAction *action : menu->actions()) {
            if (action->isSeparator() && (!previous || previous->isSeparator())) {
                menu->removeAction(action);
                continue;
            }
            previous = action;
        }
        if (previous && previous->isSeparator()) menu->removeAction(previous);
        if (menu->actions().isEmpty()) {
            delete menu;
            return;
        }
        menu->popup(event->globalPos());
    }

private:
    bool IsWorking(QAction *action) const {
        return std::any_of(
            std::begin(WorkingActions), std::end(WorkingActions),
            [&](QWebEnginePage::WebAction kind) { return pageAction(kind) == action; });
    }
};

}  // namespace

QWidget *TWebEnginePlugin::CreateView(QWidget *parent) {
    if (EngineWouldAbort()) {
        qWarning("Qt WebEngine does not run as root with its sandbox; using the plain view");
        return nullptr;
    }
    EnsureShareContext();
    auto *view = new TAboutView(parent);
    // The engine's own pages follow the default QLocale, which the program
    // sets to Russian before the engine starts; the server is asked for
    // Russian the same way as by the plain view.
    view->page()->profile()->setHttpAcceptLanguage(QString::fromLatin1(BrowserAcceptLanguage));
    // Only what the page itself asks for is fetched: no guessed /favicon.ico.
    view->settings()->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    return view;
}

void TWebEnginePlugin::Load(QWidget *view, const QUrl &url) {
    if (auto *engine = qobject_cast<QWebEngineView *>(view)) engine->load(url);
}

QString TWebEnginePlugin::Kind() const { return QStringLiteral("QtWebEngine"); }
