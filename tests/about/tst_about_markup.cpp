// The plain view's one pass over a page's markup: what it counts, the markup
// it hands on, and the text it shows when a page is past the limits.
#include <QTest>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include "about/markupcheck.h"
#include "about/plainpageview.h"

namespace {

// The deepest nesting of tables in a laid-out document.
int TableDepth(QTextFrame *frame) {
    // Takes the deepest child and adds one only when the frame itself is a table, so the root
    // frame adds nothing: a table inside a table's cell gives 2.
    int deepest = 0;
    for (QTextFrame *child : frame->childFrames()) deepest = qMax(deepest, TableDepth(child));
    return deepest + (qobject_cast<QTextTable *>(frame) ? 1 : 0);
}

QString Tables(int depth) {
    // Each level opens three elements, table, tr and td, so Tables(8) is 24 elements deep with 8
    // tables.
    return QStringLiteral("<table><tr><td>").repeated(depth) + QStringLiteral("x") +
           QStringLiteral("</td></tr></table>").repeated(depth);
}

}  // namespace

// Feeds CheckMarkup and TextWithoutMarkup directly, then checks through TPlainPageView that the
// view picks between their results by the page's shape.
class TestAboutMarkup : public QObject {
    Q_OBJECT
private slots:
    void shape_data() {
        QTest::addColumn<QString>("html");
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("tableDepth");
        // QTest wants a value of exactly the column's type, hence the ll suffix on the numbers in
        // the rows.
        QTest::addColumn<qint64>("elements");
        QTest::addColumn<bool>("within");
        // clang-format off
        QTest::newRow("text only") << "Текст" << 0 << 0 << 0ll << true;
        // A new <p> closes the one still open, so three elements never go deeper than 1.
        QTest::newRow("paragraphs left open") << "<p>a<p>b<p>c" << 1 << 0 << 3ll << true;
        QTest::newRow("cells and rows left open") << "<table><tr><td>a<td>b<tr><td>c</table>" << 3 << 1 << 6ll << true;
        QTest::newRow("list items left open") << "<ul><li>a<li>b</ul>" << 2 << 0 << 3ll << true;
        // br, img and hr count as elements, 4 with the p, but hold nothing and so add no depth.
        QTest::newRow("void elements") << "<p>a<br>b<img src=x><hr></p>" << 1 << 0 << 4ll << true;
        QTest::newRow("tables 8 deep") << Tables(8) << 24 << 8 << 24ll << true;
        // Counting stops at the ninth table tag: 8 × 3 + 1 = 25, not the 27 elements of the full
        // markup.
        QTest::newRow("tables 9 deep, counted to the ninth") << Tables(9) << 25 << 9 << 25ll << false;
        QTest::newRow("divs 64 deep") << QString("<div>").repeated(64) << 64 << 0 << 64ll << true;
        QTest::newRow("divs 65 deep") << QString("<div>").repeated(65) << 65 << 0 << 65ll << false;
        QTest::newRow("8192 paragraphs") << QString("<p>a</p>").repeated(8192) << 1 << 0 << 8192ll << true;
        QTest::newRow("8193 paragraphs") << QString("<p>a</p>").repeated(8193) << 1 << 0 << 8193ll << false;
        QTest::newRow("a table in a quoted attribute") << "<p title='<table>'>x</p>" << 1 << 0 << 1ll << true;
        // The quoted stretch is still taken as part of the p tag, so the table inside it is not
        // counted.
        QTest::newRow("a quote where no value starts") << "<p '><table>'>x" << 1 << 0 << 1ll << true;
        QTest::newRow("tables in a comment") << "<!-- <table><table> -->x" << 0 << 0 << 0ll << true;
        QTest::newRow("an unclosed comment") << "x<!-- <table><table>" << 0 << 0 << 0ll << true;
        QTest::newRow("tables in a script") << "<script>'<table><table>'</script>x" << 0 << 0 << 0ll << true;
        // The first </div> closes b and i along with the div, so the second div starts again at
        // depth 1.
        QTest::newRow("closed elsewhere") << "<div><b><i>x</div><div>y</div>" << 3 << 0 << 4ll << true;
        QTest::newRow("self-closed, written open and closed") << "<div><span/></div>" << 2 << 0 << 2ll << true;
        QTest::newRow("a table self-closed by a slash in the tag") << "<table a=b/>x" << 1 << 1 << 1ll << true;
        // clang-format on
    }
    void shape() {
        QFETCH(QString, html);
        QFETCH(int, depth);
        QFETCH(int, tableDepth);
        QFETCH(qint64, elements);
        QFETCH(bool, within);
        const CheckedMarkup checked = CheckMarkup(html);
        QCOMPARE(checked.shape.depth, depth);
        QCOMPARE(checked.shape.tableDepth, tableDepth);
        QCOMPARE(checked.shape.elements, elements);
        QCOMPARE(IsWithin(checked.shape), within);
        // Markup past the limits is not meant for layout, so it is not given to the text engine
        // here either.
        if (!within) return;
        // The text engine builds no deeper tables than were counted.
        QTextDocument document;
        // Compares the count with what Qt really builds. Fewer tables would do no harm; more would
        // mean that nesting had slipped past the check.
        document.setHtml(checked.markup);
        QVERIFY(TableDepth(document.rootFrame()) <= tableDepth);
    }

    // Elements inside n tables count 2^n times: each table level doubles the
    // layout's work.
    void layoutCostDoublesWithTables() {
        const MarkupShape shape = CheckMarkup(Tables(3)).shape;
        // A table tag is charged at the rate outside it, its rows and cells at the doubled rate:
        // 1, then 2 + 2, the second table 2, then 4 + 4, the third table 4, then 8 + 8, in all 35.
        QCOMPARE(shape.layoutCost, 1 + 2 + 2 + 2 + 4 + 4 + 4 + 8 + 8);
        const MarkupShape tooWide =
            CheckMarkup("<table><tr><td><table>" + QString("<tr><td>x</td></tr>").repeated(2048))
                .shape;
        // About 4100 elements are few enough by number, but the 4096 rows and cells inside two
        // tables cost 4 each, 16384 together, so the cost alone must refuse the page.
        QVERIFY(tooWide.elements < PlainViewLimits.layoutCost);
        QVERIFY(!IsWithin(tooWide));
        // Plain text has no elements, so these two checks reach the text limit alone: exactly
        // textLength characters pass, one more does not.
        const QString text = QString(PlainViewLimits.textLength, QLatin1Char('a'));
        QVERIFY(IsWithin(CheckMarkup(text).shape));
        QVERIFY(!IsWithin(CheckMarkup(text + "a").shape));
    }

    void markupHandedOn_data() {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("markup");
        // clang-format off
        QTest::newRow("closed where left open") << "<P CLASS=x>a<p>b" << "<p class=\"x\">a</p><p>b</p>";
        // Values are written out in double quotes, so a double quote inside one must become a
        // reference or it would end the value early.
        QTest::newRow("quotes inside a value") << "<a href='x\"y'>l</a>" << "<a href=\"x&quot;y\">l</a>";
        QTest::newRow("a lone <") << "a < b" << "a &lt; b";
        QTest::newRow("inner elements closed") << "<div><span>x</div>" << "<div><span>x</span></div>";
        QTest::newRow("a stray end tag") << "</b>x" << "x";
        // The slash closes nothing by itself: br takes no end tag in any case, while div is given
        // one.
        QTest::newRow("self-closing") << "<br/><div/>" << "<br><div></div>";
        QTest::newRow("script and title left out") << "<script>alert(1)</script><title>T</title>x" << "x";
        QTest::newRow("style kept") << "<style>p{color:red}</style>" << "<style>p{color:red}</style>";
        // The element stays but its content goes, so no tag can reach the text engine by way of a
        // style.
        QTest::newRow("style with markup dropped") << "<style><b>x</style>" << "<style></style>";
        QTest::newRow("odd attribute names dropped") << "<p a\"b=1 ok=2>x" << "<p ok=\"2\">x</p>";
        // clang-format on
    }
    void markupHandedOn() {
        QFETCH(QString, html);
        QFETCH(QString, markup);
        QCOMPARE(CheckMarkup(html).markup, markup);
    }

    void textWithoutMarkup_data() {
        QTest::addColumn<QString>("html");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<int>("maxLines");
        QTest::addColumn<QString>("text");
        // clang-format off
        QTest::newRow("blocks on lines") << "<p>Первая</p><p>Вторая</p>" << 100 << 100 << "Первая\nВторая";
        QTest::newRow("references") << "a&amp;b &lt;c&gt; &#8470;5 &#x41;" << 100 << 100 << "a&b <c> №5 A";
        QTest::newRow("cells apart") << "<tr><td>a</td><td>b</td></tr>" << 100 << 100 << "a b";
        QTest::newRow("white space") << "  много \n  пробелов  " << 100 << 100 << "много пробелов";
        QTest::newRow("no script or style") << "<script>x</script><style>y</style>видно" << 100 << 100 << "видно";
        QTest::newRow("unknown references kept") << "&unknown; & ;" << 100 << 100 << "&unknown; & ;";
        // The ellipsis comes on top of the limit: three letters are kept and the result has four
        // characters.
        QTest::newRow("cut at a length") << "абвгд" << 3 << 100 << "абв…";
        QTest::newRow("cut at a line") << "<p>a<p>b<p>c" << 100 << 2 << "a\nb…";
        // With one line allowed, a decoded line feed taken as a line break would cut the text
        // after "a". The no-break space is not folded into an ordinary one.
        QTest::newRow("line feeds by reference are white space") << "a&#10;&#10;b&#x0A;c&nbsp;d" << 100 << 1 << "a b c\u00a0d";
        // clang-format on
    }
    void textWithoutMarkup() {
        QFETCH(QString, html);
        QFETCH(int, maxLength);
        QFETCH(int, maxLines);
        QFETCH(QString, text);
        QCOMPARE(TextWithoutMarkup(html, maxLength, maxLines), text);
    }

    // The view lays out a page within the limits and shows the text of one
    // beyond them.
    void viewChoosesByShape() {
        TPlainPageView view;
        // Eight is the deepest nesting accepted, and finding all 8 tables in the document shows
        // that the page was laid out and not reduced to text.
        view.ShowPage(Tables(8).toUtf8());
        QCOMPARE(TableDepth(view.document()->rootFrame()), 8);
        view.ShowPage(Tables(22).toUtf8());
        QCOMPARE(TableDepth(view.document()->rootFrame()), 0);
        QCOMPARE(view.toPlainText(), TPlainPageView::WithoutMarkupNotice + "\n\nx");
    }
};

// TPlainPageView is a widget, so this test needs a full application object.
QTEST_MAIN(TestAboutMarkup)
#include "tst_about_markup.moc"
