#include "abouttab.h"

AboutTab::AboutTab(const QString &origin)
    : f(origin),
      browser(f.Find<TWebBrowser>(QStringLiteral("WebBrowser1"))),
      loaded(browser, &TWebBrowser::LoadFinished) {
    f.form->show();
}

bool AboutTab::Open() {
    const qsizetype before = loaded.size();
    f.Trigger(7);
    // The engine starts on the first opening of a run, slowly on a busy machine.
    return loaded.size() > before || loaded.wait(60000);
}
