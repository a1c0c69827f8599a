/*
 * Takes a PostgreSQL URI apart, opens and closes the Qt connection it describes, and puts failures
 * into Russian sentences. ParsePostgresUri fills a PostgresAddress, OpenPostgres copies it into a
 * connection, and DescribePostgresError uses the same address to name the server, user or database
 * in its message. The connection is found by its name in Qt's own registry, so callers pass that
 * name and no handle. Errors with an SQLSTATE are sorted by the code, the others by the words of
 * the message.
 */
#include "teacher/postgresconnection.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <cctype>
#include <initializer_list>

namespace {

const QString Driver = QStringLiteral("QPSQL");

QString Quoted(const QString &text) { return QStringLiteral("«") + text + QStringLiteral("»"); }

QString Bad(const QString &why) { return QStringLiteral("неверный адрес журнала: ") + why; }

// A URI's %XX escapes decoded as UTF-8; nothing when an escape is broken,
// decodes to a NUL or a control character, or the text is not UTF-8.
std::optional<QString> Decoded(const QString &text) {
    // Bytes are collected first and read as UTF-8 only at the end, because one letter may take
    // several escapes: %D0%B6 is the single letter «ж».
    QByteArray bytes;
    const QByteArray raw = text.toUtf8();
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != '%') {
            bytes += raw[i];
            continue;
        }
        const QByteArray hex = raw.mid(i + 1, 2);
        // A '%' near the end yields fewer than two bytes, so the size is tested before the digits
        // are read. The casts matter: isxdigit is undefined for a negative char. Checking both
        // digits also keeps out forms toInt would accept, such as "+5".
        if (hex.size() != 2 || !std::isxdigit(uchar(hex[0])) || !std::isxdigit(uchar(hex[1]))) {
            return std::nullopt;
        }
        bytes += char(hex.toInt(nullptr, 16));
        // Skips the two digits; the loop itself steps over the '%'.
        i += 2;
    }
    const QString decoded = QString::fromUtf8(bytes);
    // fromUtf8 puts a replacement character where bytes are invalid, so encoding the result again
    // gives different bytes.
    if (decoded.toUtf8() != bytes) return std::nullopt;  // not UTF-8
    // Has to run on the decoded text: %0A looks harmless to the caller's check of the raw URI and
    // becomes a line break only here.
    for (const QChar c : decoded) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) return std::nullopt;
    }
    return decoded;
}

// A value in a libpq connection string: quoted, its backslashes and quotes
// escaped, so that it can never start another option.
QString ConnValue(const QString &value) {
    // Backslashes go first; the other way round, the backslash added before a quote would be
    // doubled and the quote would end the value. The value a'b becomes 'a\'b'. A ';' is not
    // escaped, though it separates options for Qt, so a value holding one must be refused before
    // it gets here.
    QString escaped = value;
    escaped.replace(u'\\', QStringLiteral("\\\\"));
    escaped.replace(u'\'', QStringLiteral("\\'"));
    return u'\'' + escaped + u'\'';
}

// The URI's query parameters a teacher may set, each with its check. Nothing
// else is passed to libpq: no options, service, passfile or host list.
std::optional<QString> CheckedOption(const QString &key, const QString &value, QString *why) {
    // Every refusal writes its reason through `why`, which therefore must not be null. Accepted
    // values hold no ';', a rule that any new parameter has to keep.
    static const QStringList SslModes = {
        QStringLiteral("disable"), QStringLiteral("allow"),     QStringLiteral("prefer"),
        QStringLiteral("require"), QStringLiteral("verify-ca"), QStringLiteral("verify-full")};
    if (key == QLatin1String("sslmode")) {
        // The match is exact, so "Require" is refused.
        if (SslModes.contains(value)) return value;
        *why = QStringLiteral("у sslmode значение ") + Quoted(value) +
               QStringLiteral(", а можно одно из: ") + SslModes.join(QStringLiteral(", "));
        return std::nullopt;
    }
    if (key == QLatin1String("connect_timeout")) {
        bool ok = false;
        const int seconds = value.toInt(&ok);
        // toInt alone would accept "+5", hence the digits-only pattern. The result is printed from
        // the number, so "005" goes on as "5".
        if (ok && seconds >= 1 && seconds <= 600 &&
            QRegularExpression(QStringLiteral("^[0-9]+$")).match(value).hasMatch()) {
            return QString::number(seconds);
        }
        *why = QStringLiteral("connect_timeout — число секунд от 1 до 600, а не ") + Quoted(value);
        return std::nullopt;
    }
    if (key == QLatin1String("application_name")) {
        static const QRegularExpression Name(QStringLiteral("^[A-Za-z0-9 ._:/+-]{1,63}$"));
        if (Name.match(value).hasMatch()) return value;
        *why = QStringLiteral(
            "application_name — до 63 латинских букв, цифр, пробелов и знаков ._:/+-");
        return std::nullopt;
    }
    if (key == QLatin1String("sslrootcert")) {
        // A relative path would depend on the folder the program was started in.
        if (value.startsWith(u'/') && !value.contains(u';')) return value;
        *why = QStringLiteral("sslrootcert — полный путь к файлу сертификата");
        return std::nullopt;
    }
    *why = QStringLiteral("параметр ") + Quoted(key) +
           QStringLiteral(
               " не разрешён; можно sslmode, connect_timeout, application_name, "
               "sslrootcert");
    return std::nullopt;
}

bool ValidHostName(const QString &host) {
    // One character, up to 251 more and a last one make at most 253; the optional group lets a
    // single character through. The last may be a dot, as in a fully qualified name, but not a
    // hyphen.
    static const QRegularExpression Name(
        QStringLiteral("^[A-Za-z0-9_]([A-Za-z0-9_.-]{0,251}[A-Za-z0-9_.])?$"));
    // The pattern allows dots next to each other, so an empty label is caught separately.
    return Name.match(host).hasMatch() && !host.contains(QStringLiteral(".."));
}

bool ValidIpv6(const QString &host) {
    static const QRegularExpression Address(QStringLiteral("^[0-9A-Fa-f:.]+(%[A-Za-z0-9_.-]+)?$"));
    return host.contains(u':') && Address.match(host).hasMatch();
}

// Whether any of the words is in the text (libpq's and the server's words,
// in English or, under a Russian locale, in their Russian translations).
bool Says(const QString &text, std::initializer_list<const char *> words) {
    // The words are UTF-8 bytes in the source, some of them Russian, so they are converted before
    // the search.
    for (const char *word : words) {
        if (text.contains(QString::fromUtf8(word), Qt::CaseInsensitive)) return true;
    }
    return false;
}

QString ServerOf(const PostgresAddress &address) {
    // For messages only: the address keeps its empty host, and libpq picks its own default. A port
    // is shown when one was given, as in db:5433.
    QString server = address.host.isEmpty() ? QStringLiteral("localhost") : address.host;
    if (address.port != -1) server += u':' + QString::number(address.port);
    return server;
}

QString UserOf(const PostgresAddress &address) {
    return address.user.isEmpty() ? QStringLiteral("по умолчанию") : address.user;
}

QString FirstLine(const QString &text) {
    QString line = text.trimmed().section(u'\n', 0, 0).trimmed();
    // libpq's line starts with where it connected: the reason follows the last "failed: ".
    const qsizetype failed = line.lastIndexOf(QStringLiteral("failed: "));
    // 8 is the length of "failed: ": from «connection to server at "db", port 5432 failed: timeout
    // expired» only "timeout expired" is left. A line without the marker is kept whole.
    if (failed >= 0) line = line.mid(failed + 8);
    return line;
}

}  // namespace

bool IsPostgresUri(const QString &text) {
    // Looks at the scheme alone, in any case of letters; whether the rest makes sense is for
    // ParsePostgresUri to say.
    return text.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
           text.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

std::optional<PostgresAddress> ParsePostgresUri(const QString &uri, QString *error) {
    auto fail = [&](const QString &why) -> std::optional<PostgresAddress> {
        if (error) *error = Bad(why);
        return std::nullopt;
    };
    if (!IsPostgresUri(uri)) {
        return fail(QStringLiteral("он должен начинаться с postgresql:// или postgres://"));
    }
    for (const QChar c : uri) {
        if (c.unicode() <= 0x20 || c.unicode() == 0x7f) {
            return fail(QStringLiteral("в нём пробел или управляющий символ (пробел пишется %20)"));
        }
    }
    if (uri.contains(u'#')) return fail(QStringLiteral("в нём знак # (пишется %23)"));

    // The scheme check above guarantees that "://" is found; 3 is its length.
    const qsizetype schemeEnd = uri.indexOf(QStringLiteral("://")) + 3;
    const QString scheme = uri.left(schemeEnd);
    QString rest = uri.mid(schemeEnd);
    QString query;
    // The query is cut off before the path is looked for, or the slash in db?sslrootcert=/ca.pem
    // would be taken for the start of a database name.
    if (const qsizetype mark = rest.indexOf(u'?'); mark >= 0) {
        query = rest.mid(mark + 1);
        rest.truncate(mark);
    }
    QString authority = rest;
    QString path;
    if (const qsizetype slash = rest.indexOf(u'/'); slash >= 0) {
        authority = rest.left(slash);
        path = rest.mid(slash + 1);
    }

    // An '@' past the server's part is a password's '/', '?' or '@' left
    // unescaped: said so, and nothing of the URI quoted.
    if (path.contains(u'@') || query.contains(u'@')) {
        return fail(
            QStringLiteral("знак @ стоит после / или ?: знаки / ? @ в имени или пароле "
                           "пишутся как %2F %3F %40"));
    }

    PostgresAddress address;
    // The user part ends at the last '@': a host never holds one.
    QString userPart;
    QString hostPart = authority;
    QString shownUser;
    if (const qsizetype at = authority.lastIndexOf(u'@'); at >= 0) {
        userPart = authority.left(at);
        hostPart = authority.mid(at + 1);
        // The first colon ends the name, so a password may hold colons itself: ann:a:b has the
        // password a:b. `shownUser` keeps its escapes, because it goes back into the address's
        // name.
        const qsizetype colon = userPart.indexOf(u':');
        shownUser = colon >= 0 ? userPart.left(colon) : userPart;
        const std::optional<QString> user = Decoded(shownUser);
        if (!user)
            return fail(QStringLiteral("в имени пользователя неверная %-последовательность"));
        address.user = *user;
        if (colon >= 0) {
            // The message for a broken escape does not quote the text, since that would show the
            // password.
            const std::optional<QString> password = Decoded(userPart.mid(colon + 1));
            if (!password) return fail(QStringLiteral("в пароле неверная %-последовательность"));
            address.password = *password;
        }
    }

    // libpq itself would take a list of hosts here, so the comma is refused before the port is
    // looked for.
    if (hostPart.contains(u',')) {
        return fail(QStringLiteral("в нём несколько серверов через запятую, а нужен один"));
    }
    QString hostText = hostPart;
    QString portText;
    // An IPv6 address is full of colons, so only the brackets tell where it ends and the port
    // begins. For [::1]:5433 the bracket closes at index 4, the host is the 3 characters ::1 and
    // `after` is ":5433". The text inside is not percent-decoded, so a zone's '%' stays as
    // written.
    if (hostPart.startsWith(u'[')) {
        const qsizetype close = hostPart.indexOf(u']');
        if (close < 0) return fail(QStringLiteral("адрес IPv6 не закрыт скобкой ]"));
        hostText = hostPart.mid(1, close - 1);
        const QString after = hostPart.mid(close + 1);
        if (!after.isEmpty() && !after.startsWith(u':')) {
            return fail(QStringLiteral("после адреса IPv6 ожидался порт"));
        }
        // With nothing after the bracket this is empty too, and the port stays at its default.
        portText = after.mid(1);
        if (!ValidIpv6(hostText))
            return fail(QStringLiteral("неверный адрес IPv6 ") + Quoted(hostText));
        if (after.startsWith(u':') && portText.isEmpty())
            return fail(QStringLiteral("порт пустой"));
    } else {
        if (const qsizetype colon = hostPart.lastIndexOf(u':'); colon >= 0) {
            hostText = hostPart.left(colon);
            portText = hostPart.mid(colon + 1);
            if (portText.isEmpty()) return fail(QStringLiteral("порт пустой"));
        }
        // Decoding comes after the port is split off and before the name is checked: an escaped
        // folder shows its leading slash only now, and that slash exempts it from the host name
        // rules.
        const std::optional<QString> host = Decoded(hostText);
        if (!host) return fail(QStringLiteral("в имени сервера неверная %-последовательность"));
        hostText = *host;
        // A folder (percent-encoded, %2Fvar%2Frun%2Fpostgresql) names the server's Unix socket.
        if (!hostText.isEmpty() && !hostText.startsWith(u'/') && !ValidHostName(hostText)) {
            return fail(QStringLiteral("неверное имя сервера ") + Quoted(hostText));
        }
    }
    address.host = hostText;
    if (!portText.isEmpty()) {
        // The pattern is needed beside toInt, which would accept "+5432". Without a port in the
        // URI the field keeps its -1.
        bool ok = false;
        const int port = portText.toInt(&ok);
        if (!ok || port < 1 || port > 65535 ||
            !QRegularExpression(QStringLiteral("^[0-9]+$")).match(portText).hasMatch()) {
            return fail(QStringLiteral("порт ") + Quoted(portText) +
                        QStringLiteral(" — нужно число от 1 до 65535"));
        }
        address.port = port;
    }

    // Checking for '/' after decoding catches both a second plain slash and an escaped %2F. An
    // empty path gives an empty name.
    const std::optional<QString> database = Decoded(path);
    if (!database) return fail(QStringLiteral("в имени базы данных неверная %-последовательность"));
    if (database->contains(u'/')) return fail(QStringLiteral("в имени базы данных знак /"));
    address.database = *database;

    QStringList options;
    QStringList keys;
    if (!query.isEmpty()) {
        for (const QString &pair : query.split(u'&')) {
            const qsizetype equals = pair.indexOf(u'=');
            // Covers a missing '=' (-1) and an empty name (0). split keeps empty pieces, so a
            // doubled or trailing '&' ends here as well. An empty value passes and is left to
            // CheckedOption.
            if (equals <= 0) {
                return fail(QStringLiteral("параметр ") + Quoted(pair) +
                            QStringLiteral(" без значения (нужно имя=значение)"));
            }
            const std::optional<QString> key = Decoded(pair.left(equals));
            const std::optional<QString> value = Decoded(pair.mid(equals + 1));
            if (!key || !value)
                return fail(QStringLiteral("в параметрах неверная %-последовательность"));
            // Names are compared decoded, so ssl%6Dode counts as a second sslmode.
            if (keys.contains(*key))
                return fail(QStringLiteral("параметр ") + Quoted(*key) +
                            QStringLiteral(" указан дважды"));
            QString why;
            const std::optional<QString> checked = CheckedOption(*key, *value, &why);
            if (!checked) return fail(why);
            keys << *key;
            options << *key + u'=' + ConnValue(*checked);
        }
    }
    // Defaults are added only for names the URI did not set, so no option is given twice. They are
    // written here and not taken from the URI, so they skip CheckedOption.
    if (!keys.contains(QStringLiteral("connect_timeout"))) {
        options << QStringLiteral("connect_timeout=") +
                       QString::number(PostgresJournal::DefaultConnectTimeout);
    }
    if (!keys.contains(QStringLiteral("application_name"))) {
        options << QStringLiteral("application_name='logic-trainer'");
    }
    // A server gone silent mid-query is found within a minute or so, not hours.
    options << QStringLiteral("keepalives_idle=30") << QStringLiteral("keepalives_interval=10")
            << QStringLiteral("keepalives_count=3") << QStringLiteral("tcp_user_timeout=60000");
    // The keepalives start after 30 idle seconds and give up after 3 probes 10 seconds apart, 60
    // seconds in all. tcp_user_timeout is in milliseconds and sets the same minute for data sent
    // but not acknowledged.
    address.options = options.join(u';');

    address.name = scheme + (userPart.isEmpty() ? QString() : shownUser + u'@') + hostPart +
                   (rest.size() > authority.size() ? u'/' + path : QString()) +
                   (query.isEmpty() ? QString() : u'?' + query);
    return address;
}

bool OpenPostgres(const PostgresAddress &address, const QString &connection, QString *error) {
    // A name already registered is used again, so a retry after a failure needs no ClosePostgres
    // first. The `false` keeps database() from opening it at once with the settings of the last
    // attempt.
    QSqlDatabase db = QSqlDatabase::contains(connection)
                          ? QSqlDatabase::database(connection, false)
                          : QSqlDatabase::addDatabase(Driver, connection);
    // Without the driver plugin the connection is invalid, and trying to open it would give a less
    // helpful error.
    if (!db.isValid()) {
        if (error) {
            *error = QStringLiteral(
                "в системе нет драйвера PostgreSQL для Qt: установите пакет libqt6sql6-psql");
        }
        return false;
    }
    // Qt reads these settings when the connection is opened, so all of them come before open().
    db.setHostName(address.host);
    db.setPort(address.port);
    db.setDatabaseName(address.database);
    db.setUserName(address.user);
    db.setPassword(address.password);
    db.setConnectOptions(address.options);
    if (db.open()) return true;
    if (error) *error = DescribePostgresError(db.lastError(), address);
    return false;
}

void ClosePostgres(const QString &connection) {
    // An unknown name is simply ignored, so closing twice does nothing.
    if (!QSqlDatabase::contains(connection)) return;
    // QSqlDatabase::database() hands a connection only to its own thread;
    // from another, removing it closes it as well.
    QSqlDatabase::removeDatabase(connection);
}

QString NotSetUpReason() {
    return QStringLiteral(
        "журнал в базе не создан: запустите Project1 --journal-setup (учитель или администратор "
        "базы)");
}

QString NoRightReason(const PostgresAddress &address) {
    return QStringLiteral("у пользователя базы ") + Quoted(UserOf(address)) +
           QStringLiteral(" нет права писать в журнал: администратор добавляет его в группу ") +
           PostgresJournal::PupilsGroup;
}

bool IsConnectionLost(const QSqlError &error) {
    // An empty code means that no SQLSTATE came, as when libpq itself failed to reach the server.
    // Class 08 holds the connection exceptions, and 57P the server shutting down, crashing or not
    // yet accepting connections. The P matters: 57014, a cancelled query, leaves the connection
    // usable.
    const QString code = error.nativeErrorCode();
    return code.isEmpty() || code.startsWith(QLatin1String("08")) ||
           code.startsWith(QLatin1String("57P"));
}

QString DescribePostgresError(const QSqlError &error, const PostgresAddress &address) {
    const QString code = error.nativeErrorCode();
    const QString text = error.databaseText();
    const QString user = UserOf(address);
    // These four sentences are made up front because both halves below, by code and by words, can
    // end in them.
    const QString down =
        QStringLiteral("сервер базы данных не отвечает (") + ServerOf(address) + u')';
    const QString wrongLogin =
        QStringLiteral("неверное имя или пароль для базы данных (пользователь ") + Quoted(user) +
        u')';
    const QString noDatabase = QStringLiteral("базы данных ") + Quoted(address.database) +
                               QStringLiteral(" на сервере ") + Quoted(ServerOf(address)) +
                               QStringLiteral(" нет");
    const QString full = QStringLiteral("у сервера базы данных ") + Quoted(ServerOf(address)) +
                         QStringLiteral(" нет свободных подключений");
    if (!code.isEmpty()) {
        // A statement's error: the server's SQLSTATE says what it is.
        if (code == QLatin1String("42883") || code == QLatin1String("3F000") ||
            code == QLatin1String("42P01")) {
            return NotSetUpReason();
        }
        // 42501 is a missing privilege and 53300 too many connections; class 28 holds the failed
        // logins, and 3D000 is an unknown database.
        if (code == QLatin1String("42501")) return NoRightReason(address);
        if (code == QLatin1String("53300")) return full;
        if (code.startsWith(QLatin1String("28"))) return wrongLogin;
        if (code == QLatin1String("3D000")) return noDatabase;
        // The code is not empty in this branch, so only the 08 and 57P tests of IsConnectionLost
        // can succeed.
        if (IsConnectionLost(error)) return down;
        return QStringLiteral("база данных не приняла запись: ") + FirstLine(text);
    }
    // A connection's error: only libpq's words, in English or, under a
    // Russian locale, in their Russian translations.
    if (Says(text, {"could not translate host name", "в адрес не удалось"})) {
        return QStringLiteral("сервер базы данных ") + Quoted(address.host) +
               QStringLiteral(" не найден: проверьте имя сервера в адресе журнала");
    }
    // "does not exist" is said of roles and of databases alike, so it counts as a wrong login only
    // together with the word for a role.
    if (Says(text, {"password authentication failed", "проверку подлинности",
                    "no password supplied", "authentication failed"}) ||
        (Says(text, {"role \"", "роль \""}) && Says(text, {"does not exist", "не существует"}))) {
        return wrongLogin;
    }
    // Both phrases are needed: a pg_hba.conf refusal also names the database in quotes, and has to
    // fall through to the next test.
    if (Says(text, {"database \"", "база данных \""}) &&
        Says(text, {"does not exist", "не существует"})) {
        return noDatabase;
    }
    // Must stay before the test for "ssl", because a pg_hba.conf refusal may mention SSL as well.
    if (Says(text, {"pg_hba.conf"})) {
        return QStringLiteral("сервер базы данных не пускает пользователя ") + Quoted(user) +
               QStringLiteral(" с этого компьютера (pg_hba.conf)");
    }
    if (Says(text, {"too many clients", "слишком много клиентов", "remaining connection slots"})) {
        return full;
    }
    // The broadest words come last, when the more exact causes are ruled out. The reasons vary too
    // much for one sentence, so libpq's own line is added.
    if (Says(text, {"ssl", "certificate", "сертификат"})) {
        return QStringLiteral(
                   "не удалось установить защищённое соединение с сервером базы "
                   "данных: ") +
               FirstLine(text);
    }
    // Refused, timed out, closed, starting up or shutting down: for the
    // teacher it is one thing, the server does not answer.
    return down;
}
