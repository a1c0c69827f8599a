/*
 * Runs the built program as a separate process and checks its exit status, its output and the PDF,
 * CSV or XLSX file it leaves. One journal folder, filled from the class fixture before the first
 * test, serves as input throughout, except for the long class, which gets a folder of its own.
 * Report makes a file and gives back its path, and the helpers turn that file into text, rows,
 * cells or pixels to compare. The expected figures follow from the fixture's rows, so a change to
 * those rows means changing the figures here as well.
 */
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "classfixture.h"
#include "pdftools.h"
#include "programrun.h"
#include "teacher/journalrow.h"
#include "teacher/journalstore.h"

// --journal-report run as a teacher runs it, on the fixture's journal folder,
// its files read back as a reader or a spreadsheet would.
class JournalReportTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    using Run = ProgramRun;

    QString Journal() const { return dir_.filePath(QStringLiteral("journal")); }

    // Without a display of any kind; a session's runtime folder of its own,
    // so that stderr holds the program's words alone.
    Run Project1(const QStringList &arguments) const {
        QProcessEnvironment environment = Headless();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.filePath(QStringLiteral("run")));
        // The program's path is a macro that the build has to define.
        return RunProgram(QStringLiteral(PROJECT1_PATH), arguments, environment);
    }

    // A report of the fixture's journal into DIR/name; the file's path.
    QString Report(const QString &name, const QStringList &more = {}) {
        const QString path = dir_.filePath(name);
        // The extra arguments come after the fixed ones, so a test names only its filters.
        const Run run =
            Project1(QStringList{"--journal-report", Journal(), "--output", path} + more);
        // A single word on stderr counts as a failure even when the status is 0.
        if (run.status != 0 || !run.err.isEmpty()) {
            qWarning().noquote() << run.status << run.err;
            // The empty path needs no check of its own in the CSV and XLSX tests: their readers
            // cannot open it and return nothing, and the first comparison fails.
            return {};
        }
        return path;
    }

    static QList<QStringList> CsvRows(const QString &path, bool *bom) {
        QFile file(path);
        // The caller's flag is left untouched in this case, so it must be set before the call.
        if (!file.open(QIODevice::ReadOnly)) return {};
        QByteArray bytes = file.readAll();
        *bom = bytes.startsWith("\xEF\xBB\xBF");
        // Left in place, the mark would become part of the first heading, which would then no
        // longer equal "Ученик".
        if (*bom) bytes.remove(0, 3);
        bool unfinished = false;
        const QList<QStringList> rows = ParseCsv(bytes, &unfinished);
        // A file that ends in the middle of a row counts as unreadable and gives no rows at all.
        return unfinished ? QList<QStringList>() : rows;
    }

    // The first sheet's cells as Excel keeps them: {"A1": {"t", "v", "s", "f"}},
    // a shared string's text in place of its index.
    static QJsonObject XlsxCells(const QString &path) {
        // Uses only Python's standard library. The pieces of a shared string are joined, since a
        // formatted text may be split into several. A cell without a type is a number and one
        // without a style has style 0, as the format defines. A formula is recorded even when its
        // element is empty, so the mere presence of "f" tells that the cell has one.
        static const char *script = R"(
import json, sys, zipfile, xml.etree.ElementTree as ET
ns = {'m': 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'}
z = zipfile.ZipFile(sys.argv[1])
shared = [''.join(t.text or '' for t in si.iter('{%s}t' % ns['m']))
          for si in ET.fromstring(z.read('xl/sharedStrings.xml')).findall('m:si', ns)]
cells = {}
for c in ET.fromstring(z.read('xl/worksheets/sheet1.xml')).iter('{%s}c' % ns['m']):
    v, f = c.find('m:v', ns), c.find('m:f', ns)
    cell = {'t': c.get('t', 'n'), 's': c.get('s', '0')}
    if v is not None: cell['v'] = shared[int(v.text)] if cell['t'] == 's' else v.text
    if f is not None: cell['f'] = f.text or ''
    cells[c.get('r')] = cell
json.dump(cells, sys.stdout)
)";
        QProcess python;
        // With -c the next argument is the script itself, and the path after it becomes
        // sys.argv[1].
        python.start(QStringLiteral("/usr/bin/python3"), {"-c", script, path});
        // A part missing from the workbook ends the script with an exception and a non-zero code,
        // so a broken file also comes back as an empty object.
        if (!python.waitForFinished(60000) || python.exitCode() != 0) return {};
        return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    }

    // Pixels of a colour, give or take the anti-aliasing.
    static int PixelsNear(const QImage &image, const QRect &area, QColor colour) {
        // The area must lie within the image, because pixelColor gives an invalid colour outside
        // it.
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // The differences of the three channels are added up. Against the red (192, 57,
                // 43) a pixel (200, 70, 60) is 8 + 13 + 17 = 38 away and counts, while white is 63
                // + 198 + 212 = 473 away and does not.
                if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                        std::abs(c.blue() - colour.blue()) <
                    60) {
                    ++count;
                }
            }
        }
        return count;
    }

    // The top of a word's first occurrence on page 1, in points; 0 when absent.
    static double WordTop(const QString &pdf, const QString &word) {
        QProcess process;
        // With -bbox pdftotext writes each word as an element with its box, measured in points
        // from the top of the page.
        process.start(QStringLiteral("pdftotext"), {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
        if (!process.waitForFinished(60000)) return 0;
        // The word goes into the pattern as it is, so it must hold no characters special to
        // regular expressions. The closing tag right after it makes only a whole word match.
        const QRegularExpression at(QStringLiteral("yMin=\"([0-9.]+)\"[^>]*>") + word +
                                    QStringLiteral("</word>"));
        const QRegularExpressionMatch match =
            at.match(QString::fromUtf8(process.readAllStandardOutput()));
        return match.hasMatch() ? match.captured(1).toDouble() : 0;
    }

    // The longest vertical run of a colour's pixels in an area.
    static int LongestColumn(const QImage &image, const QRect &area, QColor colour) {
        int longest = 0;
        for (int x = area.left(); x <= area.right(); ++x) {
            // The run starts afresh in each column and falls back to 0 at the first pixel of
            // another colour. A column of near, near, far, near gives 1, 2, 0, 1, so its longest
            // run is 2.
            int run = 0;
            for (int y = area.top(); y <= area.bottom(); ++y) {
                // One pixel is passed as a 1 by 1 area, so that the same tolerance for colour
                // applies as in the counting.
                run = PixelsNear(image, QRect(x, y, 1, 1), colour) > 0 ? run + 1 : 0;
                longest = std::max(longest, run);
            }
        }
        return longest;
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        QVERIFY(QDir().mkpath(Journal()));
        QVERIFY(QDir().mkpath(dir_.filePath(QStringLiteral("run"))));
        // Qt warns on stderr when the runtime folder is open to others than its owner, and Report
        // would take that warning for a failure.
        QVERIFY(QFile::setPermissions(dir_.filePath(QStringLiteral("run")),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(WriteClassFixtureFolder(Journal()));
    }

    void helpNamesTheReport() {
        const Run run = Project1({"--help"});
        QCOMPARE(run.status, 0);
        for (const char *name : {"--journal-report ЖУРНАЛ --output ФАЙЛ.pdf|ФАЙЛ.csv|ФАЙЛ.xlsx",
                                 "[--from ДАТА] [--to ДАТА]", "--from ДАТА", "--to ДАТА",
                                 "ГГГГ-ММ-ДД или ДД.ММ.ГГГГ"}) {
            QVERIFY2(run.out.contains(QString::fromUtf8(name)), name);
        }
    }

    void classReportShowsTheClassPageAndTheHardestTasks() {
        const QString pdf = Report(QStringLiteral("class.pdf"));
        QVERIFY(!pdf.isEmpty());
        const QString text = Flat(PdfText(pdf));
        // Checked apart, so that a reader that failed is not mistaken for a report without its
        // texts.
        QVERIFY2(!text.isEmpty(), "pdftotext read nothing");
        // Each string runs across the cells of a table row, so it checks their order as well as
        // their values. For Петрова Анна, 2 checks all right and 3 with one right make 3 of 5,
        // hence the 60 % in all. A dash stands where a pupil has no check in an exercise.
        for (const char *shown : {
                 "Журнал класса",
                 "Отбор: все классы; за всё время; все упражнения; все варианты.",
                 // Pupil, class, in all: checks and share right; then Euler 8 and
                 // statements: checks, share right, highest level.
                 "Иванов Пётр 8А 6 50 % 4 50 % 3 2 50 % 2",
                 "Петрова Анна 8А 5 60 % 2 100 % 3 3 33 % 2",
                 "Иванов Пётр 9Б 1 100 % — — 1 100 % 2",
                 "Сидоров Олег 9Б 3 67 % — — —",
                 "Сидоров Олег 9Б 3 67 % 6",
                 "меньше 50 % верно",
                 // The hardest first: exercise, level, form, example, checks, share right.
                 "Трудные задания",
                 "Круги Эйлера, 8 класс Уровень 3 неX | Y && Z неX | Y && Z 1 0 %",
                 "Высказывания Уровень 2 Число N делится на N. Число 28 делится на 3. 1 0 %",
                 "Высказывания Уровень 1 Число N делится на N. Число 9 делится на 3. 4 50 %",
                 "Карты Карно Уровень 4 Карта N Карта 4 2 50 %",
                 "Круги Эйлера, 8 класс Уровень 1 X && Y X && Y 3 67 %",
                 "Журнал класса — страница 1 из",
             }) {
            QVERIFY2(text.contains(QString::fromUtf8(shown)),
                     qPrintable(QString::fromUtf8(shown) + QStringLiteral("\n in: ") + text));
        }
        // The hardest first, in that order.
        const QStringList order = {
            QStringLiteral("неX | Y && Z 1 0 %"), QStringLiteral("Число 28 делится на 3. 1 0 %"),
            QStringLiteral("Число 9 делится на 3. 4 50 %"), QStringLiteral("Карта 4 2 50 %"),
            QStringLiteral("X && Y 3 67 %")};
        // Each text is compared with the one before it. An absent text would have index -1 and
        // pass for an early one, but the loop above has already found all five. The shares rise 0,
        // 0, 50, 50, 67, and of the two tasks at 50 % the one with 4 checks comes before the one
        // with 2.
        for (int i = 1; i < order.size(); ++i) {
            QVERIFY2(text.indexOf(order[i - 1]) < text.indexOf(order[i]), qPrintable(order[i]));
        }
    }

    void classReportFollowsItsFilter() {
        // Both ends name the same day, one in each form, so the report has rows only if both ends
        // belong to the range.
        const QString pdf = Report(QStringLiteral("class-9.pdf"),
                                   {"--class", "9Б", "--from", "03.09.2026", "--to", "2026-09-03"});
        QVERIFY(!pdf.isEmpty());
        const QString text = Flat(PdfText(pdf));
        QVERIFY(text.contains(
            QStringLiteral("Отбор: класс 9Б; с 03.09.2026 по 03.09.2026; все упражнения")));
        QVERIFY(text.contains(QStringLiteral("Сидоров Олег 9Б")));
        QVERIFY(!text.contains(QStringLiteral("Петрова Анна")));
        // Holds for the whole text, so the other class may not appear in the headings or the list
        // of tasks either.
        QVERIFY(!text.contains(QStringLiteral("8А")));
    }

    // A long class goes on over pages, the table's heading again on each, and
    // every pupil once.
    void classReportPagesALongClass() {
        const QString folder = dir_.filePath(QStringLiteral("long"));
        QVERIFY(QDir().mkpath(folder));
        // Enough rows to fill more than one page and few enough for two, which the "из 2" in the
        // footers below relies on.
        constexpr int Pupils = 70;
        for (int k = 0; k < Pupils; ++k) {
            // The rows are copies of one check answered wrongly, which is why each pupil is
            // expected with "1 0 %".
            JournalRow row = ClassFixtureRows().first();
            row.pupil = {QStringLiteral("Ученик %1").arg(k, 2, 10, QLatin1Char('0')),
                         QStringLiteral("10А"), QStringLiteral("pc-%1").arg(k)};
            // The copy brings the fixture's id with it, so each row is given an id of its own.
            row.id = QStringLiteral("long-%1").arg(k);
            QString error;
            // Each pupil needs a store of their own, as a store is made for one pupil. It may come
            // back null, with the reason in the error, so it is tested before Write is called.
            const std::unique_ptr<JournalStore> store = MakeJournalStore(folder, row.pupil, &error);
            QVERIFY2(store && store->Write({row}, &error) == 1, qPrintable(error));
        }
        const QString pdf = dir_.filePath(QStringLiteral("long.pdf"));
        // Called directly, because Report reads only the fixture's journal.
        const Run run = Project1({"--journal-report", folder, "--output", pdf});
        QCOMPARE(run.status, 0);
        const QString first = Flat(PdfText(pdf, 1, 1)), second = Flat(PdfText(pdf, 2, 2));
        QVERIFY(first.contains(QStringLiteral("Журнал класса — страница 1 из 2")));
        // The heading must be the very first thing on the second page, ahead of any pupil.
        QVERIFY2(second.startsWith(QStringLiteral("Ученик Класс Всего")), qPrintable(second));
        QVERIFY(second.contains(QStringLiteral("Журнал класса — страница 2 из 2")));
        const QString all = first + u' ' + second;
        for (int k = 0; k < Pupils; ++k) {
            const QString line =
                QStringLiteral("Ученик %1 10А 1 0 %").arg(k, 2, 10, QLatin1Char('0'));
            // Exactly one: a row lost at the page break gives 0, and a row printed on both pages
            // gives 2.
            QCOMPARE(all.count(line), 1);
        }
    }

    void pupilReportShowsFiguresChecksAndCharts() {
        // The name alone is enough here, since only one class has a pupil called so. Иванов Пётр
        // is in two classes and needs --class as well.
        const QString pdf = Report(QStringLiteral("pupil.pdf"), {"--pupil", "Петрова Анна"});
        QVERIFY(!pdf.isEmpty());
        const QString text = Flat(PdfText(pdf));
        // The totals agree with the rows by exercise: 2 right of 2 and 1 right of 3 make 3 of 5,
        // or 60 %. The lines with an arrow show the level before and after the check.
        for (const char *shown : {
                 "Петрова Анна, 8А",
                 "Всего проверок: 5, из них верно: 3 (60 %).",
                 // Exercise, checks, right, share right, highest level, last check.
                 "Круги Эйлера, 8 класс 2 2 100 % 3 01.09.2026 10:06",
                 "Высказывания 3 1 33 % 2 02.09.2026 10:04",
                 "Уровень по датам",
                 "Доля верных ответов",
                 "01.09.2026 10:05 Круги Эйлера, 8 класс X && Y верно 1 → 2",
                 "02.09.2026 10:03 Высказывания Число 21 делится на 7. ложно неверно 1 → 1",
             }) {
            QVERIFY2(text.contains(QString::fromUtf8(shown)),
                     qPrintable(QString::fromUtf8(shown) + QStringLiteral("\n in: ") + text));
        }
        QVERIFY(!text.contains(QStringLiteral("Иванов")));

        // The level chart lies between its title and the next chart's, in points.
        const double top = WordTop(pdf, QStringLiteral("Уровень")),
                     bottom = WordTop(pdf, QStringLiteral("Доля"));
        // WordTop gives 0 for a word it did not find. The second condition keeps the height of the
        // area above zero.
        QVERIFY(top > 0 && bottom > top);
        // A point is 1/72 inch, so a position in points becomes pixels when multiplied by 100 /
        // 72: 144 points are 200 pixels. The page must be rendered at this same resolution for the
        // area to fit.
        constexpr int Dpi = 100;
        const QImage page = RenderedPage(pdf, 1, Dpi);
        QVERIFY(!page.isNull());
        const QRect chart(0, qRound(top * Dpi / 72), page.width(),
                          qRound((bottom - top) * Dpi / 72));
        // The statements' solid line climbs a whole level: a run far longer
        // than a mark; the Euler line is dashed, with marks on it.
        QVERIFY2(LongestColumn(page, chart, QColor(0x00, 0x7c, 0x8a)) > 30, "no statements line");
        // The dashes break the line into short pieces, so its pixels are counted over the whole
        // area rather than measured as one run.
        QVERIFY2(PixelsNear(page, chart, QColor(0xc0, 0x39, 0x2b)) > 150, "no Euler 8 line");
    }

    void csvIsInertWithBareNumbers() {
        bool bom = false;
        const QList<QStringList> rows = CsvRows(Report(QStringLiteral("class.csv")), &bom);
        // The mark at the start tells a spreadsheet that the file is UTF-8; without it Excel may
        // show the Cyrillic text garbled.
        QVERIFY(bom);
        // A heading and four pupils. The two called Иванов Пётр are in different classes and must
        // not be merged into one row.
        QCOMPARE(rows.size(), 1 + 4);
        const QStringList &header = rows[0];
        QCOMPARE(header.mid(0, 2), (QStringList{"Ученик", "Класс"}));
        // The block is found by its heading, so the test does not depend on which exercise comes
        // first. A heading that is missing gives -1 and fails the next check.
        const int euler = int(header.indexOf(QStringLiteral("Круги Эйлера, 8 класс: проверок")));
        QVERIFY(euler > 0);
        QCOMPARE(
            header.mid(euler + 1, 3),
            (QStringList{"Круги Эйлера, 8 класс: верно, %", "Круги Эйлера, 8 класс: высший уровень",
                         "Круги Эйлера, 8 класс: последняя проверка"}));
        QCOMPARE(rows[1].mid(0, 2), (QStringList{"Иванов Пётр", "8А"}));
        // Checks, per cent, level and last check. The per cent sign is in the heading only, so
        // that the cell stays a number.
        QCOMPARE(rows[1].mid(euler, 4), (QStringList{"4", "50", "3", "2026-09-01 10:03"}));
        QCOMPARE(rows[1].mid(rows[1].size() - 2), (QStringList{"6", "50"}));
        QCOMPARE(rows[2].mid(euler, 3), (QStringList{"2", "100", "3"}));
        QCOMPARE(rows[3].mid(0, 2), (QStringList{"Иванов Пётр", "9Б"}));
        // An exercise never tried leaves empty cells, not zeros, which would read as a result.
        QCOMPARE(rows[3].mid(euler, 4), (QStringList{"", "", "", ""}));
        // The empty cells must still be written, or the totals would slide under another heading.
        for (const QStringList &row : rows) QCOMPARE(row.size(), header.size());

        // The pupil's checks: the answer "=1+1" stays a text.
        const QList<QStringList> checks = CsvRows(
            Report(QStringLiteral("pupil.csv"), {"--pupil", "Иванов Пётр", "--class", "9Б"}), &bom);
        // The name and class together pick one pupil, who has a single check below the heading.
        QCOMPARE(checks.size(), 2);
        // Only the answer begins with an equals sign and gets the apostrophe. The task has one
        // too, but near its end, and stays as it is.
        QCOMPARE(checks[1], (QStringList{"2026-09-03 10:05", "Таблица секторов", "12",
                                         "2) A | B =?", "'=1+1", "верно", "2", "2"}));
    }

    void csvTakesDatesInBothForms() {
        bool bom = false;
        const QList<QStringList> rows = CsvRows(
            Report(QStringLiteral("second.csv"), {"--from", "02.09.2026", "--to", "2026-09-02"}),
            &bom);
        // The heading and the two pupils with a check on that day; the others are left out rather
        // than listed with empty rows.
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[1].mid(0, 2), (QStringList{"Иванов Пётр", "8А"}));
        QCOMPARE(rows[2].mid(0, 2), (QStringList{"Петрова Анна", "8А"}));
        // Statements alone: checks, share, level, last, then the totals.
        QCOMPARE(rows[0].size(), 2 + 4 + 2);
        // One right of three is rounded to 33. With a single exercise in the range the totals at
        // the end repeat its checks and share.
        QCOMPARE(rows[2].mid(2), (QStringList{"3", "33", "2", "2026-09-02 10:04", "3", "33"}));
    }

    void xlsxKeepsNumbersAsNumbersAndTextsAsTexts() {
        const QJsonObject cells = XlsxCells(Report(QStringLiteral("class.xlsx")));
        QVERIFY(!cells.isEmpty());
        // No cell at all may hold a formula, whatever its text begins with.
        for (auto it = cells.begin(); it != cells.end(); ++it) {
            QVERIFY2(!it.value().toObject().contains(QStringLiteral("f")), qPrintable(it.key()));
        }
        // A cell that is absent gives an empty object, whose values compare as empty texts, so a
        // missing cell fails the check without a special case.
        const auto cell = [&](const char *ref) {
            return cells.value(QLatin1String(ref)).toObject();
        };
        QCOMPARE(cell("A1").value("t").toString(), QStringLiteral("s"));
        QCOMPARE(cell("A1").value("v").toString(), QStringLiteral("Ученик"));
        QCOMPARE(cell("A2").value("v").toString(), QStringLiteral("Иванов Пётр"));
        QCOMPARE(cell("B2").value("v").toString(), QStringLiteral("8А"));
        // Euler 8 first: checks, share (a percentage), level, last check (a date).
        QCOMPARE(cell("C1").value("v").toString(),
                 QStringLiteral("Круги Эйлера, 8 класс: проверок"));
        QCOMPARE(cell("C2").value("t").toString(), QStringLiteral("n"));
        QCOMPARE(cell("C2").value("v").toString(), QStringLiteral("4"));
        QCOMPARE(cell("D2").value("t").toString(), QStringLiteral("n"));
        // The share is kept as the fraction 0.5 and shown as 50 % by its format. That is why the
        // style must not be 0, the default one.
        QCOMPARE(cell("D2").value("v").toString().toDouble(), 0.5);
        QVERIFY(cell("D2").value("s").toString() != QStringLiteral("0"));
        QCOMPARE(cell("E2").value("v").toString(), QStringLiteral("3"));
        // 1 September 2026, 10:03, as Excel counts days.
        QCOMPARE(cell("F2").value("t").toString(), QStringLiteral("n"));
        // Day 46266 is 1 September 2026, and 10:03 is minute 603 of the day's 1440, which gives
        // 46266.41875. The tolerance is under a tenth of a second.
        QVERIFY(qAbs(cell("F2").value("v").toString().toDouble() - (46266 + 603.0 / 1440)) < 1e-6);
        // A date and a percentage are both plain numbers in the file, and only the style tells
        // them apart.
        QVERIFY(cell("F2").value("s").toString() != cell("D2").value("s").toString());
        // Ivanov of 9B has no Euler check: the cell is absent or empty.
        QVERIFY(!cell("C4").contains(QStringLiteral("v")));

        const QJsonObject checks = XlsxCells(
            Report(QStringLiteral("pupil.xlsx"), {"--pupil", "Иванов Пётр", "--class", "9Б"}));
        QCOMPARE(checks.value("E2").toObject().value("t").toString(), QStringLiteral("s"));
        // Without the apostrophe of the CSV file: the type "s" already marks the cell as a text,
        // so a spreadsheet does not calculate it.
        QCOMPARE(checks.value("E2").toObject().value("v").toString(), QStringLiteral("=1+1"));
        QVERIFY(!checks.value("E2").toObject().contains(QStringLiteral("f")));
        QCOMPARE(checks.value("C2").toObject().value("v").toString(), QStringLiteral("12"));
        QCOMPARE(checks.value("C2").toObject().value("t").toString(), QStringLiteral("n"));
    }

    void badOptionsLeaveNoFile_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // The test puts real paths in place of the words JOURNAL and OUT, in the arguments and in
        // the expected message alike.
        const QStringList report{"--journal-report", "JOURNAL", "--output", "OUT/report.pdf"};
        const auto with = [&](const QStringList &more) { return report + more; };
        // clang-format off
        QTest::newRow("unknown extension") << QStringList{"--journal-report", "JOURNAL", "--output", "OUT/report.txt"} << "отчёт записывается в файл .pdf, .csv или .xlsx, а не «OUT/report.txt»";
        QTest::newRow("no extension") << QStringList{"--journal-report", "JOURNAL", "--output", "OUT/report"} << "отчёт записывается в файл .pdf, .csv или .xlsx, а не «OUT/report»";
        QTest::newRow("no output") << QStringList{"--journal-report", "JOURNAL"} << "для отчёта нужен параметр --output ФАЙЛ.pdf, ФАЙЛ.csv или ФАЙЛ.xlsx";
        QTest::newRow("output without a value") << QStringList{"--journal-report", "JOURNAL", "--output"} << "у параметра «--output» нет значения";
        // The message repeats both dates as they were typed, each in its own form.
        QTest::newRow("from after to") << with({"--from", "2026-09-03", "--to", "01.09.2026"}) << "начало отбора «2026-09-03» позже его конца «01.09.2026»";
        // The form is right but February has no 30th, so the date must be checked against the
        // calendar too.
        QTest::newRow("no such day") << with({"--from", "2026-02-30"}) << "дата «--from» — ГГГГ-ММ-ДД или ДД.ММ.ГГГГ, а не «2026-02-30»";
        QTest::newRow("american date") << with({"--to", "09/03/2026"}) << "дата «--to» — ГГГГ-ММ-ДД или ДД.ММ.ГГГГ, а не «09/03/2026»";
        QTest::newRow("from without a report") << QStringList{"--from", "2026-09-01"} << "параметр «--from» действует только вместе с --journal-report";
        QTest::newRow("with a variant") << with({"--variant", "7"}) << "параметр «--variant» не действует вместе с --journal-report";
        QTest::newRow("with a worksheet") << with({"--worksheet", "karnaugh"}) << "параметр «--worksheet» не действует вместе с --journal-report";
        QTest::newRow("with a journal") << with({"--journal", "JOURNAL"}) << "параметр «--journal» не действует вместе с --journal-report";
        // Here the report option itself is the one refused: --journal-setup takes precedence.
        QTest::newRow("with a setup") << QStringList{"--journal-setup", "postgresql://localhost/school", "--journal-report", "JOURNAL"} << "параметр «--journal-report» не действует вместе с --journal-setup";
        QTest::newRow("unknown pupil") << with({"--pupil", "Кузнецов Иван"}) << "в журнале «JOURNAL» нет ученика «Кузнецов Иван»";
        // The pupil is in the journal, but in 8А. The message names the class as well, so that it
        // does not deny the pupil altogether.
        QTest::newRow("pupil of another class") << with({"--pupil", "Петрова Анна", "--class", "9Б"}) << "в журнале «JOURNAL» нет ученика «Петрова Анна» в классе «9Б»";
        QTest::newRow("two pupils of one name") << with({"--pupil", "Иванов Пётр"}) << "в журнале «JOURNAL» ученики по имени «Иванов Пётр» есть в классах 8А, 9Б: укажите класс параметром --class";
        QTest::newRow("two pupils, csv") << QStringList{"--journal-report", "JOURNAL", "--output", "OUT/report.csv", "--pupil", "Иванов Пётр"} << "ученики по имени «Иванов Пётр» есть в классах 8А, 9Б";
        QTest::newRow("unknown class") << with({"--class", "7В"}) << "в журнале «JOURNAL» нет класса «7В»";
        // Ends at the colon, as only the beginning of the message is compared; the reason after it
        // is left open.
        QTest::newRow("journal not there") << QStringList{"--journal-report", "OUT/nothing", "--output", "OUT/report.xlsx"} << "журнал «OUT/nothing»: ";
        QTest::newRow("folder not there") << QStringList{"--journal-report", "JOURNAL", "--output", "OUT/no/report.pdf"} << "не удалось записать «OUT/no/report.pdf»: нет папки «OUT/no»";
        // Repeated for XLSX so that both kinds of output are held to the same message.
        QTest::newRow("xlsx, folder not there") << QStringList{"--journal-report", "JOURNAL", "--output", "OUT/no/report.xlsx"} << "не удалось записать «OUT/no/report.xlsx»: нет папки «OUT/no»";
        // clang-format on
    }
    void badOptionsLeaveNoFile() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        // The X's are replaced to make a name of its own for each data row, and the folder is
        // removed when the row is done.
        QTemporaryDir out(dir_.filePath(QStringLiteral("out-XXXXXX")));
        QVERIFY(out.isValid());
        // The text is taken by value because replace changes it in place.
        const auto filled = [&](QString text) {
            return text.replace(QStringLiteral("JOURNAL"), Journal())
                .replace(QStringLiteral("OUT"), out.path());
        };
        for (QString &argument : arguments) argument = filled(argument);
        const Run run = Project1(arguments);
        // All the rows share the status 2, whether the options contradict each other, the journal
        // lacks what was asked for or the file cannot be written.
        QCOMPARE(run.status, 2);
        // Nothing may come before the program's name, not even a warning from a library.
        QVERIFY2(run.err.startsWith(QStringLiteral("Project1: ")), qPrintable(run.err));
        QVERIFY2(run.err.contains(filled(message)), qPrintable(run.err));
        QCOMPARE(run.out, QString());
        // Neither a partly written report nor a hidden temporary file may stay behind, and the
        // missing folder "no" must not have been made.
        QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
    }
};

// No display is needed: QImage and QColor work without a GUI application, and the program under
// test runs in its own process.
QTEST_GUILESS_MAIN(JournalReportTest)
#include "tst_journalreport.moc"
