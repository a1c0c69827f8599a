#include "about/engine/aboutview.h"

#include <QChildEvent>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QWebEngineLoadingInfo>
#include <algorithm>
#include <iterator>

#include "about/engine/aboutpage.h"

namespace {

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

}  // namespace

TAboutView::TAboutView(QWebEngineProfile *profile, QWidget *parent)
    : QWebEngineView(parent), profile_(profile) {
    loadLimit_.setSingleShot(true);
    connect(&loadLimit_, &QTimer::timeout, this,
            [this] { End(QStringLiteral("Сервер не ответил вовремя")); });
    connect(&watch_, &TRenderWatch::Breached, this, [this](TRenderWatch::Breach breach) {
        End(breach == TRenderWatch::Breach::Memory
                ? QStringLiteral("Страница заняла слишком много памяти")
                : QStringLiteral("Страница слишком долго занимала процессор"));
    });
    NewPage();
}

void TAboutView::Load(const QUrl &url, int loadLimit) {
    page_->SetOrigin(url);
    loading_ = true;
    loadLimit_.start(loadLimit);
    // The page's renderer, whichever it is at each look: the engine may start
    // or change it as the page loads.
    watch_.Watch(
        [page = QPointer<TAboutPage>(page_)] { return page ? page->renderProcessPid() : 0; });
    page_->load(url);
}

void TAboutView::Suspend() {
    loading_ = false;
    loadLimit_.stop();
    watch_.Stop();
    NewPage();
}

void TAboutView::NewPage() {
    QPointer<TAboutPage> old = page_;
    page_ = new TAboutPage(profile_, this);
    connect(page_, &QWebEnginePage::loadingChanged, this, &TAboutView::LoadingChanged);
    connect(page_, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status) {
                if (status != QWebEnginePage::NormalTerminationStatus) {
                    End(QStringLiteral("Страница завершилась с ошибкой"));
                }
            });
    if (old) {
        // The view would delete a page of its own at once, and this may run
        // inside one of that page's signals: it goes at the next turn.
        disconnect(old, nullptr, this, nullptr);
        old->setParent(nullptr);
    }
    setPage(page_);
    WatchClicks();
    if (old) {
        old->setParent(this);
        old->deleteLater();
    }
}

void TAboutView::LoadingChanged(const QWebEngineLoadingInfo &info) {
    // Only the load asked for settles the page; later navigations of a page
    // already shown leave it as it is.
    if (!loading_ || info.status() == QWebEngineLoadingInfo::LoadStartedStatus) return;
    loading_ = false;
    loadLimit_.stop();
    const bool failed = info.status() == QWebEngineLoadingInfo::LoadFailedStatus;
    if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus) {
        emit pageLoaded();
    } else if (page_->RefusedRedirect().isValid()) {  // the load stops there
        End(QStringLiteral("Сервер отправил на другой адрес: %1")
                .arg(page_->RefusedRedirect().toDisplayString()));
    } else if (failed && info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain) {
        End(QStringLiteral("Сервер ответил кодом %1").arg(info.errorCode()));
    } else if (failed) {
        End(QStringLiteral("Не удалось соединиться с сервером"));
    } else {
        emit pageLoaded();  // stopped by the pupil, with what has come
    }
}

void TAboutView::End(const QString &reason) {
    loading_ = false;
    loadLimit_.stop();
    watch_.Stop();
    emit pageFailed(reason);
}

// The engine draws the page in a child widget of its own, which gets the
// clicks; it may be made with the view, or later.
void TAboutView::WatchClicks() {
    for (QWidget *child : findChildren<QWidget *>()) child->installEventFilter(this);
}

void TAboutView::childEvent(QChildEvent *event) {
    QWebEngineView::childEvent(event);
    if (event->added() && event->child()->isWidgetType()) event->child()->installEventFilter(this);
}

bool TAboutView::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::MouseButtonPress) page_->NotePress();
    if (event->type() == QEvent::MouseButtonRelease) page_->NoteRelease();
    return QWebEngineView::eventFilter(watched, event);
}

void TAboutView::contextMenuEvent(QContextMenuEvent *event) {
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

bool TAboutView::IsWorking(QAction *action) const {
    return std::any_of(std::begin(WorkingActions), std::end(WorkingActions),
                       [&](QWebEnginePage::WebAction kind) { return pageAction(kind) == action; });
}
