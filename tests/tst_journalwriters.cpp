// Trainers as separate processes, each posting through a TJournal to the
// folder store: many at once, the folder gone and back, a full disk, and a
// journal that ends with rows still waiting.
#include <sys/mount.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstring>

#include "journalsupport.h"
#include "teacher/folderstore.h"
#include "teacher/journal.h"
#include "teacher/journalfolder.h"

namespace {

// Long enough for a loaded 2-core machine; the tests wait for conditions.
constexpr int ProcessesMs = 600000;
// A journal's problem text for a missing folder is this prefix followed by the folder path, and
// two tests compare it exactly, so a change of wording or path form breaks them.
const QString Gone = QStringLiteral("папка журнала недоступна: ");

// The number is padded to two digits, so Pupil(3) is "Ученик 03". CheckWriters recomputes the name
// from the writer's index instead of storing it.
QString Pupil(int i) { return QStringLiteral("Ученик %1").arg(i, 2, 10, QLatin1Char('0')); }

// The name is taken from a built row, not from the raw argument, so it matches what the journal
// sees in its rows.
QString FileOf(const QString &folder, const QString &pupil) {
    return QDir(folder).filePath(JournalFileName(WriterRow(pupil, 0).pupil));
}

// Rows that RowFromSpool turns down are dropped without a word, so a damaged spool shows up as a
// smaller count than the test expects.
QList<JournalRow> Spooled(const QString &spoolFile) {
    QList<JournalRow> rows;
    for (const QStringList &fields : ParseCsv(FileBytes(spoolFile))) {
        if (const std::optional<JournalRow> row = RowFromSpool(fields)) rows << *row;
    }
    return rows;
}

}  // namespace

class JournalWritersTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // Returns without waiting for the processes to start. They are children of the test object, so
    // they live until it is destroyed. The index i picks both the pupil and the spool path, which
    // keeps two writers of one call from sharing either.
    QList<QProcess *> StartWriters(const QString &folder, int writers, int count, int gate) {
        QList<QProcess *> started;
        for (int i = 0; i < writers; ++i) {
            auto *writer = new QProcess(this);
            // Only stderr goes to the test's own output. Stdout stays readable through the process
            // object, and the test with the vanishing folder depends on it.
            writer->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            writer->start(QStringLiteral(JOURNALWRITER_PATH),
                          {QStringLiteral("folder"), folder, Pupil(i), QString::number(count),
                           dir_.filePath(QStringLiteral("spool-%1").arg(i)), QStringLiteral("100"),
                           QString::number(gate)});
            started << writer;
        }
        return started;
    }

    // Every writer ended well, and its file holds its rows whole, in order.
    void CheckWriters(const QList<QProcess *> &writers, const QString &folder, int count) {
        // A failed check returns from this helper alone, and the calling test then goes on to its
        // next line.
        for (int i = 0; i < writers.size(); ++i) {
            QCOMPARE(writers[i]->exitStatus(), QProcess::NormalExit);
            QCOMPARE(writers[i]->exitCode(), 0);
            // Starts as true, so the check below passes only if RowsAfterHeader has cleared it.
            bool unfinished = true;
            QString why;
            QVERIFY2(AreWriterRows(
                         RowsAfterHeader(FileOf(folder, Pupil(i)), JournalHeader(), &unfinished),
                         Pupil(i), count, &why),
                     qPrintable(why));
            QVERIFY(!unfinished);
        }
    }

    // A process that could not be started is NotRunning too. That ends the wait at once, and
    // CheckWriters is left to judge the outcome.
    static bool AllFinished(const QList<QProcess *> &writers) {
        for (QProcess *writer : writers) {
            if (writer->state() != QProcess::NotRunning) return false;
        }
        return true;
    }

private slots:
    // The paths the tests use lie under this folder. A failure here makes Qt Test skip the test
    // functions.
    void initTestCase() { QVERIFY(dir_.isValid()); }

    // Thirty trainers, coordinated by nothing, each in its own file.
    void thirtyWritersAtOnce() {
        constexpr int Writers = 30, Rows = 200;
        const QString folder = dir_.filePath(QStringLiteral("класс"));
        QVERIFY(QDir().mkpath(folder));
        const QList<QProcess *> writers = StartWriters(folder, Writers, Rows, Rows);
        QTRY_VERIFY_WITH_TIMEOUT(AllFinished(writers), ProcessesMs);
        CheckWriters(writers, folder, Rows);
        // Exactly one visible file per writer: a leftover helper file in the folder would raise
        // the count above 30. The folder as a whole must then read back as 30 * 200 = 6000 rows.
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), Writers);
        QStringList problems;
        QCOMPARE(ReadJournalFolder(folder, &problems).size(), Writers * Rows);
        QCOMPARE(problems, QStringList());
    }

    // The share goes away while the trainers run, and comes back: every row
    // arrives, in order, none torn, and nothing made the folder meanwhile.
    void theFolderGoesAwayAndComesBack() {
        constexpr int Writers = 4, Rows = 100, Gate = 30;
        const QString folder = dir_.filePath(QStringLiteral("общая"));
        const QString away = dir_.filePath(QStringLiteral("общая-отключена"));
        QVERIFY(QDir().mkpath(folder));
        const QList<QProcess *> writers = StartWriters(folder, Writers, Rows, Gate);
        QByteArray said[Writers];
        // Reading takes the output away from the process, so it is gathered in said and a text
        // seen once stays seen. The loop stops at the first writer still lacking the text; the
        // others keep their output until a later poll.
        const auto allSaid = [&](const QByteArray &text) {
            for (int i = 0; i < Writers; ++i) {
                said[i] += writers[i]->readAllStandardOutput();
                if (!said[i].contains(text)) return false;
            }
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(allSaid("gate\n"), ProcessesMs);
        // The folder is moved after all writers have reported the gate and before the newline
        // answers them, so it is already missing when they are released.
        QVERIFY(QDir().rename(folder, away));
        for (QProcess *writer : writers) writer->write("\n");
        QTRY_VERIFY_WITH_TIMEOUT(allSaid(("problem: " + Gone + folder + u'\n').toUtf8()),
                                 ProcessesMs);
        QVERIFY(!QFile::exists(folder));
        QVERIFY(QDir().rename(away, folder));
        QTRY_VERIFY_WITH_TIMEOUT(AllFinished(writers), ProcessesMs);
        CheckWriters(writers, folder, Rows);
    }

    // A share with no room: the rows wait in the spool, whole, and the file
    // keeps no torn row; once there is room they arrive.
    void aFullDiskKeepsTheRowsSpooled() {
        const QString mountPoint = dir_.filePath(QStringLiteral("tmpfs"));
        QVERIFY(QDir().mkpath(mountPoint));
        // Mounting needs privileges that an ordinary user lacks. Where CI is "true" a refusal
        // fails the test, so the case cannot drop out unnoticed there; elsewhere it is skipped.
        if (::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, "size=64k") !=
            0) {
            const QString why = QStringLiteral("a small tmpfs cannot be mounted here (%1)")
                                    .arg(std::strerror(errno));
            if (qEnvironmentVariable("CI") == QLatin1String("true")) QFAIL(qPrintable(why));
            QSKIP(qPrintable(why));
        }
        // Declared before the files and the journal, so it is destroyed after them and the unmount
        // comes last. MNT_DETACH lets it go through even if something still holds the mount.
        const auto unmount =
            qScopeGuard([&] { ::umount2(QFile::encodeName(mountPoint).constData(), MNT_DETACH); });
        const QString folder = mountPoint + QStringLiteral("/журнал");
        QVERIFY(QDir().mkpath(folder));
        // One page left free: the first rows fit, the next write is cut short.
        QFile reserve(mountPoint + QStringLiteral("/reserve")),
            filler(mountPoint + QStringLiteral("/filler"));
        // Written and flushed before the filler starts, so that its 4096 bytes are really taken.
        // Removing it later gives back just that much.
        QVERIFY(reserve.open(QIODevice::WriteOnly) &&
                reserve.write(QByteArray(4096, 'r')) == 4096 && reserve.flush());
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        // Unbuffered writes report the lack of room at once: the loop ends at the first one that
        // does not take all 4096 bytes.
        while (filler.write(QByteArray(4096, 'f')) == 4096) {
        }
        // The file must be closed here, because removing an open file would not release its space
        // later in the test.
        filler.close();
        QVERIFY(reserve.remove());

        const QString pupil = QStringLiteral("Кузнецова");
        QList<JournalRow> rows;
        for (int i = 0; i < 5; ++i) {
            rows << WriterRow(pupil, i);
            // The added letter takes two bytes in UTF-8, so each task grows by 3000 bytes there
            // and five rows by 15000, far more than the 4096 left free.
            rows.back().task += QString(1500, u'ы');
        }
        // The spool lies outside the small mount, so it still has room when the journal's folder
        // is full.
        const QString spoolFolder = dir_.filePath(QStringLiteral("spool-full"));
        TJournal journal(MakeFolderStore(folder, rows[0].pupil), spoolFolder, 3600000);
        for (const JournalRow &row : rows) journal.Post(row);
        const QString file = FileOf(folder, pupil);
        // Full once every row has reached the spool or the file.
        QTRY_VERIFY_WITH_TIMEOUT(journal.Problem() == QStringLiteral("на диске нет места") &&
                                     Spooled(journal.SpoolFile()).size() == journal.Waiting(),
                                 ProcessesMs);
        QVERIFY(journal.Waiting() > 0);
        bool unfinished = true;
        const QList<QStringList> written = RowsAfterHeader(file, JournalHeader(), &unfinished);
        QVERIFY(!unfinished);
        // No row is lost or counted twice: if one reached the file, four must be waiting.
        QCOMPARE(written.size() + journal.Waiting(), rows.size());
        // The file must hold the first rows in posting order, and the spool exactly the rest, also
        // in order.
        for (int i = 0; i < written.size(); ++i) QCOMPARE(written[i], JournalFields(rows[i]));
        QStringList spooled;
        for (const JournalRow &row : Spooled(journal.SpoolFile())) spooled << row.id;
        QStringList waiting;
        for (int i = int(written.size()); i < rows.size(); ++i) waiting << rows[i].id;
        QCOMPARE(spooled, waiting);

        QVERIFY(QFile::remove(mountPoint + QStringLiteral("/filler")));
        // Asks for a new attempt now that the filler is gone, so the test need not wait for the
        // journal's own.
        journal.RetryNow();
        QTRY_VERIFY_WITH_TIMEOUT(journal.Waiting() == 0, ProcessesMs);
        QCOMPARE(journal.Problem(), QString());
        const QList<QStringList> all = RowsAfterHeader(file, JournalHeader(), &unfinished);
        QVERIFY(!unfinished);
        // An exact count, so a row sent again after it had already been written would fail here.
        QCOMPARE(all.size(), rows.size());
        for (int i = 0; i < rows.size(); ++i) QCOMPARE(all[i], JournalFields(rows[i]));
        QVERIFY(Spooled(journal.SpoolFile()).isEmpty());
    }

    // Rows posted while the store fails outlive their journal: the next one
    // on the same spool sends them.
    void waitingRowsOutliveTheJournal() {
        // Deliberately not created yet: the first journal must find it missing.
        const QString folder = dir_.filePath(QStringLiteral("позже"));
        const QString spoolFolder = dir_.filePath(QStringLiteral("spool-later"));
        const QString pupil = QStringLiteral("Орлов");
        const QList<JournalRow> rows{WriterRow(pupil, 0), WriterRow(pupil, 1), WriterRow(pupil, 2)};
        {
            TJournal journal(MakeFolderStore(folder, rows[0].pupil), spoolFolder, 3600000);
            journal.Post(rows[0]);
            journal.Post(rows[1]);
            QTRY_VERIFY_WITH_TIMEOUT(journal.Problem() == Gone + folder, ProcessesMs);
            // The last row has no time to reach the spool before the end.
            journal.Post(rows[2]);
        }
        // The third row can be here only if the journal saved it while ending. The path is
        // computed because the journal object is gone.
        QCOMPARE(Spooled(SpoolFileFor(spoolFolder, folder)).size(), 3);
        QVERIFY(QDir().mkpath(folder));
        const QString file = FileOf(folder, pupil);
        // Nothing is posted to this journal, so the rows that reach the file come from the spool
        // of the first one. Both must be given the same folder and spool folder.
        TJournal journal(MakeFolderStore(folder, rows[0].pupil), spoolFolder, 3600000);
        QTRY_VERIFY_WITH_TIMEOUT(RowsAfterHeader(file, JournalHeader()).size() == 3 &&
                                     Spooled(journal.SpoolFile()).isEmpty(),
                                 ProcessesMs);
        // Polled separately, since the problem text may clear a moment after the rows arrive.
        QTRY_COMPARE(journal.Problem(), QString());
        const QList<QStringList> written = RowsAfterHeader(file, JournalHeader());
        for (int i = 0; i < rows.size(); ++i) QCOMPARE(written[i], JournalFields(rows[i]));
    }
};

// No widgets are used, so an application without a GUI is enough; its event loop serves the
// processes and the polling.
QTEST_GUILESS_MAIN(JournalWritersTest)
#include "tst_journalwriters.moc"
