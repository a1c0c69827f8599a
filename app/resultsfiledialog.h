#pragma once

#include <QDialog>

class QLineEdit;

// Chooses the journal: a folder, a PostgreSQL address or one results file;
// an empty name keeps none.
class TResultsFileDialog : public QDialog {
    Q_OBJECT
public:
    TResultsFileDialog(QWidget *parent, const QString &file);
    QString File() const;

private:
    void Browse();
    void BrowseFolder();

    QLineEdit *edit_;
};
