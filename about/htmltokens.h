#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <utility>

// One piece of a page's markup as the plain view reads it.
struct HtmlToken {
    enum Kind { Text, RawText, StartTag, EndTag, End };
    Kind kind = End;
    // Text: characters as written, character references undecoded. RawText:
    // the content of a script, style or title, up to its end tag.
    QStringView text;
    QStringView name;  // of a tag, as written
    bool selfClosing = false;
    // Names in lower case; only when the reader was asked to keep them.
    QList<std::pair<QString, QString>> attributes;
};

// Splits markup into text and tags in one pass, never looking back. Quotes
// count only where an attribute's word begins; comments, declarations and
// processing instructions are skipped; a '<' that starts no tag is text.
// Nothing is copied unless attributes are kept.
class THtmlTokens {
public:
    THtmlTokens(QStringView html, bool keepAttributes) : html_(html), keep_(keepAttributes) {}
    HtmlToken Next();

private:
    HtmlToken Tag();
    void ReadAttributes(HtmlToken &token);
    QStringView Word();
    void SkipSpace();
    void SkipPast(QStringView end);

    QStringView html_;
    bool keep_;
    qsizetype at_ = 0;
    QString rawEnd_;  // the end tag awaited after a raw-text element
};

// Names compared as HTML does, without regard to case.
bool IsNamed(QStringView name, QLatin1String expected);
// Elements that never have content, and elements whose content is not markup.
bool IsVoidElement(QStringView name);
bool IsRawTextElement(QStringView name);
// Elements that begin a block of their own.
bool IsBlockElement(QStringView name);
