#pragma once

#include <QObject>

#include "about/engine/browserview.h"

// The about page's view on Qt WebEngine, kept out of the executable so that
// the engine is loaded only when the about tab is first opened.
class TWebEnginePlugin : public QObject, public BrowserViewInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID BrowserViewInterface_iid)
    Q_INTERFACES(BrowserViewInterface)
public:
    void StartEngine() override;
    QWidget *CreateView(QWidget *parent) override;
    void Load(QWidget *view, const QUrl &url, int loadLimit) override;
    void Suspend(QWidget *view) override;
    QString Kind() const override;
};
