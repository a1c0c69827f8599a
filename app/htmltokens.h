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
    QString name;  // of a tag, in lower case
    bool selfClosing = false;
    QList<std::pair<QString, QString>> attributes;  // names in lower case
};

// Splits markup into text and tags in one pass, never looking back. Quotes
// count only where an attribute's word begins; comments, declarations and
// processing instructions are skipped; a '<' that starts no tag is text.
class THtmlTokens {
public:
    explicit THtmlTokens(QStringView html) : html_(html) {}
    HtmlToken Next();

private:
    HtmlToken Tag();
    void ReadAttributes(HtmlToken &token);
    QString Word();
    void SkipSpace();
    void SkipPast(QStringView end);

    QStringView html_;
    qsizetype at_ = 0;
    QString rawEnd_;  // the end tag awaited after a raw-text element
};

// Elements that never have content, and elements whose content is not markup.
bool IsVoidElement(QStringView name);
bool IsRawTextElement(QStringView name);
// Elements that begin a block of their own.
bool IsBlockElement(QStringView name);
