#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <optional>

#include "logic/checkrecord.h"

class QWidget;

// Points the program's settings (~/.config) and data (the journal's spool) at
// a folder of the test's own, so that no test reads or writes the user's, for
// as long as the folder lives.
class IsolatedSettings {
public:
    IsolatedSettings();
    bool isValid() const { return dir_.isValid(); }

private:
    QTemporaryDir dir_;
};

// The records of an RFC 4180 text: fields separated by commas, records ended
// by CRLF, quoted fields with doubled quotes. Nothing for a malformed text.
std::optional<QList<QStringList>> ReadCsvStrictly(const QByteArray &text);

// Every check announced in a window, in order.
class CheckRecorder {
public:
    explicit CheckRecorder(TCheckEvents &checks);
    ~CheckRecorder();
    QList<CheckRecord> records;

private:
    QMetaObject::Connection connection_;
};

// Answers the modal dialogs that open, one step each, in order: a step is
// given the active modal widget and says whether it dealt with it.
class ModalScript : public QObject {
public:
    using Step = std::function<bool(QWidget *modal)>;
    explicit ModalScript(QList<Step> steps);
    bool Done() const { return steps_.isEmpty(); }

private:
    QList<Step> steps_;
    QTimer timer_;
};
