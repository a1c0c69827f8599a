/*
 * Answers the class view's questions from CSV results files, held in memory as compact checks.
 * Read lists the files and hands each to ReadFile, which cuts off whole records for Take to parse
 * and Add to number and store. A budget of bytes passed down this path lets a reading stop and go
 * on later from each file's saved offset. The pages walk the stored checks through a filter from
 * AdmissionOf and turn numbers back into texts only for their results. Nothing is read before the
 * first Refresh or RefreshPart, and the pages see only what was read so far.
 */
#include "teacher/classjournalfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include "teacher/resultsfilestore.h"

namespace {

// Read in blocks, so that a results file of a million rows never sits whole
// in memory as parsed text.
constexpr qint64 BlockSize = 1 << 20;
// What a window reads between its events: some 7,000 rows, a few tens of
// milliseconds.
constexpr qint64 PartSize = 1 << 20;
constexpr qint64 SecondsPerDay = 86400;

// A check as kept here: a million of them take some 40 MB; the texts that
// repeat (pupils, tasks, answers) are kept once.
struct StoredCheck {
    qint64 msecs = 0;   // UTC
    qint32 offset = 0;  // the trainer's seconds ahead of UTC
    // A place in pupils_; task and answer are numbers in tasks_ and answers_, and exercise is a
    // place in ExerciseKinds.
    qint32 pupil = 0;
    qint32 task = 0;
    qint32 answer = 0;
    qint32 variant = -1;  // none
    qint16 levelBefore = 0;
    qint16 levelAfter = 0;
    quint8 exercise = 0;
    bool right = false;

    qint64 LocalDay() const {
        const qint64 seconds = msecs / 1000 + offset;
        // Rounds down for times before 1970 too, where plain division rounds towards zero: second
        // -1 gives 0 / 86400 - 1 = -1, the day before.
        return seconds >= 0 ? seconds / SecondsPerDay : (seconds + 1) / SecondsPerDay - 1;
    }
};

// Texts kept once each, numbered in the order they came.
class TextIndex {
public:
    // A text's number is its position in texts_. Nothing is ever removed, so a number once given
    // out stays valid.
    qint32 Of(const QString &text) {
        const auto found = numbers_.constFind(text);
        if (found != numbers_.constEnd()) return *found;
        texts_ << text;
        return *numbers_.insert(text, qint32(texts_.size() - 1));
    }
    const QString &At(qint32 number) const { return texts_[number]; }
    qsizetype Size() const { return texts_.size(); }

private:
    QHash<QString, qint32> numbers_;
    QStringList texts_;
};

// Where reading a file stopped, so that the next reading takes only what came.
struct FileState {
    qint64 offset = 0;
    qint64 line = 0;
    bool header = false;   // read
    bool old = false;      // the eight columns without the pupil
    bool skipped = false;  // not a journal: never read again
};

// The length of `text` up to the end of its last whole record: a line end
// outside quotes.
qsizetype WholeRecords(const QByteArray &text) {
    // The text must start outside quotes, as it does when the last cut was at a record's end. A
    // doubled quote flips the flag twice and so changes nothing. For a,b, a line end and then a
    // quote left open, the result is 4.
    bool quoted = false;
    qsizetype end = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (c == '\n' && !quoted) {
            end = i + 1;
        }
    }
    return end;
}

qint64 DayOf(const QDate &date) {
    // Days since 1970-01-01, as StoredCheck::LocalDay counts them.
    return date.toJulianDay() - QDate(1970, 1, 1).toJulianDay();
}

class TFileClassJournal final : public ClassJournal {
public:
    explicit TFileClassJournal(const QString &path)
        : path_(path), single_(path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) {}

    QString Name() const override { return path_; }

    bool Refresh(bool *changed, QString *error) override {
        bool more = true;
        bool any = false;
        while (more) {
            // Each Read sets changed afresh, so any gathers it over the passes. A budget of
            // LLONG_MAX is not used up in practice, so one pass does.
            if (!Read(LLONG_MAX, changed, &more, error)) return false;
            any = any || *changed;
        }
        *changed = any;
        return true;
    }

    bool RefreshPart(bool *changed, bool *more, QString *error) override {
        return Read(PartSize, changed, more, error);
    }

    QStringList Problems() const override { return problems_; }

    QList<ClassRow> ClassPage(const ReportFilter &filter) override {
        const Admission admit = AdmissionOf(filter);
        // Times stay numbers until the end: a QDateTime per check would cost
        // more than the rest of the count.
        struct Tally {
            int checks = 0;
            int right = 0;
            int highest = 0;
            // Points into checks_, which must not grow while a page is being counted.
            const StoredCheck *last = nullptr;

            void Count(const StoredCheck &check) {
                ++checks;
                if (check.right) ++right;
                highest = std::max({highest, int(check.levelBefore), int(check.levelAfter)});
                // On equal times the check read later wins.
                if (!last || check.msecs >= last->msecs) last = &check;
            }
            void To(ExerciseFigures &figures) const {
                figures = {checks, right, highest, last ? TimeOf(*last) : QDateTime()};
            }
        };
        // The slot after the last exercise counts them all, so its highest level and last check
        // span every exercise.
        std::map<qint32, std::array<Tally, ExerciseKindCount + 1>> byPupil;
        for (const StoredCheck &check : checks_) {
            if (!admit(check)) continue;
            auto &tallies = byPupil[check.pupil];
            tallies[check.exercise].Count(check);
            tallies[ExerciseKindCount].Count(check);
        }
        QList<ClassRow> rows;
        rows.reserve(qsizetype(byPupil.size()));
        for (const auto &[pupil, tallies] : byPupil) {
            ClassRow row;
            row.pupil = pupils_[pupil].first;
            row.schoolClass = pupils_[pupil].second;
            for (int i = 0; i < ExerciseKindCount; ++i) tallies[i].To(row.exercises[i]);
            tallies[ExerciseKindCount].To(row.total);
            rows << row;
        }
        SortByClassAndName(rows);
        return rows;
    }

    QList<JournalRow> PupilChecks(const QString &pupil, const QString &schoolClass,
                                  const ReportFilter &filter) override {
        // Name and class must both match exactly; a pupil not yet read gives -1 and an empty page.
        const qint32 wanted = qint32(pupils_.indexOf({pupil, schoolClass}));
        QList<JournalRow> rows;
        if (wanted < 0) return rows;
        const Admission admit = AdmissionOf(filter);
        std::vector<const StoredCheck *> found;
        for (const StoredCheck &check : checks_) {
            if (check.pupil == wanted && admit(check)) found.push_back(&check);
        }
        // Checks lie in the order of reading, file after file, so they must be sorted by time; the
        // stable sort keeps that order among equal times.
        std::stable_sort(
            found.begin(), found.end(),
            [](const StoredCheck *a, const StoredCheck *b) { return a->msecs < b->msecs; });
        for (const StoredCheck *check : found) rows << RowOf(*check);
        return rows;
    }

    QList<HardTask> HardestTasks(const ReportFilter &filter) override {
        const Admission admit = AdmissionOf(filter);
        struct Tally {
            HardTask task;
            const StoredCheck *latest = nullptr;
        };
        std::map<std::tuple<quint8, qint16, qint32>, Tally> tallies;
        for (const StoredCheck &check : checks_) {
            if (!admit(check)) continue;
            // Grouped by the level before the check. A tally comes into being only with an
            // admitted check, so latest is set by the time the example is taken from it.
            Tally &tally = tallies[{check.exercise, check.levelBefore, FormOf(check.task)}];
            ++tally.task.checks;
            if (check.right) ++tally.task.right;
            if (!tally.latest || check.msecs >= tally.latest->msecs) tally.latest = &check;
        }
        QList<HardTask> tasks;
        for (auto &[key, tally] : tallies) {
            tally.task.exercise = ExerciseKinds[std::get<0>(key)].kind;
            tally.task.level = std::get<1>(key);
            tally.task.form = forms_.At(std::get<2>(key));
            tally.task.example = tasks_.At(tally.latest->task);
            tasks << tally.task;
        }
        SortHardestFirst(tasks);
        return tasks;
    }

    QStringList Classes() override {
        QStringList classes;
        for (const auto &pupil : pupils_) {
            if (!classes.contains(pupil.second)) classes << pupil.second;
        }
        std::sort(classes.begin(), classes.end());
        return classes;
    }

    QList<int> Variants() override {
        QList<int> variants;
        for (const StoredCheck &check : checks_) {
            if (check.variant >= 0 && !variants.contains(check.variant)) variants << check.variant;
        }
        std::sort(variants.begin(), variants.end());
        return variants;
    }

    QDate FirstDate() override { return DateOf(firstDay_); }
    QDate LastDate() override { return DateOf(lastDay_); }

    QStringList WatchedPaths() const override {
        QStringList paths{path_};
        if (!single_) {
            // files_ names the files that ReadFile has come to, so the list grows with reading;
            // the folder itself stands for files yet to come.
            for (auto file = files_.cbegin(); file != files_.cend(); ++file) paths << file.key();
        }
        return paths;
    }

private:
    // Reads the new rows of every file until about `bytes` were taken.
    bool Read(qint64 bytes, bool *changed, bool *more, QString *error) {
        *changed = false;
        *more = false;
        QStringList files;
        if (single_) {
            // Checked at every reading, and before any stored check is touched, so a path that
            // goes away leaves the checks read so far in place.
            if (!QFileInfo(path_).isFile()) {
                *error = QStringLiteral("файл журнала недоступен: ") + path_;
                return false;
            }
            files << path_;
        } else {
            const QDir dir(path_);
            if (!dir.exists()) {
                *error = QStringLiteral("папка журнала недоступна: ") + path_;
                return false;
            }
            for (const QString &name :
                 dir.entryList({QStringLiteral("*.csv")}, QDir::Files | QDir::Readable, QDir::Name))
                files << dir.filePath(name);
        }
        const bool shrunk = std::any_of(files.cbegin(), files.cend(), [this](const QString &file) {
            // A file not met before has offset 0 here and never counts as cut.
            return QFileInfo(file).size() < files_.value(file).offset;
        });
        if (shrunk) {
            // Cut or replaced: what was read from it may be gone, so read all again.
            Reset();
            *changed = true;
        }
        const size_t before = checks_.size();
        qint64 budget = bytes;
        for (const QString &file : files) {
            // Files left over wait for the next reading, which goes through the list from the
            // start again; those already read resume at their offsets.
            if (budget <= 0) break;
            ReadFile(file, budget);
        }
        *more = budget <= 0;
        *changed = *changed || checks_.size() != before;
        return true;
    }

    using Admission = std::function<bool(const StoredCheck &)>;

    // Applies the rules of ReportFilter::Admits to compact checks, with the filter's class and
    // dates turned into numbers and flags once. The returned function owns copies and may outlive
    // the filter, but it knows only the pupils present now: build it anew after further reading,
    // or a new pupil's number falls outside inClass.
    Admission AdmissionOf(const ReportFilter &filter) const {
        const qint64 from = filter.from.isValid() ? DayOf(filter.from) : LLONG_MIN;
        const qint64 to = filter.to.isValid() ? DayOf(filter.to) : LLONG_MAX;
        std::vector<bool> inClass(pupils_.size(), true);
        if (!filter.schoolClass.isEmpty()) {
            for (qsizetype i = 0; i < pupils_.size(); ++i)
                inClass[i] = pupils_[i].second == filter.schoolClass;
        }
        const int exercise = filter.exercise ? KindIndex(*filter.exercise) : -1;
        // -2 stands for any variant, since -1 already means a check without one.
        const int variant = filter.variant ? *filter.variant : -2;
        return [=](const StoredCheck &check) {
            if (!inClass[check.pupil]) return false;
            if (exercise >= 0 && check.exercise != exercise) return false;
            if (variant != -2 && check.variant != variant) return false;
            const qint64 day = check.LocalDay();
            return day >= from && day <= to;
        };
    }

    static int KindIndex(ExerciseKind kind) {
        for (int i = 0; i < ExerciseKindCount; ++i) {
            if (ExerciseKinds[i].kind == kind) return i;
        }
        return 0;
    }

    static QDate DateOf(qint64 day) {
        // Either extreme is the start value of firstDay_ or lastDay_, left when no check was
        // added.
        if (day == LLONG_MAX || day == LLONG_MIN) return {};
        return QDate::fromJulianDay(QDate(1970, 1, 1).toJulianDay() + day);
    }

    static QDateTime TimeOf(const StoredCheck &check) {
        // Carries the offset back, so that the row's date agrees with LocalDay.
        return QDateTime::fromMSecsSinceEpoch(check.msecs, Qt::OffsetFromUTC, check.offset);
    }

    qint32 FormOf(qint32 task) {
        // taskForms_ runs parallel to tasks_ and catches up on demand: with 3 forms known, asking
        // for task 5 works out 3, 4 and 5. Later calls find them ready, and tasks that differ only
        // in their numbers share one form number.
        while (taskForms_.size() <= size_t(task)) {
            taskForms_.push_back(forms_.Of(TaskForm(tasks_.At(qint32(taskForms_.size())))));
        }
        return taskForms_[task];
    }

    JournalRow RowOf(const StoredCheck &check) const {
        JournalRow row;
        row.time = TimeOf(check);
        row.pupil.name = pupils_[check.pupil].first;
        row.pupil.schoolClass = pupils_[check.pupil].second;
        row.pupil.computer = computers_.value(check.pupil);
        row.exercise = ExerciseKinds[check.exercise].kind;
        if (check.variant >= 0) row.variant = check.variant;
        row.levelBefore = check.levelBefore;
        row.levelAfter = check.levelAfter;
        row.task = tasks_.At(check.task);
        row.right = check.right;
        row.number = answers_.At(check.answer);
        return row;
    }

    void Reset() {
        // The pupils and text indexes stay: their numbers remain valid, and the rows read again
        // find their old ones.
        checks_.clear();
        files_.clear();
        problems_.clear();
        firstDay_ = LLONG_MAX;
        lastDay_ = LLONG_MIN;
    }

    void ReadFile(const QString &path, qint64 &budget) {
        FileState &state = files_[path];
        if (state.skipped) return;
        QFile file(path);
        // A file that cannot be opened keeps its state, so the next reading tries it again.
        if (!file.open(QIODevice::ReadOnly) || !file.seek(state.offset)) return;
        const QString name = QFileInfo(path).fileName();
        QByteArray pending;
        for (;;) {
            const QByteArray block = file.read(BlockSize);
            if (block.isEmpty()) break;
            pending += block;
            const qsizetype whole = WholeRecords(pending);
            if (whole == 0) continue;
            const QByteArray records = pending.left(whole);
            pending.remove(0, whole);
            // The offset moves only past whole records, so a last line still being written is left
            // for later: of 100 bytes whose last line end closes the first 80, the next reading
            // starts at 80. It moves before a spent budget ends the loop, so no record is taken
            // twice.
            state.offset += whole;
            budget -= whole;
            Take(records, name, state);
            if (state.skipped || budget <= 0) return;
        }
    }

    void Take(QByteArray text, const QString &name, FileState &state) {
        // Only the file's first bytes can hold a byte order mark, which would make the header's
        // first column differ. The offset has already counted it.
        if (!state.header && text.startsWith("\xEF\xBB\xBF")) text.remove(0, 3);
        for (const QStringList &record : ParseCsv(text)) {
            ++state.line;
            if (!state.header) {
                state.header = true;
                // The first record settles the layout for the whole file, also for later readings
                // that start in its middle.
                state.old = record == OldResultsHeader();
                if (!state.old && record != JournalHeader()) {
                    problems_ << QStringLiteral("«%1»: не журнал (другие столбцы)").arg(name);
                    state.skipped = true;
                    return;
                }
                continue;
            }
            QStringList fields = record;
            if (state.old && fields.size() == OldResultsHeader().size()) {
                // Three empty fields after the first bring an old record to the current layout, so
                // that RowFromJournal serves both.
                fields.insert(1, QString());
                fields.insert(2, QString());
                fields.insert(3, QString());
            }
            if (const std::optional<JournalRow> row = RowFromJournal(fields)) {
                Add(*row);
            } else {
                problems_
                    << QStringLiteral("«%1», строка %2: не прочитана").arg(name).arg(state.line);
            }
        }
    }

    void Add(const JournalRow &row) {
        StoredCheck check;
        check.msecs = row.time.toMSecsSinceEpoch();
        check.offset = row.time.offsetFromUtc();
        const QPair<QString, QString> pupil{row.pupil.name, row.pupil.schoolClass};
        const auto known = pupilNumbers_.constFind(pupil);
        if (known != pupilNumbers_.constEnd()) {
            check.pupil = *known;
        } else {
            // pupils_ and computers_ grow together, so that one number serves both.
            check.pupil = qint32(pupils_.size());
            pupils_ << pupil;
            pupilNumbers_.insert(pupil, check.pupil);
            computers_ << row.pupil.computer;
        }
        check.task = tasks_.Of(row.task);
        check.answer = answers_.Of(row.number);
        check.variant = row.variant.value_or(-1);
        check.levelBefore = qint16(row.levelBefore);
        check.levelAfter = qint16(row.levelAfter);
        check.exercise = quint8(KindIndex(row.exercise));
        check.right = row.right;
        checks_.push_back(check);
        firstDay_ = std::min(firstDay_, check.LocalDay());
        lastDay_ = std::max(lastDay_, check.LocalDay());
    }

    QString path_;
    bool single_;
    std::vector<StoredCheck> checks_;
    QList<QPair<QString, QString>> pupils_;  // name, class
    QHash<QPair<QString, QString>, qint32> pupilNumbers_;
    QStringList computers_;  // the first each pupil was seen on
    TextIndex tasks_;
    TextIndex answers_;
    TextIndex forms_;
    std::vector<qint32> taskForms_;  // each task's form, found when first asked
    QMap<QString, FileState> files_;
    QStringList problems_;
    qint64 firstDay_ = LLONG_MAX;
    qint64 lastDay_ = LLONG_MIN;
};

}  // namespace

std::unique_ptr<ClassJournal> OpenFileClassJournal(const QString &path) {
    // Succeeds for any path; a missing file or folder shows at the first Refresh.
    return std::make_unique<TFileClassJournal>(path);
}
