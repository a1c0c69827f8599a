#include "app/journalcommands.h"

#include <QThread>
#include <cstdio>
#include <memory>

#include "teacher/journalsetup.h"
#include "teacher/journalstore.h"

namespace {

void Say(FILE *stream, const QString &text) { std::fputs(text.toUtf8().constData(), stream); }

}  // namespace

int RunJournalSetup(const QString &uri) {
    QString error;
    QString report;
    if (!SetUpPostgresJournal(uri, &error, &report)) {
        Say(stderr, QStringLiteral("Project1: журнал не создан: ") + error + u'\n');
        return 2;
    }
    Say(stdout, report.endsWith(u'\n') || report.isEmpty() ? report : report + u'\n');
    return 0;
}

bool CheckJournal(const QString &journal, const PupilIdentity &pupil, QString *error) {
    // Shared with the check's thread, which may outlive this call.
    struct Check {
        std::unique_ptr<JournalStore> store;
        bool ready = false;
        QString why;
    };
    auto check = std::make_shared<Check>();
    check->store = MakeJournalStore(journal, pupil, error);
    if (!check->store) return false;
    QThread *thread = QThread::create([check] { check->ready = check->store->Check(&check->why); });
    thread->start();
    // A share that hangs must not hang the start for ever: the thread is
    // then left to the process's end.
    if (!thread->wait(JournalCheckWaitMs)) {
        *error = QStringLiteral("журнал не ответил за %1 с").arg(JournalCheckWaitMs / 1000);
        return false;
    }
    delete thread;
    if (!check->ready) *error = check->why;
    return check->ready;
}
