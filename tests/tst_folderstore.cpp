// The folder store and the teacher's reading of the folder, on real files:
// names made from what pupils type, rows made safe to open in a spreadsheet,
// a resend recognised and a torn tail cut back.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "journalsupport.h"
#include "teacher/folderstore.h"
#include "teacher/journalfolder.h"

namespace {

// The size comparison makes a short write count as a failure. The file is closed when the function
// returns, so the bytes can be read back by the time the caller goes on.
bool Append(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Append) && file.write(bytes) == bytes.size();
}

}  // namespace

// Qt Test runs each data row on this same object, so the temporary folder and what earlier rows
// left in it stay until the end. A test that needs an empty journal folder takes a new one from
// Folder().
class FolderStoreTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Raised before use, so the outer folders are named 1, 2, 3 and on, and none is handed out
    // twice.
    int folders_ = 0;

    // A fresh journal folder inside a folder of its own, so that anything
    // written beside it shows.
    QString Folder() {
        const QString outer = dir_.filePath(QString::number(++folders_));
        QDir().mkpath(outer + QStringLiteral("/journal"));
        return outer + QStringLiteral("/journal");
    }

private slots:
    // A failure here stops Qt Test from running the other tests, which could not write their
    // files.
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void hostileNamesStayInTheFolder_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("schoolClass");
        QTest::addColumn<QString>("computer");
        // clang-format off
        QTest::newRow("parent folders") << "../../etc/x" << "8Б" << "pc-1";
        QTest::newRow("a slash") << "a/b" << "8Б" << "pc-1";
        QTest::newRow("a backslash") << "a\\b" << "8Б" << "pc-1";
        // The name is harmless here; the dots come in through the class and the computer, which
        // are part of the file name too.
        QTest::newRow("class of dots") << "Иванов" << ".." << "..";
        QTest::newRow("a dot alone") << "." << "" << "";
        QTest::newRow("control characters") << "a\x01\n\r\tb\x7f" << "8\x1b[2J" << "pc";
        // U+202E turns the text after it right to left, so the tail "gpj.exe" would show as
        // "exe.jpg".
        QTest::newRow("a direction mark") << "Иванов\u202Egpj.exe" << "8Б" << "pc";
        QTest::newRow("reserved on a share") << "a:b*c?\"<>|" << "8Б" << "pc";
        // Each Cyrillic letter takes two bytes in UTF-8, so the name alone comes to 10000 bytes.
        QTest::newRow("very long") << QString(5000, u'я') << QString(300, u'Б') << QString(300, u'x');
        // Even with three empty parts the file name needs something before ".csv", or it would
        // start with a dot and be hidden.
        QTest::newRow("nothing typed") << "" << "" << "";
        // clang-format on
    }
    void hostileNamesStayInTheFolder() {
        QFETCH(QString, name);
        QFETCH(QString, schoolClass);
        QFETCH(QString, computer);
        const PupilIdentity pupil{name, schoolClass, computer};
        const QString file = JournalFileName(pupil);
        QVERIFY(file.endsWith(QStringLiteral(".csv")));
        QVERIFY2(!file.contains(u'/') && !file.contains(u'\\') &&
                     !file.contains(QStringLiteral("..")) && !file.startsWith(u'.'),
                 qPrintable(file));
        // isPrint is false for control characters and for format characters such as U+202E, so
        // neither kind may be left in the name.
        for (const QChar c : file) QVERIFY2(c.isPrint() || c == u' ', qPrintable(file));
        // Counted in bytes, not letters, because Linux file systems commonly limit a name to 255
        // bytes. About a hundred Cyrillic letters already fill these 200.
        QVERIFY(file.toUtf8().size() <= 200);

        const QString folder = Folder();
        JournalRow row = WriterRow(QStringLiteral("x"), 0);
        row.pupil = pupil;
        QString error;
        QCOMPARE(MakeFolderStore(folder, pupil)->Write({row}, &error), 1);
        // Hidden entries are listed too, so a leftover under a dotted name would fail the
        // comparison as well.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{file});
        // The outer folder must still hold the journal folder alone; a name that climbed one level
        // up would show here.
        QCOMPARE(QDir(folder + QStringLiteral("/.."))
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("journal")});
    }

    void namesKeepWhatIsHarmless() {
        QCOMPARE(JournalFileName({QStringLiteral("Иванов Пётр"), QStringLiteral("8Б"),
                                  QStringLiteral("pc-12")}),
                 QStringLiteral("8Б Иванов Пётр (pc-12).csv"));
        // Two pupils whose names clean to the same text still get files of their own.
        QVERIFY(JournalFileName({QStringLiteral("a/b"), {}, {}}) !=
                JournalFileName({QStringLiteral("a_b"), {}, {}}));
        // The two names differ only in letter 301, far beyond what 200 bytes can hold. Cutting the
        // name short is therefore not enough: the part that was cut must still make a difference.
        QVERIFY(JournalFileName({QString(300, u'я') + u'a', {}, {}}) !=
                JournalFileName({QString(300, u'я') + u'b', {}, {}}));
    }

    // What a pupil types lands inert in the file and reads back the same;
    // numbers stay numbers.
    void answersAreInertInTheFile_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("asText");    // as name, class and task
        QTest::addColumn<QString>("asNumber");  // as the typed number
        // Three characters and 9997 ones make exactly 10000.
        const QString longFormula = QStringLiteral("=1+") + QString(9997, u'1');
        // clang-format off
        QTest::newRow("equals") << "=1+1" << "'=1+1" << "'=1+1";
        QTest::newRow("plus") << "+cmd" << "'+cmd" << "'+cmd";
        QTest::newRow("minus") << "-2+3" << "'-2+3" << "'-2+3";
        QTest::newRow("at") << "@SUM(A1)" << "'@SUM(A1)" << "'@SUM(A1)";
        // The apostrophe goes in front of the tab, at the very start of the field, not in front of
        // the equals sign.
        QTest::newRow("leading tab") << "\t=1" << "'\t=1" << "'\t=1";
        QTest::newRow("leading CR") << "\r=1" << "'\r=1" << "'\r=1";
        // No apostrophe here, as a quote mark starts no formula. The quotes and commas are left to
        // the CSV quoting and come back unchanged.
        QTest::newRow("quotes and commas") << "\"a\", b,\"" << "\"a\", b,\"" << "\"a\", b,\"";
        QTest::newRow("10000 characters") << longFormula << "'" + longFormula << "'" + longFormula;
        QTest::newRow("a number") << "42" << "42" << "42";
        // The one kind of row where the two columns differ: "-1" is quoted as a text but stays
        // bare as a typed number. "-2+3" above begins the same way, yet is no number and is quoted
        // in both.
        QTest::newRow("a negative number") << "-1" << "'-1" << "-1";
        // A leading plus is quoted even in the number column, unlike a leading minus.
        QTest::newRow("a signed number") << "+5" << "'+5" << "'+5";
        QTest::newRow("a number with spaces") << " 7" << " 7" << " 7";
        // clang-format on
    }
    void answersAreInertInTheFile() {
        QFETCH(QString, typed);
        QFETCH(QString, asText);
        QFETCH(QString, asNumber);
        JournalRow row = WriterRow(QStringLiteral("x"), 0);
        // The typed text also goes into the file name through the pupil, so the 10000 characters
        // must not stop the file from being made.
        row.pupil = {typed, typed, QStringLiteral("pc-1")};
        row.task = typed;
        row.number = typed;
        row.variant = 123456;
        row.levelBefore = 3;
        row.levelAfter = 4;
        const QString folder = Folder();
        QString error;
        QCOMPARE(MakeFolderStore(folder, row.pupil)->Write({row}, &error), 1);

        // Set to true beforehand, so that the check below passes only if the reading itself sets
        // it to false.
        bool unfinished = true;
        const QList<QStringList> records = RowsAfterHeader(
            QDir(folder).filePath(JournalFileName(row.pupil)), JournalHeader(), &unfinished);
        QVERIFY(!unfinished);
        QCOMPARE(records.size(), 1);
        const QStringList &fields = records.first();
        QCOMPARE(fields[1], asText);
        QCOMPARE(fields[2], asText);
        QCOMPARE(fields[8], asText);
        QCOMPARE(fields[10], asNumber);
        // Columns 5 to 7 are the variant and the two levels, written as bare digits.
        QCOMPARE(fields.mid(5, 3), (QStringList{"123456", "3", "4"}));

        const std::optional<JournalRow> back = RowFromJournal(fields);
        QVERIFY(back);
        // Compares all columns as they would be written. The three checks after it look at the raw
        // texts, because an apostrophe left on a text might not show in its written form.
        QCOMPARE(JournalFields(*back), JournalFields(row));
        QCOMPARE(back->pupil.name, typed);
        QCOMPARE(back->task, typed);
        QCOMPARE(back->number, typed);
    }

    // A crash between the store's write and the spool's truncation sends the
    // same rows again, ahead of new ones: they are kept once.
    void aResendIsKeptOnce() {
        const QString folder = Folder();
        const QString pupil = QStringLiteral("Петров");
        QList<JournalRow> rows;
        for (int i = 0; i < 6; ++i) rows << WriterRow(pupil, i);
        const std::unique_ptr<JournalStore> store = MakeFolderStore(folder, rows[0].pupil);
        QString error;
        QCOMPARE(store->Write(rows.mid(0, 3), &error), 3);
        // Write counts the rows it has dealt with, not those it added: rows 0 to 2 are in the file
        // already and 3 and 4 are new, yet it answers 5. A smaller number would leave rows waiting
        // that are already stored.
        QCOMPARE(store->Write(rows.mid(0, 5), &error), 5);
        QCOMPARE(store->Write(rows.mid(4, 2), &error), 2);
        // Nothing new at all, and still 1. Over the four calls 3 + 5 + 2 + 1 = 11 rows are sent
        // and 6 must be in the file.
        QCOMPARE(store->Write(rows.mid(5, 1), &error), 1);
        QString why;
        const QString file = QDir(folder).filePath(JournalFileName(rows[0].pupil));
        QVERIFY2(AreWriterRows(RowsAfterHeader(file, JournalHeader()), pupil, 6, &why),
                 qPrintable(why));
    }

    // A write a crash cut short leaves a torn row; its rows are still in the
    // spool, so the next write cuts it off before it appends them.
    void aTornTailIsCutBack() {
        const QString folder = Folder();
        const QString pupil = QStringLiteral("Сидоров");
        const JournalRow first = WriterRow(pupil, 0), second = WriterRow(pupil, 1);
        const std::unique_ptr<JournalStore> store = MakeFolderStore(folder, first.pupil);
        QString error;
        QCOMPARE(store->Write({first}, &error), 1);
        const QString file = QDir(folder).filePath(JournalFileName(first.pupil));
        // The first sixty bytes of the row, without its line end. The store was made and used
        // before this, so it has to notice the tail at its next write.
        QVERIFY(Append(file, CsvLine(JournalFields(second)).left(60)));
        // If the fragment stayed, the second row would be glued to it and neither could be read.
        QCOMPARE(store->Write({second, WriterRow(pupil, 2)}, &error), 2);
        bool unfinished = true;
        QString why;
        QVERIFY2(AreWriterRows(RowsAfterHeader(file, JournalHeader(), &unfinished), pupil, 3, &why),
                 qPrintable(why));
        QVERIFY(!unfinished);
    }

    // A share that went away fails, and is not made again here: the rows
    // must wait in the spool rather than go to a local folder nobody reads.
    void aMissingFolderIsNeverMade() {
        const QString folder = dir_.filePath(QStringLiteral("ушла"));
        const std::unique_ptr<JournalStore> store =
            MakeFolderStore(folder, WriterRow(QStringLiteral("a"), 0).pupil);
        QCOMPARE(store->Name(), folder);
        const QString gone = QStringLiteral("папка журнала недоступна: ") + folder;
        QString error;
        QVERIFY(!store->Check(&error));
        QCOMPARE(error, gone);
        // Emptied so that the next comparison sees the words of Write, not those left by Check.
        error.clear();
        // Zero rows taken tells the caller to keep them all.
        QCOMPARE(store->Write({WriterRow(QStringLiteral("a"), 0)}, &error), 0);
        QCOMPARE(error, gone);
        QVERIFY(!QFile::exists(folder));

        // The same store works once the folder is there: the earlier failure is not remembered.
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(store->Check(&error));
    }

    void theTeacherReadsTheFolder() {
        const QString folder = Folder();
        QString error;
        // Written in the order Б, А, so that the order А, Б expected below must come from the
        // reading.
        const QStringList pupils{QStringLiteral("Б"), QStringLiteral("А")};
        for (const QString &pupil : pupils) {
            const QList<JournalRow> rows{WriterRow(pupil, 0), WriterRow(pupil, 1)};
            QCOMPARE(MakeFolderStore(folder, rows[0].pupil)->Write(rows, &error), 2);
        }
        const QString fileOfB =
            QDir(folder).filePath(JournalFileName(WriterRow(pupils[0], 0).pupil));
        // A row still being written, a foreign table, a stray line, and a file that is no CSV.
        QVERIFY(Append(fileOfB, CsvLine(JournalFields(WriterRow(pupils[0], 2))).chopped(3)));
        QVERIFY(Append(QDir(folder).filePath(QStringLiteral("оценки.csv")),
                       "фамилия,оценка\r\nА,5\r\n"));
        const QString fileOfA =
            QDir(folder).filePath(JournalFileName(WriterRow(pupils[1], 0).pupil));
        QVERIFY(Append(fileOfA, "не строка журнала\r\n"));
        QVERIFY(Append(QDir(folder).filePath(QStringLiteral("readme.txt")), "x"));

        QStringList problems;
        const QList<JournalRow> rows = ReadJournalFolder(folder, &problems);
        // Only two of the four oddities are reported. The half-written row and the text file are
        // passed over in silence.
        QCOMPARE(
            problems,
            (QStringList{
                QStringLiteral("«%1», строка 4: не прочитана").arg(QFileInfo(fileOfA).fileName()),
                QStringLiteral("«оценки.csv»: не журнал (другие столбцы)")}));
        QStringList read;
        for (const JournalRow &row : rows) read << row.pupil.name + row.number;
        QCOMPARE(read, (QStringList{"А0", "А1", "Б0", "Б1"}));
        // Column 0 is left out; the other columns must equal those of a row made anew.
        QCOMPARE(JournalFields(rows[2]).mid(1), JournalFields(WriterRow(pupils[0], 0)).mid(1));

        problems.clear();
        // A missing folder gives no rows and one problem, in the same words as the store's own
        // error.
        QVERIFY(ReadJournalFolder(dir_.filePath(QStringLiteral("нет")), &problems).isEmpty());
        QCOMPARE(problems, QStringList{QStringLiteral("папка журнала недоступна: ") +
                                       dir_.filePath(QStringLiteral("нет"))});
    }
};

QTEST_GUILESS_MAIN(FolderStoreTest)
#include "tst_folderstore.moc"
