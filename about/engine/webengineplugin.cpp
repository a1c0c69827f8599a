#include "about/engine/webengineplugin.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QUrl>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>

#include "about/engine/aboutview.h"

namespace {

// The engine ends the whole process when it runs as root with its sandbox on;
// these are the switches by which the engine itself lets its sandbox off.
bool EngineWouldAbort() {
    const QLatin1String noSandbox("--no-sandbox");
    return geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX") &&
           !qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(noSandbox) &&
           !QCoreApplication::arguments().contains(noSandbox);
}

// Only what a web page is made of: no local files or other schemes, whoever asks.
class TSchemeGuard : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo &info) override {
        static const QStringList Allowed = {QStringLiteral("http"), QStringLiteral("https"),
                                            QStringLiteral("data"), QStringLiteral("blob")};
        info.block(!Allowed.contains(info.requestUrl().scheme()));
    }
};

// One profile for the run, off the record: no cache, cookies or storage on
// disk. Downloads are cancelled as soon as the engine names one.
QWebEngineProfile *AboutProfile() {
    static QWebEngineProfile *profile = [] {
        auto *created = new QWebEngineProfile(QCoreApplication::instance());
        // The engine's own pages follow the default QLocale, which the program
        // sets to Russian before the engine starts; the server is asked for
        // Russian the same way as by the plain view.
        created->setHttpAcceptLanguage(QString::fromLatin1(BrowserAcceptLanguage));
        created->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        created->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        created->setSpellCheckEnabled(false);
        created->setUrlRequestInterceptor(new TSchemeGuard(created));
        QObject::connect(created, &QWebEngineProfile::downloadRequested, created,
                         [](QWebEngineDownloadRequest *download) { download->cancel(); });
        QWebEngineSettings *settings = created->settings();
        const std::pair<QWebEngineSettings::WebAttribute, bool> Attributes[] = {
            // Only what the page itself asks for is fetched: no guessed /favicon.ico.
            {QWebEngineSettings::AutoLoadIconsForPage, false},
            {QWebEngineSettings::JavascriptCanOpenWindows, false},
            {QWebEngineSettings::JavascriptCanAccessClipboard, false},
            {QWebEngineSettings::JavascriptCanPaste, false},
            {QWebEngineSettings::AllowWindowActivationFromJavaScript, false},
            {QWebEngineSettings::LocalContentCanAccessFileUrls, false},
            {QWebEngineSettings::LocalContentCanAccessRemoteUrls, false},
            {QWebEngineSettings::FullScreenSupportEnabled, false},
            {QWebEngineSettings::ScreenCaptureEnabled, false},
            {QWebEngineSettings::PluginsEnabled, false},
            {QWebEngineSettings::PdfViewerEnabled, false},
            {QWebEngineSettings::NavigateOnDropEnabled, false},
            {QWebEngineSettings::PlaybackRequiresUserGesture, true},
            // A page that cannot load leaves the tab to say so in its own words.
            {QWebEngineSettings::ErrorPageEnabled, false},
        };
        for (const auto &[attribute, on] : Attributes) settings->setAttribute(attribute, on);
        settings->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
        return created;
    }();
    return profile;
}

}  // namespace

void TWebEnginePlugin::StartEngine() {
    if (!EngineWouldAbort()) AboutProfile();  // the engine starts with its first profile
}

QWidget *TWebEnginePlugin::CreateView(QWidget *parent) {
    if (EngineWouldAbort()) {
        qWarning("Qt WebEngine does not run as root with its sandbox; using the plain view");
        return nullptr;
    }
    return new TAboutView(AboutProfile(), parent);
}

void TWebEnginePlugin::Load(QWidget *view, const QUrl &url, int loadLimit) {
    if (auto *about = qobject_cast<TAboutView *>(view)) about->Load(url, loadLimit);
}

void TWebEnginePlugin::Suspend(QWidget *view) {
    if (auto *about = qobject_cast<TAboutView *>(view)) about->Suspend();
}

QString TWebEnginePlugin::Kind() const { return QStringLiteral("QtWebEngine"); }
