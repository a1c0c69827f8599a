#include "about/webbrowser.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QHideEvent>
#include <QLabel>
#include <QShowEvent>
#include <QStackedLayout>
#include <QTimer>
#include <QUrlQuery>

#include "about/browserplugin.h"
#include "about/engine/browserview.h"
#include "about/pagefetch.h"
#include "about/plainpageview.h"
#include "about/engine/proxylogindialog.h"

const QString TWebBrowser::LoadingText = QStringLiteral("Загрузка…");

TWebBrowser::TWebBrowser(QWidget *parent) : QWidget(parent) {
    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("AboutMessage"));
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    message_->setTextFormat(Qt::PlainText);
    stack_->addWidget(message_);
}

TWebBrowser::~TWebBrowser() = default;

QStringList TWebBrowser::PluginFolders() { return TBrowserPlugin::Folders(); }

void TWebBrowser::Navigate(const QUrl &url) {
    lastUrl_ = url;
    reloadOnShow_ = false;
    ShowMessage(LoadingText);
    if (view_) {
        Load();
        return;
    }
    if (creating_) return;  // the view's first page is this one
    creating_ = true;
    TBrowserPlugin::Instance().Request(this, [this](BrowserViewInterface *plugin) {
        creating_ = false;
        CreateView(plugin);
        // A starting engine has just held the window for a moment: its first
        // page comes in a later turn of the event loop, after the input waiting.
        QTimer::singleShot(0, this, &TWebBrowser::Load);
    });
}

void TWebBrowser::CreateView(BrowserViewInterface *plugin) {
    if (plugin) {
        if (QWidget *view = plugin->CreateView(this)) {
            // The signals are named, not typed: a module whose view lacks one
            // would leave the tab loading for ever, so it is not used.
            const QMetaObject::Connection loaded =
                connect(view, SIGNAL(pageLoaded()), this, SLOT(EnginePageLoaded()));
            const QMetaObject::Connection failed =
                connect(view, SIGNAL(pageFailed(QString)), this, SLOT(EnginePageFailed(QString)));
            if (loaded && failed) {
                plugin_ = plugin;
                view_ = view;
                viewKind_ = plugin->Kind();
            } else {
                qWarning(
                    "The browser module's view lacks pageLoaded() or pageFailed(QString); "
                    "the about page uses its plain view");
                disconnect(loaded);
                disconnect(failed);
                delete view;
            }
        }
    }
    if (!view_) {
        plain_ = new TPlainPageView(this);
        fetch_ = new TPageFetch(this);
        connect(fetch_, &TPageFetch::Finished, this, &TWebBrowser::PlainPageArrived);
        connect(fetch_, &TPageFetch::Failed, this, &TWebBrowser::PlainPageFailed);
        fetch_->SetLoginAsker(
            [this](const QString &proxy) { return TProxyLoginDialog::Ask(proxy, window()); });
        connect(plain_, &QTextBrowser::anchorClicked, this, &TWebBrowser::LinkClicked);
        view_ = plain_;
        viewKind_ = QStringLiteral("fallback");
    }
    stack_->addWidget(view_);
}

void TWebBrowser::Load() {
    if (!view_ || !lastUrl_.isValid()) return;
    if (!isVisibleTo(window())) {  // the tab was left while the view was made
        reloadOnShow_ = true;
        return;
    }
    ShowMessage(LoadingText);
    if (plugin_) {
        plugin_->Load(view_, lastUrl_, 2 * timeout_);
    } else {
        fetch_->Start(lastUrl_, BrowserAcceptLanguage, PageLimit, timeout_);
    }
}

// Nothing of the page goes on behind an exercise: no script, no download,
// no parsing. The about action loads it afresh.
void TWebBrowser::Suspend() {
    if (plugin_) {
        plugin_->Suspend(view_);
        reloadOnShow_ = lastUrl_.isValid();
    } else if (fetch_ && fetch_->IsRunning()) {
        fetch_->Abort();
        reloadOnShow_ = true;
    }
}

void TWebBrowser::hideEvent(QHideEvent *event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous()) Suspend();  // a minimised window keeps its page
}

void TWebBrowser::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (event->spontaneous() || !reloadOnShow_) return;
    // The about action navigates right after showing the tab; only a tab
    // shown another way loads its page here.
    QTimer::singleShot(0, this, [this] {
        if (reloadOnShow_ && isVisibleTo(window())) Navigate(lastUrl_);
    });
}

void TWebBrowser::ShowMessage(const QString &text) {
    message_->setText(text);
    stack_->setCurrentWidget(message_);
}

void TWebBrowser::EnginePageLoaded() {
    stack_->setCurrentWidget(view_);
    emit LoadFinished(true);
}

void TWebBrowser::EnginePageFailed(const QString &reason) {
    ShowMessage(UnavailablePageText(lastUrl_, reason));
    plugin_->Suspend(view_);
    emit LoadFinished(false);
}

void TWebBrowser::PlainPageArrived(const QByteArray &body) {
    plain_->ShowPage(body);
    stack_->setCurrentWidget(plain_);
    emit LoadFinished(true);
}

void TWebBrowser::PlainPageFailed(const QString &reason) {
    plain_->ShowFailure(lastUrl_, reason);
    stack_->setCurrentWidget(plain_);
    emit LoadFinished(false);
}

// Only a pupil's click follows a link: on the server's own site in the view,
// elsewhere in the system's browser.
void TWebBrowser::LinkClicked(const QUrl &link) {
    const QUrl target = lastUrl_.resolved(link);
    if (target.scheme() != QLatin1String("http") && target.scheme() != QLatin1String("https")) {
        return;
    }
    if (SameOrigin(target, lastUrl_)) {
        Navigate(target);
    } else {
        QDesktopServices::openUrl(target);
    }
}

QUrl AboutPageUrl(const QString &server, const QString &version) {
    QUrl url(server, QUrl::StrictMode);
    url.setPath(QStringLiteral("/ulmora.php"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("ver"), version);
    url.setQuery(query);
    return url;
}

QString UnavailablePageText(const QUrl &url, const QString &reason) {
    return QStringLiteral("%1, версия %2\n\nСтраница о программе сейчас недоступна.\n%3")
        .arg(QCoreApplication::applicationName(),
             QUrlQuery(url).queryItemValue(QStringLiteral("ver")), reason);
}
