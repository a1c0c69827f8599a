#pragma once

#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QString>
#include <memory>

#include "app/form1.h"
#include "logic/checkrecord.h"
#include "logic/exercisemodel.h"
#include "logic/random.h"

// The controls of one exam task's tab, by their names in the window, and its
// model's class.
struct ExamTab {
    const char *action, *tab, *answer, *check, *task, *note, *bar;
    const QMetaObject *model;
};

// The whole window on a clock source of a fixed seed, one exam task's tab
// open: the exam tasks draw until a task proves its answer, as many picks as
// that takes.
struct ExamForm {
    ClockRandom random{20261218};
    std::unique_ptr<TForm1> form;
    QList<CheckRecord> checks;
    const ExamTab &tab;
    TExerciseModel *model = nullptr;

    explicit ExamForm(const ExamTab &tab);

    template <typename T>
    T *Find(const char *name) const {
        return form->findChild<T *>(QLatin1String(name));
    }
    QLineEdit *Answer() const { return Find<QLineEdit>(tab.answer); }
    QPushButton *CheckButton() const { return Find<QPushButton>(tab.check); }
    QPushButton *TaskButton() const { return Find<QPushButton>(tab.task); }
    QString Note() const;
    int Bar() const;
    QString Line() const;  // the verdict line's text
    // The words last said to assistive technology.
    QString Said() const;
    QString Expected() const { return model->ExpectedAnswer().value(0); }
    // A task at the level, posed by the keyboard: Enter on ЗАДАНИЕ.
    void Pose(int level);
    // The answer typed into the field key by key, Cyrillic too, and Enter
    // pressed there.
    void Type(const QString &text);
};
