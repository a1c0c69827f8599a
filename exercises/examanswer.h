#pragma once

#include <QObject>
#include <functional>

#include "exercises/context.h"
#include "logic/exercisemodel.h"
#include "logic/verdict.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

// What both exam tasks' tabs share: the task in a label that wraps and can be
// selected and read by the keyboard, and the level bar that shows its level
// in words.
QLabel *MakeExamText(QWidget *parent, const QString &name, const QRect &geometry,
                     const QString &accessibleName);
QProgressBar *MakeExamLevelBar(QWidget *parent, const QString &name, const TExerciseModel &model,
                               const QString &accessibleName);

// A table the pupil reads and does not edit: its cells walked by the arrows,
// Tab leaving it, one line a row.
QTableWidget *MakeExamTable(QWidget *parent, const QString &name, const QRect &geometry,
                            const QStringList &headings, const QString &accessibleName);

// The form names of the answer row's controls.
struct ExamAnswerNames {
    const char *prompt;
    const char *answer;
    const char *check;
    const char *task;
    const char *note;
};

// An exam task's answer row: the prompt, the number typed as the answer (any
// text is taken, the judge refuses what is no number), ПРОВЕРИТЬ and ЗАДАНИЕ
// beside it, and under them a note for text that is no number. The prompt
// stands at the tab's left margin, the buttons follow the answer field.
class TExamAnswer : public QObject {
    Q_OBJECT
public:
    // Judges the typed text; a verdict of no outcome refuses it, the note
    // saying why.
    using Judge = std::function<const Verdict &(const QString &typed, QString *note)>;

    TExamAnswer(QWidget *tab, ExerciseContext &context, TExerciseModel &model,
                const ExamAnswerNames &names, const QString &prompt, const QRect &answerPlace,
                const QString &accessibleName, const QRect &notePlace, Judge judge);

    // A task was posed: the row takes its answer.
    void Pose();
    void Check();  // the typed answer judged; a refused one leaves all as it was

    QLineEdit *Answer() const { return answer_; }
    QPushButton *CheckButton() const { return checkButton_; }
    QPushButton *TaskButton() const { return taskButton_; }

signals:
    void Judged();  // an answer was judged, before the verdict is said

private:
    ExerciseContext &context_;
    TExerciseModel &model_;
    Judge judge_;
    QLineEdit *answer_ = nullptr;
    QLabel *note_ = nullptr;
    QPushButton *checkButton_ = nullptr;
    QPushButton *taskButton_ = nullptr;
};
