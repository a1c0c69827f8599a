// One pupil's results file (--results FILE.csv): RFC 4180 lines, one header,
// the older eight-column files kept as they are, and the fcntl lock that
// makes trainers in other processes take turns.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "journalsupport.h"
#include "teacher/journal.h"
#include "teacher/resultsfilestore.h"

namespace {

// Ten minutes, in milliseconds. The limit applies to each writer process separately, so waiting
// for two can take up to twenty.
constexpr int ProcessesMs = 600000;

// WriteOnly truncates, so the file ends up holding just these bytes. A short write counts as
// failure, and the file is closed on return, before the store under test opens it.
bool Write(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

class ResultsFileStoreTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // Removes a file left under this name, so that the store starts without one. The result of the
    // removal is ignored: a missing file is just as good.
    QString Fresh(const QString &name) {
        const QString path = dir_.filePath(name);
        QFile::remove(path);
        return path;
    }

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    // Each pair is used in both directions: the fields must give exactly these bytes, and the
    // bytes must parse back to the same fields.
    void linesFollowRfc4180_data() {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QByteArray>("line");
        // clang-format off
        QTest::newRow("plain") << QStringList{"a", "b"} << QByteArray("a,b\r\n");
        QTest::newRow("empty fields") << QStringList{"", "x", ""} << QByteArray(",x,\r\n");
        QTest::newRow("comma") << QStringList{"X | Y, Z"} << QByteArray("\"X | Y, Z\"\r\n");
        // Quotes inside a field are doubled and the whole field is wrapped, so "b" at its end
        // becomes ""b"" and then the closing quote.
        QTest::newRow("quotes doubled") << QStringList{"«a» \"b\""} << QByteArray("\"«a» \"\"b\"\"\"\r\n");
        // The break stays a bare \n inside the quotes. Only the end of the record is \r\n.
        QTest::newRow("line break") << QStringList{"a\nb"} << QByteArray("\"a\nb\"\r\n");
        QTest::newRow("carriage return") << QStringList{"a\rb"} << QByteArray("\"a\rb\"\r\n");
        QTest::newRow("UTF-8") << QStringList{"неX && Y"} << QByteArray("\xd0\xbd\xd0\xb5X && Y\r\n");
        QTest::newRow("spaces kept") << QStringList{" a "} << QByteArray(" a \r\n");
        // clang-format on
    }
    void linesFollowRfc4180() {
        QFETCH(QStringList, fields);
        QFETCH(QByteArray, line);
        QCOMPARE(CsvLine(fields), line);
        // Starts as true, so the check below passes only if ParseCsv itself clears it.
        bool unfinished = true;
        QCOMPARE(ParseCsv(line, &unfinished), QList<QStringList>{fields});
        QVERIFY(!unfinished);
    }

    void oneHeaderThenTheRows() {
        const QString path = Fresh(QStringLiteral("журнал.csv"));
        const std::unique_ptr<JournalStore> store = MakeResultsFileStore(path);
        QCOMPARE(store->Name(), path);
        const QString pupil = QStringLiteral("Яковлева");
        QString error;
        // Check has to succeed while the file does not exist yet, since Fresh has just removed it.
        QVERIFY(store->Check(&error));
        // Write returns how many rows it stored: 1 here, 2 for the pair below, and 0 when it
        // fails.
        QCOMPARE(store->Write({WriterRow(pupil, 0)}, &error), 1);
        QCOMPARE(store->Write({WriterRow(pupil, 1), WriterRow(pupil, 2)}, &error), 2);
        QString why;
        QVERIFY2(AreWriterRows(RowsAfterHeader(path, JournalHeader()), pupil, 3, &why),
                 qPrintable(why));
        // Nothing is left beside the file: the lock was on the file itself.
        QCOMPARE(QDir(dir_.path()).entryList({QStringLiteral("журнал.csv*")}, QDir::Files),
                 QStringList{QStringLiteral("журнал.csv")});
    }

    // A file whose last line a person left open gets its own end first.
    void aFileLeftMidLineIsEndedFirst() {
        const QString path = Fresh(QStringLiteral("edited.csv"));
        // The text "note" has no line end. Without one added first, the new row's time would be
        // glued to it and both would parse as one record.
        QVERIFY(Write(path, CsvLine(JournalHeader()) + "note"));
        const JournalRow row = WriterRow(QStringLiteral("a"), 0);
        QString error;
        QCOMPARE(MakeResultsFileStore(path)->Write({row}, &error), 1);
        QCOMPARE(ParseCsv(FileBytes(path)),
                 (QList<QStringList>{JournalHeader(), {"note"}, JournalFields(row)}));
    }

    // Scripts read the files written before by their eight columns: such a
    // file keeps them, the pupil's columns left out.
    void anOldFileKeepsItsColumns_data() {
        QTest::addColumn<QByteArray>("start");
        QTest::newRow("as written") << QByteArray();
        // A UTF-8 byte order mark ahead of the header must not keep the old columns from being
        // recognised.
        QTest::newRow("saved by a spreadsheet") << QByteArray("\xEF\xBB\xBF");
    }
    void anOldFileKeepsItsColumns() {
        QFETCH(QByteArray, start);
        const QString path = Fresh(QStringLiteral("old.csv"));
        const QStringList before{
            "2026-12-17T09:05:07+03:00", "Высказывания", "", "1", "2", "X", "верно", ""};
        QVERIFY(Write(path, start + CsvLine(OldResultsHeader()) + CsvLine(before)));
        const JournalRow row = WriterRow(QStringLiteral("a"), 4);
        QString error;
        QCOMPARE(MakeResultsFileStore(path)->Write({row}, &error), 1);
        QStringList after = JournalFields(row);
        // Drops fields 1 to 3 and keeps the time at 0, which leaves as many fields as the old
        // header has.
        after.remove(1, 3);
        QCOMPARE(after.size(), OldResultsHeader().size());
        // Skipping the start bytes also proves that they were kept: had the store removed them,
        // this would cut into the header and the comparison would fail.
        QCOMPARE(ParseCsv(FileBytes(path).mid(start.size())),
                 (QList<QStringList>{OldResultsHeader(), before, after}));
    }

    void anUnwritableFileFails_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reason");
        // No test creates this folder, so a file inside it cannot be made.
        const QString missing = dir_.filePath(QStringLiteral("нет"));
        QTest::newRow("missing folder") << missing + QStringLiteral("/журнал.csv")
                                        << QStringLiteral("папка журнала недоступна: ") + missing;
        QTest::newRow("a folder") << dir_.filePath(QStringLiteral("папка"))
                                  << QStringLiteral("это папка");
    }
    void anUnwritableFileFails() {
        QFETCH(QString, file);
        QFETCH(QString, reason);
        // Runs for both data rows. The "a folder" row needs it, because the data function only
        // builds the name.
        QVERIFY(QDir().mkpath(dir_.filePath(QStringLiteral("папка"))));
        const std::unique_ptr<JournalStore> store = MakeResultsFileStore(file);
        QString error;
        QVERIFY(!store->Check(&error));
        QCOMPARE(error, reason);
        // Cleared so that the next comparison shows Write reporting the reason itself, not text
        // left over from Check.
        error.clear();
        QCOMPARE(store->Write({WriterRow(QStringLiteral("a"), 0)}, &error), 0);
        QCOMPARE(error, reason);
        QVERIFY(!QFileInfo(file).isFile());
    }

    // While another process holds the file's lock, the row waits for it and
    // lands after all that process wrote.
    void theRowWaitsForAnotherProcessesLock() {
        const QString path = Fresh(QStringLiteral("held.csv"));
        QVERIFY(Write(path, CsvLine(JournalHeader())));
        TLockHolder holder(path, "held,1\r\n", "held,2\r\n");
        // The other process must own the lock before the row is posted, or the row could get in
        // first.
        QVERIFY(holder.Holds());

        const JournalRow row = WriterRow(QStringLiteral("a"), 0);
        TJournal journal(MakeResultsFileStore(path), dir_.filePath(QStringLiteral("spool-held")),
                         3600000);
        // Post has to return while the lock is still held, because the release comes later in this
        // same function.
        journal.Post(row);
        // Releasing only after the wait has been seen ensures that the row really met a held lock.
        QTRY_VERIFY_WITH_TIMEOUT(ThisProcessWaitsForALock(), 60000);
        QVERIFY(holder.Release());
        // The file is read only once no row is waiting. Reading it earlier could miss the new row.
        QTRY_COMPARE(journal.Waiting(), 0);
        QCOMPARE(ParseCsv(FileBytes(path)),
                 (QList<QStringList>{
                     JournalHeader(), {"held", "1"}, {"held", "2"}, JournalFields(row)}));
    }

    // Two trainers appending to one file at once: one header, every row
    // whole, each trainer's rows in order.
    void twoProcessesAppendAtOnce() {
        constexpr int Rows = 500;
        const QString path = Fresh(QStringLiteral("shared.csv"));
        const QStringList pupils{QStringLiteral("Первый"), QStringLiteral("Второй")};
        QList<QProcess *> writers;
        for (const QString &pupil : pupils) {
            auto *writer = new QProcess(this);
            writer->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            // Both writers share the results file, but each gets a spool path of its own. Both are
            // started before either is waited for, so that they can overlap.
            writer->start(QStringLiteral(JOURNALWRITER_PATH),
                          {QStringLiteral("results"), path, pupil, QString::number(Rows),
                           dir_.filePath(QStringLiteral("spool-") + pupil), QStringLiteral("100")});
            writers << writer;
        }
        for (QProcess *writer : writers) {
            QVERIFY(writer->waitForFinished(ProcessesMs));
            QCOMPARE(writer->exitStatus(), QProcess::NormalExit);
            QCOMPARE(writer->exitCode(), 0);
        }
        bool unfinished = true;
        const QList<QStringList> records = RowsAfterHeader(path, JournalHeader(), &unfinished);
        QVERIFY(!unfinished);
        for (const QString &pupil : pupils) {
            // Rows of the two pupils may alternate in any way, so they are sorted out by the
            // pupil's column before the order of each set is checked.
            QList<QStringList> own;
            for (const QStringList &record : records) {
                if (record.value(1) == pupil) own << record;
            }
            QString why;
            QVERIFY2(AreWriterRows(own, pupil, Rows, &why), qPrintable(why));
        }
        // The total of 1000 rules out records that belong to neither pupil, which the filter above
        // would pass over.
        QCOMPARE(records.size(), 2 * Rows);
    }
};

QTEST_GUILESS_MAIN(ResultsFileStoreTest)
#include "tst_resultsfilestore.moc"
