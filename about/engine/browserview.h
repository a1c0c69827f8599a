#pragma once

#include <QString>
#include <QtPlugin>

class QUrl;
class QWidget;

// Both views ask the server for Russian first.
inline constexpr char BrowserAcceptLanguage[] = "ru-RU,ru;q=0.9";

// What the program asks of its browser plugin. The view a plugin creates
// emits pageLoaded() when its page has loaded, and pageFailed(QString) with a
// reason in Russian when the page could not load or was ended.
class BrowserViewInterface {
public:
    virtual ~BrowserViewInterface() = default;
    // Starts the engine, which holds the calling thread for a while; the
    // views made after it come quickly. Once per run; again does nothing.
    virtual void StartEngine() = 0;
    // Null when the engine cannot run here; the program then uses its plain view.
    virtual QWidget *CreateView(QWidget *parent) = 0;
    // Navigation then stays on url's scheme, host and port. A page that has
    // not loaded after loadLimit milliseconds is ended.
    virtual void Load(QWidget *view, const QUrl &url, int loadLimit) = 0;
    // Stops the page and frees its renderer: nothing of it runs, loads or
    // parses until the next Load.
    virtual void Suspend(QWidget *view) = 0;
    // Names the engine behind the view, e.g. "QtWebEngine".
    virtual QString Kind() const = 0;
};

// The version changes with every change to the table above: a plugin built
// for another table (a stale build, a package left over) is then refused and
// the plain view used, where calling it would land in the wrong function.
#define BrowserViewInterface_iid "ru.kvazorsk.LogicTrainer.BrowserView/3.0"
Q_DECLARE_INTERFACE(BrowserViewInterface, BrowserViewInterface_iid)
