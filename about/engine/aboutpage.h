#pragma once

#include <QUrl>
#include <QWebEnginePage>

// The about page as the engine runs it. It stays on its server: navigation,
// redirects and frames only within one scheme, host and port. A link
// elsewhere opens in the system's browser, and only when the pupil clicked
// it. Nothing the page asks for opens a window or a dialog or blocks the
// window: popups, permissions, full screen, file choosers, protocol handlers
// and JavaScript dialogs are refused or answered at once. Only a proxy that
// asks for credentials gets a dialog.
class TAboutPage : public QWebEnginePage {
    Q_OBJECT
public:
    TAboutPage(QWebEngineProfile *profile, QObject *parent);

    void SetOrigin(const QUrl &url);
    // A pupil's press and release on the page: after a click, the link under
    // the pointer may be followed once.
    void NotePress() { clicked_ = false; }
    void NoteRelease() { clicked_ = true; }
    // The last redirect refused for leaving the server, if any.
    QUrl RefusedRedirect() const { return refusedRedirect_; }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType) override { return nullptr; }
    QStringList chooseFiles(FileSelectionMode, const QStringList &, const QStringList &) override {
        return {};
    }
    void javaScriptAlert(const QUrl &, const QString &) override {}
    bool javaScriptConfirm(const QUrl &, const QString &message) override;
    bool javaScriptPrompt(const QUrl &, const QString &, const QString &, QString *) override {
        return false;
    }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int,
                                  const QString &) override {}

private:
    bool IsOwn(const QUrl &url) const;
    void OpenOutside(const QUrl &url);

    QUrl origin_;
    QUrl hovered_;  // the link under the pointer, as the engine reports it
    bool clicked_ = false;
    QUrl refusedRedirect_;
    bool proxyAsked_ = false;  // in this load
};
