#include "about/engine/aboutpage.h"

#include <QApplication>
#include <QAuthenticator>
#include <QDesktopServices>
#include <QWebEngineClientCertificateSelection>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineRegisterProtocolHandlerRequest>

#include "about/engine/proxylogindialog.h"

TAboutPage::TAboutPage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent) {
    connect(this, &QWebEnginePage::linkHovered, this,
            [this](const QString &url) { hovered_ = QUrl(url); });
    connect(this, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl &origin, Feature feature) {
                setFeaturePermission(origin, feature, PermissionDeniedByUser);
            });
    connect(this, &QWebEnginePage::fullScreenRequested, this,
            [](QWebEngineFullScreenRequest request) { request.reject(); });
    connect(this, &QWebEnginePage::registerProtocolHandlerRequested, this,
            [](QWebEngineRegisterProtocolHandlerRequest request) { request.reject(); });
    connect(this, &QWebEnginePage::fileSystemAccessRequested, this,
            [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
    connect(this, &QWebEnginePage::selectClientCertificate, this,
            [](QWebEngineClientCertificateSelection selection) { selection.selectNone(); });
    // The school's proxy, unlike the page, may ask for a dialog: once for
    // each load, so that refused credentials are not offered again and again.
    connect(this, &QWebEnginePage::proxyAuthenticationRequired, this,
            [this](const QUrl &, QAuthenticator *authenticator, const QString &proxy) {
                if (proxyAsked_) {
                    *authenticator = QAuthenticator();  // refused: the load fails
                    return;
                }
                proxyAsked_ = true;
                const std::optional<ProxyCredentials> given =
                    TProxyLoginDialog::Ask(proxy, QApplication::activeWindow());
                if (!given) {
                    *authenticator = QAuthenticator();
                    return;
                }
                authenticator->setUser(given->user);
                authenticator->setPassword(given->password);
            });
    // A new window only ever as the pupil's own click on a link elsewhere.
    connect(this, &QWebEnginePage::newWindowRequested, this,
            [this](QWebEngineNewWindowRequest &request) {
                if (request.isUserInitiated() && !IsOwn(request.requestedUrl())) {
                    OpenOutside(request.requestedUrl());
                }
            });
}

void TAboutPage::SetOrigin(const QUrl &url) {
    origin_ = url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment |
                           QUrl::RemoveUserInfo);
    refusedRedirect_.clear();
    clicked_ = false;
    proxyAsked_ = false;
}

bool TAboutPage::IsOwn(const QUrl &url) const {
    const int defaultPort = url.scheme() == QLatin1String("https") ? 443 : 80;
    return (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
           url.scheme() == origin_.scheme() && url.host() == origin_.host() &&
           url.port(defaultPort) == origin_.port(defaultPort);
}

void TAboutPage::OpenOutside(const QUrl &url) {
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) {
        QDesktopServices::openUrl(url);
    }
}

bool TAboutPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) {
    const bool clicked = clicked_ && isMainFrame;
    if (isMainFrame) clicked_ = false;
    if (IsOwn(url)) return true;
    // A frame may be blank, but never show another site or a local file.
    if (!isMainFrame) return url.scheme() == QLatin1String("about");
    if (type == NavigationTypeRedirect) refusedRedirect_ = url;
    // The one way out: the pupil's click, the last thing done on the page,
    // on a link to where the navigation goes.
    if (type == NavigationTypeLinkClicked && clicked && url == hovered_) OpenOutside(url);
    return false;
}

// The engine asks this, with its own text, before leaving a page that has a
// beforeunload handler: the pupil may always leave. The page's own confirm()
// is answered no.
bool TAboutPage::javaScriptConfirm(const QUrl &, const QString &message) {
    return message == QCoreApplication::translate(
                          "QWebEnginePage",
                          "Are you sure you want to leave this page? Changes that you made may "
                          "not be saved.");
}
