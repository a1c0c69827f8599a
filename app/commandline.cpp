/*
 * Turns the program's arguments into one CommandLine value and carries out the actions that need
 * no window. ParseCommandLine drops Qt's own options from a copy of the arguments, parses the rest
 * and checks them mode by mode; the first fault found ends it with an Error action and a message
 * in Russian. RunWithoutWindow then switches on the action: it prints help, version or the error,
 * hands journal work to the journal commands, or builds and writes a sheet, and returns the
 * process's exit code. The caller's argc and argv are not changed by the parsing, so the
 * application object made later still finds Qt's options in them.
 */
#include "app/commandline.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSet>
#include <algorithm>
#include <cstdio>

#include "app/journalcommands.h"
#include "app/journalreportcommand.h"
#include "logic/random.h"
#include "teacher/moodlexml.h"
#include "teacher/variantrandom.h"
#include "teacher/worksheet.h"
#include "teacher/worksheetpdf.h"

// VersionText of the window, "v2.7".
extern const QString VersionText;

namespace {

const QString ProgramName = QStringLiteral("Project1");

// Qt's own options, which the application object takes for itself.
const QSet<QString> QtValueOptions = {
    QStringLiteral("platform"),        QStringLiteral("platformpluginpath"),
    QStringLiteral("platformtheme"),   QStringLiteral("plugin"),
    QStringLiteral("qwindowgeometry"), QStringLiteral("geometry"),
    QStringLiteral("qwindowtitle"),    QStringLiteral("title"),
    QStringLiteral("qwindowicon"),     QStringLiteral("icon"),
    QStringLiteral("display"),         QStringLiteral("name"),
    QStringLiteral("style"),           QStringLiteral("stylesheet"),
    QStringLiteral("session"),         QStringLiteral("qmljsdebugger"),
};
// These take no value, so only the option itself is dropped. In "-reverse x" the "x" stays and is
// later refused as a stray argument.
const QSet<QString> QtFlagOptions = {
    QStringLiteral("reverse"), QStringLiteral("widgetcount"), QStringLiteral("nograb"),
    QStringLiteral("dograb"),  QStringLiteral("sync"),        QStringLiteral("testability"),
};

// The arguments without Qt's own options; tells whether -platform was one.
QStringList WithoutQtOptions(const QStringList &arguments, bool *platformGiven) {
    // Sets *platformGiven to true but never to false, so the caller must initialise it.
    QStringList kept;
    // The loop runs by index because a Qt option may take the next argument with it.
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // The first argument is the program's name and is kept whatever it looks like, since
        // QCommandLineParser skips the first entry of the list it is given.
        if (i == 0 || !argument.startsWith('-') || argument == QLatin1String("--")) {
            kept << argument;
            // What follows "--" is copied untouched: in "-- -style" the "-style" is an argument,
            // not Qt's option, and the parser has to see it as such.
            if (argument == QLatin1String("--")) kept << arguments.mid(i + 1);
            if (argument == QLatin1String("--")) break;
            continue;
        }
        // Qt takes its options with one dash or two, so both are cut off before the lookup.
        // "--platform=offscreen" becomes "platform" with inlineValue set; "-platform offscreen"
        // becomes the same name without it.
        QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        const bool inlineValue = name.contains('=');
        name = name.section('=', 0, 0);
        if (QtValueOptions.contains(name)) {
            if (name == QLatin1String("platform")) *platformGiven = true;
            // The value stands in the next argument and is skipped with its option: "-style
            // fusion" loses both. When the option comes last, i merely passes the end and the loop
            // stops.
            if (!inlineValue) ++i;
        } else if (!QtFlagOptions.contains(name)) {
            // An option that is not Qt's is kept even if it is unknown here too, so that the
            // parser can report it by name.
            kept << argument;
        }
    }
    return kept;
}

QString Quoted(const QString &text) { return QStringLiteral("«") + text + QStringLiteral("»"); }

// The whole text has to be a number that fits an int: "12x", an empty text and an overflowing
// value all give nullopt, just like a number out of range. Both bounds are allowed values.
std::optional<int> Number(const QString &text, int low, int high) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < low || value > high) return std::nullopt;
    return value;
}

// Joins kind ids, in the order of the ExerciseKinds table, for use in error messages. Without a
// predicate it lists the whole table; with one, only the kinds it accepts.
QString KindList(bool (*fits)(ExerciseKind) = nullptr) {
    QStringList ids;
    for (const ExerciseKindInfo &info : ExerciseKinds) {
        if (!fits || fits(info.kind)) ids << QLatin1String(info.id);
    }
    return ids.join(QStringLiteral(", "));
}

// A sheet written as a Moodle question bank rather than a PDF.
bool IsMoodleOutput(const QString &output) {
    // Only the part after the last dot counts, in either case: "sheet.XML" and "a.b.xml" are
    // Moodle output. Any other name, even one without an extension, means PDF. ParseCommandLine
    // and RunWithoutWindow both ask here, so the check and the choice of writer agree.
    return QFileInfo(output).suffix().compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0;
}

// Starts from a new CommandLine, so whatever was parsed before the fault is dropped and only the
// action and the message reach the caller.
CommandLine Failure(const QString &message) {
    CommandLine line;
    line.action = CommandLine::Action::Error;
    line.error = message;
    return line;
}

// The option whose value is missing: a value option given last, or followed by another option.
QString OptionWithoutValue(const QStringList &arguments, const QStringList &valueOptions) {
    for (int i = 1; i < arguments.size(); ++i) {
        // An option with its value attached, such as "--level=3", gives the name "level=3", which
        // is not in the list, so it is passed over.
        const QString name = arguments[i].mid(2);
        if (!arguments[i].startsWith(QLatin1String("--")) || !valueOptions.contains(name)) {
            continue;
        }
        if (i + 1 >= arguments.size()) return arguments[i];
    }
    return {};
}

// A date as a teacher writes it: 2026-09-01 or 01.09.2026.
QDate DateOf(const QString &text) {
    // The formats are tried in turn: "01.09.2026" fails the first and fits the second. A text that
    // fits neither, or names an impossible day such as 31.02.2026, gives a null date, which the
    // caller detects with isValid().
    for (const QString &format : {QStringLiteral("yyyy-MM-dd"), QStringLiteral("dd.MM.yyyy")}) {
        const QDate date = QDate::fromString(text.trimmed(), format);
        if (date.isValid()) return date;
    }
    return {};
}

}  // namespace

// Decodes argv with the system's 8-bit encoding. Unlike QCoreApplication::arguments() this needs
// no application object, so the arguments can be parsed before deciding whether and how to make
// one.
QStringList ArgumentsOf(int argc, char **argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// The order of the checks decides which fault is reported: syntax first, then help and version,
// stray arguments, the two names, and only then the mode (journal setup, journal report, window or
// sheet) with its own options. It reports faults through the result and does not print or exit, as
// QCommandLineParser::process() would.
CommandLine ParseCommandLine(const QStringList &raw) {
    bool platformGiven = false;
    const QStringList arguments = WithoutQtOptions(raw, &platformGiven);

    QCommandLineParser parser;
    // The descriptions are empty because the help is the text of HelpText(), not the one the
    // parser would generate. An option declared with a third argument, the value's name, requires
    // a value; help and version have none.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
    const QCommandLineOption variant(QStringLiteral("variant"), QString(), QStringLiteral("N"));
    const QCommandLineOption results(QStringLiteral("results"), QString(), QStringLiteral("file"));
    const QCommandLineOption worksheet(QStringLiteral("worksheet"), QString(),
                                       QStringLiteral("kind"));
    const QCommandLineOption output(QStringLiteral("output"), QString(), QStringLiteral("file"));
    const QCommandLineOption count(QStringLiteral("count"), QString(), QStringLiteral("K"));
    const QCommandLineOption level(QStringLiteral("level"), QString(), QStringLiteral("L"));
    const QCommandLineOption journal(QStringLiteral("journal"), QString(), QStringLiteral("j"));
    const QCommandLineOption pupil(QStringLiteral("pupil"), QString(), QStringLiteral("name"));
    const QCommandLineOption schoolClass(QStringLiteral("class"), QString(), QStringLiteral("c"));
    const QCommandLineOption setup(QStringLiteral("journal-setup"), QString(),
                                   QStringLiteral("uri"));
    const QCommandLineOption report(QStringLiteral("journal-report"), QString(),
                                    QStringLiteral("j"));
    const QCommandLineOption from(QStringLiteral("from"), QString(), QStringLiteral("date"));
    const QCommandLineOption to(QStringLiteral("to"), QString(), QStringLiteral("date"));
    parser.addOptions({help, version, variant, results, worksheet, output, count, level, journal,
                       pupil, schoolClass, setup, report, from, to});
    // Has to name every option declared above with a value. One left out would still parse, but
    // when its value is missing the user would get the general message at the end of the error
    // branch instead of the option's name.
    const QStringList valueOptions = {QStringLiteral("variant"),
                                      QStringLiteral("results"),
                                      QStringLiteral("worksheet"),
                                      QStringLiteral("output"),
                                      QStringLiteral("count"),
                                      QStringLiteral("level"),
                                      QStringLiteral("journal"),
                                      QStringLiteral("pupil"),
                                      QStringLiteral("class"),
                                      QStringLiteral("journal-setup"),
                                      QStringLiteral("journal-report"),
                                      QStringLiteral("from"),
                                      QStringLiteral("to")};

    // Parsing fails for three reasons, told apart in turn: an unknown option, an option without
    // its value, and a value given to an option that takes none, such as "--help=1".
    if (!parser.parse(arguments)) {
        if (!parser.unknownOptionNames().isEmpty()) {
            const QString name = parser.unknownOptionNames().first();
            // The parser returns names without dashes, so they are put back by length. By default
            // it reads a single dash as a run of one-letter options, so "-foo" is reported as
            // «-f».
            return Failure(
                QStringLiteral("неизвестный параметр ") +
                Quoted((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name));
        }
        const QString missing = OptionWithoutValue(arguments, valueOptions);
        if (!missing.isEmpty()) {
            return Failure(QStringLiteral("у параметра ") + Quoted(missing) +
                           QStringLiteral(" нет значения"));
        }
        return Failure(QStringLiteral("параметры ") + Quoted(arguments.mid(1).join(' ')) +
                       QStringLiteral(" не разобрать: у --help и --version значений нет"));
    }

    CommandLine line;
    line.platformGiven = platformGiven;
    // Help wins over version, and both win over all the checks below: "--help --level 99" shows
    // the help. A syntax error has already been reported by now.
    if (parser.isSet(help)) {
        line.action = CommandLine::Action::Help;
        return line;
    }
    if (parser.isSet(version)) {
        line.action = CommandLine::Action::Version;
        return line;
    }
    if (!parser.positionalArguments().isEmpty()) {
        return Failure(QStringLiteral("лишний аргумент ") +
                       Quoted(parser.positionalArguments().first()));
    }
    // A name the pupil could type in the window: printable, and as short.
    const auto named = [&](const QCommandLineOption &option, int length, QString &out) {
        // Simplifying trims the ends and folds inner runs of whitespace into one space before the
        // length is measured: "  Иванов   Иван " is stored and counted as "Иванов Иван". A name of
        // spaces alone becomes empty and is refused. The result is written to out even when it is
        // refused, which does no harm because Failure discards the line.
        out = parser.value(option).simplified();
        const bool printable =
            std::all_of(out.cbegin(), out.cend(), [](QChar c) { return c.isPrint(); });
        return !out.isEmpty() && out.size() <= length && printable;
    };
    // The names are checked before the mode is known, because both the window and the report use
    // them. A bad --pupil is therefore reported as such even beside --worksheet, which would
    // refuse the option anyway.
    if (parser.isSet(pupil) && !named(pupil, PupilNameLength, line.pupil)) {
        return Failure(
            QStringLiteral("имя ученика — от 1 до %1 печатных знаков, а не ").arg(PupilNameLength) +
            Quoted(parser.value(pupil)));
    }
    if (parser.isSet(schoolClass) && !named(schoolClass, ClassNameLength, line.schoolClass)) {
        return Failure(
            QStringLiteral("класс — от 1 до %1 печатных знаков, а не ").arg(ClassNameLength) +
            Quoted(parser.value(schoolClass)));
    }
    if (parser.isSet(setup)) {
        // Journal setup stands alone, so this lists every other option that takes a value. A new
        // option has to be added here, or it would be ignored silently next to --journal-setup.
        // The option named in the message is the first in this list, not the first typed.
        for (const QCommandLineOption *other :
             {&variant, &results, &worksheet, &output, &count, &level, &journal, &pupil,
              &schoolClass, &report, &from, &to}) {
            if (parser.isSet(*other)) {
                return Failure(QStringLiteral("параметр ") +
                               Quoted(QStringLiteral("--") + other->names().first()) +
                               QStringLiteral(" не действует вместе с --journal-setup"));
            }
        }
        line.action = CommandLine::Action::JournalSetup;
        line.setupUri = parser.value(setup);
        return line;
    }
    if (parser.isSet(report)) {
        // --output, --pupil, --class, --from and --to are absent from this list because a report
        // uses them.
        for (const QCommandLineOption *other :
             {&variant, &results, &worksheet, &count, &level, &journal}) {
            if (parser.isSet(*other)) {
                return Failure(QStringLiteral("параметр ") +
                               Quoted(QStringLiteral("--") + other->names().first()) +
                               QStringLiteral(" не действует вместе с --journal-report"));
            }
        }
        line.action = CommandLine::Action::JournalReport;
        line.journal = parser.value(report);
        // "--journal-report=" parses without error and gives an empty value, so emptiness has to
        // be tested apart from the option's presence.
        if (line.journal.isEmpty()) {
            return Failure(QStringLiteral("у параметра «--journal-report» пустое значение"));
        }
        line.output = parser.value(output);
        // value() is empty for an option that was not given, so this one test covers both a
        // missing --output and an empty one.
        if (line.output.isEmpty()) {
            return Failure(QStringLiteral(
                "для отчёта нужен параметр --output ФАЙЛ.pdf, ФАЙЛ.csv или ФАЙЛ.xlsx"));
        }
        if (ReportFormat(line.output).isEmpty()) {
            return Failure(QStringLiteral("отчёт записывается в файл .pdf, .csv или .xlsx, а не ") +
                           Quoted(line.output));
        }
        // Each option is paired with the field it fills, so one body serves both dates. An option
        // that was not given leaves its field as it was.
        for (const auto &[option, date] : {std::pair{&from, &line.from}, {&to, &line.to}}) {
            if (!parser.isSet(*option)) continue;
            *date = DateOf(parser.value(*option));
            if (!date->isValid()) {
                return Failure(QStringLiteral("дата ") +
                               Quoted(QStringLiteral("--") + option->names().first()) +
                               QStringLiteral(" — ГГГГ-ММ-ДД или ДД.ММ.ГГГГ, а не ") +
                               Quoted(parser.value(*option)));
            }
        }
        // Compared only when both ends are given. Equal dates pass and select a single day, as the
        // help calls the end inclusive.
        if (line.from.isValid() && line.to.isValid() && line.from > line.to) {
            return Failure(QStringLiteral("начало отбора ") + Quoted(parser.value(from)) +
                           QStringLiteral(" позже его конца ") + Quoted(parser.value(to)));
        }
        return line;
    }
    // Reached only without --journal-report, so a date here has nothing to limit and is refused
    // rather than ignored.
    for (const QCommandLineOption *option : {&from, &to}) {
        if (parser.isSet(*option)) {
            return Failure(QStringLiteral("параметр ") +
                           Quoted(QStringLiteral("--") + option->names().first()) +
                           QStringLiteral(" действует только вместе с --journal-report"));
        }
    }
    if (parser.isSet(variant)) {
        // The range comes from VariantRandom, but the message below and the help spell it out as 1
        // to 999999, so all three must change together. Without --variant the field stays empty:
        // the window and sheet modes share it, and RunWithoutWindow draws a number for a sheet.
        line.variant =
            Number(parser.value(variant), VariantRandom::FirstVariant, VariantRandom::LastVariant);
        if (!line.variant) {
            return Failure(QStringLiteral("номер варианта — целое число от 1 до 999999, а не ") +
                           Quoted(parser.value(variant)));
        }
    }

    // No --worksheet means the window is to open, so the options that only describe a sheet are
    // refused.
    if (!parser.isSet(worksheet)) {
        for (const QCommandLineOption *option : {&output, &count, &level}) {
            if (parser.isSet(*option)) {
                return Failure(QStringLiteral("параметр ") +
                               Quoted(QStringLiteral("--") + option->names().first()) +
                               QStringLiteral(" действует только вместе с --worksheet"));
            }
        }
        // Both options fill line.journal, so without this check the later assignment would
        // silently replace the earlier one.
        if (parser.isSet(results) && parser.isSet(journal)) {
            return Failure(QStringLiteral(
                "параметры «--results» и «--journal» вместе не действуют: журнал ведётся один"));
        }
        if (parser.isSet(results)) {
            line.journal = parser.value(results);
            if (line.journal.isEmpty()) {
                return Failure(QStringLiteral("у параметра «--results» пустое имя файла"));
            }
        }
        if (parser.isSet(journal)) {
            line.journal = parser.value(journal);
            if (line.journal.isEmpty()) {
                return Failure(QStringLiteral("у параметра «--journal» пустое значение"));
            }
        }
        // The action is not set on this path: the line keeps the default that CommandLine gives
        // it.
        return line;
    }

    line.action = CommandLine::Action::Worksheet;
    // The kind is settled before the other sheet options because the Moodle check and the range of
    // --level both depend on it.
    const std::optional<ExerciseKind> kind = KindFromId(parser.value(worksheet));
    if (!kind) {
        return Failure(QStringLiteral("неизвестный вид листа ") + Quoted(parser.value(worksheet)) +
                       QStringLiteral("; возможны: ") + KindList());
    }
    line.kind = *kind;
    for (const QCommandLineOption *checks : {&results, &journal, &pupil, &schoolClass}) {
        if (parser.isSet(*checks)) {
            return Failure(QStringLiteral("параметр ") +
                           Quoted(QStringLiteral("--") + checks->names().first()) +
                           QStringLiteral(" не действует вместе с --worksheet: "
                                          "лист не проверяет ответы"));
        }
    }
    line.output = parser.value(output);
    if (line.output.isEmpty()) {
        return Failure(QStringLiteral("для листа нужен параметр --output ФАЙЛ.pdf"));
    }
    // Refused here, before any sheet is built. The kinds suggested in the message are filtered by
    // the same MoodleExportable that made the decision, so the advice cannot differ from the
    // check.
    if (IsMoodleOutput(line.output) && !MoodleExportable(line.kind)) {
        return Failure(QStringLiteral("лист ") + Quoted(KindId(line.kind)) +
                       QStringLiteral(" не выгружается в Moodle XML: его ответ — закрашенные "
                                      "области, а не текст или число; в .xml выгружаются ") +
                       KindList(MoodleExportable));
    }
    line.count = DefaultTaskCount;
    if (parser.isSet(count)) {
        const std::optional<int> k = Number(parser.value(count), 1, MaxTaskCount);
        if (!k) {
            return Failure(QStringLiteral("число заданий — целое число от 1 до ") +
                           QString::number(MaxTaskCount) + QStringLiteral(", а не ") +
                           Quoted(parser.value(count)));
        }
        line.count = *k;
    }
    if (parser.isSet(level)) {
        // The upper bound belongs to the kind: by the help text sports has two levels, so
        // "--worksheet sports --level 3" is refused, while statements accepts it. Without --level
        // the line keeps its default, which for sectors differs from an explicit 1: the help says
        // the tasks then go in order.
        const int levels = InfoOf(line.kind).levelCount;
        const std::optional<int> l = Number(parser.value(level), 1, levels);
        if (!l) {
            return Failure(QStringLiteral("уровень листа ") + Quoted(KindId(line.kind)) +
                           QStringLiteral(" — целое число от 1 до ") + QString::number(levels) +
                           QStringLiteral(", а не ") + Quoted(parser.value(level)));
        }
        line.level = *l;
    }
    return line;
}

// Written by hand, not derived from the parser or the tables: the options, kinds, level ranges,
// default count and limits repeat what the code checks, so a change to any of those needs one here
// too.
QString HelpText() {
    return QStringLiteral(
        "Использование:\n"
        "  Project1 [--variant N] [--journal ЖУРНАЛ | --results ФАЙЛ.csv]\n"
        "           [--pupil \"ФАМИЛИЯ ИМЯ\"] [--class КЛАСС]\n"
        "  Project1 --worksheet ВИД --output ФАЙЛ.pdf|ФАЙЛ.xml [--count K] [--level L]\n"
        "           [--variant N]\n"
        "  Project1 --journal-setup postgresql://…\n"
        "  Project1 --journal-report ЖУРНАЛ --output ФАЙЛ.pdf|ФАЙЛ.csv|ФАЙЛ.xlsx\n"
        "           [--pupil \"ФАМИЛИЯ ИМЯ\"] [--class КЛАСС] [--from ДАТА] [--to ДАТА]\n"
        "\n"
        "Тренажёр по алгебре логики для 7–11 классов. Без параметров открывает окно.\n"
        "\n"
        "Параметры:\n"
        "  -h, --help            показать эту справку и выйти\n"
        "  -v, --version         показать версию и выйти\n"
        "  --variant N           вариант N (целое от 1 до 999999): задания идут в одном и\n"
        "                        том же порядке при каждом запуске и у каждого ученика\n"
        "  --results ФАЙЛ.csv    дописывать в журнал результатов строку о каждой проверке\n"
        "  --journal ЖУРНАЛ      вести журнал класса: папка (у каждого ученика в ней свой\n"
        "                        файл) или база PostgreSQL (postgresql://сервер/база)\n"
        "  --pupil \"ФАМИЛИЯ ИМЯ\" кто работает за компьютером (для журнала)\n"
        "  --class КЛАСС         класс ученика, например 8Б\n"
        "  --journal-setup АДРЕС создать журнал в базе PostgreSQL (один раз, от имени\n"
        "                        владельца базы) и выйти\n"
        "  --journal-report ЖУРНАЛ\n"
        "                        записать отчёт по журналу класса (папка, файл .csv или\n"
        "                        база PostgreSQL) в файл --output и выйти; окно не\n"
        "                        открывается, дисплей не нужен\n"
        "  --from ДАТА           в отчёт — проверки с этого дня (ГГГГ-ММ-ДД или ДД.ММ.ГГГГ)\n"
        "  --to ДАТА             в отчёт — проверки по этот день включительно\n"
        "  --worksheet ВИД       записать лист заданий с ответами в PDF и выйти; окно не\n"
        "                        открывается, дисплей не нужен\n"
        "  --output ФАЙЛ.pdf     куда записать лист (нужен вместе с --worksheet)\n"
        "  --output ФАЙЛ.xml     записать задания варианта банком вопросов Moodle\n"
        "                        (Moodle XML) вместо PDF\n"
        "  --count K             сколько заданий на листе, от 1 до 100 (по умолчанию 10)\n"
        "  --level L             уровень каждого задания (по умолчанию первый)\n"
        "\n"
        "Виды листов и их уровни:\n"
        "  euler-7, euler-8,     круги Эйлера 7, 8, 9 и 10-11 классов; уровни 1–5\n"
        "  euler-9, euler-10\n"
        "  training              тренировка; уровень 1 — 8 класс, 2 — 9 класс, 3 — 10-11\n"
        "  statements            высказывания; уровни 1–20\n"
        "  sectors               таблица секторов; уровень — номер задачи 1–7, без него\n"
        "                        задачи идут по порядку\n"
        "  sports                спортивные секции; уровень 1 — 7 класс, 2 — 8 класс\n"
        "  karnaugh              карты Карно; уровни 1–12\n"
        "  oge-3                 ОГЭ, задание 3 (истинность высказывания); уровни 1–10\n"
        "  oge-8                 ОГЭ, задание 8 (поисковые запросы); уровни 1–8\n"
        "  ege-2                 ЕГЭ, задание 2 (фрагмент таблицы истинности); уровни 1–8\n"
        "  ege-15                ЕГЭ, задание 15 (при каком A формула тождественно\n"
        "                        истинна); уровни 1–10\n"
        "\n"
        "Лист с --variant N начинается с тех же заданий, что и окно с --variant N на том же\n"
        "уровне, пока окно не повторит задание: вместо повтора лист составляет задание\n"
        "заново, и дальше задания листа и окна расходятся. Повторы на листе бывают, только\n"
        "когда на нём уже все разные задания уровня.\n"
        "Без --variant номер варианта выбирается случайно и печатается на листе.\n"
        "\n"
        "С --output ФАЙЛ.xml задания варианта записываются в формате Moodle XML, который\n"
        "Moodle импортирует сам (Банк вопросов → Импорт): все вопросы одной команды — в\n"
        "категории «Тренажёр/вид/уровень/Вариант N», ответ — в общем отзыве вопроса.\n"
        "Высказывания — вопросы «верно/неверно», числа — числовые вопросы без\n"
        "погрешности, буквы ЕГЭ-2 — вопросы с коротким ответом. Листы с рисунками\n"
        "(euler-*, training, karnaugh) в .xml не пишутся.\n"
        "\n"
        "Формат отчёта — по расширению файла --output. ФАЙЛ.pdf — отчёт о классе для\n"
        "печати (таблица учеников и трудные задания), с --pupil — отчёт об ученике для\n"
        "родительского собрания (с графиками). ФАЙЛ.csv (UTF-8) и ФАЙЛ.xlsx — таблица\n"
        "класса, с --pupil — все проверки ученика. --class оставляет в отчёте один класс\n"
        "и различает учеников с одинаковыми именами.\n"
        "Код выхода 2: ошибка в параметрах, лист или отчёт не записан (тогда файла нет),\n"
        "журнал недоступен или не создан.\n"
        "Стандартные параметры Qt (-platform, -style и другие) тоже принимаются.\n");
}

QString VersionMessage() {
    // mid(1) drops the leading letter: "v2.7" is printed as "2.7".
    return QStringLiteral("Project1 (МО Квазорск Школа 5), версия ") + ::VersionText.mid(1) +
           QStringLiteral(
               "\nТренажёр по алгебре логики. Лицензия GPL версии 3 или более "
               "поздней.\n");
}

// Must not be given a Window command: that case shares its break with Worksheet and would go on to
// the sheet code. argc is a reference because QGuiApplication keeps a reference to it and may
// change it, so it has to outlive the application object. The result is the exit code: 0 for
// success, 2 for a fault found here, or whatever the journal command returns.
int RunWithoutWindow(const CommandLine &command, int &argc, char **argv) {
    switch (command.action) {
        case CommandLine::Action::Help:
            // The text goes out as UTF-8 bytes whatever the console's encoding. The temporary byte
            // array lives until the end of the full expression, so its pointer is valid throughout
            // the call.
            std::fputs(HelpText().toUtf8().constData(), stdout);
            return 0;
        case CommandLine::Action::Version:
            std::fputs(VersionMessage().toUtf8().constData(), stdout);
            return 0;
        case CommandLine::Action::Error:
            // Errors go to stderr with a hint at --help, so a script that reads stdout gets none
            // of this text.
            std::fputs((ProgramName + QStringLiteral(": ") + command.error +
                        QStringLiteral("\nСправка: Project1 --help\n"))
                           .toUtf8()
                           .constData(),
                       stderr);
            return 2;
        // Both journal actions return before the application object below is made.
        case CommandLine::Action::JournalSetup:
            return RunJournalSetup(command.setupUri);
        case CommandLine::Action::JournalReport:
            return RunJournalReport(command, argc, argv);
        case CommandLine::Action::Window:
        case CommandLine::Action::Worksheet:
            break;
    }
    // Decided before the application object is made: a sheet needs fonts, not a screen.
    if (!command.platformGiven && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        // Set only when nobody has chosen a platform, either by -platform or by a non-empty
        // variable; a choice made by the user stands. The constructor below loads the platform
        // plugin, so setting this after it would have no effect.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Gets the original arguments, so Qt's options that were stripped for parsing still work here.
    // No event loop is run; the object only has to live until the sheet is written.
    QGuiApplication application(argc, argv);
    int variant = command.variant.value_or(0);
    if (!command.variant) {
        ClockRandom clock;
        // The + 1 brings the last variant into the draw: with limits 1 and 999999 the bound is
        // 999999, so draws of 0 to 999998 give variants 1 to 999999.
        variant = VariantRandom::FirstVariant +
                  clock.RandomBelow(VariantRandom::LastVariant - VariantRandom::FirstVariant + 1);
    }
    const Worksheet sheet = BuildWorksheet(command.kind, command.count, command.level, variant);
    QString error;
    // Either writer reports failure by its result and puts the reason into error, which is printed
    // below before returning 2.
    const bool written = IsMoodleOutput(command.output)
                             ? WriteMoodleXml(sheet, command.output, &error)
                             : WriteWorksheetPdf(sheet, command.output, &error);
    if (!written) {
        std::fputs((ProgramName + QStringLiteral(": ") + error + '\n').toUtf8().constData(),
                   stderr);
        return 2;
    }
    return 0;
}
