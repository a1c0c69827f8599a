#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>

#include "checklog.h"

// Points the program's settings (~/.config) at a folder of the test's own, so
// that no test reads or writes the user's, for as long as the folder lives.
class IsolatedSettings {
public:
    IsolatedSettings();
    bool isValid() const { return dir_.isValid(); }

private:
    QTemporaryDir dir_;
};

// The records of an RFC 4180 text: fields separated by commas, records ended
// by CRLF, quoted fields with doubled quotes. Nothing for a malformed text.
std::optional<QList<QStringList>> ParseCsv(const QByteArray &text);

// Every check announced in a window, in order.
class CheckRecorder {
public:
    explicit CheckRecorder(QObject &window);
    ~CheckRecorder();
    QList<CheckRecord> records;

private:
    QMetaObject::Connection connection_;
};
