#pragma once

#include <QByteArray>
#include <QPointer>
#include <QStringList>
#include <QTimer>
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
    Q_PROPERTY(int timeout READ Timeout WRITE SetTimeout)
public:
    // The plain view refuses a page larger than this, as it refuses an
    // unreachable one: a broken server must not fill the memory.
    static constexpr qint64 PageLimit = 2 * 1024 * 1024;

    explicit TWebBrowser(QWidget *parent = nullptr);
    ~TWebBrowser() override;

    QUrl LastUrl() const { return lastUrl_; }
    // The plugin's engine name, "fallback" for the plain view, empty before
    // the first navigation.
    QString ViewKind() const { return viewKind_; }

    // The plain view gives a page up after this many milliseconds without
    // data, or after twice as long in all.
    int Timeout() const { return timeout_; }
    void SetTimeout(int milliseconds) { timeout_ = milliseconds; }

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
    void StartFallbackRequest(const QUrl &url);
    void CheckAnnouncedSize();
    void ReadAvailable();
    void FallbackFinished();
    void FallbackFailed(const QUrl &url, const QString &reason);
    void DropReply();

    QUrl lastUrl_;
    QString viewKind_;
    QWidget *view_ = nullptr;
    BrowserViewInterface *plugin_ = nullptr;
    QTextBrowser *fallback_ = nullptr;
    QNetworkAccessManager *network_ = nullptr;
    QPointer<QNetworkReply> reply_;
    QByteArray body_;
    QTimer deadline_;
    int timeout_ = 15000;
};

// <server>/ulmora.php?ver=<version>; server is a scheme and host (and port).
QUrl AboutPageUrl(const QString &server, const QString &version);
