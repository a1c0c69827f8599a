// What laying a page out costs the plain about view, by the page's shape:
// "Before" hands the server's markup to the text engine as it came, as the
// plain view did; "Now" is the view's way (markupcheck.h): one pass over the
// markup, then the markup as the pass wrote it, or the page's text once the
// shape is past the limits. The rows show where the layout's cost starts to
// climb (tables doubling it per level from about eight, deep nesting growing
// faster than the element count) and the costliest pages within the limits.
// The deepest shapes are skipped "Before": minutes of layout, or a crash.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTextDocument>
#include <functional>
#include <string>
#include <vector>

#include "about/markupcheck.h"
#include "about/plainpageview.h"

namespace {

// The width of the about tab's page in the main window.
constexpr int PageWidth = 920;

QString Nested(const QString &open, const QString &close, int depth, const QString &inner) {
    return open.repeated(depth) + inner + close.repeated(depth);
}

QString TablesDeep(int depth) {
    return Nested("<table border=1><tr><td>x", "</td></tr></table>", depth, "<p>Строка</p>");
}

QString Repeated(const QString &piece, int count, const QString &around = "%1") {
    return around.arg(piece.repeated(count));
}

struct Shape {
    std::string name;
    QString html;
    bool before;  // also laid out as the plain view did before
};

std::vector<Shape> Shapes() {
    std::vector<Shape> shapes;
    for (int depth : {4, 6, 8, 9, 10, 12, 14, 22}) {
        shapes.push_back({"TablesNested/" + std::to_string(depth), TablesDeep(depth), depth <= 14});
    }
    for (int depth : {64, 256, 1024, 4096, 65536}) {
        shapes.push_back({"DivsNested/" + std::to_string(depth),
                          Nested("<div>", "</div>", depth, "x"), depth <= 4096});
    }
    for (int count : {1000, 8192, 20000, 60000}) {
        shapes.push_back({"Paragraphs/" + std::to_string(count),
                          Repeated("<p>Строка страницы сервера</p>", count), count <= 20000});
    }
    for (int count : {240, 1000, 5000, 53000}) {
        shapes.push_back(
            {"TableRows/" + std::to_string(count),
             Repeated("<tr><td>Строка</td><td>123</td></tr>", count, "<table>%1</table>"),
             count <= 5000});
    }
    // The most a page within the limits may hold inside eight tables.
    for (int count : {5, 100, 1000}) {
        shapes.push_back({"RowsInside8Tables/" + std::to_string(count),
                          Nested("<table><tr><td>", "</td></tr></table>", 7,
                                 Repeated("<tr><td>Строка</td></tr>", count, "<table>%1</table>")),
                          count <= 1000});
    }
    // Text up to the limit of 64 Ki characters.
    shapes.push_back({"Text65000Chars", QString("Строка страницы сервера. ").repeated(2600), true});
    return shapes;
}

void LayOut(QTextDocument &document) {
    document.setTextWidth(PageWidth);
    benchmark::DoNotOptimize(document.size());
}

void Before(benchmark::State &state, const QString &html) {
    for (auto _ : state) {
        QTextDocument document;
        document.setHtml(html);
        LayOut(document);
    }
}

void Now(benchmark::State &state, const QString &html) {
    const QByteArray body = html.toUtf8();
    for (auto _ : state) {
        TPlainPageView view;
        view.ShowPage(body);
        LayOut(*view.document());
    }
    state.counters["within"] = IsWithin(CheckMarkup(html).shape);
}

// The pass itself over the largest page the plain view takes.
void Pass(benchmark::State &state) {
    const QString page = Repeated("<p>Строка страницы сервера</p>\n", 2 * 1024 * 1024 / 50);
    for (auto _ : state)
        benchmark::DoNotOptimize(CheckMarkup(page, MarkupLimits{64, 8, 1ll << 40, 1ll << 40}));
    state.SetBytesProcessed(state.iterations() * page.toUtf8().size());
}

}  // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    for (const Shape &shape : Shapes()) {
        if (shape.before) {
            benchmark::RegisterBenchmark(("Before/" + shape.name).c_str(), Before, shape.html)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        }
        benchmark::RegisterBenchmark(("Now/" + shape.name).c_str(), Now, shape.html)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    benchmark::RegisterBenchmark("Pass/2MiB", Pass)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
