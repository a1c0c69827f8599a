#pragma once

#include <QString>
#include <QtPlugin>

class QUrl;
class QWidget;

// Both views ask the server for Russian first.
inline constexpr char BrowserAcceptLanguage[] = "ru-RU,ru;q=0.9";

// What the program asks of its browser plugin. The view a plugin creates
// emits loadFinished(bool) when a page has loaded or failed to load.
class BrowserViewInterface {
public:
    virtual ~BrowserViewInterface() = default;
    // Null when the engine cannot run here; the program then uses its plain view.
    virtual QWidget *CreateView(QWidget *parent) = 0;
    virtual void Load(QWidget *view, const QUrl &url) = 0;
    // Names the engine behind the view, e.g. "QtWebEngine".
    virtual QString Kind() const = 0;
};

#define BrowserViewInterface_iid "ru.kvazorsk.LogicTrainer.BrowserView/1.0"
Q_DECLARE_INTERFACE(BrowserViewInterface, BrowserViewInterface_iid)
