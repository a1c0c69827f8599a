#pragma once

#include <optional>

#include "logic/exercisekinds.h"
#include "logic/exercisemodel.h"

// What the state exam's tasks answered by one typed answer share: a graded
// series from level 1, a right answer one level up, a wrong one one down
// with why it is wrong, and text that is no answer refused unjudged.
class TExamModel : public TExerciseModel {
    Q_OBJECT
public:
    TExamModel(ExerciseKind kind, int levelCount, QObject *parent = nullptr);

    QStringList ExpectedAnswer() const override;

    // The typed answer judged. Text that is no answer is not judged: the
    // verdict's outcome is None and `note` says why.
    const Verdict &Judge(const QString &typed, QString *note);
    void ResetScore() { SetLevel(1); }

protected:
    // A typed answer as the task reads it.
    struct Reading {
        QString recorded;  // as the results log keeps it
        bool right = false;
        QString why;          // when wrong, in the task's words
        bool number = false;  // the answer is a number
    };
    // Nothing, with `note` saying why, for text that is no answer.
    virtual std::optional<Reading> Read(const QString &typed, QString *note) const = 0;
    // The open task's answer as it is written down.
    virtual QString Answer() const = 0;
    CheckRecord RecordOf(const Verdict &verdict) const override;

private:
    ExerciseKind kind_;
    QString recorded_;  // the last answer judged
};
