/*
 * Lets the user name the place where results are kept through one text field. The folder and file
 * pickers only write into that field, and a database address is typed by hand, so File() reads the
 * answer from a single place however it was given. The text is not checked here, and File()
 * returns it after Cancel as well as after OK.
 */
#include "app/resultsfiledialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TResultsFileDialog::TResultsFileDialog(QWidget *parent, const QString &file) : QDialog(parent) {
    setObjectName(QStringLiteral("ResultsFileDialog"));
    setWindowTitle(QStringLiteral("Журнал результатов"));
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(
        QStringLiteral("Каждая проверка ответа попадает в журнал: в папку (журнал класса, у "
                       "каждого ученика в ней свой файл), в базу PostgreSQL (адрес "
                       "postgresql://сервер/база) или в один файл CSV. Пустое поле — журнал "
                       "не ведётся."),
        this);
    text->setWordWrap(true);
    layout->addWidget(text);

    auto *row = new QHBoxLayout;
    // The field starts with the given value, so OK without an edit hands it back, trimmed.
    edit_ = new QLineEdit(file, this);
    edit_->setObjectName(QStringLiteral("ResultsFileEdit"));
    edit_->setAccessibleName(QStringLiteral("Журнал: папка, адрес базы или файл"));
    edit_->setMinimumWidth(360);
    text->setBuddy(edit_);
    row->addWidget(edit_, 1);
    auto *folder = new QPushButton(QStringLiteral("Папка…"), this);
    folder->setObjectName(QStringLiteral("JournalFolderButton"));
    connect(folder, &QPushButton::clicked, this, &TResultsFileDialog::BrowseFolder);
    row->addWidget(folder);
    auto *browse = new QPushButton(QStringLiteral("Файл…"), this);
    browse->setObjectName(QStringLiteral("ResultsBrowseButton"));
    connect(browse, &QPushButton::clicked, this, &TResultsFileDialog::Browse);
    row->addWidget(browse);
    layout->addLayout(row);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("ResultsButtons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// Blanks at both ends are dropped, so a field holding only spaces counts as empty, which means no
// journal.
QString TResultsFileDialog::File() const { return edit_->text().trimmed(); }

void TResultsFileDialog::Browse() {
    // The log is appended to: choosing a file that exists keeps its rows.
    const QString chosen = QFileDialog::getSaveFileName(
        this, QStringLiteral("Файл журнала результатов"), File(), QStringLiteral("Журнал (*.csv)"),
        nullptr, QFileDialog::DontConfirmOverwrite);
    // A cancelled picker returns an empty string; without this check it would wipe the field and
    // so turn the journal off.
    if (!chosen.isEmpty()) edit_->setText(chosen);
}

void TResultsFileDialog::BrowseFolder() {
    const QString chosen =
        QFileDialog::getExistingDirectory(this, QStringLiteral("Папка журнала класса"), File());
    // As in Browse(), cancelling leaves the typed text alone.
    if (!chosen.isEmpty()) edit_->setText(chosen);
}
