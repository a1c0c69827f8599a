#pragma once

#include <QObject>

#include "exercises/context.h"
#include "logic/oge3model.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// What both exam tasks' tabs share: the task in a label that wraps and can be
// selected and read by the keyboard, the number typed as the answer (any text
// is taken, the model refuses what is no number), and the level bar that shows
// its level in words.
QLabel *MakeExamText(QWidget *parent, const QString &name, const QRect &geometry,
                     const QString &accessibleName);
QLineEdit *MakeExamAnswer(QWidget *parent, const QString &name, const QRect &geometry);
QProgressBar *MakeExamLevelBar(QWidget *parent, const QString &name, const TExerciseModel &model,
                               const QString &accessibleName);

// The grade 9 exam's task 3 tab: the statement about x, the answer, ПРОВЕРИТЬ
// and ЗАДАНИЕ, a note for text that is no number, and the level, 1 to 10.
class TOge3Series : public QObject {
    Q_OBJECT
public:
    TOge3Series(QWidget *tab, ExerciseContext &context, TOge3Model &model);

    void NewTask();  // a new task at the current level
    void Check();    // the typed answer judged; a refused one leaves all as it was

private:
    ExerciseContext &context_;
    TOge3Model &model_;
    QLabel *task_ = nullptr;
    QLineEdit *answer_ = nullptr;
    QLabel *note_ = nullptr;
    QPushButton *checkButton_ = nullptr;
    QPushButton *taskButton_ = nullptr;
    QProgressBar *levelBar_ = nullptr;
};
