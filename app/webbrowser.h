#pragma once

#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QWidget>

class BrowserViewInterface;
class QNetworkAccessManager;
class QNetworkReply;
class QTextBrowser;

// The about tab's browser view. The real view lives in a plugin loaded on the
// first navigation; without it a plain view makes the same request.
class TWebBrowser : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString viewKind READ ViewKind)
public:
    explicit TWebBrowser(QWidget *parent = nullptr);
    ~TWebBrowser() override;

    QUrl LastUrl() const { return lastUrl_; }
    // The plugin's engine name, "fallback" for the plain view, empty before
    // the first navigation.
    QString ViewKind() const { return viewKind_; }

    // The folders the plugin may come from: the executable's own folder (the
    // build tree) and the installed plugin folder relative to it.
    static QStringList PluginFolders();

public slots:
    void Navigate(const QUrl &url);

signals:
    void LoadFinished(bool ok);

private:
    void CreateView();
    void CreateFallbackView();
    void FallbackFinished(QNetworkReply *reply);

    QUrl lastUrl_;
    QString viewKind_;
    QWidget *view_ = nullptr;
    BrowserViewInterface *plugin_ = nullptr;
    QTextBrowser *fallback_ = nullptr;
    QNetworkAccessManager *network_ = nullptr;
    QPointer<QNetworkReply> reply_;
};

// <server>/ulmora.php?ver=<version>; server is a scheme and host (and port).
QUrl AboutPageUrl(const QString &server, const QString &version);
