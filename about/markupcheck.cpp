/*
 * Measures a page's markup while writing it out anew, and separately pulls the readable text out
 * of a page. CheckMarkup() feeds the tokens of THtmlTokens to a TMarkupWriter, which keeps a stack
 * of open elements and updates the shape and the markup in the same step, so that the two agree.
 * Over() is asked between tokens, and Finish() closes what is still open. TextWithoutMarkup()
 * reads the same kind of tokens but keeps no stack: it only remembers whether a space or a line
 * break is due before the next character.
 */
#include "about/markupcheck.h"

#include <vector>

#include "about/htmltokens.h"

namespace {

// Tags that close an element left open before them, as HTML readers do, so
// that a page of unclosed paragraphs or cells is not taken for deep nesting.
bool ClosesImplicitly(QStringView open, QStringView next) {
    // Both names must be in lower case, as Start() makes them. Only the innermost open element is
    // judged; Start() asks again after each close, so a "tr" arriving inside "tr" and "td" closes
    // the cell and then the row.
    if (open == u"p") return IsBlockElement(next);
    if (open == u"li") return next == u"li";
    if (open == u"dt" || open == u"dd") return next == u"dt" || next == u"dd";
    if (open == u"td" || open == u"th") return next == u"td" || next == u"th" || next == u"tr";
    if (open == u"tr") return next == u"tr";
    if (open == u"option") return next == u"option";
    return false;
}

// Names are written out unquoted, so one holding a quote or '<' could change how the tag reads;
// such an attribute is left out whole. Capitals need no place here, as the reader has lowered the
// names.
bool IsAttributeName(const QString &name) {
    for (QChar c : name) {
        const char16_t u = c.unicode();
        const bool plain = (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'-' ||
                           u == u'_' || u == u':';
        if (!plain) return false;
    }
    return !name.isEmpty();
}

// Only the one character is replaced. An '&' stays as written, so that "&amp;" in the page is not
// escaped twice.
void AppendEscaped(QString &out, QStringView text, QChar special, QLatin1String replacement) {
    for (QChar c : text) {
        if (c == special) {
            out += replacement;
        } else {
            out += c;
        }
    }
}

class TMarkupWriter {
public:
    TMarkupWriter(CheckedMarkup &result, const MarkupLimits &limits)
        : shape_(result.shape), out_(result.markup), limits_(limits) {}

    bool Over() const { return !IsWithin(shape_, limits_); }

    void Text(QStringView text) {
        shape_.textLength += text.size();
        AppendEscaped(out_, text, u'<', QLatin1String("&lt;"));
    }

    void RawText(QStringView text) {
        // Only a style sheet is kept, and only one the engine cannot take for markup.
        if (dropping_.isEmpty() && !text.contains(u'<')) {
            shape_.textLength += text.size();
            out_ += text;
        }
    }

    void Start(const HtmlToken &token) {
        const QString name = token.name.toString().toLower();
        if (name == u"script" || name == u"title") {
            // A self-closed one sets nothing, as the reader then awaits no content either; with
            // dropping_ set, End() would swallow the end tags of other elements.
            if (!token.selfClosing) dropping_ = name;
            return;
        }
        while (!open_.empty() && ClosesImplicitly(open_.back(), name)) Close();
        ++shape_.elements;
        // Runs before tables_ grows, so a table is charged for the tables around it and not for
        // itself: "<table><tr><td>" costs 1 + 2 + 2 = 5. Under PlainViewLimits an element inside 8
        // tables costs 256, so 32 of them would use up the whole 8192.
        shape_.layoutCost += qint64(1) << tables_;
        out_ += u'<';
        out_ += name;
        for (const auto &[key, value] : token.attributes) {
            if (!IsAttributeName(key)) continue;
            out_ += u' ';
            out_ += key;
            if (value.isEmpty()) continue;
            out_ += QLatin1String("=\"");
            AppendEscaped(out_, value, u'"', QLatin1String("&quot;"));
            out_ += u'"';
        }
        out_ += u'>';
        // Counted above but never put on the stack, so a later "</br>" finds nothing to close and
        // is dropped.
        if (IsVoidElement(name)) return;
        // A self-closed element is written open and closed, and nests as such.
        open_.push_back(name);
        if (name == u"table") ++tables_;
        shape_.depth = qMax(shape_.depth, int(open_.size()));
        shape_.tableDepth = qMax(shape_.tableDepth, tables_);
        if (token.selfClosing) Close();
    }

    void End(const HtmlToken &token) {
        const QString name = token.name.toString().toLower();
        if (!dropping_.isEmpty()) {
            if (name == dropping_) dropping_.clear();
            return;
        }
        // An end tag closes its element and all opened inside it; one that
        // matches nothing open is dropped. The depth is bounded, so this
        // look-up is too.
        for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
            if (*it != name) continue;
            // The index of the match: with div, p and b open, "</p>" gives 3 - 1 - 1 = 1, so b and
            // p are closed and div stays. Closing shrinks the stack under the iterator, hence the
            // return right after.
            const std::size_t keep = open_.size() - 1 - std::size_t(it - open_.rbegin());
            while (open_.size() > keep) Close();
            return;
        }
    }

    void Finish() {
        while (!open_.empty()) Close();
    }

private:
    void Close() {
        out_ += QLatin1String("</") + open_.back() + u'>';
        if (open_.back() == u"table") --tables_;
        open_.pop_back();
    }

    MarkupShape &shape_;
    QString &out_;
    const MarkupLimits &limits_;
    std::vector<QString> open_;
    int tables_ = 0;
    QString dropping_;  // a script or title whose content is left out
};

// The characters a reference like "&amp;" or "&#8470;" stands for, or an
// empty string for one this reader does not know.
QString DecodeReference(QStringView reference) {
    static const std::pair<const char *, char16_t> Named[] = {
        {"amp", u'&'},         {"lt", u'<'},         {"gt", u'>'},         {"quot", u'"'},
        {"apos", u'\''},       {"nbsp", u'\u00a0'},  {"copy", u'\u00a9'},  {"laquo", u'\u00ab'},
        {"raquo", u'\u00bb'},  {"mdash", u'\u2014'}, {"ndash", u'\u2013'}, {"hellip", u'\u2026'},
        {"numero", u'\u2116'},
    };
    if (reference.startsWith(u'#')) {
        bool ok = false;
        const bool hex = reference.size() > 1 && (reference[1] == u'x' || reference[1] == u'X');
        const uint code =
            hex ? reference.sliced(2).toUInt(&ok, 16) : reference.sliced(1).toUInt(&ok);
        // A bare "#" or "#x" leaves ok false; zero, values past the last code point and surrogate
        // halves are no characters. "#8470" and "#x2116" both give U+2116. A code above 0xFFFF
        // comes back as two QChars.
        if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
        const char32_t ucs4 = code;
        return QString::fromUcs4(&ucs4, 1);
    }
    for (const auto &[name, character] : Named) {
        if (reference == QLatin1String(name)) return QString(QChar(character));
    }
    return {};
}

}  // namespace

bool IsWithin(const MarkupShape &shape, const MarkupLimits &limits) {
    // The limits themselves are still allowed. The number of elements needs no test of its own:
    // each adds at least 1 to layoutCost.
    return shape.depth <= limits.depth && shape.tableDepth <= limits.tableDepth &&
           shape.layoutCost <= limits.layoutCost && shape.textLength <= limits.textLength;
}

CheckedMarkup CheckMarkup(QStringView html, const MarkupLimits &limits) {
    CheckedMarkup result;
    result.markup.reserve(html.size() + html.size() / 8);
    TMarkupWriter writer(result, limits);
    THtmlTokens tokens(html, true);
    for (HtmlToken token = tokens.Next(); token.kind != HtmlToken::End && !writer.Over();
         token = tokens.Next()) {
        switch (token.kind) {
            case HtmlToken::Text:
                writer.Text(token.text);
                break;
            case HtmlToken::RawText:
                writer.RawText(token.text);
                break;
            case HtmlToken::StartTag:
                writer.Start(token);
                break;
            case HtmlToken::EndTag:
                writer.End(token);
                break;
            case HtmlToken::End:
                break;
        }
    }
    writer.Finish();
    return result;
}

QString TextWithoutMarkup(QStringView html, qsizetype maxLength, qsizetype maxLines) {
    QString out;
    bool space = false;  // white space seen since the last character written
    bool lineBreak = false;
    qsizetype lines = 1;
    auto full = [&] { return out.size() >= maxLength || lines > maxLines; };
    // Breaks and spaces are held back until a character follows, so none is written at the start
    // or the end, and several block tags in a row give one break. A break wins over a space. If it
    // passes maxLines, the characters are left out and full() stops both loops.
    auto put = [&](QStringView characters) {
        if (lineBreak && !out.isEmpty()) {
            out += u'\n';
            if (++lines > maxLines) return;
        } else if (space && !out.isEmpty() && !out.endsWith(u'\n')) {
            out += u' ';
        }
        space = lineBreak = false;
        out += characters;
    };
    THtmlTokens tokens(html, false);
    for (HtmlToken token = tokens.Next(); token.kind != HtmlToken::End && !full();
         token = tokens.Next()) {
        if (token.kind == HtmlToken::StartTag || token.kind == HtmlToken::EndTag) {
            const QStringView name = token.name;
            if (IsBlockElement(name) || IsNamed(name, QLatin1String("br")) ||
                IsNamed(name, QLatin1String("tr"))) {
                lineBreak = true;
            } else if (IsNamed(name, QLatin1String("td")) || IsNamed(name, QLatin1String("th"))) {
                space = true;
            }
            continue;
        }
        // Leaves out the content of scripts, styles and titles, which comes as RawText.
        if (token.kind != HtmlToken::Text) continue;
        const QStringView text = token.text;
        for (qsizetype i = 0; i < text.size() && !full(); ++i) {
            if (text[i].isSpace()) {
                space = true;
                continue;
            }
            if (text[i] == u'&') {
                // References are short: look no further than ten characters.
                const qsizetype end =
                    text.sliced(i + 1, qMin<qsizetype>(10, text.size() - i - 1)).indexOf(u';');
                // Without a ';' in reach, or for "&;", the '&' is written as itself, as it is for
                // an unknown name.
                if (end > 0) {
                    const QString decoded = DecodeReference(text.sliced(i + 1, end));
                    // "&#10;" is white space as in HTML, not a line the
                    // line limit would miss.
                    if (decoded.size() == 1 && decoded[0].isSpace() && decoded[0] != QChar::Nbsp) {
                        space = true;
                        i += end + 1;
                        continue;
                    }
                    if (!decoded.isEmpty()) {
                        put(decoded);
                        // For "&amp;" at i = 0, end is 3 and i moves to 4, the ';'; the loop's own
                        // step then passes it.
                        i += end + 1;
                        continue;
                    }
                }
            }
            put(text.sliced(i, 1));
        }
    }
    if (full()) {
        // One put() can overshoot maxLength, as it may add a held space and a decoded pair at
        // once. A break written just before the line limit stopped the text is taken off again.
        // The ellipsis comes on top, so the result may be maxLength + 1 long.
        out.truncate(maxLength);
        if (out.endsWith(u'\n')) out.chop(1);
        out += u'…';
    }
    return out;
}
