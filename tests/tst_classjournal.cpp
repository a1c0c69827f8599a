// The teacher's reading of a class journal in files: the figures of the
// class, pupil and exercise pages against the fixture counted by hand, the
// filters, and rows that arrive while the journal is open.
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include "classfixture.h"
#include "journalsupport.h"
#include "teacher/classjournal.h"
#include "teacher/journalstore.h"
#include "teacher/resultsfilestore.h"

namespace {

// Creates the file if it is missing and writes the bytes untouched, with no line-end translation.
// The file is closed on return, so the journal can read the bytes at once. A short write counts as
// failure.
bool Append(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Append) && file.write(bytes) == bytes.size();
}

// The journal read once; null when it cannot be.
std::unique_ptr<ClassJournal> Opened(const QString &name) {
    // Opening and reading can fail separately: the first gives a null journal, the second a false
    // Refresh. Both end in null here, with the reason in the test log, so callers need only check
    // the pointer.
    QString error;
    std::unique_ptr<ClassJournal> journal = OpenClassJournal(name, &error);
    bool changed = false;
    if (!journal || !journal->Refresh(&changed, &error)) {
        qWarning() << "not opened:" << error;
        return nullptr;
    }
    return journal;
}

// Narrows the hand-counted cells to those a filter should leave, keeping their order for the page
// comparison.
QList<FixtureCell> CellsWhere(const std::function<bool(const FixtureCell &)> &admit) {
    QList<FixtureCell> cells;
    for (const FixtureCell &cell : FixtureClassCells()) {
        if (admit(cell)) cells << cell;
    }
    return cells;
}

}  // namespace

// The filter and cell types travel through QTest columns, which need them known to the meta-type
// system. The declarations must stand outside any namespace and before the first addColumn that
// uses them.
Q_DECLARE_METATYPE(ReportFilter)
Q_DECLARE_METATYPE(FixtureCell)

class ClassJournalTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Written once in initTestCase and only read afterwards. A test that adds rows or files takes
    // a folder of its own from NewFolder, or the counts of the other tests would shift.
    QString fixture_;
    int folders_ = 0;

    // The counter gives names "1", "2" and so on inside the temporary directory, so no two calls
    // share a folder, and all of them go when the test object does.
    QString NewFolder() {
        const QString folder = dir_.filePath(QString::number(++folders_));
        QDir().mkpath(folder);
        return folder;
    }

private slots:
    // Qt Test runs this before the other slots and skips them if it fails, so they can rely on the
    // fixture being there.
    void initTestCase() {
        QVERIFY(dir_.isValid());
        fixture_ = NewFolder();
        QVERIFY(WriteClassFixtureFolder(fixture_));
    }

    // TaskForm turns each run of ASCII digits into one N, whatever its length: "3405" gives N, not
    // NNNN. Tasks that differ only in their numbers thus share a form, while digits of other
    // scripts are left alone.
    void taskForms_data() {
        QTest::addColumn<QString>("task");
        QTest::addColumn<QString>("form");
        // clang-format off
        QTest::newRow("no digits") << "неX | Y && Z" << "неX | Y && Z";
        QTest::newRow("numbers") << "Число 15 делится на 3." << "Число N делится на N.";
        QTest::newRow("digits at both ends") << "12 и 3405" << "N и N";
        QTest::newRow("not ASCII digits") << "٣ и ３" << "٣ и ３";
        QTest::newRow("empty") << "" << "";
        // clang-format on
    }
    void taskForms() {
        QFETCH(QString, task);
        QTEST(TaskForm(task), "form");
    }

    // An empty filter admits the whole fixture. The comparing helpers put the first difference
    // into why, which becomes the failure message.
    void pagesEqualTheFiguresCountedByHand() {
        const std::unique_ptr<ClassJournal> journal = Opened(fixture_);
        QVERIFY(journal);
        QString why;
        QVERIFY2(ClassPageIs(journal->ClassPage({}), FixtureClassCells(), &why), qPrintable(why));
        QVERIFY2(HardestTasksAre(journal->HardestTasks({}), FixtureHardestTasks(), &why),
                 qPrintable(why));
        QVERIFY(journal->Problems().isEmpty());
        QCOMPARE(journal->Classes(), QStringList({QStringLiteral("8А"), QStringLiteral("9Б")}));
        QCOMPARE(journal->Variants(), QList<int>({7, 12}));
        QCOMPARE(journal->FirstDate(), QDate(2026, 9, 1));
        QCOMPARE(journal->LastDate(), QDate(2026, 9, 3));
    }

    // Two pupils share a name in different classes; each page keeps them apart.
    void pupilChecksInTimeOrder() {
        const std::unique_ptr<ClassJournal> journal = Opened(fixture_);
        QVERIFY(journal);
        const QString ivanov = QStringLiteral("Иванов Пётр");
        // The class is part of the key: the same name in 9Б has a single check, and it must not
        // slip in among these six.
        const QList<JournalRow> rows = journal->PupilChecks(ivanov, QStringLiteral("8А"), {});
        QStringList tasks;
        for (const JournalRow &row : rows) tasks << row.task;
        QCOMPARE(tasks, QStringList({"X && Y", "X && Y", "неX | Y && Z", "неX | Y && Z",
                                     "Число 15 делится на 3.", "Число 28 делится на 3."}));
        QCOMPARE(rows.first().time,
                 QDateTime::fromString("2026-09-01T10:00:00+03:00", Qt::ISODate));
        QCOMPARE(rows.last().number, QStringLiteral("истинно"));
        QCOMPARE(rows[1].levelAfter, 2);

        const QList<JournalRow> other = journal->PupilChecks(ivanov, QStringLiteral("9Б"), {});
        QCOMPARE(other.size(), 1);
        QCOMPARE(other.first().number, QStringLiteral("=1+1"));  // as typed, not made inert
        QCOMPARE(other.first().variant, 12);
        // An unknown pupil gives an empty list and not an error.
        QVERIFY(journal->PupilChecks(QStringLiteral("Никто"), QStringLiteral("8А"), {}).isEmpty());
    }

    // The cells column holds what the class page should still show, and tasks holds how many
    // entries HardestTasks should return under the same filter.
    void filtersNarrowEveryPage_data() {
        QTest::addColumn<ReportFilter>("filter");
        QTest::addColumn<QList<FixtureCell>>("cells");
        QTest::addColumn<int>("tasks");
        ReportFilter a8;
        a8.schoolClass = QStringLiteral("8А");
        ReportFilter second;
        // Both ends of the range are inclusive, so equal dates select one whole day. An end left
        // unset does not limit, as the filters with only from or only to rely on.
        second.from = second.to = QDate(2026, 9, 2);
        ReportFilter fromSecond;
        fromSecond.from = QDate(2026, 9, 2);
        ReportFilter karnaugh;
        karnaugh.exercise = ExerciseKind::Karnaugh;
        ReportFilter variant12;
        variant12.variant = 12;
        ReportFilter nothing;
        nothing.to = QDate(2026, 8, 31);
        const auto inA8 = [](const FixtureCell &c) { return c.schoolClass == "8А"; };
        // A cell has no date or variant, so the expected cells are picked by exercise instead.
        // This works because in the fixture the statements are the checks of 2 September, Euler 8
        // is all that came before that day, and variant 12 belongs to the sector checks. A change
        // to the fixture's dates or variants must keep this true.
        const auto statements = [](const FixtureCell &c) {
            return c.exercise == ExerciseKind::Statements;
        };
        const auto notEuler = [](const FixtureCell &c) {
            return c.exercise != ExerciseKind::Euler8;
        };
        const auto maps = [](const FixtureCell &c) { return c.exercise == ExerciseKind::Karnaugh; };
        const auto sectors = [](const FixtureCell &c) {
            return c.exercise == ExerciseKind::Sectors;
        };
        // clang-format off
        QTest::newRow("one class") << a8 << CellsWhere(inA8) << 5;
        QTest::newRow("one day") << second << CellsWhere(statements) << 2;
        QTest::newRow("from a day on") << fromSecond << CellsWhere(notEuler) << 5;
        QTest::newRow("one exercise") << karnaugh << CellsWhere(maps) << 2;
        QTest::newRow("one variant") << variant12 << CellsWhere(sectors) << 1;
        QTest::newRow("before every check") << nothing << QList<FixtureCell>() << 0;
        // clang-format on
    }
    // Puts one filter through four ways of asking, the class page, the hardest tasks, the pupil
    // pages and Admits itself, so that they cannot come to disagree.
    void filtersNarrowEveryPage() {
        QFETCH(ReportFilter, filter);
        QFETCH(QList<FixtureCell>, cells);
        const std::unique_ptr<ClassJournal> journal = Opened(fixture_);
        QVERIFY(journal);
        QString why;
        QVERIFY2(ClassPageIs(journal->ClassPage(filter), cells, &why), qPrintable(why));
        QTEST(int(journal->HardestTasks(filter).size()), "tasks");
        // A pupil with several exercises has several cells. The set asks for that pupil's checks
        // once; going through the cells instead would add the same checks repeatedly. Name and
        // class together tell namesakes apart.
        QSet<QPair<QString, QString>> pupils;
        int counted = 0;
        for (const FixtureCell &cell : cells) {
            pupils.insert({cell.pupil, cell.schoolClass});
            counted += cell.checks;
        }
        int checks = 0;
        for (const auto &[pupil, schoolClass] : pupils) {
            checks += int(journal->PupilChecks(pupil, schoolClass, filter).size());
        }
        QCOMPARE(checks, counted);
        // Asks the filter about each fixture row directly. A row should pass exactly when its cell
        // is among the expected ones, which holds as long as a filter takes a cell whole or not at
        // all.
        for (const JournalRow &row : ClassFixtureRows()) {
            const bool shown = std::any_of(cells.cbegin(), cells.cend(), [&](const FixtureCell &c) {
                return c.pupil == row.pupil.name && c.schoolClass == row.pupil.schoolClass &&
                       c.exercise == row.exercise;
            });
            QCOMPARE(filter.Admits(row), shown);
        }
    }

    // Rows that come while the journal is open are read, and only they; a
    // line still being written waits for its end.
    void followsRowsAsTheyCome() {
        const QString folder = NewFolder();
        QVERIFY(WriteClassFixtureFolder(folder));
        const std::unique_ptr<ClassJournal> journal = Opened(folder);
        QVERIFY(journal);
        // Starts as true, so the check below passes only if Refresh itself clears it when nothing
        // new has come.
        bool changed = true;
        QString error;
        QVERIFY(journal->Refresh(&changed, &error));
        QVERIFY(!changed);

        // Copies the fixture's last row, a sector check, under a new id and with a wrong verdict.
        // It falls into the same cell, which goes from one check to two while its right count
        // stays at 1.
        JournalRow row = ClassFixtureRows().last();
        row.id = QStringLiteral("one more");
        row.right = false;
        QString failure;
        const std::unique_ptr<JournalStore> store = MakeJournalStore(folder, row.pupil, &failure);
        QVERIFY2(store && store->Write({row}, &failure) == 1, qPrintable(failure));
        QVERIFY(journal->Refresh(&changed, &error));
        QVERIFY(changed);
        const QList<ClassRow> page = journal->ClassPage({});
        const ExerciseFigures &sectors = page[2].exercises[int(ExerciseKind::Sectors)];
        QCOMPARE(sectors.checks, 2);
        QCOMPARE(sectors.right, 1);

        // A newcomer's file, its last line not yet ended.
        const QString newcomer = folder + QStringLiteral("/новый.csv");
        QVERIFY(Append(newcomer, CsvLine(JournalHeader())));
        JournalRow late = row;
        late.pupil.name = QStringLiteral("Новикова Ева");
        QByteArray line = CsvLine(JournalFields(late));
        // Cuts off the closing \r\n, so the row is complete except for its end. The page must stay
        // at four pupils until the two bytes arrive below, and then show the fifth.
        QVERIFY(Append(newcomer, line.chopped(2)));
        QVERIFY(journal->Refresh(&changed, &error));
        QCOMPARE(journal->ClassPage({}).size(), 4);
        QVERIFY(Append(newcomer, "\r\n"));
        QVERIFY(journal->Refresh(&changed, &error));
        QVERIFY(changed);
        QCOMPARE(journal->ClassPage({}).size(), 5);
        QVERIFY(journal->WatchedPaths().contains(newcomer));
        QVERIFY(journal->Problems().isEmpty());
    }

    // A large journal read in parts comes to what one reading gives; a row
    // longer than a part is still read whole.
    void readsALargeJournalInParts() {
        const QString folder = NewFolder();
        QByteArray text = CsvLine(JournalHeader());
        JournalRow row = ClassFixtureRows().first();
        // 3 << 20 is 3145728 letters, and each takes two bytes in UTF-8.
        row.task = QString(3 << 20, u'ж');  // one row of 6 MB
        text += CsvLine(JournalFields(row));
        row.task = QStringLiteral("X && Y");
        for (int i = 0; i < 30000; ++i) {
            // Each row comes a minute after the one before. A third of them are right: i % 3 == 0
            // holds for 10000 of the 30000, the figure expected below.
            row.time = row.time.addSecs(60);
            row.right = i % 3 == 0;
            text += CsvLine(JournalFields(row));
        }
        QVERIFY(Append(folder + QStringLiteral("/большой.csv"), text));
        QVERIFY(WriteClassFixtureFolder(folder));

        QString error;
        // Opened is not used here because it would read the whole journal through Refresh, and
        // this test has to count the parts.
        const std::unique_ptr<ClassJournal> parts = OpenClassJournal(folder, &error);
        int reads = 0;
        bool more = true;
        bool changed = false;
        while (more) {
            QVERIFY2(parts->RefreshPart(&changed, &more, &error), qPrintable(error));
            // Bounds the loop, so a reader that keeps reporting more fails the test and does not
            // hang it.
            QVERIFY(++reads < 100);
        }
        // Guards the test itself: if the file were taken in one or two reads, the totals would say
        // nothing about joining parts.
        QVERIFY2(reads > 2, qPrintable(QString::number(reads)));
        const std::unique_ptr<ClassJournal> whole = Opened(folder);
        QVERIFY(whole);
        const QList<ClassRow> page = parts->ClassPage({});
        // The fixture gives this pupil 6 checks; the long row and the 30000 short ones add 30001.
        QCOMPARE(page.first().total.checks, 6 + 30001);
        QCOMPARE(page.first().total.right, 3 + 10000);
        QCOMPARE(page.size(), whole->ClassPage({}).size());
        QCOMPARE(page.first().total.checks, whole->ClassPage({}).first().total.checks);
        // Once all is read, a further part reports neither a change nor more to come.
        QVERIFY(parts->RefreshPart(&changed, &more, &error));
        QVERIFY(!changed && !more);
    }

    // A results file of the older eight columns, a foreign file and a line
    // that is no row: what can be read is, the rest is named.
    void readsOldFilesAndNamesWhatItCannot() {
        const QString folder = NewFolder();
        // The older layout has no pupil columns, so its row lands under an empty name. Its levels
        // are 2 before and 3 after, and the highest level expected below is 3: the level reached
        // counts.
        const QByteArray old = CsvLine(OldResultsHeader()) +
                               "2026-09-04T09:00:00+03:00,Карты Карно,,2,3,Карта 2,верно,\r\n";
        QVERIFY(Append(folder + QStringLiteral("/старый.csv"), old));
        QVERIFY(Append(folder + QStringLiteral("/чужой.csv"), "a,b,c\r\n1,2,3\r\n"));
        QVERIFY(Append(folder + QStringLiteral("/сломанный.csv"),
                       CsvLine(JournalHeader()) + "не,строка\r\n"));
        // A path to one file opens as a journal too, and then only that file is watched, not its
        // neighbours in the folder.
        const std::unique_ptr<ClassJournal> single = Opened(folder + QStringLiteral("/старый.csv"));
        QVERIFY(single);
        const QList<ClassRow> page = single->ClassPage({});
        QCOMPARE(page.size(), 1);
        QCOMPARE(page.first().pupil, QString());
        QCOMPARE(page.first().exercises[int(ExerciseKind::Karnaugh)].highestLevel, 3);
        QCOMPARE(single->WatchedPaths(), QStringList(folder + QStringLiteral("/старый.csv")));

        const std::unique_ptr<ClassJournal> all = Opened(folder);
        QVERIFY(all);
        QCOMPARE(all->ClassPage({}).size(), 1);
        QCOMPARE(all->Problems(),
                 QStringList({QStringLiteral("«сломанный.csv», строка 2: не прочитана"),
                              QStringLiteral("«чужой.csv»: не журнал (другие столбцы)")}));
    }

    // Two kinds of failure: a missing folder still gives a journal, and only Refresh reports it,
    // while a name of blanks gives no journal at all and sets the error at once.
    void aJournalNotThereSaysWhy() {
        QString error;
        std::unique_ptr<ClassJournal> journal = OpenClassJournal(dir_.filePath("нет"), &error);
        QVERIFY(journal);
        bool changed = false;
        QVERIFY(!journal->Refresh(&changed, &error));
        QVERIFY2(error.startsWith(QStringLiteral("папка журнала недоступна")), qPrintable(error));
        QVERIFY(!OpenClassJournal(QStringLiteral("  "), &error));
        QCOMPARE(error, QStringLiteral("журнал не выбран"));
    }
};

QTEST_GUILESS_MAIN(ClassJournalTest)
#include "tst_classjournal.moc"
