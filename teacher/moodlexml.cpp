/*
 * Turns a worksheet into a Moodle question bank and saves it. WriteMoodleXml opens the target and
 * asks MoodleXml for the bytes; MoodleXml writes the category, then walks the tasks and hands each
 * question to a Bank as ready HTML. The small helpers at the top escape every worksheet text
 * before it is joined to markup, because the Bank puts HTML out as it gets it. The Bank's
 * constructor and destructor frame the document, so the bytes are complete only once the Bank is
 * gone.
 */
#include "teacher/moodlexml.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include "teacher/sheetqueries.h"
#include "teacher/worksheetpdf.h"
#include "teacher/writefailure.h"

namespace {

QString Html(const QString &text) { return text.toHtmlEscaped(); }

// Lines of a text as paragraphs.
QString Paragraphs(const QString &text) {
    QString html;
    // Blank lines are dropped: "a\n\nb" gives two paragraphs, and an empty text gives an empty
    // string, so callers can append the result without a check.
    for (const QString &line : text.split('\n', Qt::SkipEmptyParts)) {
        html += QStringLiteral("<p>") + Html(line) + QStringLiteral("</p>");
    }
    return html;
}

// Only the text is escaped. The tag goes in as it stands, so it has to be a plain literal such as
// th or td.
QString Cell(const QString &tag, const QString &text) {
    return '<' + tag + '>' + Html(text) + QStringLiteral("</") + tag + '>';
}

// Rows are neither padded nor cut to the heads: a caller must give each row as many cells as there
// are heads, or the columns shift.
QString HtmlTable(const QStringList &heads, const QList<QStringList> &rows) {
    QString html = QStringLiteral("<table border=\"1\" cellpadding=\"4\"><thead><tr>");
    for (const QString &head : heads) html += Cell(QStringLiteral("th"), head);
    html += QStringLiteral("</tr></thead><tbody>");
    for (const QStringList &row : rows) {
        html += QStringLiteral("<tr>");
        for (const QString &cell : row) html += Cell(QStringLiteral("td"), cell);
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</tbody></table>");
}

// What a task shows above its question: the heading, the text, the note and
// a table; the sector table with the given rows' digits and the others to fill.
// The sports story's note is its diagram's legend, and Moodle shows no diagram.
QString TaskHtml(const SheetTask &task, bool withNote) {
    QString html;
    if (!task.heading.isEmpty()) html += QStringLiteral("<p><b>") + Html(task.heading) + "</b></p>";
    html += Paragraphs(task.text);
    if (withNote) html += Paragraphs(task.note);
    if (!task.table.isEmpty()) {
        QList<QStringList> rows;
        for (const SheetTableRow &row : task.table.rows) {
            // The label fills the first column, which is why a head of its own is put before the
            // table's columns below.
            QStringList cells{row.label};
            for (int i = 0; i < task.table.columns.size(); ++i) {
                // One character of the digits goes to each column: "101" fills three columns with
                // 1, 0 and 1. Digits shorter than the columns leave empty cells, since mid() past
                // the end returns an empty string.
                cells << (row.given ? row.digits.mid(i, 1) : QString());
            }
            rows << cells;
        }
        html += HtmlTable(QStringList{QStringLiteral("Запрос")} + task.table.columns, rows);
    }
    if (!task.queries.isEmpty()) {
        QList<QStringList> rows;
        for (const SheetQueryRow &row : task.queries) rows << QStringList{row.query, row.pages};
        html += HtmlTable({QueryColumnHead(), PagesColumnHead()}, rows);
    }
    if (!task.grid.isEmpty()) html += HtmlTable(task.grid.heads, task.grid.rows);
    return html;
}

// A question's own line: the sector tables ask for «?», the sports story for
// each group, the exam's task 8 for the asked query; task 3 asks in its text.
QString QuestionHtml(const SheetQuestion &question) {
    if (question.text.isEmpty()) return {};
    // This exact match has to come before the test for a '?' anywhere in the text, which would
    // catch it too and print a bare «?». The literal skips Html, so its ampersand is already
    // written as an entity.
    if (question.text == QLatin1String("?")) {
        return QStringLiteral(
            "<p><b>Какое число стоит вместо «?»</b> (&amp; — и, | — или, "
            "не — отрицание)</p>");
    }
    // The question mark is added here, so such a text comes without one.
    if (question.text.startsWith(QStringLiteral("Чему"))) {
        return QStringLiteral("<p><b>") + Html(question.text) + QStringLiteral("?</b></p>");
    }
    // A finished sentence stands as it is. Anything else is taken as the name of a group: "A"
    // becomes "A — сколько их?".
    if (question.text.endsWith('.') || question.text.contains('?'))
        return Paragraphs(question.text);
    return QStringLiteral("<p><b>") + Html(question.text) +
           QStringLiteral("</b> — сколько их?</p>");
}

// One quiz document, open for as long as the object lives. Category and Question each write a
// complete element, so they can follow one another in any number, but the order of calls is the
// order in the file.
class Bank {
public:
    // The writer keeps the pointer and appends to the array as it goes, so the array must outlive
    // the Bank.
    explicit Bank(QByteArray *out) : xml_(out) {
        xml_.setAutoFormatting(true);
        xml_.setAutoFormattingIndent(2);
        xml_.writeStartDocument();
        xml_.writeStartElement(QStringLiteral("quiz"));
    }
    ~Bank() {
        xml_.writeEndElement();
        xml_.writeEndDocument();
    }

    // Moodle's format has no category element at the top level: a category is a question of type
    // "category", and it holds for the questions after it. So it is written before them.
    void Category(const QString &path, const QString &info) {
        xml_.writeStartElement(QStringLiteral("question"));
        xml_.writeAttribute(QStringLiteral("type"), QStringLiteral("category"));
        xml_.writeStartElement(QStringLiteral("category"));
        xml_.writeTextElement(QStringLiteral("text"), path);
        xml_.writeEndElement();
        HtmlElement(QStringLiteral("info"), Paragraphs(info));
        xml_.writeEndElement();
    }

    // A question with its answers, each (text, fraction); numerical ones with no tolerance.
    void Question(const QString &type, const QString &name, const QString &html, const QString &key,
                  const QList<std::pair<QString, int>> &answers) {
        xml_.writeStartElement(QStringLiteral("question"));
        xml_.writeAttribute(QStringLiteral("type"), type);
        xml_.writeStartElement(QStringLiteral("name"));
        xml_.writeTextElement(QStringLiteral("text"), name);
        xml_.writeEndElement();
        // Both `html` and `key` must be escaped already: in CDATA a stray '<' from a text would
        // become markup in Moodle.
        HtmlElement(QStringLiteral("questiontext"), html);
        HtmlElement(QStringLiteral("generalfeedback"), key);
        xml_.writeTextElement(QStringLiteral("defaultgrade"), QStringLiteral("1"));
        xml_.writeTextElement(QStringLiteral("penalty"), QStringLiteral("0.3333333"));
        xml_.writeTextElement(QStringLiteral("hidden"), QStringLiteral("0"));
        // With 0 Moodle ignores the case of a typed word.
        if (type == QLatin1String("shortanswer")) {
            xml_.writeTextElement(QStringLiteral("usecase"), QStringLiteral("0"));
        }
        for (const auto &[text, fraction] : answers) {
            xml_.writeStartElement(QStringLiteral("answer"));
            // The fraction is a percentage of the grade: 100 for the right answer, 0 for a wrong
            // one.
            xml_.writeAttribute(QStringLiteral("fraction"), QString::number(fraction));
            xml_.writeAttribute(QStringLiteral("format"), QStringLiteral("moodle_auto_format"));
            xml_.writeTextElement(QStringLiteral("text"), text);
            if (type == QLatin1String("numerical")) {
                xml_.writeTextElement(QStringLiteral("tolerance"), QStringLiteral("0"));
            }
            HtmlElement(QStringLiteral("feedback"), QString());
            xml_.writeEndElement();
        }
        xml_.writeEndElement();
    }

private:
    // HTML goes in CDATA, which the writer splits wherever a text holds "]]>".
    void HtmlElement(const QString &name, const QString &html) {
        xml_.writeStartElement(name);
        xml_.writeAttribute(QStringLiteral("format"), QStringLiteral("html"));
        xml_.writeStartElement(QStringLiteral("text"));
        // Empty HTML, as in every answer's feedback, leaves an empty text element with no CDATA
        // section.
        if (!html.isEmpty()) xml_.writeCDATA(html);
        xml_.writeEndElement();
        xml_.writeEndElement();
    }

    QXmlStreamWriter xml_;
};

// The answer stays in one paragraph, while the note is split by lines; an empty note adds nothing.
QString KeyHtml(const QString &answer, const QString &note) {
    return QStringLiteral("<p>Ответ: ") + Html(answer) + QStringLiteral("</p>") + Paragraphs(note);
}

}  // namespace

bool MoodleExportable(ExerciseKind kind) {
    // There is no default branch, so a kind added to the enum is not exportable until it is
    // listed, and the compiler can warn that it is missing here.
    switch (kind) {
        case ExerciseKind::Statements:
        case ExerciseKind::Sectors:
        case ExerciseKind::Sports:
        case ExerciseKind::Oge3:
        case ExerciseKind::Oge8:
        case ExerciseKind::Ege2:
        case ExerciseKind::Ege15:
            return true;
        case ExerciseKind::Euler7:
        case ExerciseKind::Euler8:
        case ExerciseKind::Euler9:
        case ExerciseKind::Euler10:
        case ExerciseKind::Training:
        case ExerciseKind::Karnaugh:
            break;
    }
    return false;
}

QString MoodleCategory(const Worksheet &sheet) {
    // A sector sheet with level 0 or below has no single level to name, so LevelName is not asked.
    const QString level = sheet.kind == ExerciseKind::Sectors && sheet.level <= 0
                              ? QStringLiteral("Задачи 1–7 по порядку")
                              : LevelName(sheet.kind, sheet.level);
    // A slash would start a category of its own.
    QStringList parts{SheetTitle(sheet.kind), level,
                      QStringLiteral("Вариант ") + QString::number(sheet.variant)};
    // Each part is cleaned before the join, so that the slashes of the finished path are
    // separators only. The replacement is U+2215, which looks much the same.
    for (QString &part : parts) part.replace('/', QChar(0x2215));
    return QStringLiteral("$course$/Тренажёр/") + parts.join('/');
}

QByteArray MoodleXml(const Worksheet &sheet) {
    // "12" and "-3" count as numbers; "1,5", a word or an empty answer does not and becomes a
    // short answer.
    static const QRegularExpression number(QStringLiteral("^-?\\d+$"));
    QByteArray out;
    {
        // The inner block destroys the Bank, and so writes the closing tags, before `out` is
        // returned.
        Bank bank(&out);
        // section('/', 2) drops the two leading fields, "$course$" and "Тренажёр", and the rest
        // reads as a list: «ОГЭ: задание 3, Уровень 4, Вариант 17». The number after it counts
        // tasks, so a story with three questions adds one.
        bank.Category(MoodleCategory(sheet),
                      MoodleCategory(sheet).section('/', 2).replace('/', QStringLiteral(", ")) +
                          QStringLiteral(". Заданий: ") + QString::number(sheet.tasks.size()) +
                          '.');
        for (int k = 0; k < sheet.tasks.size(); ++k) {
            const SheetTask &task = sheet.tasks[k];
            const QString name = QStringLiteral("Задание ") + QString::number(k + 1);
            // Such a task makes exactly one question and its list of questions is not read. Both
            // answers are written, and the truth decides which gets 100: a true statement gives
            // true 100 and false 0.
            if (task.truthChoice) {
                bank.Question(
                    QStringLiteral("truefalse"), name,
                    Paragraphs(QStringLiteral("Истинно ли высказывание? Знаки: | — или, && — и, "
                                              "не — отрицание.")) +
                        TaskHtml(task, true),
                    KeyHtml(TruthText(task.truth), task.keyNote),
                    {{QStringLiteral("true"), task.truth ? 100 : 0},
                     {QStringLiteral("false"), task.truth ? 0 : 100}});
                continue;
            }
            // Several questions on one story are a question each.
            for (int i = 0; i < task.questions.size(); ++i) {
                // Each question repeats the whole story, since a quiz may draw it without its
                // neighbours. With several, the name gets a second number, as in "Задание 2,
                // вопрос 3".
                const SheetQuestion &question = task.questions[i];
                const QString type = number.match(question.answer).hasMatch()
                                         ? QStringLiteral("numerical")
                                         : QStringLiteral("shortanswer");
                bank.Question(
                    type,
                    task.questions.size() == 1
                        ? name
                        : name + QStringLiteral(", вопрос ") + QString::number(i + 1),
                    TaskHtml(task, sheet.kind != ExerciseKind::Sports) + QuestionHtml(question),
                    KeyHtml(question.answer, task.keyNote), {{question.answer, 100}});
            }
        }
    }
    return out;
}

bool WriteMoodleXml(const Worksheet &sheet, const QString &path, QString *error) {
    // Always returns false, so that a caller can report and leave in one statement; a null `error`
    // is allowed.
    auto fail = [&](const QString &why) {
        if (error) *error = WriteFailure(path, why);
        return false;
    };
    QSaveFile file(path);
    // The file is opened before the XML is built, so a path that cannot be written costs no work.
    if (QFileInfo(path).isDir() || !file.open(QIODevice::WriteOnly)) {
        return fail(WhyNotWritten(path));
    }
    const QByteArray xml = MoodleXml(sheet);
    // QSaveFile writes to a temporary file and commit() puts it in place. Leaving without a
    // successful commit drops the temporary file, so a short write keeps the old file as it was.
    if (file.write(xml) != xml.size() || !file.commit()) return fail(WhyNotWritten(path));
    return true;
}
