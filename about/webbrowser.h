#pragma once

#include <QStringList>
#include <QUrl>
#include <QWidget>

class BrowserViewInterface;
class QLabel;
class QStackedLayout;
class TPageFetch;
class TPlainPageView;

// The about tab's browser view. The real view lives in a plugin loaded, away
// from the window's thread, on the first navigation; without it a plain view
// makes the same request. Until a page is ready the tab says "Загрузка…";
// leaving the tab stops the page, and coming back loads it again.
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
    // The plugin's engine name, "fallback" for the plain view, empty until
    // the first navigation has made its view.
    QString ViewKind() const { return viewKind_; }

    // The plain view gives a page up after this many milliseconds without
    // data, or after twice as long in all; the engine's view ends a page that
    // has not loaded in twice this time.
    int Timeout() const { return timeout_; }
    void SetTimeout(int milliseconds) { timeout_ = milliseconds; }

    // Where the browser plugin may come from (TBrowserPlugin::Folders).
    static QStringList PluginFolders();

    // Shown while a page is on its way.
    static const QString LoadingText;

public slots:
    void Navigate(const QUrl &url);

signals:
    void LoadFinished(bool ok);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private slots:
    void EnginePageLoaded();
    void EnginePageFailed(const QString &reason);

private:
    void CreateView(BrowserViewInterface *plugin);
    void Load();
    void Suspend();
    void ShowMessage(const QString &text);
    void PlainPageArrived(const QByteArray &body);
    void PlainPageFailed(const QString &reason);
    void LinkClicked(const QUrl &link);

    QUrl lastUrl_;
    QString viewKind_;
    QStackedLayout *stack_ = nullptr;
    QLabel *message_ = nullptr;
    QWidget *view_ = nullptr;
    BrowserViewInterface *plugin_ = nullptr;
    TPlainPageView *plain_ = nullptr;
    TPageFetch *fetch_ = nullptr;
    bool creating_ = false;
    bool reloadOnShow_ = false;
    int timeout_ = 15000;
};

// <server>/ulmora.php?ver=<version>; server is a scheme and host (and port).
QUrl AboutPageUrl(const QString &server, const QString &version);

// What the tab shows instead of a page the engine could not load or ended:
// the program's name and version (taken from the address's "ver") and why.
QString UnavailablePageText(const QUrl &url, const QString &reason);
