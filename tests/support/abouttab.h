#pragma once

#include <QSignalSpy>

#include "about/webbrowser.h"
#include "testsupport.h"

// The window shown on the about page of a given server, its browser, and a
// record of the browser's loads.
struct AboutTab {
    explicit AboutTab(const QString &origin);

    // Opens the tab through its menu action and waits for the page's verdict.
    bool Open();
    // The verdict of the last load: true for a page shown.
    bool LastLoadOk() const { return !loaded.isEmpty() && loaded.last().first().toBool(); }

    ScriptedForm f;
    TWebBrowser *browser;
    QSignalSpy loaded;
};
