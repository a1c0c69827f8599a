#include "webbrowser.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPluginLoader>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "browserview.h"

#ifndef TRAINER_PLUGIN_RELATIVE_DIR
#define TRAINER_PLUGIN_RELATIVE_DIR "../lib/logic-trainer/plugins"
#endif
#ifndef TRAINER_BROWSER_PLUGIN
#define TRAINER_BROWSER_PLUGIN "libtrainer_browser.so"
#endif

namespace {

// A page shown as text must not pull images or style sheets from local files.
class TPlainPageView : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int, const QUrl &) override { return {}; }
};

// One plugin for the whole run: the engine is never unloaded.
BrowserViewInterface *LoadPlugin() {
    static BrowserViewInterface *plugin = []() -> BrowserViewInterface * {
        for (const QString &folder : TWebBrowser::PluginFolders()) {
            const QString file =
                QDir(folder).absoluteFilePath(QStringLiteral(TRAINER_BROWSER_PLUGIN));
            if (!QFileInfo(file).isFile()) continue;
            QPluginLoader loader(file);
            if (auto *found = qobject_cast<BrowserViewInterface *>(loader.instance())) return found;
            qWarning("Browser plugin %s: %s", qPrintable(file), qPrintable(loader.errorString()));
        }
        return nullptr;
    }();
    return plugin;
}

}  // namespace

TWebBrowser::TWebBrowser(QWidget *parent) : QWidget(parent) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

TWebBrowser::~TWebBrowser() = default;

QStringList TWebBrowser::PluginFolders() {
    const QDir own(QCoreApplication::applicationDirPath());
    return {own.absolutePath(),
            QDir::cleanPath(own.absoluteFilePath(QStringLiteral(TRAINER_PLUGIN_RELATIVE_DIR)))};
}

void TWebBrowser::Navigate(const QUrl &url) {
    lastUrl_ = url;
    if (!view_) CreateView();
    if (plugin_) {
        plugin_->Load(view_, url);
        return;
    }
    if (QNetworkReply *previous = reply_) {
        reply_ = nullptr;  // its end is no longer news
        previous->abort();
    }
    reply_ = network_->get(QNetworkRequest(url));
}

void TWebBrowser::CreateView() {
    plugin_ = LoadPlugin();
    if (plugin_) view_ = plugin_->CreateView(this);
    if (view_) {
        viewKind_ = plugin_->Kind();
        connect(view_, SIGNAL(loadFinished(bool)), this, SIGNAL(LoadFinished(bool)));
    } else {
        plugin_ = nullptr;
        CreateFallbackView();
    }
    layout()->addWidget(view_);
}

void TWebBrowser::CreateFallbackView() {
    fallback_ = new TPlainPageView(this);
    fallback_->setOpenLinks(false);
    network_ = new QNetworkAccessManager(this);
    connect(network_, &QNetworkAccessManager::finished, this, &TWebBrowser::FallbackFinished);
    view_ = fallback_;
    viewKind_ = QStringLiteral("fallback");
}

void TWebBrowser::FallbackFinished(QNetworkReply *reply) {
    reply->deleteLater();
    if (reply != reply_) return;  // a page asked for before the latest navigation
    const bool ok = reply->error() == QNetworkReply::NoError;
    if (ok) {
        const QByteArray body = reply->readAll();
        QStringDecoder decoder = QStringDecoder::decoderForHtml(body);
        fallback_->setHtml(decoder.isValid() ? QString(decoder(body)) : QString::fromUtf8(body));
    } else {
        fallback_->setPlainText(QStringLiteral("Не удалось открыть страницу %1\n%2")
                                    .arg(reply->url().toDisplayString(), reply->errorString()));
    }
    emit LoadFinished(ok);
}

QUrl AboutPageUrl(const QString &server, const QString &version) {
    QUrl url(server, QUrl::StrictMode);
    url.setPath(QStringLiteral("/ulmora.php"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("ver"), version);
    url.setQuery(query);
    return url;
}
