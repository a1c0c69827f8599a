// libFuzzer target for the plain view's markup check: any text (UTF-8 or any
// UTF-16) under any limits. A page found within its limits is written out so
// that reading the writing again finds no deeper, larger or costlier page than
// was counted; the readable text keeps to its length and line limits. A difference aborts,
// so libFuzzer keeps the input.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "about/markupcheck.h"

namespace {

void Require(bool condition, const char *what) {
    if (!condition) {
        std::fprintf(stderr, "fuzz_about_markup: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // The parameters come from the input's end, so that a seed is a page.
    FuzzedDataProvider in(data, size);
    MarkupLimits limits = PlainViewLimits;
    if (in.ConsumeBool()) {
        limits = {in.ConsumeIntegralInRange<int>(0, 128), in.ConsumeIntegralInRange<int>(0, 12),
                  in.ConsumeIntegralInRange<qint64>(0, 1 << 14),
                  in.ConsumeIntegralInRange<qint64>(0, 1 << 17)};
    }
    const qsizetype maxLength = in.ConsumeIntegralInRange<qsizetype>(1, 4096);
    const qsizetype maxLines = in.ConsumeIntegralInRange<qsizetype>(1, 64);
    const bool utf16 = in.ConsumeBool();
    const std::string bytes = in.ConsumeRemainingBytesAsString();
    const QString html =
        utf16 ? QString(reinterpret_cast<const QChar *>(bytes.data()), qsizetype(bytes.size() / 2))
              : QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));

    const CheckedMarkup checked = CheckMarkup(html, limits);
    if (IsWithin(checked.shape, limits)) {
        // Read again, the writing may come out smaller (an unclosed style
        // sheet swallows what the pass wrote after it), never larger.
        const CheckedMarkup again = CheckMarkup(checked.markup, limits);
        Require(again.shape.depth <= checked.shape.depth, "the writing nests deeper");
        Require(again.shape.tableDepth <= checked.shape.tableDepth,
                "the writing nests tables deeper");
        Require(again.shape.elements <= checked.shape.elements, "the writing has more elements");
        Require(again.shape.layoutCost <= checked.shape.layoutCost, "the writing costs more");
    }

    const QString text = TextWithoutMarkup(html, maxLength, maxLines);
    Require(text.size() <= maxLength + 1, "the text passes its length");
    Require(text.count(u'\n') < maxLines, "the text passes its lines");
    return 0;
}
