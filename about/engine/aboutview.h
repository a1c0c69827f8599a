#pragma once

#include <QTimer>
#include <QUrl>
#include <QWebEngineView>

#include "about/engine/renderwatch.h"

class QWebEngineLoadingInfo;
class TAboutPage;

// The engine's view of the about page. A page that does not load in time,
// or whose renderer passes its limits or dies, is ended: its renderer is
// freed and pageFailed says why, in Russian. Leaving the tab does the same
// without a word (Suspend).
class TAboutView : public QWebEngineView {
    Q_OBJECT
public:
    TAboutView(QWebEngineProfile *profile, QWidget *parent);

    void Load(const QUrl &url, int loadLimit);
    // Replaces the page by a fresh, empty one: the old page's renderer, with
    // whatever it was running, loading or parsing, is let go.
    void Suspend();

signals:
    void pageLoaded();
    void pageFailed(const QString &reason);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void childEvent(QChildEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void NewPage();
    void WatchClicks();
    void LoadingChanged(const QWebEngineLoadingInfo &info);
    void End(const QString &reason);
    bool IsWorking(QAction *action) const;

    QWebEngineProfile *profile_;
    TAboutPage *page_ = nullptr;
    TRenderWatch watch_;
    QTimer loadLimit_;
    bool loading_ = false;
};
