// The work behind one click on a surface: the flood fill of the largest areas
// (over the loop the processor picks and over the portable one) and the whole
// toggle, each beside the limit of writing as many pixels of the same image
// with std::fill; and the toggle on a screen at 200 %, where the diagram is
// also drawn at four times the pixels. At the end a table gives each time as a
// multiple of that limit, by processor time and by wall time, and the toggle
// at 200 % as a multiple of the toggle at 100 %. On a busy machine run with
// repetitions: the fastest repetition of each, which others' work disturbs
// least, is compared.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScreen>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "exercises/controls.h"
#include "surface/euler.h"
#include "surface/karnaugh.h"
#include "surface/paintbox.h"
#include "surface/surfacefill.h"

namespace {

struct Case {
    const char *name;
    QSize size;
    std::function<void(TPaintBox &)> draw;
    QPoint click;
};

const Case Cases[] = {
    {"BlankSurface", QSize(305, 273), [](TPaintBox &) {}, QPoint(150, 130)},
    {"KarnaughOutside", QSize(305, 273), [](TPaintBox &s) { DrawKarnaughGrid(s); }, QPoint(5, 5)},
    {"EulerOutside", QSize(257, 217), [](TPaintBox &s) { DrawEulerCircles(s, 3); }, QPoint(5, 5)},
};

std::unique_ptr<TPaintBox> Prepare(const Case &c) {
    auto surface =
        std::make_unique<TPaintBox>(nullptr, QStringLiteral("PaintBox"), QRect(QPoint(), c.size));
    surface->setFont(WindowFont());
    c.draw(*surface);
    return surface;
}

// Pixels in the area a click at the case's point fills.
qsizetype AreaSize(const Case &c) {
    auto surface = Prepare(c);
    constexpr QRgb probe = 0xFF123456;
    surface->SetBrushStyle(BrushStyle::Solid);
    surface->SetBrushColor(probe);
    surface->FloodFill(c.click.x(), c.click.y());
    const QImage &image = surface->Image();
    return std::count(reinterpret_cast<const QRgb *>(image.constBits()),
                      reinterpret_cast<const QRgb *>(image.constBits()) + image.sizeInBytes() / 4,
                      probe);
}

void Fill(benchmark::State &state, const Case &c) {
    auto surface = Prepare(c);
    surface->SetBrushStyle(BrushStyle::Solid);
    bool green = false;
    for (auto _ : state) {
        green = !green;
        surface->SetBrushColor(green ? Colors::SelectionGreen : Colors::ButtonFace);
        surface->FloodFill(c.click.x(), c.click.y());
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = double(AreaSize(c));
}

// The same fill over the portable loop that processors without AVX2 run.
void FillPortable(benchmark::State &state, const Case &c) {
    const FillPath was = CurrentFillPath();
    SetFillPath(FillPath::Portable);
    Fill(state, c);
    SetFillPath(was);
}

void Toggle(benchmark::State &state, const Case &c) {
    auto surface = Prepare(c);
    for (auto _ : state) {
        ToggleAreaAt(*surface, c.click.x(), c.click.y());
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = double(AreaSize(c));
}

// The same toggle on a screen at 200 %: the surface shown there once, so
// that its device image exists and every click fills it too.
void Toggle200(benchmark::State &state, const Case &c) {
    QScreen *twice = nullptr;
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen->devicePixelRatio() == 2) twice = screen;
    }
    if (twice == nullptr) {
        state.SkipWithError("no screen at 200 %");
        return;
    }
    auto surface = Prepare(c);
    std::as_const(*surface).Image();  // a blank surface too has an image to mirror
    surface->setScreen(twice);
    if (surface->devicePixelRatioF() != 2 || surface->grab().devicePixelRatio() != 2) {
        state.SkipWithError("the surface is not shown at 200 %");
        return;
    }
    for (auto _ : state) {
        ToggleAreaAt(*surface, c.click.x(), c.click.y());
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = double(AreaSize(c));
}

void StdFill(benchmark::State &state, const Case &c) {
    auto surface = Prepare(c);
    const qsizetype pixels = AreaSize(c);
    QRgb *bits = reinterpret_cast<QRgb *>(surface->Image().bits());
    bool green = false;
    for (auto _ : state) {
        green = !green;
        std::fill(bits, bits + pixels, green ? Colors::SelectionGreen : Colors::ButtonFace);
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = double(pixels);
}

// The console report, then each fill and toggle as a multiple of its case's std::fill.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.error_occurred) continue;
            const bool fastest = run.run_type == Run::RT_Aggregate && run.aggregate_name == "min";
            if (run.run_type == Run::RT_Iteration || fastest) {
                // The fastest repetition, when there are repetitions, wins over single runs.
                const std::string name = run.run_name.function_name;
                if (fastest || !fastest_.count(name)) {
                    times_[name] = {run.GetAdjustedCPUTime(), run.GetAdjustedRealTime()};
                }
                if (fastest) fastest_.insert(name);
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-30s %22s\n", "", "times std::fill");
        std::printf("%-30s %10s %10s\n", "work", "processor", "wall");
        for (const Case &c : Cases) {
            const auto limit = times_.find(std::string("StdFill/") + c.name);
            if (limit == times_.end() || limit->second.cpu <= 0 || limit->second.real <= 0) {
                continue;
            }
            for (const char *kind : {"Fill/", "FillPortable/", "Toggle/", "Toggle200/"}) {
                const auto work = times_.find(kind + std::string(c.name));
                if (work == times_.end()) continue;
                std::printf("%-30s %10.2f %10.2f\n", work->first.c_str(),
                            work->second.cpu / limit->second.cpu,
                            work->second.real / limit->second.real);
            }
        }
        // Four times the pixels should cost at most about four times the time.
        std::printf("\n%-30s %10s %10s %12s\n", "click at 200 %", "100 % us", "200 % us",
                    "times 100 %");
        for (const Case &c : Cases) {
            const auto at100 = times_.find(std::string("Toggle/") + c.name);
            const auto at200 = times_.find(std::string("Toggle200/") + c.name);
            if (at100 == times_.end() || at200 == times_.end() || at100->second.cpu <= 0) {
                continue;
            }
            std::printf("%-30s %10.2f %10.2f %12.2f\n", c.name, at100->second.cpu,
                        at200->second.cpu, at200->second.cpu / at100->second.cpu);
        }
    }

private:
    struct Times {
        double cpu, real;
    };
    std::map<std::string, Times> times_;
    std::set<std::string> fastest_;
};

}  // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
        qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TRAINER_BENCH_SCREENS);
    }
    QApplication app(argc, argv);
    auto fastest = [](const std::vector<double> &v) {
        return *std::min_element(v.begin(), v.end());
    };
    for (const Case &c : Cases) {
        for (const auto &[kind, work] :
             {std::pair{"Fill/", Fill}, std::pair{"FillPortable/", FillPortable},
              std::pair{"Toggle/", Toggle}, std::pair{"Toggle200/", Toggle200},
              std::pair{"StdFill/", StdFill}}) {
            benchmark::RegisterBenchmark((kind + std::string(c.name)).c_str(), work, c)
                ->Unit(benchmark::kMicrosecond)
                ->ComputeStatistics("min", fastest);
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
