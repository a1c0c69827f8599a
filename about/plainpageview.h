#pragma once

#include <QByteArray>
#include <QTextBrowser>
#include <QUrl>

// The about page as rich text, for builds and machines without the browser
// engine. The page is measured before it is laid out (markupcheck.h): beyond
// the limits the pupil sees its text without markup, never a frozen window.
class TPlainPageView : public QTextBrowser {
    Q_OBJECT
public:
    explicit TPlainPageView(QWidget *parent = nullptr);

    void ShowPage(const QByteArray &body);
    void ShowFailure(const QUrl &url, const QString &reason);

    // A line above a page shown without its markup.
    static const QString WithoutMarkupNotice;

protected:
    // Images and style sheets are never fetched, least of all from local files.
    QVariant loadResource(int, const QUrl &) override { return {}; }
};
