/*
 * Turns a check into a row and a row into text fields and back, in two layouts that differ in
 * purpose. The journal layout is for people: titles, words for the verdict, and texts guarded by
 * InertText. The spool layout keeps raw values and the row's id. Both are plain lists of strings
 * whose meaning lies in their position, so a writer and its reader must change together. CsvLine
 * and ParseCsv carry such lists to and from bytes and know nothing of the columns.
 */
#include "teacher/journalrow.h"

#include <QHash>
#include <QUuid>
#include <cstdlib>

namespace {

const QString Right = QStringLiteral("верно");
const QString Wrong = QStringLiteral("неверно");

QString Number(int value) { return QString::number(value); }

// The journal's own time, "2026-09-01T10:03:00+03:00", read without the
// general parser: a teacher's reading goes through a million of them.
QDateTime JournalTime(const QString &text) {
    // Gives -1 at the first character that is not an ASCII digit.
    const auto digits = [&text](int at, int count) {
        int value = 0;
        for (int i = at; i < at + count; ++i) {
            const QChar c = text[i];
            if (c < u'0' || c > u'9') return -1;
            value = value * 10 + (c.unicode() - u'0');
        }
        return value;
    };
    if (text.size() == 25 && text[4] == u'-' && text[7] == u'-' && text[10] == u'T' &&
        text[13] == u':' && text[16] == u':' && (text[19] == u'+' || text[19] == u'-') &&
        text[22] == u':') {
        const QDate date(digits(0, 4), digits(5, 2), digits(8, 2));
        const int hour = digits(11, 2), minute = digits(14, 2), second = digits(17, 2);
        const int offsetHours = digits(20, 2), offsetMinutes = digits(23, 2);
        // In seconds: "+03:00" gives 60 * 180 = 10800, "-03:30" gives -60 * 210 = -12600. The
        // tests for >= 0 below are needed because -1 hours with 30 minutes would otherwise pass as
        // -1800.
        const int offset = (text[19] == u'-' ? -60 : 60) * (offsetHours * 60 + offsetMinutes);
        // Zero, and anything the digits do not make, goes the general way.
        if (date.isValid() && QTime::isValid(hour, minute, second) && offsetHours >= 0 &&
            offsetMinutes >= 0 && offset != 0 && std::abs(offset) <= 14 * 3600)
            return QDateTime(date, QTime(hour, minute, second), Qt::OffsetFromUTC, offset);
    }
    return QDateTime::fromString(text, Qt::ISODate);
}

}  // namespace

// Each call draws a new id, so calling this twice for one check makes two different rows. Build
// the row once and pass it on.
JournalRow JournalRow::Of(const CheckRecord &record, const PupilIdentity &pupil,
                          std::optional<int> variant, const QDateTime &time) {
    JournalRow row;
    row.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    row.time = time;
    row.pupil = pupil;
    row.exercise = record.exercise;
    row.variant = variant;
    row.levelBefore = record.levelBefore;
    row.levelAfter = record.levelAfter;
    row.task = record.task;
    row.right = record.right;
    row.number = record.number;
    return row;
}

// RowFromJournal takes its field count from this list and reads by index in the same order as
// JournalFields writes. ReadJournalFolder compares the whole list, so a renamed column makes it
// turn down files with the old header.
QStringList JournalHeader() {
    return {
        QStringLiteral("время"),      QStringLiteral("ученик"),        QStringLiteral("класс"),
        QStringLiteral("компьютер"),  QStringLiteral("упражнение"),    QStringLiteral("вариант"),
        QStringLiteral("уровень до"), QStringLiteral("уровень после"), QStringLiteral("задание"),
        QStringLiteral("итог"),       QStringLiteral("число ученика")};
}

QString InertText(const QString &text) {
    // An apostrophe of its own too, so that reading back tells the two apart.
    static const QString Active = QStringLiteral("=+-@\t\r'");
    // Only the first character counts: "=1+2" becomes "'=1+2", while "1=2" stays as it is.
    if (!text.isEmpty() && Active.contains(text.front())) return u'\'' + text;
    return text;
}

QStringList JournalFields(const JournalRow &row) {
    // The local time with its offset from UTC, so that rows from several
    // computers sort together.
    const QDateTime local = row.time.toOffsetFromUtc(row.time.offsetFromUtc());
    // A typed answer that is a whole number stays one, so that a spreadsheet
    // sums it; anything else is text, and made inert.
    bool numeric = false;
    // Only the flag matters here. "-5" stays bare although it starts with a minus, "+5" becomes
    // "'+5", and " 5" is kept as text because toLongLong would overlook the space. A number too
    // long for 64 bits is treated as text too.
    row.number.toLongLong(&numeric);
    const bool bare = numeric && !row.number.startsWith(u'+') && row.number == row.number.trimmed();
    return {local.toString(Qt::ISODate),
            InertText(row.pupil.name),
            InertText(row.pupil.schoolClass),
            InertText(row.pupil.computer),
            KindTitle(row.exercise),
            row.variant ? Number(*row.variant) : QString(),
            Number(row.levelBefore),
            Number(row.levelAfter),
            InertText(row.task),
            row.right ? Right : Wrong,
            bare ? row.number : InertText(row.number)};
}

QByteArray CsvLine(const QStringList &fields) {
    QStringList quoted;
    for (const QString &field : fields) {
        if (field.contains(u',') || field.contains(u'"') || field.contains(u'\n') ||
            field.contains(u'\r')) {
            // The field is copied first because replace() works in place: a"b is written as
            // "a""b".
            quoted << u'"' + QString(field).replace(u'"', QStringLiteral("\"\"")) + u'"';
        } else {
            quoted << field;
        }
    }
    return quoted.join(u',').toUtf8() + "\r\n";
}

// Works on bytes and decodes a field only when it is whole. That is sound for UTF-8, where the
// bytes of a comma, a quote or a line break never occur inside a longer character. A byte order
// mark is not removed here, and a blank line yields a record of one empty field.
QList<QStringList> ParseCsv(const QByteArray &text, bool *unfinished) {
    QList<QStringList> records;
    QStringList record;
    QByteArray field;
    bool quoted = false;
    // Stays set after the closing quote until the field ends, so that a quoted field's own
    // carriage return can be told from the one in the line end.
    bool wasQuoted = false;
    qsizetype recordStart = 0;
    const char *data = text.constData();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (quoted) {
            // A journal's rows are long: take the run up to the next quote at once.
            qsizetype quote = text.indexOf('"', i);
            // With no closing quote the rest of the text is taken and the loop ends, so the record
            // is never added.
            if (quote < 0) quote = size;
            field.append(data + i, quote - i);
            i = quote;
            if (i == size) break;
            // Two quotes together stand for one, and the second is skipped; a single one closes
            // the field.
            if (i + 1 < size && data[i + 1] == '"') {
                field += '"';
                ++i;
            } else {
                quoted = false;
            }
            continue;
        }
        // The run of ordinary bytes is copied at once, and the byte that stopped it is handled in
        // the same pass.
        qsizetype plain = i;
        while (plain < size && data[plain] != ',' && data[plain] != '\n' && data[plain] != '"' &&
               data[plain] != '\r')
            ++plain;
        if (plain > i) {
            field.append(data + i, plain - i);
            i = plain;
            if (i == size) break;
        }
        const char c = data[i];
        // A quote opens a quoted field only at its very start. In ab"c it falls through to the
        // last branch and is kept as a character.
        if (c == '"' && field.isEmpty() && !wasQuoted) {
            quoted = wasQuoted = true;
        } else if (c == ',') {
            record << QString::fromUtf8(field);
            field.clear();
            wasQuoted = false;
        } else if (c == '\n') {
            // An unquoted field has collected the line end's carriage return and drops it here.
            // After a closing quote that byte was never added, so a carriage return at the end
            // here is the field's own and stays.
            if (field.endsWith('\r') && !wasQuoted) field.chop(1);
            record << QString::fromUtf8(field);
            records << record;
            record.clear();
            field.clear();
            wasQuoted = false;
            recordStart = i + 1;
        } else if (c != '\r' || !wasQuoted) {
            field += c;
        }
    }
    // Bytes after the last line end that closed a record: "a,b\r\nc" has recordStart 5 and size 6,
    // so it is unfinished.
    if (unfinished) *unfinished = recordStart < size;
    return records;
}

// These twelve positions are what RowFromSpool reads. The exercise goes by KindId, not by its
// title, and the time keeps its milliseconds.
QStringList SpoolFields(const JournalRow &row) {
    return {row.id,
            row.time.toString(Qt::ISODateWithMs),
            row.pupil.name,
            row.pupil.schoolClass,
            row.pupil.computer,
            KindId(row.exercise),
            row.variant ? Number(*row.variant) : QString(),
            Number(row.levelBefore),
            Number(row.levelAfter),
            row.task,
            row.right ? QStringLiteral("1") : QStringLiteral("0"),
            row.number};
}

std::optional<JournalRow> RowFromSpool(const QStringList &fields) {
    if (fields.size() != 12) return std::nullopt;
    const std::optional<ExerciseKind> kind = KindFromId(fields[5]);
    JournalRow row;
    row.id = fields[0];
    row.time = QDateTime::fromString(fields[1], Qt::ISODateWithMs);
    bool before = false;
    bool after = false;
    row.levelBefore = fields[7].toInt(&before);
    row.levelAfter = fields[8].toInt(&after);
    // Nothing is guessed for these fields: a damaged one rejects the whole line.
    if (row.id.isEmpty() || !row.time.isValid() || !kind || !before || !after) return std::nullopt;
    row.pupil = {fields[2], fields[3], fields[4]};
    row.exercise = *kind;
    bool hasVariant = false;
    const int variant = fields[6].toInt(&hasVariant);
    // An empty field does not convert, which is how a row without a variant comes back without
    // one.
    if (hasVariant) row.variant = variant;
    row.task = fields[9];
    row.right = fields[10] == QLatin1String("1");
    row.number = fields[11];
    return row;
}

// The journal has no id column, so the row returned has an empty id.
std::optional<JournalRow> RowFromJournal(const QStringList &fields) {
    if (fields.size() != JournalHeader().size()) return std::nullopt;
    // What InertText added comes off again.
    const auto text = [](const QString &field) {
        // An apostrophe is removed only if InertText would have put it there: "'=1" becomes "=1"
        // and "''a" becomes "'a", but "'abc" stays whole, since "abc" needs no guard.
        return field.size() > 1 && field.front() == u'\'' && InertText(field.mid(1)) == field
                   ? field.mid(1)
                   : field;
    };
    JournalRow row;
    row.time = JournalTime(fields[0]);
    std::optional<ExerciseKind> kind;
    // Built once, on the first call, and shared by later ones; a title it does not hold rejects
    // the row below.
    static const QHash<QString, ExerciseKind> kinds = [] {
        QHash<QString, ExerciseKind> titles;
        for (const ExerciseKindInfo &info : ExerciseKinds)
            titles.insert(KindTitle(info.kind), info.kind);
        return titles;
    }();
    if (const auto found = kinds.constFind(fields[4]); found != kinds.constEnd()) kind = *found;
    bool before = false;
    bool after = false;
    row.levelBefore = fields[6].toInt(&before);
    row.levelAfter = fields[7].toInt(&after);
    // The verdict must be one of the two words exactly. Otherwise a misspelt one would be read as
    // a wrong answer, because row.right only compares with Right.
    if (!row.time.isValid() || !kind || !before || !after ||
        (fields[9] != Right && fields[9] != Wrong))
        return std::nullopt;
    row.pupil = {text(fields[1]), text(fields[2]), text(fields[3])};
    row.exercise = *kind;
    bool hasVariant = false;
    const int variant = fields[5].toInt(&hasVariant);
    if (hasVariant) row.variant = variant;
    row.task = text(fields[8]);
    row.right = fields[9] == Right;
    row.number = text(fields[10]);
    return row;
}
