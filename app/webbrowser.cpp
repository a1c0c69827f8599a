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

namespace {

// What the plain view takes from the network per read: the reply buffers no
// more than this ahead of the view.
constexpr qint64 ReadChunk = 64 * 1024;

// A page shown as text must not pull images or style sheets from local files.
class TPlainPageView : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int, const QUrl &) override { return {}; }
};

// One plugin for the whole run: the engine is never unloaded.
BrowserViewInterface *LoadPlugin() {
#ifdef TRAINER_WEBENGINE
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
#else
    return nullptr;  // built without the browser engine
#endif
}

}  // namespace

TWebBrowser::TWebBrowser(QWidget *parent) : QWidget(parent) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, [this] {
        if (reply_) FallbackFailed(reply_->url(), QStringLiteral("Сервер не ответил вовремя"));
    });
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
    StartFallbackRequest(url);
}

void TWebBrowser::CreateView() {
    if (BrowserViewInterface *plugin = LoadPlugin()) {
        if (QWidget *view = plugin->CreateView(this)) {
            plugin_ = plugin;
            view_ = view;
            viewKind_ = plugin->Kind();
            connect(view_, SIGNAL(loadFinished(bool)), this, SIGNAL(LoadFinished(bool)));
        }
    }
    if (!view_) CreateFallbackView();
    layout()->addWidget(view_);
}

void TWebBrowser::CreateFallbackView() {
    fallback_ = new TPlainPageView(this);
    fallback_->setOpenLinks(false);
    network_ = new QNetworkAccessManager(this);
    view_ = fallback_;
    viewKind_ = QStringLiteral("fallback");
}

// The page is read as it comes, so that a huge, endless or slow answer never
// holds more than PageLimit and never blocks the window.
void TWebBrowser::StartFallbackRequest(const QUrl &url) {
    DropReply();  // the end of a page asked for before is no longer news
    body_.clear();
    QNetworkRequest request(url);
    request.setRawHeader("Accept-Language", BrowserAcceptLanguage);
    request.setTransferTimeout(timeout_);
    reply_ = network_->get(request);
    reply_->setReadBufferSize(ReadChunk);
    connect(reply_, &QNetworkReply::metaDataChanged, this, &TWebBrowser::CheckAnnouncedSize);
    connect(reply_, &QNetworkReply::readyRead, this, &TWebBrowser::ReadAvailable);
    connect(reply_, &QNetworkReply::finished, this, &TWebBrowser::FallbackFinished);
    deadline_.start(2 * timeout_);
}

void TWebBrowser::CheckAnnouncedSize() {
    bool known = false;
    const qint64 announced =
        reply_->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    if (known && announced > PageLimit) FallbackFailed(reply_->url(), QString());
}

void TWebBrowser::ReadAvailable() {
    while (reply_ && reply_->bytesAvailable() > 0) {
        body_ += reply_->read(qMin(reply_->bytesAvailable(), PageLimit + 1 - body_.size()));
        if (body_.size() > PageLimit) FallbackFailed(reply_->url(), QString());
    }
}

void TWebBrowser::FallbackFinished() {
    QNetworkReply *reply = reply_;
    if (!reply) return;
    ReadAvailable();
    if (!reply_) return;  // refused while reading the rest
    const QUrl url = reply->url();
    const QNetworkReply::NetworkError error = reply->error();
    const QString errorText = reply->errorString();
    DropReply();
    if (error != QNetworkReply::NoError) {
        // Only the transfer timeout cancels a reply that is still ours.
        const bool late =
            error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError;
        FallbackFailed(url, late ? QStringLiteral("Сервер не ответил вовремя") : errorText);
        return;
    }
    QStringDecoder decoder = QStringDecoder::decoderForHtml(body_);
    fallback_->setHtml(decoder.isValid() ? QString(decoder(body_)) : QString::fromUtf8(body_));
    body_.clear();
    emit LoadFinished(true);
}

void TWebBrowser::FallbackFailed(const QUrl &url, const QString &reason) {
    DropReply();
    body_.clear();
    fallback_->setPlainText(
        QStringLiteral("Не удалось открыть страницу %1\n%2")
            .arg(url.toDisplayString(),
                 reason.isEmpty()
                     ? QStringLiteral("Страница больше %1 МиБ").arg(PageLimit / (1024 * 1024))
                     : reason));
    emit LoadFinished(false);
}

// Forgets the current reply without hearing from it again.
void TWebBrowser::DropReply() {
    deadline_.stop();
    if (QNetworkReply *reply = reply_) {
        reply_ = nullptr;
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
        reply->deleteLater();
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
