/*
 * Exports worksheets to Moodle XML, reads the result back and compares it with what went in. Most
 * exports run Project1 as a separate process through RunProgram; the last two tests call
 * WriteMoodleXml directly. A bank is first judged by xmllint, then turned by ReadBank into a flat
 * list of questions, which is matched in order against the worksheet BuildWorksheet makes in this
 * process. That match works because the same kind, count, level and variant must give the same
 * sheet on both sides. The tests share one temporary folder, which has to be empty when each of
 * them starts.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include "logic/ege15task.h"
#include "logic/ege2task.h"
#include "logic/oge3task.h"
#include "logic/oge8task.h"
#include "programrun.h"
#include "teacher/moodlexml.h"
#include "teacher/variantrandom.h"
#include "teacher/worksheet.h"

// Lets a QVariant hold ExerciseKind, which is how QTest::addColumn and QFETCH carry a data row.
// The macro specialises a Qt template, so it has to stand at global scope, outside the unnamed
// namespace.
Q_DECLARE_METATYPE(ExerciseKind)

namespace {

// The values stay strings as they were read, so the tests compare the written form: a fraction
// must be "100", and "100.0" would not do.
struct Answer {
    QString text;
    QString fraction;
    QString tolerance;  // null when the answer has none
};

// A question of a bank as Moodle reads it.
struct Question {
    // The type attribute as written. A category is a question element too, so it takes a place in
    // the list with the type "category" and no answers.
    QString type;
    QString name;
    QString category;  // a category's path
    QString text;      // the question's HTML
    QString feedback;  // the general feedback's HTML
    QList<Answer> answers;
};

// The text of the <text> child of the element the reader is on.
QString InnerText(QXmlStreamReader &xml) {
    QString text;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("text")) {
            text = xml.readElementText();
        } else {
            xml.skipCurrentElement();
        }
    }
    return text;
}

// Walks quiz, question and the question's children in three nested loops. The error is written
// only when something is wrong and is not cleared here, so the caller has to pass an empty string
// to be able to test it afterwards.
QList<Question> ReadBank(const QByteArray &bytes, QString *error) {
    QList<Question> questions;
    QXmlStreamReader xml(bytes);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("quiz")) {
        *error = QStringLiteral("no <quiz>");
        return {};
    }
    while (xml.readNextStartElement()) {
        // The reader is strict at this level: one foreign element under the root drops the
        // questions read so far and fails the bank. Unknown elements inside a question are skipped
        // instead.
        if (xml.name() != QLatin1String("question")) {
            *error = QStringLiteral("<quiz> holds <%1>").arg(xml.name());
            return {};
        }
        Question q;
        q.type = xml.attributes().value(QLatin1String("type")).toString();
        while (xml.readNextStartElement()) {
            // The name is a view into the reader's data, so it may be used only until the reader
            // moves on. Each branch advances the reader after the last comparison it needs.
            const QStringView name = xml.name();
            if (name == QLatin1String("name")) {
                q.name = InnerText(xml);
            } else if (name == QLatin1String("category")) {
                q.category = InnerText(xml);
            } else if (name == QLatin1String("questiontext")) {
                // A wrong format is noted but reading goes on; the tests fail on the error text,
                // not on a short list.
                if (xml.attributes().value(QLatin1String("format")) != QLatin1String("html")) {
                    *error = QStringLiteral("question text not HTML");
                }
                q.text = InnerText(xml);
            } else if (name == QLatin1String("generalfeedback")) {
                q.feedback = InnerText(xml);
            } else if (name == QLatin1String("answer")) {
                Answer answer;
                answer.fraction = xml.attributes().value(QLatin1String("fraction")).toString();
                while (xml.readNextStartElement()) {
                    if (xml.name() == QLatin1String("text")) {
                        answer.text = xml.readElementText();
                    } else if (xml.name() == QLatin1String("tolerance")) {
                        answer.tolerance = xml.readElementText();
                    } else {
                        xml.skipCurrentElement();
                    }
                }
                q.answers << answer;
            } else {
                // Skipping the whole element keeps the nesting in step. Without it the next
                // readNextStartElement would step into the unknown element and take its children
                // for the question's.
                xml.skipCurrentElement();
            }
        }
        questions << q;
    }
    // readNextStartElement returns false both at a closing tag and on a parse error, so a bank cut
    // off halfway would look like one that ended early. This check tells them apart.
    if (xml.hasError()) *error = xml.errorString();
    return questions;
}

// xmllint's verdict: empty when the file is well-formed.
QString XmllintComplaint(const QString &path) {
    QProcess lint;
    lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
    // False covers both a program that did not start and one still running after 60 seconds.
    if (!lint.waitForFinished(60000)) return QStringLiteral("xmllint did not finish");
    const QString said = QString::fromUtf8(lint.readAllStandardError());
    // Anything on standard error counts as a complaint, so a warning fails the test even when the
    // exit code is 0.
    if (lint.exitStatus() != QProcess::NormalExit || lint.exitCode() != 0 || !said.isEmpty()) {
        return QStringLiteral("xmllint: %1 %2").arg(lint.exitCode()).arg(said);
    }
    return {};
}

}  // namespace

// Qt Test calls initTestCase once, then each test slot once per row of its _data slot, with
// cleanup after every row. The slots share dir_, so a file left by one row would break the folder
// comparisons of the next.
class MoodleXmlTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    using Run = ProgramRun;

    // PROJECT1_PATH has to be a string literal given by the build, since QStringLiteral takes
    // nothing else.
    static Run Project1(const QStringList &arguments) {
        return RunProgram(QStringLiteral(PROJECT1_PATH), arguments);
    }

    // Hidden entries and folders are listed as well, so a temporary file or a folder left beside
    // the bank shows up in the comparisons.
    QStringList Entries() const {
        return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        // A failure in initTestCase stops the whole run, so a machine without xmllint gets this
        // one message and not a failure for every row.
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty(),
                 "xmllint (Debian's libxml2-utils) is needed: it checks the banks are well-formed");
    }
    void cleanup() {
        // QFile::remove deletes files and not folders, so a test that made a subfolder would have
        // to remove it itself.
        for (const QString &name : Entries()) QFile::remove(dir_.filePath(name));
    }

    // The program's bank is well-formed, in one category named by kind, level
    // and variant, and asks the builders' tasks with their answers.
    void bankHoldsTheBuildersTasks_data() {
        // The column names and types have to match the QFETCH calls in the test.
        QTest::addColumn<ExerciseKind>("kind");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("category");
        // clang-format off
        QTest::newRow("statements level 1") << ExerciseKind::Statements << 10 << 1 << 3 << "$course$/Тренажёр/Высказывания/Уровень 1/Вариант 3";
        QTest::newRow("statements level 20") << ExerciseKind::Statements << 25 << 20 << 999999 << "$course$/Тренажёр/Высказывания/Уровень 20/Вариант 999999";
        QTest::newRow("sectors in turn") << ExerciseKind::Sectors << 9 << 0 << 4 << "$course$/Тренажёр/Запросы (массивы)/Задачи 1–7 по порядку/Вариант 4";
        // For sectors the level is the number of the task, so 6 gives «Задача 6»; the row above,
        // with 0, takes tasks 1–7 in turn.
        QTest::newRow("sectors task 6") << ExerciseKind::Sectors << 3 << 6 << 6 << "$course$/Тренажёр/Запросы (массивы)/Задача 6/Вариант 6";
        // For sports the level stands for the school grade: 1 gives «7 класс» and 2, in the next
        // row, «8 класс».
        QTest::newRow("sports 7th grade") << ExerciseKind::Sports << 2 << 1 << 9 << "$course$/Тренажёр/Задача на спортивные секции/7 класс/Вариант 9";
        QTest::newRow("sports 8th grade") << ExerciseKind::Sports << 3 << 2 << 10 << "$course$/Тренажёр/Задача на спортивные секции/8 класс/Вариант 10";
        QTest::newRow("oge-3 level 1") << ExerciseKind::Oge3 << 10 << 1 << 1 << "$course$/Тренажёр/ОГЭ: задание 3/Уровень 1/Вариант 1";
        QTest::newRow("oge-3 level 10") << ExerciseKind::Oge3 << 30 << 10 << 17 << "$course$/Тренажёр/ОГЭ: задание 3/Уровень 10/Вариант 17";
        QTest::newRow("oge-8 level 1") << ExerciseKind::Oge8 << 10 << 1 << 2 << "$course$/Тренажёр/ОГЭ: задание 8/Уровень 1/Вариант 2";
        QTest::newRow("oge-8 level 8") << ExerciseKind::Oge8 << 20 << 8 << 123456 << "$course$/Тренажёр/ОГЭ: задание 8/Уровень 8/Вариант 123456";
        QTest::newRow("ege-2 level 1") << ExerciseKind::Ege2 << 10 << 1 << 5 << "$course$/Тренажёр/ЕГЭ: задание 2/Уровень 1/Вариант 5";
        QTest::newRow("ege-2 level 8") << ExerciseKind::Ege2 << 15 << 8 << 31 << "$course$/Тренажёр/ЕГЭ: задание 2/Уровень 8/Вариант 31";
        QTest::newRow("ege-15 level 2") << ExerciseKind::Ege15 << 10 << 2 << 7 << "$course$/Тренажёр/ЕГЭ: задание 15/Уровень 2/Вариант 7";
        QTest::newRow("ege-15 level 9") << ExerciseKind::Ege15 << 10 << 9 << 8 << "$course$/Тренажёр/ЕГЭ: задание 15/Уровень 9/Вариант 8";
        // clang-format on
    }
    void bankHoldsTheBuildersTasks() {
        QFETCH(ExerciseKind, kind);
        QFETCH(int, count);
        QFETCH(int, level);
        QFETCH(int, variant);
        QFETCH(QString, category);
        // The name holds a space and Cyrillic letters, so each row also checks that such a path
        // comes through the command line and the file system unchanged.
        const QString path = dir_.filePath(QStringLiteral("банк вопросов.xml"));
        QStringList arguments{
            "--worksheet", KindId(kind),           "--output",  path,
            "--count",     QString::number(count), "--variant", QString::number(variant)};
        // Level 0 leaves the option off, while the same 0 goes to BuildWorksheet below. The
        // program's default for sectors therefore has to build the sheet that level 0 builds.
        if (level > 0) arguments << "--level" << QString::number(level);
        const Run run = Project1(arguments);
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QString());
        // Only the program's own messages, marked by this prefix, count as a failure; other output
        // on standard error is let through. The refusal test expects its message under the same
        // prefix.
        QVERIFY2(!run.err.contains(QStringLiteral("Project1:")), qUtf8Printable(run.err));
        QCOMPARE(Entries(), QStringList{QStringLiteral("банк вопросов.xml")});
        const QString lint = XmllintComplaint(path);
        QVERIFY2(lint.isEmpty(), qUtf8Printable(lint));

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The declaration must start at byte 0, so a byte order mark before it would fail here.
        QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        QString error;
        const QList<Question> bank = ReadBank(bytes, &error);
        QVERIFY2(error.isEmpty(), qUtf8Printable(error));

        // One category, first, so that every question lands in it.
        QVERIFY(!bank.isEmpty());
        QCOMPARE(bank.first().type, QStringLiteral("category"));
        QCOMPARE(bank.first().category, category);
        for (int i = 1; i < bank.size(); ++i) QVERIFY(bank[i].type != QLatin1String("category"));

        // The same tasks and answers as the worksheet the builders make.
        const Worksheet sheet = BuildWorksheet(kind, count, level, variant);
        // Both sheets have to come out alike from the four arguments alone. Anything else that
        // BuildWorksheet drew on, such as the time, would break the comparisons below.
        QCOMPARE(sheet.tasks.size(), count);
        // The next bank entry to check; entry 0 is the category. Three sports stories of five
        // questions each move it from 1 to 16, which then has to be the bank's size.
        int at = 1;
        for (int k = 0; k < sheet.tasks.size(); ++k) {
            const SheetTask &task = sheet.tasks[k];
            const QString name = QStringLiteral("Задание %1").arg(k + 1);
            // A statement has no list of questions: the task itself becomes one true/false
            // question, judged by task.truth. The answer true comes first, so a true statement has
            // the fractions "100" and "0", a false one "0" and "100".
            if (kind == ExerciseKind::Statements) {
                QVERIFY(at < bank.size());
                const Question &q = bank[at++];
                QCOMPARE(q.type, QStringLiteral("truefalse"));
                QCOMPARE(q.name, name);
                QVERIFY2(q.text.contains(task.text.toHtmlEscaped()), qUtf8Printable(q.text));
                QCOMPARE(q.answers.size(), 2);
                QCOMPARE(q.answers[0].text, QStringLiteral("true"));
                QCOMPARE(q.answers[1].text, QStringLiteral("false"));
                QCOMPARE(q.answers[0].fraction, task.truth ? "100" : "0");
                QCOMPARE(q.answers[1].fraction, task.truth ? "0" : "100");
                QVERIFY(q.feedback.contains(QStringLiteral("Ответ: ") + TruthText(task.truth)));
                continue;
            }
            // The sports story asks five questions, a Moodle question each.
            QCOMPARE(task.questions.size(), kind == ExerciseKind::Sports ? 5 : 1);
            for (int i = 0; i < task.questions.size(); ++i) {
                QVERIFY(at < bank.size());
                const Question &q = bank[at++];
                // Task 2's letters are a short answer, every other a number.
                const bool letters = kind == ExerciseKind::Ege2;
                QCOMPARE(q.type, letters ? QStringLiteral("shortanswer") : "numerical");
                // A task with one question keeps the plain name; otherwise the question's number
                // follows, as in «Задание 2, вопрос 3».
                QCOMPARE(q.name, task.questions.size() == 1
                                     ? name
                                     : name + QStringLiteral(", вопрос %1").arg(i + 1));
                QCOMPARE(q.answers.size(), 1);
                QCOMPARE(q.answers[0].text, task.questions[i].answer);
                QCOMPARE(q.answers[0].fraction, QStringLiteral("100"));
                // The tolerance "0" asks for the exact number. QString compares null and empty as
                // equal, so for letters an empty tolerance element would pass as well as none.
                QCOMPARE(q.answers[0].tolerance, letters ? QString() : QStringLiteral("0"));
                // The answer is expected unescaped, which holds as long as the builders' answers
                // have none of the characters HTML reserves. escapesWhatItMust covers an answer
                // with «<».
                QVERIFY2(q.feedback.startsWith(QStringLiteral("<p>Ответ: ") +
                                               task.questions[i].answer + QStringLiteral("</p>")),
                         qUtf8Printable(q.feedback));
                // Only the text up to its first line break is looked for; how the later lines are
                // marked up is not checked here.
                QVERIFY2(q.text.contains(task.text.section('\n', 0, 0).toHtmlEscaped()),
                         qUtf8Printable(q.text));
                // A task's table is an HTML table, row by row.
                if (!task.table.isEmpty() || !task.queries.isEmpty() || !task.grid.isEmpty()) {
                    QVERIFY(q.text.contains(QStringLiteral("<table")));
                }
                for (const SheetQueryRow &row : task.queries) {
                    // Both cells are sought as one string, so the query and its page count must
                    // stand side by side in the same row with nothing between them.
                    const QString cells = QStringLiteral("<td>") + row.query.toHtmlEscaped() +
                                          QStringLiteral("</td><td>") + row.pages +
                                          QStringLiteral("</td>");
                    QVERIFY2(q.text.contains(cells), qUtf8Printable(q.text));
                }
                for (const QStringList &row : task.grid.rows) {
                    QVERIFY(q.text.contains(QStringLiteral("<td>") +
                                            row.join(QStringLiteral("</td><td>")) +
                                            QStringLiteral("</td>")));
                }
                // The string stops after the label, so the rest of the row is left unchecked.
                for (const SheetTableRow &row : task.table.rows) {
                    QVERIFY(q.text.contains(QStringLiteral("<td>") + row.label.toHtmlEscaped()));
                }
            }
        }
        // Catches questions left over at the bank's end, which the loop above would not notice.
        QCOMPARE(at, bank.size());

        // The sheet's first task is the window's first: the generator's own draw.
        VariantRandom random(variant);
        // A fresh VariantRandom with the same variant must give the builder's first draw, so the
        // builder may take nothing from the generator before it. bank[1] is the first question
        // after the category. The other kinds have no such check.
        if (kind == ExerciseKind::Oge3) {
            QCOMPARE(bank[1].answers[0].text, QString::number(DrawOge3Task(level, random).answer));
        } else if (kind == ExerciseKind::Oge8) {
            QCOMPARE(bank[1].answers[0].text,
                     QString::number(DrawOge8Task(level, random).Answer()));
        } else if (kind == ExerciseKind::Ege2) {
            QCOMPARE(bank[1].answers[0].text, DrawEge2Task(level, random).answer);
        } else if (kind == ExerciseKind::Ege15) {
            QCOMPARE(bank[1].answers[0].text, QString::number(DrawEge15Task(level, random).answer));
        }
    }

    // The diagram kinds' answers are pictures: no bank, a Russian reason, status 2.
    void refusedWithoutAFile_data() {
        // DIR in the arguments and in the message stands for the temporary folder; the test puts
        // its path in both.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // The common end of the diagram kinds' message; each row puts its kind in front.
        const QString refused = QStringLiteral(
            " не выгружается в Moodle XML: его ответ — закрашенные области, а не текст или "
            "число; в .xml выгружаются statements, sectors, sports, oge-3, oge-8, ege-2, ege-15");
        // clang-format off
        for (const char *kind : {"euler-7", "euler-8", "euler-9", "euler-10", "training", "karnaugh"}) {
            QTest::addRow("%s", kind) << QStringList{"--worksheet", kind, "--output", "DIR/лист.xml"} << "лист «" + QLatin1String(kind) + "»" + refused;
        }
        // The suffix counts whatever its case, and a level given along with it does not change the
        // reason for the refusal.
        QTest::newRow("karnaugh, .XML in capitals") << QStringList{"--worksheet", "karnaugh", "--output", "DIR/лист.XML", "--level", "3"} << "лист «karnaugh»" + refused;
        // The program must not create the missing folder; the check for an empty folder at the end
        // of the test would find it.
        QTest::newRow("a missing folder") << QStringList{"--worksheet", "oge-3", "--output", "DIR/нет/лист.xml"} << "не удалось записать «DIR/нет/лист.xml»: нет папки «DIR/нет»";
        QTest::newRow("oge-8 level 9") << QStringList{"--worksheet", "oge-8", "--output", "DIR/лист.xml", "--level", "9"} << "уровень листа «oge-8» — целое число от 1 до 8, а не «9»";
        // The output here is a PDF, so the level's range holds whatever the format.
        QTest::newRow("oge-3 level 11") << QStringList{"--worksheet", "oge-3", "--output", "DIR/лист.pdf", "--level", "11"} << "уровень листа «oge-3» — целое число от 1 до 10, а не «11»";
        // clang-format on
    }
    void refusedWithoutAFile() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        for (QString &argument : arguments) argument.replace(QStringLiteral("DIR"), dir_.path());
        const Run run = Project1(arguments);
        QCOMPARE(run.status, 2);
        QCOMPARE(run.out, QString());
        // The line break at the end pins where the message stops, while a search instead of a
        // comparison leaves room for other output around it.
        const QString expected = QStringLiteral("Project1: ") +
                                 message.replace(QStringLiteral("DIR"), dir_.path()) + '\n';
        QVERIFY2(run.err.contains(expected), qUtf8Printable(run.err));
        QCOMPARE(Entries(), QStringList());
    }

    // Texts with the characters XML and HTML reserve, a CDATA end among them,
    // come back as written; an answer in words is a short answer.
    void escapesWhatItMust() {
        Worksheet sheet;
        sheet.kind = ExerciseKind::Oge3;
        sheet.level = 2;
        sheet.variant = 5;
        // Unescaped, «<b>» would read as a tag, «&&» would be ill-formed XML, and «]]>» would
        // close a CDATA section early.
        const QString tricky = QStringLiteral("НЕ (x < 7) && (x > 2) ]]> «A & B» \"q\" <b>");
        SheetTask numbered;
        numbered.text = tricky;
        numbered.queries << SheetQueryRow{QStringLiteral("A & (B | C) ]]>"), QStringLiteral("42")};
        numbered.questions << SheetQuestion{QString(), QStringLiteral("-12")};
        SheetTask worded;
        // Two CDATA ends in a row, for a writer that might handle only the first.
        worded.heading = QStringLiteral("]]>]]>");
        worded.text = QStringLiteral("Какое слово?");
        worded.questions << SheetQuestion{QStringLiteral("Слово"), QStringLiteral("и < или")};
        worded.keyNote = QStringLiteral("a]]>b");
        sheet.tasks << numbered << worded;

        const QString path = dir_.filePath(QStringLiteral("tricky.xml"));
        QString error;
        QVERIFY(WriteMoodleXml(sheet, path, &error));
        const QString lint = XmllintComplaint(path);
        QVERIFY2(lint.isEmpty(), qUtf8Printable(lint));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Makes sure the bank uses CDATA at all, the form in which a raw «]]>» would do harm.
        QVERIFY(bytes.contains("<![CDATA["));
        const QList<Question> bank = ReadBank(bytes, &error);
        QVERIFY2(error.isEmpty(), qUtf8Printable(error));
        // The category and the two tasks with one question each.
        QCOMPARE(bank.size(), 3);
        // Both tasks belong to a sheet of the same kind, so the type follows from the answer:
        // «-12» reads as a number and gives numerical, «и < или» gives shortanswer.
        QCOMPARE(bank[1].type, QStringLiteral("numerical"));
        QCOMPARE(bank[1].answers[0].text, QStringLiteral("-12"));
        // ReadBank has already undone the XML layer, so this is the HTML itself, where the
        // reserved characters must still be escaped. The query row makes a table follow straight
        // after the paragraph.
        QVERIFY2(bank[1].text.startsWith(QStringLiteral("<p>") + tricky.toHtmlEscaped() +
                                         QStringLiteral("</p><table")),
                 qUtf8Printable(bank[1].text));
        QVERIFY(bank[1].text.contains(QStringLiteral("<td>A &amp; (B | C) ]]&gt;</td>")));
        QCOMPARE(bank[2].type, QStringLiteral("shortanswer"));
        QCOMPARE(bank[2].answers[0].text, QStringLiteral("и < или"));
        QCOMPARE(bank[2].answers[0].tolerance, QString());
        QVERIFY(bank[2].text.startsWith(QStringLiteral("<p><b>]]&gt;]]&gt;</b></p>")));
        // The answer comes first and the key's note after it, each escaped in a paragraph of its
        // own.
        QCOMPARE(bank[2].feedback, QStringLiteral("<p>Ответ: и &lt; или</p><p>a]]&gt;b</p>"));
    }

    // The bank goes through a save file: a file that cannot be written
    // leaves nothing behind, and a written one no temporary file beside it.
    void writesAWholeFileOrNone() {
        const Worksheet sheet = BuildWorksheet(ExerciseKind::Oge3, 2, 1, 1);
        QString error;
        // The target is an existing folder, which can't be replaced by a file.
        QVERIFY(!WriteMoodleXml(sheet, dir_.path(), &error));
        QVERIFY2(error.endsWith(QStringLiteral("»: это папка")), qUtf8Printable(error));
        const QString missing = dir_.filePath(QStringLiteral("нет/bank.xml"));
        QVERIFY(!WriteMoodleXml(sheet, missing, &error));
        QVERIFY(error.contains(QStringLiteral("нет папки")));
        // Neither failed attempt may leave a file or create the missing folder.
        QCOMPARE(Entries(), QStringList());

        const QString path = dir_.filePath(QStringLiteral("bank.xml"));
        // Three tasks are written first and then two over them, so bytes left from the longer bank
        // would show in the comparison below.
        QVERIFY(WriteMoodleXml(BuildWorksheet(ExerciseKind::Oge3, 3, 1, 1), path, &error));
        QVERIFY(WriteMoodleXml(sheet, path, &error));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // MoodleXml is called anew here, so its bytes must depend on the sheet alone, with no time
        // stamp or random id among them.
        QCOMPARE(file.readAll(), MoodleXml(sheet));
        QCOMPARE(Entries(), QStringList{QStringLiteral("bank.xml")});
    }
};

// The Q_OBJECT class is defined in a .cpp file, so the moc output has to be included after it.
QTEST_MAIN(MoodleXmlTest)
#include "tst_moodlexml.moc"
