#include "webbrowser.h"

#include <QUrlQuery>

TWebBrowser::TWebBrowser(QWidget *parent) : QWidget(parent) {}

void TWebBrowser::Navigate(const QUrl &url) { lastUrl_ = url; }

QUrl AboutPageUrl(const QString &server, const QString &version) {
    QUrl url(server, QUrl::StrictMode);
    url.setPath(QStringLiteral("/ulmora.php"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("ver"), version);
    url.setQuery(query);
    return url;
}
