#pragma once

#include <QDialog>

class QLineEdit;

// Chooses the results log's file; an empty name keeps no log.
class TResultsFileDialog : public QDialog {
    Q_OBJECT
public:
    TResultsFileDialog(QWidget *parent, const QString &file);
    QString File() const;

private:
    void Browse();

    QLineEdit *edit_;
};
