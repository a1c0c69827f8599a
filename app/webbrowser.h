#pragma once

#include <QUrl>
#include <QWidget>

// The about tab's browser view. The real view lives in a plugin loaded on the
// first navigation; without it a plain view makes the same request.
class TWebBrowser : public QWidget {
    Q_OBJECT
public:
    explicit TWebBrowser(QWidget *parent = nullptr);

    void Navigate(const QUrl &url);
    QUrl LastUrl() const { return lastUrl_; }

private:
    QUrl lastUrl_;
};

// <server>/ulmora.php?ver=<version>; server is a scheme and host (and port).
QUrl AboutPageUrl(const QString &server, const QString &version);
