#pragma once

#include <QDialog>

#include "teacher/variantrandom.h"
#include "teacher/worksheet.h"

class QComboBox;
class QPrinter;
class QPushButton;
class QSpinBox;

// What the dialog lets the teacher choose.
struct WorksheetChoice {
    ExerciseKind kind = ExerciseKind::Euler7;
    int level = 1;  // 0 for the sector tables' problems in turn
    int count = DefaultTaskCount;
    int variant = VariantRandom::FirstVariant;
};

// "Лист заданий": the exercise, level, count and variant of a worksheet, then
// a PDF file, a Moodle question bank or the system's print dialog.
class TWorksheetDialog : public QDialog {
    Q_OBJECT
public:
    TWorksheetDialog(QWidget *parent, int variant);

    // The sheet the controls describe.
    Worksheet Sheet() const;
    WorksheetChoice Choice() const;
    // A level the kind does not have leaves the kind's first.
    void SetChoice(const WorksheetChoice &choice);
    // Writes the sheet; a failure is shown to the teacher. True when written.
    bool SaveTo(const QString &path);
    // The same as a Moodle question bank, for the kinds whose answer is a
    // number, a word or a truth.
    bool SaveMoodleTo(const QString &path);
    void PrintOn(QPrinter &printer) const;

private:
    void FillLevels();
    void Save();
    void SaveMoodle();
    void Print();

    QComboBox *kindBox_;
    QComboBox *levelBox_;
    QSpinBox *countBox_;
    QSpinBox *variantBox_;
    QPushButton *moodle_;
};
