/*
 * Builds worksheets, writes them as PDF files into a temporary folder, and reads those files back
 * with command-line tools as text and as page images. The expected tasks do not come from the
 * sheet: they are drawn afresh from the same kind, level and variant, so both sides must draw in
 * the same order, and comparison stops where the sheet replaces a repeated task. The layout that
 * the writer fills in ties the checks together, as it tells where the key begins and where each
 * picture lies. Two of the tests look at the sheet object alone and write no PDF.
 */
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "logic/ege15task.h"
#include "logic/ege2task.h"
#include "logic/oge3task.h"
#include "logic/oge8task.h"
#include "pdftools.h"
#include "sheetdraws.h"
#include "teacher/sheetdiagrams.h"
#include "teacher/variantrandom.h"
#include "teacher/worksheet.h"
#include "teacher/worksheetpdf.h"

Q_DECLARE_METATYPE(ExerciseKind)

namespace {

// Where each piece first occurs after the one before; -1 for a piece missing
// or out of order.
int MissingInOrder(const QString &text, const QStringList &pieces) {
    // The result is the index of the first piece not found after the one before it, and -1 means
    // that all were found. In "a b a" the pieces b, a, b give 2, and b, a give -1. Only the pieces
    // are flattened here, so text must come flattened already.
    qsizetype from = 0;
    for (int i = 0; i < pieces.size(); ++i) {
        const qsizetype at = text.indexOf(Flat(pieces[i]), from);
        if (at < 0) return i;
        // Going past the whole match means that a piece listed twice must also stand twice in the
        // text.
        from = at + Flat(pieces[i]).size();
    }
    return -1;
}

QList<int> TaskNumbers(const QString &text) {
    static const QRegularExpression heading(QStringLiteral("Задание (\\d+)"));
    QList<int> numbers;
    for (const QRegularExpressionMatch &m : heading.globalMatch(text)) {
        numbers << m.captured(1).toInt();
    }
    // Sorting frees the result from the order in which text is read off a page. Doubles stay, so a
    // heading printed twice fails against 1 to count.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

void AddKindRows() {
    // Three tests take these rows, and the column names must match the variables in their QFETCH
    // lines.
    QTest::addColumn<ExerciseKind>("kind");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("variant");
    QTest::newRow("euler-7") << ExerciseKind::Euler7 << 10 << 0 << 5;
    QTest::newRow("euler-8 level 2, odd count") << ExerciseKind::Euler8 << 7 << 2 << 11;
    QTest::newRow("euler-9 level 4") << ExerciseKind::Euler9 << 10 << 4 << 3;
    QTest::newRow("euler-10 level 5") << ExerciseKind::Euler10 << 12 << 5 << 999999;
    QTest::newRow("training 8th grade") << ExerciseKind::Training << 10 << 0 << 7;
    QTest::newRow("training 10-11") << ExerciseKind::Training << 4 << 3 << 8;
    QTest::newRow("statements level 1") << ExerciseKind::Statements << 10 << 0 << 1;
    QTest::newRow("statements level 20") << ExerciseKind::Statements << 30 << 20 << 2;
    QTest::newRow("sectors in turn") << ExerciseKind::Sectors << 9 << 0 << 4;
    QTest::newRow("sectors task 6") << ExerciseKind::Sectors << 3 << 6 << 6;
    QTest::newRow("sports 7th grade") << ExerciseKind::Sports << 10 << 0 << 9;
    QTest::newRow("sports 8th grade") << ExerciseKind::Sports << 3 << 2 << 10;
    QTest::newRow("karnaugh level 1") << ExerciseKind::Karnaugh << 10 << 0 << 12;
    QTest::newRow("karnaugh level 12, one task") << ExerciseKind::Karnaugh << 1 << 12 << 13;
}

}  // namespace

class WorksheetsTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // Gives the path, or an empty string after logging the error, so callers must test for empty.
    // A name used before overwrites that file in the shared folder.
    QString Write(const Worksheet &sheet, const QString &name, SheetLayout *layout = nullptr) {
        const QString path = dir_.filePath(name);
        QString error;
        if (!WriteWorksheetPdf(sheet, path, &error, layout)) {
            qWarning("%s", qUtf8Printable(error));
            return {};
        }
        return path;
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        // A failure in initTestCase makes Qt Test skip all the other tests, so a missing tool is
        // reported once.
        for (const char *tool : {"pdftotext", "pdftoppm"}) {
            QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(),
                     "poppler-utils is needed: pdftotext and pdftoppm read the sheets back");
        }
    }

    // K tasks on the task pages, the key after them with an answer to each.
    void holdsTheTasksAndAKey_data() { AddKindRows(); }
    void holdsTheTasksAndAKey() {
        QFETCH(ExerciseKind, kind);
        QFETCH(int, count);
        QFETCH(int, level);
        QFETCH(int, variant);
        SheetLayout layout;
        const QString pdf =
            Write(BuildWorksheet(kind, count, level, variant), "sheet.pdf", &layout);
        QVERIFY(!pdf.isEmpty());
        // Pages count from zero in the layout, so firstKeyPage is also the number of task pages:
        // at least one of them, and at least one key page after.
        QVERIFY(layout.firstKeyPage >= 1);
        QVERIFY(layout.pageCount > layout.firstKeyPage);

        // PdfText counts pages from 1. With firstKeyPage 2, pages 1 and 2 hold the tasks and the
        // key runs from page 3 to the end.
        const QString tasks = PdfText(pdf, 1, layout.firstKeyPage);
        const QString key = PdfText(pdf, layout.firstKeyPage + 1);
        QVERIFY(!tasks.isEmpty() && !key.isEmpty());
        QList<int> all;
        for (int k = 1; k <= count; ++k) all << k;
        QCOMPARE(TaskNumbers(tasks), all);
        QCOMPARE(TaskNumbers(key), all);

        // The sector tables go by the home page's name, not the tab's.
        const QString title =
            kind == ExerciseKind::Sectors ? QStringLiteral("Запросы (массивы)") : KindTitle(kind);
        QVERIFY(Flat(tasks).startsWith(title));
        QVERIFY(tasks.contains(QStringLiteral("Вариант %1").arg(variant)));
        QVERIFY(tasks.contains(QStringLiteral("Фамилия, имя: ___")));
        QVERIFY(!tasks.contains(QStringLiteral("Ответы")));
        QVERIFY(Flat(key).startsWith(QStringLiteral("Ответы. ") + title));
        QVERIFY(!PdfText(pdf).contains(QStringLiteral("Таблица секторов")));
        // Every page says whose variant it is and which of how many it is.
        for (int page = 1; page <= layout.pageCount; ++page) {
            QVERIFY2(PdfText(pdf, page, page)
                         .contains(QStringLiteral("Вариант %1 — страница %2 из %3")
                                       .arg(variant)
                                       .arg(page)
                                       .arg(layout.pageCount)),
                     qPrintable(QString::number(page)));
        }
        // Each key page after the first says it continues the key.
        for (int page = layout.firstKeyPage + 2; page <= layout.pageCount; ++page) {
            // With firstKeyPage 2 the key opens on page 3, so this begins with page 4; a key of
            // one page never gets here.
            QVERIFY(PdfText(pdf, page, page).contains(QStringLiteral("Ответы (продолжение)")));
        }
        if (kind == ExerciseKind::Statements) {
            QCOMPARE(Flat(tasks).count(QStringLiteral("истина ложь")), count);
        }
        if (kind == ExerciseKind::Sports) {
            QCOMPARE(Flat(tasks).count(QStringLiteral(" — __________")), 5 * count);
        }
    }

    // The sheet shows the builders' tasks, and its key their answers, in order,
    // up to the first task the window repeats.
    void keyHoldsTheBuildersAnswers_data() { AddKindRows(); }
    void keyHoldsTheBuildersAnswers() {
        QFETCH(ExerciseKind, kind);
        QFETCH(int, count);
        QFETCH(int, level);
        QFETCH(int, variant);
        SheetLayout layout;
        const QString pdf =
            Write(BuildWorksheet(kind, count, level, variant), "sheet.pdf", &layout);
        QVERIFY(!pdf.isEmpty());
        // Drawn separately from the same four values, not read off the sheet that is being tested.
        const Expected expected = FromBuilders(kind, count, level, variant);
        // Without a drawn task both lists would be empty, MissingInOrder would return -1, and the
        // test would pass having compared nothing.
        QVERIFY(expected.tasks > 0);
        const QString tasks = Flat(PdfText(pdf, 1, layout.firstKeyPage));
        const QString key = Flat(PdfText(pdf, layout.firstKeyPage + 1));

        const int missingText = MissingInOrder(tasks, expected.texts);
        // value() gives an empty string for -1, the passing case, where [] would be out of range.
        QVERIFY2(missingText < 0, qUtf8Printable(expected.texts.value(missingText)));
        const int missingAnswer = MissingInOrder(key, expected.answers);
        QVERIFY2(missingAnswer < 0, qUtf8Printable(expected.answers.value(missingAnswer)));
        // The task pages give no answer away.
        for (const QString &answer : expected.answers) {
            if (answer.startsWith(QStringLiteral("X1")) ||
                answer.startsWith(QStringLiteral("Кл"))) {
                QVERIFY(!tasks.contains(answer));
            }
        }
        if (kind == ExerciseKind::Sectors) QVERIFY(tasks.contains(QStringLiteral("? = ___")));
    }

    // A sheet holds no task twice while its level has another to give; past
    // that it holds every one. Redrawn tasks keep their own answers.
    void noTaskTwiceWhileTheLevelHasMore_data() {
        QTest::addColumn<ExerciseKind>("kind");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("variant");
        // clang-format off
        QTest::newRow("euler-7 level 1, 100 tasks") << ExerciseKind::Euler7 << 100 << 1 << 1;
        QTest::newRow("euler-7 level 2, 40 tasks") << ExerciseKind::Euler7 << 40 << 2 << 2;
        QTest::newRow("euler-7 level 3, 100 tasks") << ExerciseKind::Euler7 << 100 << 3 << 3;
        QTest::newRow("euler-7 level 4, 33 tasks") << ExerciseKind::Euler7 << 33 << 4 << 4;
        QTest::newRow("euler-8 level 1, 19 tasks") << ExerciseKind::Euler8 << 19 << 1 << 5;
        QTest::newRow("euler-8 level 2, 100 tasks") << ExerciseKind::Euler8 << 100 << 2 << 6;
        QTest::newRow("euler-8 level 5, 100 tasks") << ExerciseKind::Euler8 << 100 << 5 << 7;
        QTest::newRow("euler-9 level 1, 100 tasks") << ExerciseKind::Euler9 << 100 << 1 << 8;
        QTest::newRow("euler-9 level 4, 100 tasks") << ExerciseKind::Euler9 << 100 << 4 << 9;
        QTest::newRow("euler-10 level 1, 100 tasks") << ExerciseKind::Euler10 << 100 << 1 << 10;
        QTest::newRow("euler-10 level 3, 100 tasks") << ExerciseKind::Euler10 << 100 << 3 << 999999;
        QTest::newRow("training 8th grade, 40 tasks") << ExerciseKind::Training << 40 << 1 << 11;
        QTest::newRow("training 9th grade, 100 tasks") << ExerciseKind::Training << 100 << 2 << 12;
        QTest::newRow("training 10-11, 100 tasks") << ExerciseKind::Training << 100 << 3 << 13;
        QTest::newRow("statements level 1, the window repeats") << ExerciseKind::Statements << 100 << 1 << 2;
        QTest::newRow("statements level 20") << ExerciseKind::Statements << 100 << 20 << 15;
        QTest::newRow("sectors in turn, the window repeats") << ExerciseKind::Sectors << 100 << 0 << 22;
        QTest::newRow("sectors task 3, the window repeats") << ExerciseKind::Sectors << 100 << 3 << 4;
        QTest::newRow("sports 7th grade") << ExerciseKind::Sports << 100 << 1 << 18;
        QTest::newRow("sports 8th grade") << ExerciseKind::Sports << 100 << 2 << 19;
        QTest::newRow("karnaugh level 1") << ExerciseKind::Karnaugh << 100 << 1 << 20;
        QTest::newRow("karnaugh level 12") << ExerciseKind::Karnaugh << 100 << 12 << 21;
        // clang-format on
    }
    void noTaskTwiceWhileTheLevelHasMore() {
        QFETCH(ExerciseKind, kind);
        QFETCH(int, count);
        QFETCH(int, level);
        QFETCH(int, variant);
        const Worksheet sheet = BuildWorksheet(kind, count, level, variant);
        QCOMPARE(sheet.tasks.size(), count);
        // The row for sectors in turn has level 0, which is looked up here as level 1.
        const auto pool = Pool(kind, std::max(level, 1));
        QSet<QString> held;
        for (int i = 0; i < count; ++i) {
            const SheetTask &task = sheet.tasks[i];
            const QString shown = Shown(task);
            // A repeat passes only once every task of the pool is held. With a pool of A, B, C the
            // order A B C A passes, while A B A fails with two held. An empty pool allows no
            // repeat at all, as held then has an entry from the first task on.
            QVERIFY2(!held.contains(shown) || held.size() == pool.size(),
                     qPrintable(QStringLiteral("task %1 repeats %2").arg(i + 1).arg(shown)));
            held.insert(shown);
            // An empty pool has no answers to compare with; the check for repeats above still
            // counted.
            if (pool.isEmpty()) continue;
            QList<RegionString> answers;
            for (const SheetDiagram &diagram : task.diagrams) answers << diagram.answer;
            QCOMPARE(answers, pool.value(task.text));
        }
        // The sheet must also use up its choices: 100 tasks from a pool of 40 hold all 40, and 30
        // tasks from it hold 30. With an empty pool all tasks must differ.
        QCOMPARE(held.size(), pool.isEmpty() ? count : std::min(count, int(pool.size())));
    }

    // The repeats teachers found in the window's draws are drawn again on the
    // sheet, whose first tasks are as many different ones as the level has.
    void reportedRepeatsAreDrawnAgain_data() {
        QTest::addColumn<ExerciseKind>("kind");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("twice");  // the task the window repeats first
        // clang-format off
        QTest::newRow("euler-8 level 2, variant 1") << ExerciseKind::Euler8 << 6 << 2 << 1 << "(Z | Z) && Z";
        // An empty last column means no particular repeat is named; the counts of different tasks
        // are still checked.
        for (int v = 1; v <= 10; ++v) QTest::addRow("euler-7 level 1, variant %d", v) << ExerciseKind::Euler7 << 10 << 1 << v << QString();
        QTest::newRow("euler-7 level 1, 100 tasks") << ExerciseKind::Euler7 << 100 << 1 << 77 << QString();
        // clang-format on
    }
    void reportedRepeatsAreDrawnAgain() {
        QFETCH(ExerciseKind, kind);
        QFETCH(int, count);
        QFETCH(int, level);
        QFETCH(int, variant);
        QFETCH(QString, twice);
        QStringList sheet;
        // The loop binds to a member of the returned temporary, which keeps the whole sheet alive
        // until the loop ends.
        for (const SheetTask &task : BuildWorksheet(kind, count, level, variant).tasks) {
            sheet << task.text;
        }
        const Expected window = FromBuilders(kind, count, level, variant);
        // Makes sure the plain draws do repeat within count tasks; a variant without a repeat
        // would prove nothing about redrawing.
        QVERIFY(window.tasks < count);
        if (!twice.isEmpty()) {
            QCOMPARE(window.repeat, QStringList{twice});
            // Drawn twice by the window, it must stand on the sheet once: the second is replaced
            // and the first is not lost.
            QCOMPARE(sheet.count(twice), 1);
        }
        const int distinct = std::min(count, int(Pool(kind, level).size()));
        const QStringList first = sheet.mid(0, distinct);
        // The opening tasks must all differ, and the whole sheet may add no new one after them.
        // With three tasks in the pool and count 6, A B C A B C passes both lines; A B A C B C
        // fails the first, its opening three holding only two.
        QCOMPARE(QSet<QString>(first.begin(), first.end()).size(), distinct);
        QCOMPARE(QSet<QString>(sheet.begin(), sheet.end()).size(), distinct);
    }

    void sameVariantSameSheetOtherVariantOtherTasks_data() { AddKindRows(); }
    void sameVariantSameSheetOtherVariantOtherTasks() {
        QFETCH(ExerciseKind, kind);
        QFETCH(int, count);
        QFETCH(int, level);
        QFETCH(int, variant);
        // The three files need separate names, since all of them are read after the last is
        // written.
        const QString once = Write(BuildWorksheet(kind, count, level, variant), "once.pdf");
        const QString again = Write(BuildWorksheet(kind, count, level, variant), "again.pdf");
        // The last variant has none after it, so its neighbour is 1; variant 5 is set against 6.
        const int other = variant == VariantRandom::LastVariant ? 1 : variant + 1;
        const QString otherPdf = Write(BuildWorksheet(kind, count, level, other), "other.pdf");
        QVERIFY(!once.isEmpty() && !again.isEmpty() && !otherPdf.isEmpty());
        // Text is compared, not bytes: a PDF can carry its time of creation.
        QCOMPARE(PdfText(again), PdfText(once));

        // Apart from the variant's number, the other sheet's tasks differ.
        auto tasksOnly = [](QString text, int v) {
            // Every mention of the number is taken out, page lines included; left in, it would
            // make any two variants differ. The string is taken by value because remove() changes
            // it.
            return Flat(text.remove(QStringLiteral("Вариант %1").arg(v)));
        };
        QVERIFY(tasksOnly(PdfText(otherPdf), other) != tasksOnly(PdfText(once), variant));
    }

    // The pictures are there as a printer prints them: empty outlines on the
    // task pages, the answer's regions shaded in the key.
    void renderedPagesShowTheDiagrams_data() {
        QTest::addColumn<ExerciseKind>("kind");
        QTest::addColumn<int>("level");
        QTest::newRow("euler-7, two circles") << ExerciseKind::Euler7 << 1;
        QTest::newRow("euler-8") << ExerciseKind::Euler8 << 3;
        QTest::newRow("euler-9") << ExerciseKind::Euler9 << 2;
        QTest::newRow("euler-10") << ExerciseKind::Euler10 << 5;
        QTest::newRow("training") << ExerciseKind::Training << 3;
        QTest::newRow("karnaugh") << ExerciseKind::Karnaugh << 6;
        QTest::newRow("sectors, two circles") << ExerciseKind::Sectors << 1;
        QTest::newRow("sectors, three circles") << ExerciseKind::Sectors << 4;
        QTest::newRow("sports") << ExerciseKind::Sports << 1;
        QTest::newRow("oge-8, two words") << ExerciseKind::Oge8 << 1;
        QTest::newRow("oge-8, three words") << ExerciseKind::Oge8 << 8;
    }
    void renderedPagesShowTheDiagrams() {
        QFETCH(ExerciseKind, kind);
        QFETCH(int, level);
        constexpr int Dpi = 150;
        SheetLayout layout;
        const QString pdf = Write(BuildWorksheet(kind, 6, level, 21), "drawn.pdf", &layout);
        QVERIFY(!pdf.isEmpty());
        QVERIFY(!layout.diagrams.isEmpty());
        // 25.4 mm are an inch, so that length becomes 150 pixels, and 10 mm becomes 59.
        auto toPixels = [](QPointF mm) { return (mm * Dpi / 25.4).toPoint(); };
        // The diagram functions work in units, UnitsPerMm to the millimetre. Rectangles are scaled
        // up on the way in, and the points that come back are divided by it before toPixels.
        auto inUnits = [](const QRectF &mm) {
            return QRectF(mm.topLeft() * UnitsPerMm, mm.size() * UnitsPerMm);
        };
        auto regions = [](SheetDiagram::Shape shape) {
            if (shape == SheetDiagram::Shape::Karnaugh) {
                QList<int> cells;
                for (int k = 0; k < 16; ++k) cells << k;
                return cells;
            }
            // Two circles have four regions numbered 0, 1, 2 and 7, not 0 to 3. The same numbers
            // index the shaded string below, which therefore needs at least eight characters even
            // here.
            if (shape == SheetDiagram::Shape::TwoCircles) return QList<int>{0, 1, 2, 7};
            return QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
        };

        int keyDiagrams = 0;
        for (const PlacedDiagram &placed : layout.diagrams) {
            // A non-empty shaded string marks a key picture, and this must agree with the page it
            // is placed on.
            const bool inKey = !placed.shaded.isEmpty();
            QCOMPARE(inKey, placed.page >= layout.firstKeyPage);
            keyDiagrams += inKey;
        }
        // The sports, sector and exam keys answer in numbers and digits, not pictures.
        const bool pictureKey = kind != ExerciseKind::Sports && kind != ExerciseKind::Sectors &&
                                kind != ExerciseKind::Oge8;
        QCOMPARE(keyDiagrams > 0, pictureKey);

        for (const bool key : {false, true}) {
            if (key && !pictureKey) continue;
            // Takes the first picture of the wanted sort: isEmpty() != key is true for an empty
            // string when key is false and for a filled one when key is true.
            const auto placed =
                std::find_if(layout.diagrams.cbegin(), layout.diagrams.cend(),
                             [key](const PlacedDiagram &d) { return d.shaded.isEmpty() != key; });
            QVERIFY(placed != layout.diagrams.cend());
            const QImage page = RenderedPage(pdf, placed->page + 1, Dpi);
            QVERIFY(!page.isNull());
            // A4 at the resolution asked, give or take the last pixel's rounding.
            QVERIFY(qAbs(page.width() - 210 * Dpi / 25.4) < 1.5);
            // 297 mm at 150 dpi are 1753.9 pixels, so heights of 1753 to 1755 pass.
            QVERIFY(qAbs(page.height() - 297 * Dpi / 25.4) < 1.5);
            const QRectF rect = inUnits(placed->rectMm);

            // An outline passes through the point where circle X (or the grid) begins.
            const QPoint edge = toPixels(DiagramOutlinePoint(placed->shape, rect) / UnitsPerMm);
            bool inked = false;
            // Rounding can put the point beside a thin line, so two pixels to either side also
            // count, about 0.34 mm.
            for (int dx = -2; dx <= 2; ++dx) inked |= IsDark(page.pixel(edge + QPoint(dx, 0)));
            QVERIFY2(inked, key ? "key" : "task");

            for (int region : regions(placed->shape)) {
                const QPoint at =
                    toPixels(DiagramRegionPoint(placed->shape, rect, region) / UnitsPerMm);
                const QRgb pixel = page.pixel(at);
                // On task pages shaded is empty, so key must be tested before the string is
                // indexed.
                const bool shaded = key && placed->shaded[region] == QLatin1Char('1');
                // Unshaded regions must be bare paper, so shading too much fails as surely as
                // shading too little.
                QVERIFY2(shaded ? IsShade(pixel) : IsPaper(pixel),
                         qPrintable(QStringLiteral("%1 region %2: %3")
                                        .arg(key ? "key" : "task")
                                        .arg(region)
                                        .arg(QColor(pixel).name())));
            }
        }
    }

    // The exam's tasks as the generators draw them from the variant, one draw
    // a task as the window draws: the question (task 8 with its table of
    // queries) and a blank on the task pages, the key's numbers the draws'
    // answers. The sheet redraws a repeat; the draws are compared up to it.
    void examTasksAndTheirAnswers_data() {
        QTest::addColumn<ExerciseKind>("kind");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("variant");
        QTest::newRow("oge-3 level 1") << ExerciseKind::Oge3 << 10 << 1 << 5;
        QTest::newRow("oge-3 level 6") << ExerciseKind::Oge3 << 7 << 6 << 31;
        QTest::newRow("oge-3 level 10") << ExerciseKind::Oge3 << 12 << 10 << 999999;
        QTest::newRow("oge-8 level 1") << ExerciseKind::Oge8 << 6 << 1 << 3;
        QTest::newRow("oge-8 level 4") << ExerciseKind::Oge8 << 5 << 4 << 40;
        QTest::newRow("oge-8 level 8") << ExerciseKind::Oge8 << 8 << 8 << 77;
        QTest::newRow("ege-2 level 1") << ExerciseKind::Ege2 << 6 << 1 << 4;
        QTest::newRow("ege-2 level 8") << ExerciseKind::Ege2 << 8 << 8 << 512;
        QTest::newRow("ege-15 level 1") << ExerciseKind::Ege15 << 5 << 1 << 9;
        QTest::newRow("ege-15 level 2") << ExerciseKind::Ege15 << 5 << 2 << 10;
        QTest::newRow("ege-15 level 3") << ExerciseKind::Ege15 << 5 << 3 << 11;
        QTest::newRow("ege-15 level 4") << ExerciseKind::Ege15 << 5 << 4 << 12;
        QTest::newRow("ege-15 level 10") << ExerciseKind::Ege15 << 10 << 10 << 70000;
    }
    void examTasksAndTheirAnswers() {
        QFETCH(ExerciseKind, kind);
        QFETCH(int, count);
        QFETCH(int, level);
        QFETCH(int, variant);
        const Worksheet sheet = BuildWorksheet(kind, count, level, variant);
        SheetLayout layout;
        const QString pdf = Write(sheet, "exam.pdf", &layout);
        QVERIFY(!pdf.isEmpty());
        const QString tasks = Flat(PdfText(pdf, 1, layout.firstKeyPage));
        const QString key = Flat(PdfText(pdf, layout.firstKeyPage + 1));
        QList<int> all;
        for (int k = 1; k <= count; ++k) all << k;
        QCOMPARE(TaskNumbers(tasks), all);
        QCOMPARE(TaskNumbers(key), all);
        QVERIFY(tasks.startsWith(KindTitle(kind)));
        QVERIFY(key.startsWith(QStringLiteral("Ответы. ") + KindTitle(kind)));
        QCOMPARE(tasks.count(QStringLiteral("Ответ: ____")), count);

        // One generator serves the whole loop, as each draw goes on from where the last one
        // stopped. Made anew for each task, it would give the first task every time; an extra draw
        // would shift all that follow.
        VariantRandom random(variant);
        QStringList texts, answers, seen;
        for (int k = 0; k < count; ++k) {
            QStringList pieces;
            QString answer;
            if (kind == ExerciseKind::Oge3) {
                const Oge3Task posed = DrawOge3Task(level, random);
                pieces << posed.text;
                answer = QString::number(posed.answer);
            } else if (kind == ExerciseKind::Ege2) {
                // The fragment under its heads, a blank cell printed as nothing.
                const Ege2Task posed = DrawEge2Task(level, random);
                // A table head is listed between the text and the rows, so the rows must be found
                // after it.
                pieces << posed.text << QStringLiteral("Перем. 1");
                for (const Ege2Row &row : posed.fragment) {
                    QStringList cells;
                    for (QChar cell : row.cells) {
                        // A row of 0, blank, 1 whose value is true is looked for as "0 1 1": the
                        // blank leaves nothing in the text, and the value stands last.
                        if (cell != QLatin1Char(' ')) cells << QString(cell);
                    }
                    pieces << (cells << QString::number(row.value ? 1 : 0)).join(' ');
                }
                answer = posed.answer;
            } else if (kind == ExerciseKind::Ege15) {
                const Ege15Task posed = DrawEge15Task(level, random);
                pieces << posed.text;
                answer = QString::number(posed.answer);
            } else {
                const Oge8Task posed = DrawOge8Task(level, random);
                // Query and count alternate in the list, so the table is checked row by row, with
                // the question last.
                for (const Oge8Query &query : posed.table) {
                    pieces << query.text << QString::number(query.count);
                }
                pieces << QStringLiteral("по запросу ") + posed.asked.text + '?';
                answer = QString::number(posed.Answer());
            }
            // After a redraw the sheet's tasks need no longer match this plain run of draws, so
            // what comes later is not compared. A task is known by all its pieces together, not by
            // its text alone.
            if (seen.contains(pieces.join('\n'))) break;
            seen << pieces.join('\n');
            texts << pieces;
            // The number ties each answer to its task: an answer of 12 to the third is looked for
            // as "Задание 3. Ответ: 12".
            answers << QStringLiteral("Задание %1. Ответ: %2").arg(k + 1).arg(answer);
            QCOMPARE(sheet.tasks[k].questions.size(), 1);
            // Exact, where the search in the key is not: that would also find 12 within 120.
            QCOMPARE(sheet.tasks[k].questions[0].answer, answer);
        }
        QVERIFY(!answers.isEmpty());
        const int missingText = MissingInOrder(tasks, texts);
        QVERIFY2(missingText < 0, qUtf8Printable(texts.value(missingText)));
        const int missingAnswer = MissingInOrder(key, answers);
        QVERIFY2(missingAnswer < 0, qUtf8Printable(answers.value(missingAnswer)));
        // The task pages give no answer away.
        QVERIFY(!tasks.contains(QRegularExpression(QStringLiteral("Ответ: -?\\d"))));
        // Task 8's key tells each region's count; the tasks do not.
        if (kind == ExerciseKind::Oge8) {
            QCOMPARE(key.count(QStringLiteral("По областям (одно из распределений")), count);
            QVERIFY(!tasks.contains(QStringLiteral("По областям")));
            QVERIFY(tasks.contains(QStringLiteral("Запрос Найдено страниц (в тысячах)")));
        }
        // Task 2's key reads each fragment row with the answer's letters.
        if (kind == ExerciseKind::Ege2) {
            QCOMPARE(key.count(QStringLiteral("Столбцы: ")), count);
            QVERIFY(!tasks.contains(QStringLiteral("Столбцы")));
        }
    }

    // A file that cannot be written leaves nothing behind, and one that was
    // there before keeps its old contents.
    void writesAWholeFileOrNone() {
        const Worksheet sheet = BuildWorksheet(ExerciseKind::Statements, 3, 1, 1);
        QString error;
        const QString missingFolder = dir_.filePath(QStringLiteral("нет/лист.pdf"));
        // The folder in this path does not exist, so nothing can be written; the error must say
        // so.
        QVERIFY(!WriteWorksheetPdf(sheet, missingFolder, &error));
        QVERIFY(error.contains(QStringLiteral("нет папки")));
        QVERIFY(!QFile::exists(missingFolder));

        // The target is the temporary folder itself, a path that exists but cannot be written as a
        // file.
        QVERIFY(!WriteWorksheetPdf(sheet, dir_.path(), &error));
        QVERIFY(error.contains(QStringLiteral("это папка")));

        const QString kept = dir_.filePath(QStringLiteral("kept.pdf"));
        QVERIFY(WriteWorksheetPdf(sheet, kept, &error));
        const QString before = PdfText(kept);
        QVERIFY(before.contains(QStringLiteral("Задание 3")));
        // A sheet of two tasks over one of three: the third heading must vanish, which shows that
        // the file was replaced and not added to.
        QVERIFY(WriteWorksheetPdf(BuildWorksheet(ExerciseKind::Statements, 2, 1, 1), kept, &error));
        QVERIFY(!PdfText(kept).contains(QStringLiteral("Задание 3")));
        // Only the sheet itself is left in the folder: no temporary file.
        QCOMPARE(
            QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("kept")),
            QStringList{QStringLiteral("kept.pdf")});
    }
};

// Makes main with an application object, which Qt needs for laying out text. The class has
// Q_OBJECT in a source file, so its moc output is included after it.
QTEST_MAIN(WorksheetsTest)
#include "tst_worksheets.moc"
