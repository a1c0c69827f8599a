#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "eulerseries.h"
#include "karnaughseries.h"
#include "pdftools.h"
#include "sectortables.h"
#include "sheetdiagrams.h"
#include "sports.h"
#include "statements.h"
#include "training.h"
#include "variantrandom.h"
#include "worksheet.h"
#include "worksheetpdf.h"

Q_DECLARE_METATYPE(ExerciseKind)

namespace {

// What the exercises' builders pose from a variant, drawn in the order each
// tab's task command draws: the task texts and the key's answers.
struct Expected {
    QStringList texts;
    QStringList answers;
};

// The grades' modes as the menu sets them: circles, operands, operators.
struct Mode {
    int circles, operands, operators;
};
Mode EulerModeOfGrade(ExerciseKind kind) {
    switch (kind) {
        case ExerciseKind::Euler7:
            return {2, 2, 2};
        case ExerciseKind::Euler8:
            return {3, 3, 2};
        case ExerciseKind::Euler9:
            return {3, 6, 2};
        default:
            return {3, 6, 4};
    }
}

QString EulerAnswer(int circles, const RegionString &sectors) {
    if (circles == 3) return QStringLiteral("X1–X8: ") + sectors;
    return QStringLiteral("X1–X4: ") + sectors[0] + sectors[1] + sectors[2] + sectors[7];
}

QString Cells(const RegionString &cells) {
    return QStringLiteral("Клетки: ") + cells.mid(0, 4) + ' ' + cells.mid(4, 4) + ' ' +
           cells.mid(8, 4) + ' ' + cells.mid(12, 4);
}

Expected FromBuilders(ExerciseKind kind, int count, int level, int variant) {
    VariantRandom random(variant);
    Expected e;
    const int l = level > 0 ? level : 1;
    for (int i = 0; i < count; ++i) {
        switch (kind) {
            case ExerciseKind::Training: {
                const int operands[] = {3, 6, 6}, operators[] = {2, 2, 4};
                TrainingTask task;
                task.first = random.RandomBelow(operands[l - 1]);
                task.op = random.RandomBelow(operators[l - 1]);
                task.second = random.RandomBelow(operands[l - 1]);
                e.texts << task.Text();
                for (const RegionString &sectors : task.Expected()) {
                    e.answers << EulerAnswer(3, sectors);
                }
                break;
            }
            case ExerciseKind::Statements: {
                std::array<int, 4> picks;
                for (int &p : picks) p = random.RandomBelow(100);
                const StatementTask task = BuildStatementTask(l, picks);
                e.texts << task.text;
                e.answers << QStringLiteral("Задание %1: %2")
                                 .arg(i + 1)
                                 .arg(task.truth ? QStringLiteral("истина")
                                                 : QStringLiteral("ложь"));
                break;
            }
            case ExerciseKind::Karnaugh: {
                std::array<int, 4> first, second;
                for (int &p : first) p = random.RandomBelow(8);
                for (int &p : second) p = random.RandomBelow(8);
                const auto task = BuildKarnaughTask(KarnaughLevels[size_t(l - 1)], first, second);
                e.texts << task.text;
                for (const RegionString &cells : task.expected) e.answers << Cells(cells);
                break;
            }
            case ExerciseKind::Sports: {
                std::array<int, SportsShuffleSteps> shuffle;
                for (int &r : shuffle) r = random.RandomBelow(8);
                RegionCountArray counts;
                for (int &c : counts) c = random.RandomBelow(50);
                const int hidden = random.RandomBelow(9) + 1;
                const SportsTask task = BuildSportsTask(l == 1 ? 9 : 17, shuffle, counts, hidden);
                e.texts << task.story;
                for (int group : task.questions) {
                    e.answers << GroupDescriptions[size_t(group)] + QStringLiteral(" — ") +
                                     SumRegionCounts(GroupMasks[size_t(group)], counts);
                }
                e.answers << QStringLiteral("Чему равно Х — ") +
                                 SumRegionCounts(GroupMasks[size_t(hidden - 1)], counts);
                break;
            }
            case ExerciseKind::Sectors: {
                const int t = level > 0 ? level : i % 7 + 1;
                const SectorTask &task = SectorTasks[size_t(t - 1)];
                RegionCountArray counts;
                for (int &c : counts) c = (random.RandomBelow(20) + 1) * 10;
                if (t >= 6) counts[1] = counts[4] = 0;
                const int hidden = random.RandomBelow(task.QuestionCount) + 1;
                for (int k = 1; k <= task.QuestionCount; ++k) {
                    e.texts << SectorQuestionText(task, k, counts, k == hidden);
                }
                e.answers << QStringLiteral("? = ") +
                                 SumRegionCounts(task.Masks[size_t(hidden - 1)], counts);
                break;
            }
            default: {
                const Mode mode = EulerModeOfGrade(kind);
                EulerPicks picks;
                for (int &a : picks.args) a = random.RandomBelow(mode.operands);
                for (int &o : picks.ops) o = random.RandomBelow(mode.operators);
                const EulerTask task = BuildEulerTask(l, picks);
                e.texts << task.text;
                e.answers << EulerAnswer(mode.circles, task.expected);
                break;
            }
        }
    }
    return e;
}

// Where each piece first occurs after the one before; -1 for a piece missing
// or out of order.
int MissingInOrder(const QString &text, const QStringList &pieces) {
    qsizetype from = 0;
    for (int i = 0; i < pieces.size(); ++i) {
        const qsizetype at = text.indexOf(Flat(pieces[i]), from);
        if (at < 0) return i;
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
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

void AddKindRows() {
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
        QVERIFY(layout.firstKeyPage >= 1);
        QVERIFY(layout.pageCount > layout.firstKeyPage);

        const QString tasks = PdfText(pdf, 1, layout.firstKeyPage);
        const QString key = PdfText(pdf, layout.firstKeyPage + 1);
        QVERIFY(!tasks.isEmpty() && !key.isEmpty());
        QList<int> all;
        for (int k = 1; k <= count; ++k) all << k;
        QCOMPARE(TaskNumbers(tasks), all);
        QCOMPARE(TaskNumbers(key), all);

        QVERIFY(Flat(tasks).startsWith(KindTitle(kind)));
        QVERIFY(tasks.contains(QStringLiteral("Вариант %1").arg(variant)));
        QVERIFY(tasks.contains(QStringLiteral("Фамилия, имя: ___")));
        QVERIFY(!tasks.contains(QStringLiteral("Ответы")));
        QVERIFY(Flat(key).startsWith(QStringLiteral("Ответы. ") + KindTitle(kind)));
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
            QVERIFY(PdfText(pdf, page, page).contains(QStringLiteral("Ответы (продолжение)")));
        }
        if (kind == ExerciseKind::Statements) {
            QCOMPARE(Flat(tasks).count(QStringLiteral("истина ложь")), count);
        }
        if (kind == ExerciseKind::Sports) {
            QCOMPARE(Flat(tasks).count(QStringLiteral(" — __________")), 5 * count);
        }
    }

    // The sheet shows the builders' tasks, and its key their answers, in order.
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
        const Expected expected = FromBuilders(kind, count, level, variant);
        const QString tasks = Flat(PdfText(pdf, 1, layout.firstKeyPage));
        const QString key = Flat(PdfText(pdf, layout.firstKeyPage + 1));

        const int missingText = MissingInOrder(tasks, expected.texts);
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

    void sameVariantSameSheetOtherVariantOtherTasks_data() { AddKindRows(); }
    void sameVariantSameSheetOtherVariantOtherTasks() {
        QFETCH(ExerciseKind, kind);
        QFETCH(int, count);
        QFETCH(int, level);
        QFETCH(int, variant);
        const QString once = Write(BuildWorksheet(kind, count, level, variant), "once.pdf");
        const QString again = Write(BuildWorksheet(kind, count, level, variant), "again.pdf");
        const int other = variant == VariantRandom::LastVariant ? 1 : variant + 1;
        const QString otherPdf = Write(BuildWorksheet(kind, count, level, other), "other.pdf");
        QVERIFY(!once.isEmpty() && !again.isEmpty() && !otherPdf.isEmpty());
        QCOMPARE(PdfText(again), PdfText(once));

        // Apart from the variant's number, the other sheet's tasks differ.
        auto tasksOnly = [](QString text, int v) {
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
    }
    void renderedPagesShowTheDiagrams() {
        QFETCH(ExerciseKind, kind);
        QFETCH(int, level);
        constexpr int Dpi = 150;
        SheetLayout layout;
        const QString pdf = Write(BuildWorksheet(kind, 6, level, 21), "drawn.pdf", &layout);
        QVERIFY(!pdf.isEmpty());
        QVERIFY(!layout.diagrams.isEmpty());
        auto toPixels = [](QPointF mm) { return (mm * Dpi / 25.4).toPoint(); };
        auto inUnits = [](const QRectF &mm) {
            return QRectF(mm.topLeft() * UnitsPerMm, mm.size() * UnitsPerMm);
        };
        auto regions = [](SheetDiagram::Shape shape) {
            if (shape == SheetDiagram::Shape::Karnaugh) {
                QList<int> cells;
                for (int k = 0; k < 16; ++k) cells << k;
                return cells;
            }
            if (shape == SheetDiagram::Shape::TwoCircles) return QList<int>{0, 1, 2, 7};
            return QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
        };

        int keyDiagrams = 0;
        for (const PlacedDiagram &placed : layout.diagrams) {
            const bool inKey = !placed.shaded.isEmpty();
            QCOMPARE(inKey, placed.page >= layout.firstKeyPage);
            keyDiagrams += inKey;
        }
        // The sports and sector keys answer in numbers and digits, not pictures.
        const bool pictureKey = kind != ExerciseKind::Sports && kind != ExerciseKind::Sectors;
        QCOMPARE(keyDiagrams > 0, pictureKey);

        for (const bool key : {false, true}) {
            if (key && !pictureKey) continue;
            const auto placed =
                std::find_if(layout.diagrams.cbegin(), layout.diagrams.cend(),
                             [key](const PlacedDiagram &d) { return d.shaded.isEmpty() != key; });
            QVERIFY(placed != layout.diagrams.cend());
            const QImage page = RenderedPage(pdf, placed->page + 1, Dpi);
            QVERIFY(!page.isNull());
            // A4 at the resolution asked, give or take the last pixel's rounding.
            QVERIFY(qAbs(page.width() - 210 * Dpi / 25.4) < 1.5);
            QVERIFY(qAbs(page.height() - 297 * Dpi / 25.4) < 1.5);
            const QRectF rect = inUnits(placed->rectMm);

            // An outline passes through the point where circle X (or the grid) begins.
            const QPoint edge = toPixels(DiagramOutlinePoint(placed->shape, rect) / UnitsPerMm);
            bool inked = false;
            for (int dx = -2; dx <= 2; ++dx) inked |= IsDark(page.pixel(edge + QPoint(dx, 0)));
            QVERIFY2(inked, key ? "key" : "task");

            for (int region : regions(placed->shape)) {
                const QPoint at =
                    toPixels(DiagramRegionPoint(placed->shape, rect, region) / UnitsPerMm);
                const QRgb pixel = page.pixel(at);
                const bool shaded = key && placed->shaded[region] == QLatin1Char('1');
                QVERIFY2(shaded ? IsShade(pixel) : IsPaper(pixel),
                         qPrintable(QStringLiteral("%1 region %2: %3")
                                        .arg(key ? "key" : "task")
                                        .arg(region)
                                        .arg(QColor(pixel).name())));
            }
        }
    }

    // A file that cannot be written leaves nothing behind, and one that was
    // there before keeps its old contents.
    void writesAWholeFileOrNone() {
        const Worksheet sheet = BuildWorksheet(ExerciseKind::Statements, 3, 1, 1);
        QString error;
        const QString missingFolder = dir_.filePath(QStringLiteral("нет/лист.pdf"));
        QVERIFY(!WriteWorksheetPdf(sheet, missingFolder, &error));
        QVERIFY(error.contains(QStringLiteral("нет папки")));
        QVERIFY(!QFile::exists(missingFolder));

        QVERIFY(!WriteWorksheetPdf(sheet, dir_.path(), &error));
        QVERIFY(error.contains(QStringLiteral("это папка")));

        const QString kept = dir_.filePath(QStringLiteral("kept.pdf"));
        QVERIFY(WriteWorksheetPdf(sheet, kept, &error));
        const QString before = PdfText(kept);
        QVERIFY(before.contains(QStringLiteral("Задание 3")));
        QVERIFY(WriteWorksheetPdf(BuildWorksheet(ExerciseKind::Statements, 2, 1, 1), kept, &error));
        QVERIFY(!PdfText(kept).contains(QStringLiteral("Задание 3")));
        // Only the sheet itself is left in the folder: no temporary file.
        QCOMPARE(
            QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("kept")),
            QStringList{QStringLiteral("kept.pdf")});
    }
};

QTEST_MAIN(WorksheetsTest)
#include "tst_worksheets.moc"
