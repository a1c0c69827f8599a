/*
 * Shows a fetched page as rich text when its measured markup is within limits, otherwise as plain
 * text under a notice.
 */
#include "about/plainpageview.h"

#include <QStringDecoder>

#include "about/markupcheck.h"

const QString TPlainPageView::WithoutMarkupNotice =
    QStringLiteral("Страница слишком сложна, чтобы показать её с оформлением; вот её текст.");

TPlainPageView::TPlainPageView(QWidget *parent) : QTextBrowser(parent) { setOpenLinks(false); }

void TPlainPageView::ShowPage(const QByteArray &body) {
    // Uses the encoding the page declares; an unknown one falls back to UTF-8.
    QStringDecoder decoder = QStringDecoder::decoderForHtml(body);
    const QString html = decoder.isValid() ? QString(decoder(body)) : QString::fromUtf8(body);
    const CheckedMarkup checked = CheckMarkup(html);
    if (IsWithin(checked.shape)) {
        setHtml(checked.markup);
    } else {
        setPlainText(WithoutMarkupNotice + QStringLiteral("\n\n") +
                     TextWithoutMarkup(html, PlainTextLength, PlainTextLines));
    }
}

void TPlainPageView::ShowFailure(const QUrl &url, const QString &reason) {
    // Both values go into one arg call, so a %2 inside the address isn't replaced by the reason.
    setPlainText(
        QStringLiteral("Не удалось открыть страницу %1\n%2").arg(url.toDisplayString(), reason));
}
