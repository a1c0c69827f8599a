// libFuzzer target for the about page's HTTP answer reader: any bytes, any
// body limit, cut into pieces at any points, with or without the connection
// closing after them. The reader must give the same verdict, reason, body and
// redirect place however the bytes were cut, never a body past its limit, and
// a reason with every failure; a difference aborts, so libFuzzer keeps the input.
// A proxy's challenges go on to the login, which answers each step in turn.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "about/httpresponse.h"
#include "about/proxylogin.h"

namespace {

void Require(bool condition, const char *what) {
    if (!condition) {
        std::fprintf(stderr, "fuzz_about_http: %s\n", what);
        std::abort();
    }
}

struct Outcome {
    THttpResponseReader::Verdict verdict;
    QString reason;
    QByteArray body;
    QByteArray location;
    QList<QByteArray> challenges;
};

Outcome Read(qint64 limit, const std::vector<QByteArrayView> &pieces, bool close) {
    THttpResponseReader reader(limit);
    THttpResponseReader::Verdict verdict = reader.Current();
    for (QByteArrayView piece : pieces) {
        const THttpResponseReader::Verdict before = verdict;
        verdict = reader.Feed(piece);
        Require(before == THttpResponseReader::Verdict::Reading || verdict == before,
                "a verdict changed after it was given");
    }
    if (close) verdict = reader.Close();
    Require(verdict == reader.Current(), "the verdict returned is not the current one");
    return {verdict, reader.Reason(), reader.Body(), reader.Location(), reader.ProxyChallenges()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // The parameters come from the input's end, so that a seed is an answer
    // as a server sends it.
    FuzzedDataProvider in(data, size);
    const qint64 limit = in.ConsumeBool() ? in.ConsumeIntegralInRange<qint64>(0, 4096)
                                          : in.ConsumeIntegralInRange<qint64>(0, 1ll << 40);
    const bool close = in.ConsumeBool();
    uint32_t cutter = in.ConsumeIntegral<uint32_t>();
    const std::string bytes = in.ConsumeRemainingBytesAsString();
    const QByteArrayView all(bytes.data(), qsizetype(bytes.size()));

    std::vector<QByteArrayView> pieces;
    for (qsizetype at = 0; at < all.size();) {
        cutter = cutter * 1103515245u + 12345u;
        const qsizetype length = qMin<qsizetype>(1 + (cutter >> 16) % 64, all.size() - at);
        pieces.push_back(all.sliced(at, length));
        at += length;
    }
    const Outcome whole = Read(limit, {all}, close);
    const Outcome cut = Read(limit, pieces, close);

    Require(whole.verdict == cut.verdict, "the verdict depends on how the bytes were cut");
    Require(whole.reason == cut.reason, "the reason depends on how the bytes were cut");
    Require(whole.body == cut.body, "the body depends on how the bytes were cut");
    Require(whole.location == cut.location, "the redirect depends on how the bytes were cut");
    Require(whole.body.size() <= limit, "a body past its limit");
    Require(whole.body.size() <= all.size(), "a body longer than the answer");
    const bool refused = whole.verdict == THttpResponseReader::Verdict::Failed ||
                         whole.verdict == THttpResponseReader::Verdict::ProxyChallenge;
    Require(refused != whole.reason.isEmpty(),
            "a failure without a reason, or a reason without a failure");
    if (whole.verdict == THttpResponseReader::Verdict::ProxyChallenge) {
        Require(whole.challenges == cut.challenges, "the challenges depend on the cuts");
        TProxyLogin login({QStringLiteral("ШКОЛА\\ivanov"), QStringLiteral("пароль")});
        for (int step = 0; step < 4; ++step) {
            if (login.Challenge(whole.challenges) != TProxyLogin::Step::Answer) break;
            const QByteArray answer = login.Authorization("GET", "http://school.invalid/");
            Require(!answer.contains('\r') && !answer.contains('\n'),
                    "a line break in the answer to a proxy");
        }
    }
    Require(!close || whole.verdict != THttpResponseReader::Verdict::Reading,
            "still reading after the close");
    return 0;
}
