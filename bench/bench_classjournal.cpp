// The class view over a school year's journal: opening it (every file read,
// the class page's figures computed, the table's model filled), re-sorting
// the class page by a column and filtering it by a class, for a journal of 10,000 and of 1,000,000
// checks side by side, so that the growth shows. Both are a folder of 1,000 pupils' files, so the
// class page has 1,000 rows either way. Beside each time, "peak_MiB" is the most memory the opening
// took above what the process held before: measured once per size in a child process of its own,
// whose peak resident set no earlier case has raised.
//
// Usage: bench_classjournal [--benchmark_...]; the journals are written to a
// temporary folder first (about 150 MB for the larger), and removed at the end.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <QTimeZone>
#include <map>
#include <memory>

#include "classview/classpagemodel.h"
#include "teacher/classjournal.h"

namespace {

constexpr int Pupils = 1000;

QTemporaryDir &Scratch() {
    static QTemporaryDir dir;
    return dir;
}

// A journal folder of `rows` checks, written once per size: each pupil's file
// as their trainer writes it, the checks spread over a school year.
QString Journal(int rows) {
    static std::map<int, QString> made;
    if (const auto found = made.find(rows); found != made.end()) return found->second;
    const QString folder = Scratch().filePath(QString::number(rows));
    QDir().mkpath(folder);
    const QDateTime start(QDate(2025, 9, 1), QTime(9, 0), QTimeZone(3 * 3600));
    for (int pupil = 0; pupil < Pupils; ++pupil) {
        JournalRow row;
        row.pupil = {QStringLiteral("Ученик %1").arg(pupil, 4, 10, QLatin1Char('0')),
                     QStringLiteral("%1%2").arg(5 + pupil % 7).arg(QChar(u'А' + pupil % 4)),
                     QStringLiteral("pc-%1").arg(pupil)};
        QByteArray text = CsvLine(JournalHeader());
        for (int i = 0; i < rows / Pupils; ++i) {
            const int kind = (pupil + i) % ExerciseKindCount;
            row.time = start.addSecs(qint64(i) * 86400 * 270 / (rows / Pupils) + pupil);
            row.exercise = ExerciseKinds[kind].kind;
            row.variant = i % 3 == 0 ? std::optional<int>(i % 50) : std::nullopt;
            row.levelBefore = 1 + i % 5;
            row.levelAfter = 1 + (i + 1) % 5;
            row.task = QStringLiteral("Число %1 делится на %2.").arg(i * 7 % 1000).arg(2 + i % 9);
            row.right = (i * 31 + pupil) % 3 != 0;
            row.number = QString::number(i % 100);
            text += CsvLine(JournalFields(row));
        }
        QFile file(QStringLiteral("%1/%2.csv").arg(folder).arg(pupil));
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) std::abort();
    }
    made[rows] = folder;
    return folder;
}

struct Opened {
    std::unique_ptr<ClassJournal> journal;
    std::unique_ptr<TClassPageModel> model;
};

Opened Open(const QString &folder) {
    Opened opened;
    QString error;
    bool changed = false;
    opened.journal = OpenClassJournal(folder, &error);
    if (!opened.journal || !opened.journal->Refresh(&changed, &error)) std::abort();
    opened.model = std::make_unique<TClassPageModel>();
    opened.model->SetRows(opened.journal->ClassPage({}));
    if (opened.model->rowCount() != Pupils) std::abort();
    return opened;
}

long PeakKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The peak the opening adds, in a child whose peak starts at what it shares.
double OpeningPeakMiB(const QString &folder) {
    int pipe[2];
    if (::pipe(pipe) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        const long before = PeakKiB();
        {
            const Opened opened = Open(folder);
            benchmark::DoNotOptimize(opened.model->rowCount());
        }
        const long added = PeakKiB() - before;
        if (write(pipe[1], &added, sizeof added) != sizeof added) _exit(1);
        _exit(0);
    }
    close(pipe[1]);
    long added = -1;
    if (read(pipe[0], &added, sizeof added) != sizeof added) added = -1;
    close(pipe[0]);
    waitpid(child, nullptr, 0);
    return added / 1024.0;
}

void BM_OpenClassPage(benchmark::State &state) {
    const QString folder = Journal(int(state.range(0)));
    // Before the timed openings, whose freed memory the heap keeps.
    const double peak = OpeningPeakMiB(folder);
    for (auto _ : state) {
        const Opened opened = Open(folder);
        benchmark::DoNotOptimize(opened.model->rowCount());
    }
    state.counters["peak_MiB"] = peak;
    state.counters["checks"] = double(state.range(0));
}

void BM_ResortClassPage(benchmark::State &state) {
    const Opened opened = Open(Journal(int(state.range(0))));
    QSortFilterProxyModel proxy;
    proxy.setSortRole(SortRole);
    proxy.setSourceModel(opened.model.get());
    const int columns = opened.model->columnCount();
    int column = 0;
    for (auto _ : state) {
        proxy.sort(column, column % 2 ? Qt::DescendingOrder : Qt::AscendingOrder);
        benchmark::DoNotOptimize(proxy.index(0, 0));
        column = (column + 1) % columns;
    }
    state.counters["checks"] = double(state.range(0));
}

// A filter asks the journal again: the class page and the hardest tasks of one class.
void BM_FilterClassPage(benchmark::State &state) {
    const Opened opened = Open(Journal(int(state.range(0))));
    ReportFilter filter;
    filter.schoolClass = QStringLiteral("8Б");
    for (auto _ : state) {
        opened.model->SetRows(opened.journal->ClassPage(filter));
        benchmark::DoNotOptimize(opened.journal->HardestTasks(filter).size());
    }
    state.counters["checks"] = double(state.range(0));
}

BENCHMARK(BM_OpenClassPage)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResortClassPage)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterClassPage)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
