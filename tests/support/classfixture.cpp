/*
 * Builds a fixed set of journal rows, writes them out through the journal store, and compares
 * computed class and exercise pages with figures kept by hand. Check makes one row, and
 * ClassFixtureRows lists the rows that WriteClassFixtureFolder writes. FixtureClassCells and
 * FixtureHardestTasks are two literal summaries of those same rows, so a changed row needs its
 * figures changed in both. ClassPageIs and HardestTasksAre turn each entry into text and stop at
 * the first that differs.
 */
#include "classfixture.h"

#include <QTimeZone>

#include "teacher/journalstore.h"

namespace {

// The minute goes straight into QTime after the hour 10, so it must stay within 0 to 59. Rows that
// leave out the variant and the number carry an empty optional and an empty string.
JournalRow Check(const PupilIdentity &pupil, int day, int minute, ExerciseKind exercise, int before,
                 int after, const QString &task, bool right,
                 std::optional<int> variant = std::nullopt, const QString &number = {}) {
    JournalRow row;
    // The fixed offset keeps the instant the same whatever zone the machine runs in: day 1, minute
    // 3 is 07:03 UTC.
    row.time = QDateTime(QDate(2026, 9, day), QTime(10, minute), QTimeZone(3 * 3600));
    // Two rows of one computer need a different day, minute or task to keep their ids apart.
    row.id = QStringLiteral("%1-%2-%3-%4").arg(pupil.computer).arg(day).arg(minute).arg(task);
    row.pupil = pupil;
    row.exercise = exercise;
    row.variant = variant;
    row.levelBefore = before;
    row.levelAfter = after;
    row.task = task;
    row.right = right;
    row.number = number;
    return row;
}

}  // namespace

QList<JournalRow> ClassFixtureRows() {
    const PupilIdentity ivanov{QStringLiteral("Иванов Пётр"), QStringLiteral("8А"),
                               QStringLiteral("pc-1")};
    const PupilIdentity petrova{QStringLiteral("Петрова Анна"), QStringLiteral("8А"),
                                QStringLiteral("pc-2")};
    const PupilIdentity sidorov{QStringLiteral("Сидоров Олег"), QStringLiteral("9Б"),
                                QStringLiteral("pc-3")};
    // Shares only the name with the first pupil, so a grouping by name alone would merge the two
    // and miss the hand count.
    const PupilIdentity ivanov9{QStringLiteral("Иванов Пётр"), QStringLiteral("9Б"),
                                QStringLiteral("pc-4")};
    using K = ExerciseKind;
    const QString euler = QStringLiteral("X && Y");
    const QString eulerHard = QStringLiteral("неX | Y && Z");
    // The two levels are those before and after the check. The row of ivanov at 10:02 goes from 2
    // to 3: it counts under level 2 among the hardest tasks, and lifts his highest level to 3 in
    // the class cells.
    return {
        Check(ivanov, 1, 0, K::Euler8, 1, 1, euler, false),
        Check(ivanov, 1, 1, K::Euler8, 1, 2, euler, true),
        Check(ivanov, 1, 2, K::Euler8, 2, 3, eulerHard, true),
        Check(ivanov, 1, 3, K::Euler8, 3, 2, eulerHard, false),
        Check(petrova, 1, 5, K::Euler8, 1, 2, euler, true),
        Check(petrova, 1, 6, K::Euler8, 2, 3, eulerHard, true),
        Check(ivanov, 2, 0, K::Statements, 1, 2, QStringLiteral("Число 15 делится на 3."), true,
              std::nullopt, QStringLiteral("истинно")),
        Check(ivanov, 2, 1, K::Statements, 2, 1, QStringLiteral("Число 28 делится на 3."), false,
              std::nullopt, QStringLiteral("истинно")),
        Check(petrova, 2, 2, K::Statements, 1, 1, QStringLiteral("Число 10 делится на 4."), false,
              std::nullopt, QStringLiteral("истинно")),
        Check(petrova, 2, 3, K::Statements, 1, 1, QStringLiteral("Число 21 делится на 7."), false,
              std::nullopt, QStringLiteral("ложно")),
        Check(petrova, 2, 4, K::Statements, 1, 2, QStringLiteral("Число 9 делится на 3."), true,
              std::nullopt, QStringLiteral("истинно")),
        Check(sidorov, 3, 0, K::Karnaugh, 4, 4, QStringLiteral("Карта 4"), false, 7),
        Check(sidorov, 3, 1, K::Karnaugh, 4, 5, QStringLiteral("Карта 4"), true, 7),
        Check(sidorov, 3, 2, K::Karnaugh, 5, 6, QStringLiteral("Карта 5"), true, 7),
        Check(ivanov9, 3, 5, K::Sectors, 2, 2, QStringLiteral("2) A | B =?"), true, 12,
              QStringLiteral("=1+1")),
    };
}

bool WriteClassFixtureFolder(const QString &folder) {
    for (const JournalRow &row : ClassFixtureRows()) {
        QString error;
        const std::unique_ptr<JournalStore> store = MakeJournalStore(folder, row.pupil, &error);
        // One row goes in, so any result other than 1 is a failure. The first failure ends the
        // writing, and rows written before it stay in the folder.
        if (!store || store->Write({row}, &error) != 1) return false;
    }
    return true;
}

QList<FixtureCell> FixtureClassCells() {
    using K = ExerciseKind;
    const QString ivanov = QStringLiteral("Иванов Пётр");
    const QString petrova = QStringLiteral("Петрова Анна");
    const QString sidorov = QStringLiteral("Сидоров Олег");
    const QString a8 = QStringLiteral("8А");
    const QString b9 = QStringLiteral("9Б");
    // The three Karnaugh rows of sidorov give 3 checks, 2 right and level 6, which occurs only as
    // the level after his last check. The checks of all cells add up to 15, one for each row.
    return {
        {ivanov, a8, K::Euler8, 4, 2, 3, QStringLiteral("2026-09-01T10:03:00+03:00")},
        {ivanov, a8, K::Statements, 2, 1, 2, QStringLiteral("2026-09-02T10:01:00+03:00")},
        {petrova, a8, K::Euler8, 2, 2, 3, QStringLiteral("2026-09-01T10:06:00+03:00")},
        {petrova, a8, K::Statements, 3, 1, 2, QStringLiteral("2026-09-02T10:04:00+03:00")},
        {ivanov, b9, K::Sectors, 1, 1, 2, QStringLiteral("2026-09-03T10:05:00+03:00")},
        {sidorov, b9, K::Karnaugh, 3, 2, 6, QStringLiteral("2026-09-03T10:02:00+03:00")},
    };
}

QList<HardTask> FixtureHardestTasks() {
    using K = ExerciseKind;
    const QString euler = QStringLiteral("X && Y");
    const QString eulerHard = QStringLiteral("неX | Y && Z");
    const QString statement = QStringLiteral("Число N делится на N.");
    const QString map = QStringLiteral("Карта N");
    // The share of right answers rises down the list: 0 of 1 twice, 2 of 4, 1 of 2, 2 of 3, then
    // all right. At equal shares more checks come first. Level 1 statements about 15, 10, 21 and 9
    // share one form, which makes 4 checks with 2 right, and the example is the latest text, the
    // one about 9.
    return {
        {K::Euler8, 3, eulerHard, eulerHard, 1, 0},
        {K::Statements, 2, statement, QStringLiteral("Число 28 делится на 3."), 1, 0},
        {K::Statements, 1, statement, QStringLiteral("Число 9 делится на 3."), 4, 2},
        {K::Karnaugh, 4, map, QStringLiteral("Карта 4"), 2, 1},
        {K::Euler8, 1, euler, euler, 3, 2},
        {K::Euler8, 2, eulerHard, eulerHard, 2, 2},
        {K::Sectors, 2, QStringLiteral("N) A | B =?"), QStringLiteral("2) A | B =?"), 1, 1},
        {K::Karnaugh, 5, map, QStringLiteral("Карта 5"), 1, 1},
    };
}

bool ClassPageIs(const QList<ClassRow> &page, const QList<FixtureCell> &cells, QString *why) {
    QList<FixtureCell> found;
    for (const ClassRow &row : page) {
        int checks = 0;
        int right = 0;
        for (int i = 0; i < ExerciseKindCount; ++i) {
            const ExerciseFigures &figures = row.exercises[i];
            checks += figures.checks;
            right += figures.right;
            // An exercise without checks makes no cell, so the expected list names only what was
            // done.
            if (figures.checks == 0) continue;
            found << FixtureCell{row.pupil,
                                 row.schoolClass,
                                 ExerciseKinds[i].kind,
                                 figures.checks,
                                 figures.right,
                                 figures.highestLevel,
                                 figures.last.toString(Qt::ISODate)};
        }
        // The total is checked against the exercises before any cell is compared. For ivanov of 8А
        // they give 4 + 2 checks and 2 + 1 right, so his total must be 6 and 3.
        if (checks != row.total.checks || right != row.total.right) {
            *why = QStringLiteral("%1, %2: total %3/%4, the exercises %5/%6")
                       .arg(row.pupil, row.schoolClass)
                       .arg(row.total.checks)
                       .arg(row.total.right)
                       .arg(checks)
                       .arg(right);
            return false;
        }
    }
    const auto text = [](const FixtureCell &cell) {
        return QStringLiteral("%1, %2, %3: %4 checks, %5 right, level %6, last %7")
            .arg(cell.pupil, cell.schoolClass, KindId(cell.exercise))
            .arg(cell.checks)
            .arg(cell.right)
            .arg(cell.highestLevel)
            // The instant: a database gives it in its own zone.
            .arg(QDateTime::fromString(cell.last, Qt::ISODate).toUTC().toString(Qt::ISODate));
    };
    // Runs to the longer list, so a missing or extra cell is compared with the word "nothing" and
    // fails. Order counts too.
    for (qsizetype i = 0; i < std::max(found.size(), cells.size()); ++i) {
        const QString got = i < found.size() ? text(found[i]) : QStringLiteral("nothing");
        const QString wanted = i < cells.size() ? text(cells[i]) : QStringLiteral("nothing");
        if (got != wanted) {
            *why = QStringLiteral("cell %1 is %2, not %3").arg(i).arg(got, wanted);
            return false;
        }
    }
    return true;
}

bool HardestTasksAre(const QList<HardTask> &page, const QList<HardTask> &expected, QString *why) {
    const auto text = [](const HardTask &task) {
        return QStringLiteral("%1 level %2 «%3» (e.g. «%4»): %5 checks, %6 right")
            .arg(KindId(task.exercise))
            .arg(task.level)
            .arg(task.form, task.example)
            .arg(task.checks)
            .arg(task.right);
    };
    // An empty page fails at task 0 against a filled list; two empty lists match and leave why
    // untouched.
    for (qsizetype i = 0; i < std::max(page.size(), expected.size()); ++i) {
        const QString got = i < page.size() ? text(page[i]) : QStringLiteral("nothing");
        const QString wanted = i < expected.size() ? text(expected[i]) : QStringLiteral("nothing");
        if (got != wanted) {
            *why = QStringLiteral("task %1 is %2, not %3").arg(i).arg(got, wanted);
            return false;
        }
    }
    return true;
}
