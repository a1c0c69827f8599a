/*
 * Starts the built Project1 as a separate process for each case and judges it only by what a
 * caller can see: exit status, standard output, standard error and the files it leaves. Arguments
 * and expected messages in the data tables carry the marker DIR, which is replaced by a shared
 * temporary folder just before use. Two tests require that folder to be empty after a refused
 * start, so tests that write files there remove them again. Finished sheets are checked by
 * building the same sheet in this process and comparing the text of the two PDFs.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "pdftools.h"
#include "programrun.h"
#include "teacher/worksheet.h"
#include "teacher/worksheetpdf.h"

// The program itself, run as a teacher runs it.
class CommandLineTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    using Run = ProgramRun;

    // PROJECT1_PATH is a string literal supplied by the build, as QStringLiteral requires. A test
    // can pass another environment; the default is Headless().
    static Run Project1(const QStringList &arguments,
                        const QProcessEnvironment &environment = Headless()) {
        return RunProgram(QStringLiteral(PROJECT1_PATH), arguments, environment);
    }

    // Turns "DIR/out.pdf" into a path inside the temporary folder. The list is taken by value, so
    // the caller's copy keeps its markers; every DIR in an argument is replaced, including one in
    // the middle of it.
    QStringList Filled(QStringList arguments) const {
        for (QString &argument : arguments) {
            argument.replace(QStringLiteral("DIR"), dir_.path());
        }
        return arguments;
    }

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void helpIsRussianAndNamesEveryOption_data() {
        QTest::addColumn<QString>("option");
        QTest::newRow("--help") << "--help";
        QTest::newRow("-h") << "-h";
    }
    void helpIsRussianAndNamesEveryOption() {
        QFETCH(QString, option);
        const Run run = Project1({option});
        QCOMPARE(run.status, 0);
        // Help that was asked for is a success: it goes to standard output with status 0, and
        // nothing may appear on standard error.
        QCOMPARE(run.err, QString());
        QVERIFY(run.out.startsWith(QStringLiteral("Использование:\n  Project1 ")));
        for (const char *name :
             {"--help", "--version", "--variant N", "--results ФАЙЛ.csv", "--worksheet ВИД",
              "--output ФАЙЛ.pdf", "--count K", "--level L", "--journal ЖУРНАЛ",
              "--pupil \"ФАМИЛИЯ ИМЯ\"", "--class КЛАСС", "--journal-setup АДРЕС"}) {
            QVERIFY2(run.out.contains(QString::fromUtf8(name)), name);
        }
        // Goes through the program's own table of kinds, so a kind added there but not mentioned
        // in the help fails here with its id.
        for (const ExerciseKindInfo &info : ExerciseKinds) {
            QVERIFY2(run.out.contains(QLatin1String(info.id)), info.id);
        }
        QVERIFY(run.out.contains(QStringLiteral("Параметры:")));
        // Guards against the English headings of a standard help text showing up beside the
        // Russian ones.
        QVERIFY(!run.out.contains(QStringLiteral("Usage")));
        QVERIFY(!run.out.contains(QStringLiteral("Options")));
    }

    void versionIsRussian_data() {
        QTest::addColumn<QString>("option");
        QTest::newRow("--version") << "--version";
        QTest::newRow("-v") << "-v";
    }
    void versionIsRussian() {
        QFETCH(QString, option);
        const Run run = Project1({option});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QString());
        // Only the first line is fixed, so further lines may follow it.
        QCOMPARE(run.out.section('\n', 0, 0),
                 QStringLiteral("Project1 (МО Квазорск Школа 5), версия 2.7"));
    }

    // Every mistake is named in Russian on stderr, the status is 2, and no
    // file is left behind.
    void badOptionsAreRefused_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // Written out by hand and not taken from ExerciseKinds, so the message's wording, the set
        // of kinds and their order are all pinned.
        const QString kinds = QStringLiteral(
            "euler-7, euler-8, euler-9, euler-10, training, statements, sectors, sports, "
            "karnaugh, oge-3, oge-8, ege-2, ege-15");
        // A complete, valid request. Cases built on it can be refused only for the option they
        // add.
        const QStringList sheet{"--worksheet", "euler-9", "--output", "DIR/out.pdf"};
        // The base is copied on the way in, so sheet itself never grows from one case to the next.
        auto with = [](QStringList base, const QStringList &more) { return base << more; };
        // clang-format off
        QTest::newRow("unknown option") << QStringList{"--bogus"} << "неизвестный параметр «--bogus»";
        QTest::newRow("unknown short option") << QStringList{"-x"} << "неизвестный параметр «-x»";
        QTest::newRow("stray argument") << QStringList{"extra"} << "лишний аргумент «extra»";
        QTest::newRow("variant not a number") << QStringList{"--variant", "abc"} << "номер варианта — целое число от 1 до 999999, а не «abc»";
        // This value and the next one lie just outside the allowed range of 1 to 999999, one at
        // each end.
        QTest::newRow("variant 0") << QStringList{"--variant", "0"} << "номер варианта — целое число от 1 до 999999, а не «0»";
        QTest::newRow("variant 1000000") << QStringList{"--variant", "1000000"} << "номер варианта — целое число от 1 до 999999, а не «1000000»";
        QTest::newRow("variant without value") << QStringList{"--variant"} << "у параметра «--variant» нет значения";
        // An equals sign with nothing after it is an empty value, reported differently from an
        // option with no value at all, as in the case above.
        QTest::newRow("results without a name") << QStringList{"--results="} << "у параметра «--results» пустое имя файла";
        QTest::newRow("output without a sheet") << QStringList{"--output", "DIR/out.pdf"} << "параметр «--output» действует только вместе с --worksheet";
        QTest::newRow("count without a sheet") << QStringList{"--count", "3"} << "параметр «--count» действует только вместе с --worksheet";
        QTest::newRow("level without a sheet") << QStringList{"--variant", "4", "--level", "2"} << "параметр «--level» действует только вместе с --worksheet";
        QTest::newRow("unknown kind") << QStringList{"--worksheet", "euler-11", "--output", "DIR/out.pdf"} << "неизвестный вид листа «euler-11»; возможны: " + kinds;
        // The kinds are matched with regard to case: "sports" is known, "Sports" is not.
        QTest::newRow("kind in capitals") << QStringList{"--worksheet", "Sports", "--output", "DIR/out.pdf"} << "неизвестный вид листа «Sports»; возможны: " + kinds;
        QTest::newRow("no output") << QStringList{"--worksheet", "karnaugh"} << "для листа нужен параметр --output ФАЙЛ.pdf";
        QTest::newRow("count 0") << with(sheet, {"--count", "0"}) << "число заданий — целое число от 1 до 100, а не «0»";
        QTest::newRow("count 101") << with(sheet, {"--count", "101"}) << "число заданий — целое число от 1 до 100, а не «101»";
        QTest::newRow("count in words") << with(sheet, {"--count", "ten"}) << "число заданий — целое число от 1 до 100, а не «ten»";
        // Joined with an equals sign, so that -5 cannot be read as an option of its own.
        QTest::newRow("count negative") << with(sheet, {"--count=-5"}) << "число заданий — целое число от 1 до 100, а не «-5»";
        QTest::newRow("count with a fraction") << with(sheet, {"--count", "2.5"}) << "число заданий — целое число от 1 до 100, а не «2.5»";
        QTest::newRow("euler level 0") << with(sheet, {"--level", "0"}) << "уровень листа «euler-9» — целое число от 1 до 5, а не «0»";
        // The highest level depends on the kind, so the cases from here to the training one each
        // go one past their own limit: 6 where it is 5, 21 where it is 20, 13 where it is 12.
        QTest::newRow("euler level 6") << with(sheet, {"--level", "6"}) << "уровень листа «euler-9» — целое число от 1 до 5, а не «6»";
        QTest::newRow("statements level 21") << QStringList{"--worksheet", "statements", "--output", "DIR/out.pdf", "--level", "21"} << "уровень листа «statements» — целое число от 1 до 20, а не «21»";
        QTest::newRow("karnaugh level 13") << QStringList{"--worksheet", "karnaugh", "--output", "DIR/out.pdf", "--level", "13"} << "уровень листа «karnaugh» — целое число от 1 до 12, а не «13»";
        QTest::newRow("sectors level 8") << QStringList{"--worksheet", "sectors", "--output", "DIR/out.pdf", "--level", "8"} << "уровень листа «sectors» — целое число от 1 до 7, а не «8»";
        QTest::newRow("sports level 3") << QStringList{"--worksheet", "sports", "--output", "DIR/out.pdf", "--level", "3"} << "уровень листа «sports» — целое число от 1 до 2, а не «3»";
        QTest::newRow("training level 4") << QStringList{"--worksheet", "training", "--output", "DIR/out.pdf", "--level", "4"} << "уровень листа «training» — целое число от 1 до 3, а не «4»";
        QTest::newRow("sheet variant 0") << with(sheet, {"--variant", "0"}) << "номер варианта — целое число от 1 до 999999, а не «0»";
        QTest::newRow("results with a sheet") << with(sheet, {"--results", "DIR/log.csv"}) << "параметр «--results» не действует вместе с --worksheet: лист не проверяет ответы";
        QTest::newRow("output in a missing folder") << QStringList{"--worksheet", "sports", "--output", "DIR/нет/out.pdf"} << "не удалось записать «DIR/нет/out.pdf»: нет папки «DIR/нет»";
        QTest::newRow("results and a journal") << QStringList{"--results", "DIR/a.csv", "--journal", "DIR"} << "параметры «--results» и «--journal» вместе не действуют: журнал ведётся один";
        QTest::newRow("journal without a value") << QStringList{"--journal="} << "у параметра «--journal» пустое значение";
        QTest::newRow("journal with a sheet") << with(sheet, {"--journal", "DIR"}) << "параметр «--journal» не действует вместе с --worksheet: лист не проверяет ответы";
        QTest::newRow("pupil with a sheet") << with(sheet, {"--pupil", "Иванов Пётр"}) << "параметр «--pupil» не действует вместе с --worksheet: лист не проверяет ответы";
        // One letter over the limit of 60. The letters are Cyrillic, two bytes each in UTF-8, and
        // the message speaks of characters.
        QTest::newRow("a pupil too long") << QStringList{"--pupil", QString(61, u'я')} << "имя ученика — от 1 до 60 печатных знаков, а не «" + QString(61, u'я') + "»";
        QTest::newRow("a blank pupil") << QStringList{"--pupil", "  "} << "имя ученика — от 1 до 60 печатных знаков, а не «  »";
        // The hexadecimal escape ends at the Cyrillic letter, which is not a hex digit, so the
        // string is 8, one control character and Б.
        QTest::newRow("a class with a control character") << QStringList{"--class", "8\x01Б"} << "класс — от 1 до 10 печатных знаков, а не «8\x01Б»";
        QTest::newRow("setup with a variant") << QStringList{"--journal-setup", "postgresql://localhost/school", "--variant", "3"} << "параметр «--variant» не действует вместе с --journal-setup";
        QTest::newRow("setup without an address") << QStringList{"--journal-setup"} << "у параметра «--journal-setup» нет значения";
        // DIR alone is the temporary folder itself, which exists, so the output names a folder
        // where a file is needed.
        QTest::newRow("output is a folder") << QStringList{"--worksheet", "sports", "--output", "DIR"} << "не удалось записать «DIR»: это папка";
        // clang-format on
    }
    void badOptionsAreRefused() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const Run run = Project1(Filled(arguments));
        QCOMPARE(run.status, 2);
        QCOMPARE(run.out, QString());
        // The message must run to the end of its line, because the newline is part of the search.
        // Using contains lets other lines surround it on standard error.
        QVERIFY2(
            run.err.contains(QStringLiteral("Project1: ") +
                             QString(message).replace(QStringLiteral("DIR"), dir_.path()) + '\n'),
            qUtf8Printable(run.err));
        // A file that cannot be written is no mistake in the options, so the pointer to --help is
        // required only for the other refusals.
        if (!run.err.contains(QStringLiteral("не удалось записать"))) {
            QVERIFY(run.err.endsWith(QStringLiteral("\nСправка: Project1 --help\n")));
        }
        // Hidden entries are listed too, so a leftover temporary file would be noticed. The folder
        // is shared, so this holds only while other tests clean up after themselves.
        QCOMPARE(
            QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList());
    }

    // A journal given on the command line that cannot be written stops the
    // start with the reason, before a window opens.
    void journalThatCannotBeWritten_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // clang-format off
        QTest::newRow("a missing folder") << QStringList{"--journal", "DIR/нет"} << "Project1: журнал «DIR/нет»: ";
        // Here the parent exists but is the plain file created in the test, so the folder cannot
        // be made beneath it.
        QTest::newRow("a folder under a file") << QStringList{"--journal", "DIR/файл/класс"} << "Project1: журнал «DIR/файл/класс»: ";
        QTest::newRow("an address without a host") << QStringList{"--journal", "postgresql://"} << "Project1: журнал «postgresql://»: ";
        QTest::newRow("a results file in a missing folder") << QStringList{"--results", "DIR/нет/log.csv"} << "Project1: журнал «DIR/нет/log.csv»: ";
        // clang-format on
    }
    void journalThatCannotBeWritten() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QFile file(dir_.filePath(QStringLiteral("файл")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // These starts ask for no sheet, so the program would go on to open its window; the
        // offscreen platform lets it run without a display.
        const Run run = Project1(Filled(arguments)
                                 << QStringLiteral("-platform") << QStringLiteral("offscreen"));
        // Removed before the first check, because a failing check returns at once and would leave
        // the file in the shared folder.
        file.remove();
        QCOMPARE(run.status, 2);
        // The pattern below escapes this text, since paths and addresses contain characters
        // special to it. The text must begin a line and be followed on that line by at least one
        // lower-case Russian letter, so a bare prefix or a purely English reason fails.
        const QString expected = QString(message).replace(QStringLiteral("DIR"), dir_.path());
        // The reason follows, in Russian, on the line's end.
        const QRegularExpression said(QStringLiteral("(^|\\n)") +
                                      QRegularExpression::escape(expected) +
                                      QStringLiteral("[^\\n]*[а-я][^\\n]*\\n"));
        QVERIFY2(run.err.contains(said), qUtf8Printable(run.err));
        QCOMPARE(
            QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList());
    }

    // No display is needed: the program picks the offscreen platform itself;
    // a platform that is given is kept, and so are Qt's other options.
    void writesASheetWithoutADisplay_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no display") << QStringList{};
        QTest::newRow("-platform given") << QStringList{"-platform", "offscreen"};
        QTest::newRow("Qt style option") << QStringList{"-style", "fusion"};
    }
    void writesASheetWithoutADisplay() {
        QFETCH(QStringList, arguments);
        const QString pdf = dir_.filePath(QStringLiteral("лист заданий.pdf"));
        // The extra options come first, so the sheet's own options also have to be understood
        // after ones meant for Qt. The output path has a space and Cyrillic letters and is passed
        // as one argument.
        const Run run =
            Project1(arguments + QStringList{"--worksheet", "karnaugh", "--output", pdf, "--count",
                                             "4", "--level", "7", "--variant", "321"});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QString());
        // Only the program's own messages are forbidden here; standard error may still carry lines
        // from elsewhere.
        QVERIFY2(!run.err.contains(QStringLiteral("Project1:")), qUtf8Printable(run.err));

        // The very sheet the builders make for these options.
        const QString same = dir_.filePath(QStringLiteral("same.pdf"));
        QVERIFY(
            WriteWorksheetPdf(BuildWorksheet(ExerciseKind::Karnaugh, 4, 7, 321), same, nullptr));
        // The text is compared and not the bytes, so details of the PDF that do not show in its
        // text cannot fail the test.
        QCOMPARE(PdfText(pdf), PdfText(same));
        QVERIFY(PdfText(pdf).contains(QStringLiteral("Вариант 321")));
        // The next data row writes to the same names, and the tests of refused starts need the
        // folder empty.
        QFile::remove(pdf);
        QFile::remove(same);
    }

    // Without --variant a sheet gets a number of its own, printed on it; the
    // defaults are ten tasks at the first level.
    void defaults() {
        const QString pdf = dir_.filePath(QStringLiteral("default.pdf"));
        const Run run = Project1({"--worksheet", "statements", "--output", pdf});
        QCOMPARE(run.status, 0);
        const QString text = PdfText(pdf);
        // Reads the number back from the sheet, as it is chosen by the program and cannot be known
        // in advance.
        static const QRegularExpression variant(QStringLiteral("Вариант (\\d+)\\n"));
        const QRegularExpressionMatch match = variant.match(text);
        QVERIFY(match.hasMatch());
        const int number = match.captured(1).toInt();
        QVERIFY(number >= 1 && number <= 999999);
        const QString same = dir_.filePath(QStringLiteral("same.pdf"));
        // Ten tasks at level 1 with the number just read must give the same text. This proves both
        // defaults, and also that the printed number is enough to make the sheet again.
        QVERIFY(WriteWorksheetPdf(BuildWorksheet(ExerciseKind::Statements, 10, 1, number), same,
                                  nullptr));
        QCOMPARE(text, PdfText(same));
        QFile::remove(pdf);
        QFile::remove(same);
    }
};

QTEST_MAIN(CommandLineTest)
#include "tst_commandline.moc"
