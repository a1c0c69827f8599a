#pragma once

#include <QDialog>

#include "teacher/journalrow.h"

class QLineEdit;

// "Кто работает?": the pupil's name and class, asked when a journal is kept.
class TPupilDialog : public QDialog {
    Q_OBJECT
public:
    TPupilDialog(QWidget *parent, const PupilIdentity &pupil);

    // Surname and name, and class, trimmed; the computer as given.
    PupilIdentity Pupil() const;

private:
    void UpdateOk();

    PupilIdentity given_;
    QLineEdit *name_;
    QLineEdit *class_;
    QPushButton *ok_ = nullptr;
};
