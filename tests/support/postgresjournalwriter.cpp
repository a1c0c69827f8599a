// One pupil's trainer, as the journal sees it: posts COUNT checks through
// TJournal and the PostgreSQL store, one every INTERVAL ms, prints each row's
// id on its own line, and exits 0 once the journal has none waiting (1 when
// that takes more than TIMEOUT s, 2 for a bad URI or arguments).
//   postgresjournalwriter URI SPOOL_FOLDER COUNT PUPIL [INTERVAL_MS [TIMEOUT_S]]
#include <QCoreApplication>
#include <QDateTime>
#include <QSysInfo>
#include <QTextStream>
#include <QTimer>
#include <cstdio>

#include "teacher/journal.h"
#include "teacher/postgresstore.h"

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 5) {
        std::fprintf(stderr,
                     "usage: postgresjournalwriter URI SPOOL_FOLDER COUNT PUPIL [INTERVAL_MS "
                     "[TIMEOUT_S]]\n");
        return 2;
    }
    const QString uri = arguments[1];
    const QString spool = arguments[2];
    const int count = arguments[3].toInt();
    const QString pupilName = arguments[4];
    const int interval = arguments.size() > 5 ? arguments[5].toInt() : 0;
    const int timeout = arguments.size() > 6 ? arguments[6].toInt() : 240;

    QString error;
    std::unique_ptr<JournalStore> store = MakePostgresStore(uri, &error);
    if (!store) {
        std::fprintf(stderr, "postgresjournalwriter: %s\n", qUtf8Printable(error));
        return 2;
    }
    TJournal journal(std::move(store), spool, 200);
    const PupilIdentity pupil{pupilName, QStringLiteral("8Б"), QSysInfo::machineHostName()};
    QTextStream out(stdout);

    int posted = 0;
    QTimer post;
    post.setInterval(interval);
    QObject::connect(&post, &QTimer::timeout, [&] {
        if (posted == count) {
            post.stop();
            return;
        }
        CheckRecord record;
        record.exercise = ExerciseKinds[size_t(posted % ExerciseKindCount)].kind;
        record.levelBefore = 1 + posted % 5;
        record.levelAfter = 1 + (posted + 1) % 5;
        record.task = QStringLiteral("задание %1 ученика «%2»").arg(posted).arg(pupilName);
        record.right = posted % 3 != 0;
        record.number = posted % 2 ? QString::number(posted) : QString();
        const std::optional<int> variant =
            posted % 4 ? std::optional<int>(100 + posted) : std::nullopt;
        const JournalRow row = JournalRow::Of(record, pupil, variant, QDateTime::currentDateTime());
        out << row.id << '\n';
        out.flush();
        journal.Post(row);
        ++posted;
    });
    QTimer done;
    done.setInterval(50);
    QObject::connect(&done, &QTimer::timeout, [&] {
        if (posted == count && journal.Waiting() == 0) app.exit(0);
    });
    QTimer::singleShot(timeout * 1000, [&] {
        std::fprintf(stderr, "journalwriter: %d of %d rows still waiting after %d s: %s\n",
                     journal.Waiting(), count, timeout, qUtf8Printable(journal.Problem()));
        app.exit(1);
    });
    post.start();
    done.start();
    return app.exec();
}
