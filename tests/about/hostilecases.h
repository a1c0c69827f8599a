#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <functional>

#include "hostileserver.h"

// What a case must end in, for each view. Where the engine's verdict depends
// on how fast the machine is (a huge body may pass the load limit or the
// memory cap first), only the failure is asked for.
//   "page"     the page loads and is shown;
//   "text"     the page loads and is shown as text without its markup;
//   "failure"  the page does not load, and the tab says so;
//   "*"        either way: only the bounds are checked;
//   otherwise  the page does not load, and the tab says this.
struct HostileCase {
    const char *name;
    // Sets the servers up; returns the about server's origin.
    std::function<QString(THostileServer &server, const QString &foreign)> setup;
    QString plain;
    QString engine;
    // In the engine's page, the title the page's script sets once it has
    // started its mischief: the case waits for it before going on.
    QString started;
    // The messages, one of which the engine's view must end the page with
    // while the pupil stays on the tab; none: the pupil leaves as soon as the
    // case settles.
    QStringList endedWhileStaying;
};

// A script that runs after the page has loaded, and titles the page "started"
// before it begins.
inline QByteArray AfterLoad(const QByteArray &script) {
    return "<script>addEventListener('load', () => { document.title = 'started'; "
           "setTimeout(() => { " +
           script + " }, 50); });</script>";
}

inline QByteArray ServerPage(const QByteArray &extra = QByteArray()) {
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>О программе</title></head>"
           "<body><p>Страница сервера</p>" +
           extra + "</body></html>";
}

inline QByteArray Nested(const QByteArray &open, const QByteArray &close, int depth) {
    return open.repeated(depth) + "Страница сервера" + close.repeated(depth);
}

// An address on the loopback where nobody listens.
inline QString NobodyListens() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost)) return {};
    return QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort());
}

inline QList<HostileCase> HostileCases() {
    const QString about = QStringLiteral("/ulmora.php");
    auto page = [about](const QByteArray &html) {
        return [about, html](THostileServer &server, const QString &) {
            server.Serve(about, HostilePage(html));
            return server.Origin();
        };
    };
    auto answer = [about](const HostileAnswer &reply) {
        return [about, reply](THostileServer &server, const QString &) {
            server.Serve(about, reply);
            return server.Origin();
        };
    };
    auto redirect = [about](const QByteArray &target) {
        return [about, target](THostileServer &server, const QString &foreign) {
            server.Serve(
                about, HostileRedirect(QByteArray(target).replace("FOREIGN", foreign.toLatin1())));
            return server.Origin();
        };
    };
    QByteArray rows;
    for (int i = 0; i < 53000 && rows.size() < 2000000; ++i) rows += "<tr><td>Строка</td></tr>";
    HostileAnswer download = HostileStream(QByteArray(64 * 1024, 'x'), -1);
    download.head =
        "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
        "Content-Disposition: attachment; filename=\"file.bin\"";
    HostileAnswer headerFlood =
        HostileRaw("HTTP/1.1 200 OK\r\n" +
                   QByteArray("X-Filler: " + QByteArray(1000, 'a') + "\r\n").repeated(1100) +
                   "\r\n" + ServerPage());
    HostileAnswer notFound = HostilePage(ServerPage());
    notFound.head = "HTTP/1.1 404 Not Found\r\nContent-Type: text/html; charset=utf-8";
    const QString tooSlow = QStringLiteral("Сервер не ответил вовремя");
    const QString tooLarge = QStringLiteral("Страница больше 2 МиБ");
    const QString elsewhere = QStringLiteral("Сервер отправил на другой адрес: ");
    // clang-format off
    return {
        {"ordinary page", page(ServerPage()), "page", "page", {}, {}},
        {"tables nested 22 deep", page(Nested("<table><tr><td>", "</td></tr></table>", 22)), "text", "page", {}, {}},
        {"tables nested in 64 KiB", page(Nested("<table><tr><td>", "</td></tr></table>", 1900)), "text", "*", {}, {}},
        {"divs nested 65,536 deep", page(Nested("<div>", "</div>", 65536)), "text", "*", {}, {}},
        {"2 MiB table", page("<table>" + rows + "</table>"), "text", "*", {}, {}},
        {"1 GiB body", answer(HostileStream("<p>Строка страницы сервера</p>\n", 1ll << 30)), tooLarge, "failure", {}, {}},
        {"endless body", answer(HostileStream("<p>Строка страницы сервера</p>\n", -1, true)), tooLarge, "failure", {}, {}},
        {"gzip bomb", answer(HostileGzipBomb()), "Сервер прислал сжатую страницу, хотя его просили не сжимать", "*", {}, {}},
        {"silent server", answer(HostileSilence()), tooSlow, tooSlow, {}, {}},
        {"server down", [](THostileServer &, const QString &) { return NobodyListens(); }, "Сервер не принимает соединений", "Не удалось соединиться с сервером", {}, {}},
        {"malformed answer", answer(HostileRaw("GARBAGE\r\n\r\n<p>Страница</p>")), "Сервер прислал ответ, который не удалось разобрать", "failure", {}, {}},
        {"1 MB of headers", answer(headerFlood), "Сервер прислал ответ, который не удалось разобрать", "failure", {}, {}},
        {"not found", answer(notFound), "Сервер ответил кодом 404", "Сервер ответил кодом 404", {}, {}},
        {"script loops", page(ServerPage(AfterLoad("for (;;) {}"))), "page", "page", "started", {}},
        {"script loops, pupil stays", page(ServerPage(AfterLoad("for (;;) {}"))), "page", "page", "started", {"Страница слишком долго занимала процессор"}},
        // 16 MiB every 50 ms, one byte written per page: memory, and little
        // work on an idle machine; on a crowded one the page may want a core
        // long enough to be ended for that first. Either way, under the cap.
        {"script fills memory, pupil stays", page(ServerPage(AfterLoad("const kept = []; setInterval(() => { const block = new Uint8Array(16 << 20); for (let i = 0; i < block.length; i += 4096) block[i] = 1; kept.push(block); }, 50);"))), "page", "page", "started", {"Страница заняла слишком много памяти", "Страница слишком долго занимала процессор"}},
        {"script grows the page", page(ServerPage(AfterLoad("setInterval(() => { for (let i = 0; i < 2000; ++i) document.body.appendChild(document.createElement('p')).textContent = 'Строка'; }, 0);"))), "page", "page", "started", {}},
        {"popups in a loop", page(ServerPage(AfterLoad("for (;;) window.open('/popup');"))), "page", "page", "started", {}},
        {"alert() in a loop", page(ServerPage(AfterLoad("for (;;) { alert('Hi'); confirm('?'); prompt('?'); }"))), "page", "page", "started", {}},
        {"asks for permissions", page(ServerPage(AfterLoad("navigator.geolocation.getCurrentPosition(() => {}, () => {}); Notification.requestPermission(); navigator.mediaDevices.getUserMedia({audio: true, video: true}).catch(() => {}); document.documentElement.requestFullscreen().catch(() => {});"))), "page", "page", "started", {}},
        {"downloads", [about, download](THostileServer &server, const QString &) {
             server.Serve(about, HostilePage(ServerPage("<a id=\"file\" href=\"/file\" download>Файл</a>" + AfterLoad("document.getElementById('file').click();"))));
             server.Serve(QStringLiteral("/file"), download);
             return server.Origin();
         }, "page", "page", "started", {}},
        {"script goes to another host", [about](THostileServer &server, const QString &foreign) {
             server.Serve(about, HostilePage(ServerPage(AfterLoad("location.href = '" + foreign.toLatin1() + "/elsewhere';"))));
             return server.Origin();
         }, "page", "page", "started", {}},
        {"redirect to another port", redirect("FOREIGN/elsewhere"), elsewhere, elsewhere, {}, {}},
        {"redirect to file:", redirect("file:///etc/passwd"), elsewhere + "file:///etc/passwd", "failure", {}, {}},
        {"redirect to data:", redirect("data:text/html,<p>Другая страница</p>"), elsewhere, "failure", {}, {}},
        {"redirect loop", redirect("/ulmora.php?ver=v2.7"), "Слишком много перенаправлений", "failure", {}, {}},
    };
    // clang-format on
}
