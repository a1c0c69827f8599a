/*
 * Moves the process's settings and data folders to a temporary one, collects announced checks,
 * parses CSV strictly and answers modal dialogs from a timer. The folders are set through
 * environment variables, so an IsolatedSettings must exist before the code under test looks them
 * up. The dialog script advances only while an event loop runs.
 */
#include "teachersupport.h"

#include <QApplication>

IsolatedSettings::IsolatedSettings() {
    qputenv("XDG_CONFIG_HOME", dir_.path().toLocal8Bit());
    // The journal's spool too, under the data folder.
    qputenv("XDG_DATA_HOME", (dir_.path() + QStringLiteral("/data")).toLocal8Bit());
}

CheckRecorder::CheckRecorder(TCheckEvents &checks)
    : connection_(QObject::connect(&checks, &TCheckEvents::Checked,
                                   [this](const CheckRecord &record) { records << record; })) {}

// The lambda holds this and the connection has no receiver to end it, so it must be cut before
// records goes away.
CheckRecorder::~CheckRecorder() { QObject::disconnect(connection_); }

std::optional<QList<QStringList>> ReadCsvStrictly(const QByteArray &bytes) {
    const QString text = QString::fromUtf8(bytes);
    // Decoding replaces invalid bytes, so encoding the text again no longer gives the input.
    if (text.toUtf8() != bytes) return std::nullopt;  // not UTF-8
    QList<QStringList> records;
    QStringList record;
    QString field;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] == '"') {
            // A quoted field: up to the lone quote that closes it.
            ++i;
            for (;;) {
                if (i >= text.size()) return std::nullopt;
                if (text[i] == '"') {
                    // A doubled quote stands for one: "a""b" in quotes reads as a"b.
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i++];
            }
        } else {
            while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
                if (text[i] == '"') return std::nullopt;
                field += text[i++];
            }
        }
        record << field;
        field.clear();
        if (i < text.size() && text[i] == ',') {
            ++i;
            continue;
        }
        // A lone line feed, text after a closing quote or a last record without CRLF all end here,
        // so a,b alone gives nothing.
        if (text.mid(i, 2) != QLatin1String("\r\n")) return std::nullopt;
        i += 2;
        records << record;
        record.clear();
    }
    return records;
}

ModalScript::ModalScript(QList<Step> steps) : steps_(std::move(steps)) {
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, [this] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || steps_.isEmpty()) return;
        // A step that acts may open the next dialog before it returns.
        const Step step = steps_.first();
        // A step that returns false stays first and is tried again on the next tick.
        if (step(modal)) steps_.removeFirst();
        if (steps_.isEmpty()) timer_.stop();
    });
    timer_.start();
}
