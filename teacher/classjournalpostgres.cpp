#include "teacher/classjournalpostgres.h"

#include <QAtomicInt>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <algorithm>
#include <functional>

#include "teacher/postgresconnection.h"

namespace {

// A timestamptz as milliseconds since the epoch: no reliance on how the
// driver spells a time, or on the session's time zone.
QString Millis(const QString &column) {
    return QStringLiteral("round(extract(epoch FROM ") + column +
           QStringLiteral(") * 1000)::bigint");
}

// The same instant on the teacher's clock; invalid for NULL.
QDateTime TimeOf(const QVariant &millis) {
    if (millis.isNull()) return {};
    return QDateTime::fromMSecsSinceEpoch(millis.toLongLong());
}

std::optional<ExerciseKind> KindOfTitle(const QString &title) {
    static const QHash<QString, ExerciseKind> kinds = [] {
        QHash<QString, ExerciseKind> byTitle;
        for (const ExerciseKindInfo &info : ExerciseKinds)
            byTitle.insert(KindTitle(info.kind), info.kind);
        return byTitle;
    }();
    const auto found = kinds.constFind(title);
    if (found == kinds.constEnd()) return std::nullopt;
    return *found;
}

// The exercise titles this program knows, as bound values, and their marks.
QVariantList Titles() {
    QVariantList titles;
    for (const ExerciseKindInfo &info : ExerciseKinds) titles << KindTitle(info.kind);
    return titles;
}

QString Marks(qsizetype count) {
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i) marks << QStringLiteral("?");
    return u'(' + marks.join(u',') + u')';
}

// A filter as a WHERE clause of constant text and its values, bound in
// order. Only the checks of known exercises count, as a file's row with an
// unknown exercise is not read. The dates are the teacher's local days,
// turned into instants here, so the session's time zone plays no part.
struct Clause {
    QString sql;
    QVariantList values;
};

Clause Where(const ReportFilter &filter) {
    QStringList parts;
    Clause clause;
    if (filter.exercise) {
        parts << QStringLiteral("exercise = ?");
        clause.values << KindTitle(*filter.exercise);
    } else {
        clause.values = Titles();
        parts << QStringLiteral("exercise IN ") + Marks(clause.values.size());
    }
    if (!filter.schoolClass.isEmpty()) {
        parts << QStringLiteral("school_class = ?");
        clause.values << filter.schoolClass;
    }
    if (filter.from.isValid()) {
        parts << QStringLiteral("trainer_time >= ?");
        clause.values << filter.from.startOfDay().toUTC();
    }
    if (filter.to.isValid()) {
        parts << QStringLiteral("trainer_time < ?");
        clause.values << filter.to.addDays(1).startOfDay().toUTC();
    }
    if (filter.variant) {
        parts << QStringLiteral("variant = ?");
        clause.values << *filter.variant;
    }
    clause.sql = QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
    return clause;
}

QString Quoted(const QString &text) { return QStringLiteral("«") + text + QStringLiteral("»"); }

QString ReadRightReason(const PostgresAddress &address) {
    const QString user = address.user.isEmpty() ? QStringLiteral("по умолчанию") : address.user;
    return QStringLiteral("у пользователя базы ") + Quoted(user) +
           QStringLiteral(" нет права читать журнал: администратор добавляет его в группу ") +
           PostgresJournal::TeachersGroup;
}

// What a failed reading means to a teacher.
QString Describe(const QSqlError &error, const PostgresAddress &address) {
    const QString code = error.nativeErrorCode();
    if (code == QLatin1String("42501")) return ReadRightReason(address);
    if (code.isEmpty() || IsConnectionLost(error) || code.startsWith(QLatin1String("28")) ||
        code == QLatin1String("3D000") || code == QLatin1String("53300") ||
        code == QLatin1String("42P01") || code == QLatin1String("3F000")) {
        return DescribePostgresError(error, address);
    }
    return QStringLiteral("журнал в базе не прочитан: ") +
           error.databaseText().trimmed().section(u'\n', 0, 0);
}

class PostgresClassJournal final : public ClassJournal {
public:
    explicit PostgresClassJournal(PostgresAddress address) : address_(std::move(address)) {
        static QAtomicInt serial;
        connection_ = QStringLiteral("logic-trainer-class-") +
                      QString::number(serial.fetchAndAddRelaxed(1) + 1);
    }

    ~PostgresClassJournal() override { Disconnect(); }

    QString Name() const override { return address_.name; }

    // A poll counts only the rows of the last hour before the latest one
    // seen, through the index on server_time, so that it stays cheap in a
    // year's journal. Counting them, not only taking the latest, also sees a
    // row whose transaction began before the latest one's and ended after
    // it; a trainer's write takes moments, not an hour.
    bool Refresh(bool *changed, QString *error) override {
        if (changed) *changed = false;
        std::optional<qint64> anchor = anchor_;
        qint64 settled = settled_;
        if (!anchor) {
            const std::optional<QVariantList> latest =
                First(QStringLiteral("SELECT ") + Millis(QStringLiteral("max(server_time)")) +
                          QStringLiteral(" FROM logic_trainer.checks"),
                      {}, error);
            if (!latest) return false;
            if (!latest->at(0).isNull()) {
                anchor = latest->at(0).toLongLong() - WindowMsecs;
                const std::optional<qint64> before = Unknown(std::nullopt, *anchor, error);
                if (!before) return false;
                settled = *before;
            }
        }
        std::optional<Window> window = Count(anchor, error);
        if (!window) return false;
        if (read_ && *window == window_) return true;
        // Rows came: the window moves up, and the unknown rows it leaves
        // behind are counted once.
        if (anchor && !window->latest.isNull() &&
            window->latest.toLongLong() - WindowMsecs > *anchor) {
            const qint64 moved = window->latest.toLongLong() - WindowMsecs;
            const std::optional<qint64> left = Unknown(*anchor, moved, error);
            if (!left) return false;
            settled += *left;
            anchor = moved;
            window = Count(anchor, error);
            if (!window) return false;
        }
        anchor_ = anchor;
        settled_ = settled;
        window_ = *window;
        read_ = true;
        problems_.clear();
        if (const qint64 unknown = settled_ + window_.unknown; unknown > 0) {
            problems_ << QStringLiteral("записей с неизвестным упражнением, не учтённых: ") +
                             QString::number(unknown);
        }
        if (changed) *changed = true;
        return true;
    }

    QStringList Problems() const override { return problems_; }

    QList<ClassRow> ClassPage(const ReportFilter &filter) override {
        const Clause where = Where(filter);
        QList<ClassRow> rows;
        QHash<QString, qsizetype> places;  // class and name, joined by a NUL
        Select(QStringLiteral("SELECT pupil, school_class, exercise, count(*), "
                              "count(*) FILTER (WHERE correct), "
                              "max(greatest(level_before, level_after)), ") +
                   Millis(QStringLiteral("max(trainer_time)")) +
                   QStringLiteral(" FROM logic_trainer.checks") + where.sql +
                   QStringLiteral(" GROUP BY pupil, school_class, exercise"),
               where.values, [&](const QSqlQuery &query) {
                   const std::optional<ExerciseKind> kind = KindOfTitle(query.value(2).toString());
                   if (!kind) return;
                   const QString pupil = query.value(0).toString();
                   const QString schoolClass = query.value(1).toString();
                   const QString key = schoolClass + QChar(0) + pupil;
                   qsizetype place = places.value(key, -1);
                   if (place < 0) {
                       place = rows.size();
                       places.insert(key, place);
                       ClassRow row;
                       row.pupil = pupil;
                       row.schoolClass = schoolClass;
                       rows << row;
                   }
                   ClassRow &row = rows[place];
                   ExerciseFigures &figures = row.exercises[size_t(*kind)];
                   figures.checks = query.value(3).toInt();
                   figures.right = query.value(4).toInt();
                   figures.highestLevel = query.value(5).toInt();
                   figures.last = TimeOf(query.value(6));
                   row.total.checks += figures.checks;
                   row.total.right += figures.right;
                   row.total.highestLevel = std::max(row.total.highestLevel, figures.highestLevel);
                   if (figures.last.isValid() &&
                       (!row.total.last.isValid() || row.total.last < figures.last)) {
                       row.total.last = figures.last;
                   }
               });
        // Sorted here, not by the server: its collation need not order
        // names as the files' journal does.
        std::sort(rows.begin(), rows.end(), [](const ClassRow &a, const ClassRow &b) {
            if (a.schoolClass != b.schoolClass) return a.schoolClass < b.schoolClass;
            return a.pupil < b.pupil;
        });
        return rows;
    }

    QList<JournalRow> PupilChecks(const QString &pupil, const QString &schoolClass,
                                  const ReportFilter &filter) override {
        Clause where = Where(filter);
        where.sql += QStringLiteral(" AND pupil = ? AND school_class = ?");
        where.values << pupil << schoolClass;
        QList<JournalRow> rows;
        Select(QStringLiteral("SELECT id, ") + Millis(QStringLiteral("trainer_time")) +
                   QStringLiteral(", pupil, school_class, computer, exercise, variant, "
                                  "level_before, level_after, task, correct, answer "
                                  "FROM logic_trainer.checks") +
                   where.sql + QStringLiteral(" ORDER BY trainer_time, server_time, id"),
               where.values, [&](const QSqlQuery &query) {
                   const std::optional<ExerciseKind> kind = KindOfTitle(query.value(5).toString());
                   if (!kind) return;
                   JournalRow row;
                   row.id = query.value(0).toString();
                   row.time = TimeOf(query.value(1));
                   row.pupil = {query.value(2).toString(), query.value(3).toString(),
                                query.value(4).toString()};
                   row.exercise = *kind;
                   if (!query.value(6).isNull()) row.variant = query.value(6).toInt();
                   row.levelBefore = query.value(7).toInt();
                   row.levelAfter = query.value(8).toInt();
                   row.task = query.value(9).toString();
                   row.right = query.value(10).toBool();
                   row.number = query.value(11).toString();
                   rows << row;
               });
        return rows;
    }

    QList<HardTask> HardestTasks(const ReportFilter &filter) override {
        const Clause where = Where(filter);
        QList<HardTask> tasks;
        // The form as TaskForm makes it: every run of ASCII digits reads "N".
        // Counted by task first: a class poses the same tasks again and
        // again, so the pattern runs over the tasks, not over every check.
        Select(QStringLiteral("SELECT exercise, level_before, "
                              "regexp_replace(task, '[0-9]+', 'N', 'g') AS form, "
                              "sum(checks)::bigint, sum(right_ones)::bigint, "
                              "(array_agg(task ORDER BY latest DESC NULLS LAST, task DESC))[1] "
                              "FROM (SELECT exercise, level_before, task, count(*) AS checks, "
                              "count(*) FILTER (WHERE correct) AS right_ones, "
                              "max(trainer_time) AS latest FROM logic_trainer.checks") +
                   where.sql +
                   QStringLiteral(" GROUP BY exercise, level_before, task) AS tasks "
                                  "GROUP BY exercise, level_before, form"),
               where.values, [&](const QSqlQuery &query) {
                   const std::optional<ExerciseKind> kind = KindOfTitle(query.value(0).toString());
                   if (!kind) return;
                   HardTask task;
                   task.exercise = *kind;
                   task.level = query.value(1).toInt();
                   task.form = query.value(2).toString();
                   task.checks = query.value(3).toInt();
                   task.right = query.value(4).toInt();
                   task.example = query.value(5).toString();
                   tasks << task;
               });
        SortHardestFirst(tasks);
        return tasks;
    }

    QStringList Classes() override {
        const Clause where = Where({});
        QStringList classes;
        Select(QStringLiteral("SELECT DISTINCT school_class FROM logic_trainer.checks") + where.sql,
               where.values, [&](const QSqlQuery &query) { classes << query.value(0).toString(); });
        // Ordered as the files' journal orders them, not by the server's collation.
        std::sort(classes.begin(), classes.end());
        return classes;
    }

    QList<int> Variants() override {
        const Clause where = Where({});
        QList<int> variants;
        Select(QStringLiteral("SELECT DISTINCT variant FROM logic_trainer.checks") + where.sql +
                   QStringLiteral(" AND variant IS NOT NULL ORDER BY variant"),
               where.values, [&](const QSqlQuery &query) { variants << query.value(0).toInt(); });
        return variants;
    }

    QDate FirstDate() override { return EdgeDate(QStringLiteral("min")); }
    QDate LastDate() override { return EdgeDate(QStringLiteral("max")); }

    QStringList WatchedPaths() const override { return {}; }

private:
    using Step = std::function<bool(QSqlDatabase &, QSqlError *)>;

    // Runs a step on this thread's connection, opened now if need be; once
    // more on a new connection when a kept one turns out dead (a server
    // restarted since). False, with `error` in Russian, when it cannot.
    bool Run(const Step &step, QString *error) {
        for (int attempt = 0;; ++attempt) {
            const bool reused = open_;
            if (!Connect(error)) return false;
            QSqlError failure;
            bool done = false;
            {
                QSqlDatabase db = QSqlDatabase::database(connection_, false);
                done = step(db, &failure);
            }
            if (done) return true;
            if (IsConnectionLost(failure)) Disconnect();
            if (reused && attempt == 0 && IsConnectionLost(failure)) continue;
            if (error) *error = Describe(failure, address_);
            return false;
        }
    }

    // A new connection, and whether its role may read the journal: the
    // catalogs answer any role, so a missing right is told from a missing
    // journal.
    bool Connect(QString *error) {
        if (open_) return true;
        if (!OpenPostgres(address_, connection_, error)) {
            ClosePostgres(connection_);
            return false;
        }
        open_ = true;
        std::optional<bool> allowed;
        QSqlError failure;
        {
            QSqlQuery query(QSqlDatabase::database(connection_, false));
            if (query.exec(
                    QStringLiteral("SELECT pg_catalog.has_schema_privilege(n.oid, 'USAGE') AND "
                                   "pg_catalog.has_table_privilege(c.oid, 'SELECT') "
                                   "FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n "
                                   "ON n.oid = c.relnamespace "
                                   "WHERE n.nspname = 'logic_trainer' AND c.relname = 'checks'"))) {
                if (query.next()) allowed = query.value(0).toBool();
            } else {
                failure = query.lastError();
            }
        }
        if (!failure.isValid() && allowed.value_or(false)) return true;
        if (error) {
            *error = failure.isValid() ? Describe(failure, address_)
                     : allowed         ? ReadRightReason(address_)
                                       : NotSetUpReason();
        }
        Disconnect();
        return false;
    }

    void Disconnect() {
        if (open_) {
            QSqlDatabase db = QSqlDatabase::database(connection_, false);
            if (db.isOpen()) db.close();
        }
        ClosePostgres(connection_);
        open_ = false;
    }

    // A statement with bound values, each row of its answer handed to
    // `take`. A page that cannot be read now is empty: the next Refresh says why.
    bool Select(const QString &sql, const QVariantList &values,
                const std::function<void(const QSqlQuery &)> &take, QString *error = nullptr) {
        return Run(
            [&](QSqlDatabase &db, QSqlError *failure) {
                QSqlQuery query(db);
                query.setForwardOnly(true);
                if (!query.prepare(sql)) {
                    *failure = query.lastError();
                    return false;
                }
                for (const QVariant &value : values) query.addBindValue(value);
                if (!query.exec()) {
                    *failure = query.lastError();
                    return false;
                }
                while (query.next()) take(query);
                return true;
            },
            error);
    }

    QDate EdgeDate(const QString &aggregate) {
        const Clause where = Where({});
        QDate date;
        Select(QStringLiteral("SELECT ") + Millis(aggregate + QStringLiteral("(trainer_time)")) +
                   QStringLiteral(" FROM logic_trainer.checks") + where.sql,
               where.values, [&](const QSqlQuery &query) { date = TimeOf(query.value(0)).date(); });
        return date;
    }

    static constexpr qint64 WindowMsecs = 3600 * 1000;

    // The rows since `from` (all when none): how many, the latest server
    // time, and how many of them no page counts.
    struct Window {
        qint64 count = 0;
        QVariant latest;
        qint64 unknown = 0;

        bool operator==(const Window &other) const {
            return count == other.count && latest == other.latest;
        }
    };

    static QVariant Instant(qint64 msecs) { return QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC); }

    std::optional<Window> Count(std::optional<qint64> from, QString *error) {
        const QVariantList titles = Titles();
        QVariantList values = titles;
        QString sql = QStringLiteral("SELECT count(*), ") +
                      Millis(QStringLiteral("max(server_time)")) +
                      QStringLiteral(", count(*) FILTER (WHERE exercise NOT IN ") +
                      Marks(titles.size()) + QStringLiteral(") FROM logic_trainer.checks");
        if (from) {
            sql += QStringLiteral(" WHERE server_time >= ?");
            values << Instant(*from);
        }
        const std::optional<QVariantList> row = First(sql, values, error);
        if (!row) return std::nullopt;
        return Window{row->at(0).toLongLong(), row->at(1), row->at(2).toLongLong()};
    }

    // How many rows of an exercise this program does not know (a newer
    // program's, or one written by hand) the server stamped in [from, to).
    std::optional<qint64> Unknown(std::optional<qint64> from, qint64 to, QString *error) {
        QVariantList values = Titles();
        QString sql =
            QStringLiteral("SELECT count(*) FROM logic_trainer.checks WHERE exercise NOT IN ") +
            Marks(values.size()) + QStringLiteral(" AND server_time < ?");
        values << Instant(to);
        if (from) {
            sql += QStringLiteral(" AND server_time >= ?");
            values << Instant(*from);
        }
        const std::optional<QVariantList> row = First(sql, values, error);
        if (!row) return std::nullopt;
        return row->at(0).toLongLong();
    }

    // The first row of an answer.
    std::optional<QVariantList> First(const QString &sql, const QVariantList &values,
                                      QString *error) {
        std::optional<QVariantList> first;
        const bool ok = Select(
            sql, values,
            [&](const QSqlQuery &query) {
                if (first) return;
                first.emplace();
                for (int i = 0; i < query.record().count(); ++i) first->append(query.value(i));
            },
            error);
        if (ok && !first && error) *error = QStringLiteral("журнал в базе не прочитан");
        if (!ok || !first) return std::nullopt;
        return first;
    }

    PostgresAddress address_;
    QString connection_;
    bool open_ = false;
    bool read_ = false;             // whether a Refresh has read the journal
    std::optional<qint64> anchor_;  // where the polled window starts
    qint64 settled_ = 0;            // unknown rows before the window
    Window window_;
    QStringList problems_;
};

}  // namespace

std::unique_ptr<ClassJournal> OpenPostgresClassJournal(const QString &uri, QString *error) {
    std::optional<PostgresAddress> address = ParsePostgresUri(uri, error);
    if (!address) return nullptr;
    return std::make_unique<PostgresClassJournal>(std::move(*address));
}
