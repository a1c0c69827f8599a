// One trainer of a class journal in a process of its own, for the tests:
//   journalwriter folder|results PATH PUPIL COUNT SPOOL RETRY_MS [GATE]
// posts rows 0 to COUNT-1 of WriterRow(PUPIL) through a TJournal to the
// folder store or the results file store at PATH, spooling in SPOOL, and
// exits 0 when none waits. With GATE it posts GATE rows, waits until they are
// sent, prints "gate" and reads a line from stdin before it posts the rest.
// Every new problem the journal reports is printed as "problem: <text>".
#include <QCoreApplication>
#include <cstdio>
#include <iostream>
#include <string>

#include "journalsupport.h"
#include "teacher/folderstore.h"
#include "teacher/journal.h"
#include "teacher/resultsfilestore.h"

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 7) {
        std::fprintf(
            stderr, "usage: journalwriter folder|results PATH PUPIL COUNT SPOOL RETRY_MS [GATE]\n");
        return 2;
    }
    const QString pupil = args[3];
    const int count = args[4].toInt();
    const int gate = args.size() > 7 ? args[7].toInt() : count;
    std::unique_ptr<JournalStore> store = args[1] == QLatin1String("results")
                                              ? MakeResultsFileStore(args[2])
                                              : MakeFolderStore(args[2], WriterRow(pupil, 0).pupil);
    TJournal journal(std::move(store), args[5], args[6].toInt());

    int posted = 0;
    bool posting = false;
    QString problem;
    const auto postUpTo = [&](int last) {
        posting = true;
        while (posted < last) journal.Post(WriterRow(pupil, posted++));
        posting = false;
    };
    QObject::connect(&journal, &TJournal::StateChanged, &app, [&] {
        if (journal.Problem() != problem) {
            problem = journal.Problem();
            if (!problem.isEmpty()) std::printf("problem: %s\n", qUtf8Printable(problem));
            std::fflush(stdout);
        }
        if (posting || journal.Waiting() != 0) return;
        if (posted < count) {
            std::printf("gate\n");
            std::fflush(stdout);
            std::string line;
            std::getline(std::cin, line);
            postUpTo(count);
        } else {
            app.quit();
        }
    });
    postUpTo(gate);
    return app.exec();
}
