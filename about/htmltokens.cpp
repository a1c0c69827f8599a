/*
 * Cuts a page's markup into tokens, one for each call of Next(), with at_ marking how far the
 * reading has come. At a '<' Next() tells tags from comments, declarations and stray characters,
 * and hands tags to Tag(), which reads the attributes word by word. Tag() leaves rawEnd_ set after
 * a script, style or title, so that the next call takes the content up to that end tag as one
 * piece. Token text and names are views into the caller's characters, which must outlive them.
 */
#include "about/htmltokens.h"

#include <QLatin1String>
#include <algorithm>
#include <iterator>

namespace {

constexpr const char *VoidElements[] = {
    "area",  "base",    "basefont", "br",   "col",   "embed",  "frame", "hr",  "img",
    "input", "isindex", "link",     "meta", "param", "source", "track", "wbr",
};
constexpr const char *RawTextElements[] = {"script", "style", "title"};
constexpr const char *BlockElements[] = {
    "address", "blockquote", "center", "dd", "div", "dl", "dt", "form", "h1",    "h2", "h3",
    "h4",      "h5",         "h6",     "hr", "li",  "ol", "p",  "pre",  "table", "ul",
};

template <std::size_t N>
bool Among(QStringView name, const char *const (&names)[N]) {
    return std::any_of(std::begin(names), std::end(names), [&](const char *candidate) {
        return IsNamed(name, QLatin1String(candidate));
    });
}

// ASCII letters only, so the '<' in "<3" or "< b" stays text; digits are allowed from the second
// character on, as in "h1".
bool IsNameStart(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

bool IsNameChar(QChar c) {
    const char16_t u = c.unicode();
    return IsNameStart(c) || (u >= u'0' && u <= u'9') || u == u'-' || u == u':' || u == u'_';
}

}  // namespace

bool IsNamed(QStringView name, QLatin1String expected) {
    return name.compare(expected, Qt::CaseInsensitive) == 0;
}

bool IsVoidElement(QStringView name) { return Among(name, VoidElements); }
bool IsRawTextElement(QStringView name) { return Among(name, RawTextElements); }
bool IsBlockElement(QStringView name) { return Among(name, BlockElements); }

HtmlToken THtmlTokens::Next() {
    HtmlToken token;
    const qsizetype size = html_.size();
    // Comes before the other tests, as the content may hold a '<' that starts no tag. An empty
    // element still yields an empty RawText; with no end tag the rest of the page is the content.
    // at_ stops on the end tag, which the next call reads as usual.
    if (!rawEnd_.isEmpty()) {
        qsizetype end = html_.indexOf(rawEnd_, at_, Qt::CaseInsensitive);
        if (end < 0) end = size;
        token.kind = HtmlToken::RawText;
        token.text = html_.sliced(at_, end - at_);
        at_ = end;
        rawEnd_.clear();
        return token;
    }
    while (at_ < size) {
        if (html_[at_] != u'<') {
            qsizetype end = html_.indexOf(u'<', at_);
            if (end < 0) end = size;
            token.kind = HtmlToken::Text;
            token.text = html_.sliced(at_, end - at_);
            at_ = end;
            return token;
        }
        // Tested before '!', since a comment may hold a '>' and would otherwise end there.
        if (html_.sliced(at_).startsWith(u"<!--")) {
            at_ += 4;
            SkipPast(u"-->");
            continue;
        }
        const QChar next = at_ + 1 < size ? html_[at_ + 1] : QChar();
        if (next == u'!' || next == u'?') {
            SkipPast(u">");
            continue;
        }
        const qsizetype nameAt = at_ + (next == u'/' ? 2 : 1);
        // The bound checked here also covers Tag(), which looks at the character after '<' without
        // a check of its own.
        if (nameAt < size && IsNameStart(html_[nameAt])) return Tag();
        token.kind = HtmlToken::Text;
        token.text = html_.sliced(at_, 1);
        ++at_;
        return token;
    }
    return token;
}

HtmlToken THtmlTokens::Tag() {
    HtmlToken token;
    const qsizetype size = html_.size();
    const bool closing = html_[at_ + 1] == u'/';
    at_ += closing ? 2 : 1;
    const qsizetype nameAt = at_;
    while (at_ < size && IsNameChar(html_[at_])) ++at_;
    token.name = html_.sliced(nameAt, at_ - nameAt);
    token.kind = closing ? HtmlToken::EndTag : HtmlToken::StartTag;
    ReadAttributes(token);
    // They are read all the same, so that a quoted '>' does not end the tag early.
    if (closing) token.attributes.clear();
    while (at_ < size && html_[at_] != u'>') {
        if (html_[at_] == u'/') token.selfClosing = true;
        ++at_;
    }
    if (at_ < size) ++at_;
    if (!closing && !token.selfClosing && IsRawTextElement(token.name)) {
        rawEnd_ = QStringLiteral("</") + token.name.toString();
    }
    return token;
}

void THtmlTokens::ReadAttributes(HtmlToken &token) {
    const qsizetype size = html_.size();
    while (at_ < size) {
        SkipSpace();
        if (at_ >= size || html_[at_] == u'>' || html_[at_] == u'/') return;
        const QStringView key = Word();
        // At '=' or '<', as in "<a =x>", Word() returns nothing and does not move; going on would
        // loop forever. Tag() skips what is left up to '>'.
        if (key.isEmpty()) return;
        SkipSpace();
        QStringView value;
        if (at_ < size && html_[at_] == u'=') {
            ++at_;
            SkipSpace();
            value = Word();
        }
        if (keep_) token.attributes.append({key.toString().toLower(), value.toString()});
    }
}

// A quoted word runs to the same quote; an unquoted one to white space or
// to anything that ends an attribute or the tag.
QStringView THtmlTokens::Word() {
    const qsizetype size = html_.size();
    if (at_ < size && (html_[at_] == u'"' || html_[at_] == u'\'')) {
        qsizetype end = html_.indexOf(html_[at_], at_ + 1);
        if (end < 0) end = size;
        const QStringView word = html_.sliced(at_ + 1, end - at_ - 1);
        at_ = qMin(end + 1, size);
        return word;
    }
    const qsizetype from = at_;
    while (at_ < size) {
        const QChar c = html_[at_];
        if (c == u'>' || c == u'<' || c == u'=' || c.isSpace()) break;
        // A slash ends the word only right before '>': "a/b" is one word, while "src=a/>" gives
        // "a" and leaves the slash for Tag() to see.
        if (c == u'/' && at_ + 1 < size && html_[at_ + 1] == u'>') break;
        ++at_;
    }
    return html_.sliced(from, at_ - from);
}

void THtmlTokens::SkipSpace() {
    while (at_ < html_.size() && html_[at_].isSpace()) ++at_;
}

// Without the closing mark the rest of the page is skipped, and Next() then reports the end.
void THtmlTokens::SkipPast(QStringView end) {
    const qsizetype found = html_.indexOf(end, at_);
    at_ = found < 0 ? html_.size() : found + end.size();
}
