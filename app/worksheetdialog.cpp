/*
 * Builds the dialog's controls and turns their current values into a worksheet for a PDF file, a
 * Moodle export or a printer. The controls are the only state: Choice reads them and Sheet builds
 * a worksheet from them at each call, so nothing has to be kept in step. The exercise box drives
 * the level box and the Moodle button through FillLevels. Each of the three outputs closes the
 * dialog with accept once it has gone through, while a cancelled file or print dialog leaves it
 * open.
 */
#include "app/worksheetdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "teacher/moodlexml.h"
#include "teacher/worksheetpdf.h"

TWorksheetDialog::TWorksheetDialog(QWidget *parent, int variant) : QDialog(parent) {
    setObjectName(QStringLiteral("WorksheetDialog"));
    setWindowTitle(QStringLiteral("Лист заданий"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    layout->addLayout(form);

    kindBox_ = new QComboBox(this);
    kindBox_->setObjectName(QStringLiteral("SheetKindBox"));
    for (const ExerciseKindInfo &info : ExerciseKinds) {
        kindBox_->addItem(QString::fromUtf8(info.title), int(info.kind));
    }
    form->addRow(QStringLiteral("Упражнение:"), kindBox_);

    levelBox_ = new QComboBox(this);
    levelBox_->setObjectName(QStringLiteral("SheetLevelBox"));
    form->addRow(QStringLiteral("Уровень:"), levelBox_);

    countBox_ = new QSpinBox(this);
    countBox_->setObjectName(QStringLiteral("SheetCountBox"));
    countBox_->setRange(1, MaxTaskCount);
    countBox_->setValue(DefaultTaskCount);
    form->addRow(QStringLiteral("Заданий:"), countBox_);

    variantBox_ = new QSpinBox(this);
    variantBox_->setObjectName(QStringLiteral("SheetVariantBox"));
    // The range comes before the value because a spin box clamps to the range in force, which is 0
    // to 99 until set. A variant outside the range becomes the nearest end.
    variantBox_->setRange(VariantRandom::FirstVariant, VariantRandom::LastVariant);
    variantBox_->setValue(variant);
    form->addRow(QStringLiteral("Вариант:"), variantBox_);

    auto *buttons = new QDialogButtonBox(this);
    // Buttons with ActionRole emit neither accepted nor rejected from the box, so each needs its
    // own clicked connection; Close has the reject role and arrives through rejected.
    QPushButton *save =
        buttons->addButton(QStringLiteral("Сохранить PDF…"), QDialogButtonBox::ActionRole);
    save->setObjectName(QStringLiteral("SaveSheetButton"));
    moodle_ = buttons->addButton(QStringLiteral("Для Moodle…"), QDialogButtonBox::ActionRole);
    moodle_->setObjectName(QStringLiteral("SaveMoodleButton"));
    QPushButton *print =
        buttons->addButton(QStringLiteral("Печать…"), QDialogButtonBox::ActionRole);
    print->setObjectName(QStringLiteral("PrintSheetButton"));
    QPushButton *close = buttons->addButton(QDialogButtonBox::Close);
    close->setObjectName(QStringLiteral("CloseSheetButton"));
    layout->addWidget(buttons);

    connect(kindBox_, &QComboBox::currentIndexChanged, this, &TWorksheetDialog::FillLevels);
    connect(save, &QPushButton::clicked, this, &TWorksheetDialog::Save);
    connect(moodle_, &QPushButton::clicked, this, &TWorksheetDialog::SaveMoodle);
    connect(print, &QPushButton::clicked, this, &TWorksheetDialog::Print);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Filling the exercise box selected its first item before the signal was connected, so the
    // first level list has to be filled by hand. The call needs levelBox_ and moodle_ to exist
    // already.
    FillLevels();
}

// Rebuilds the level list, which puts the selection back on its first entry. The level travels as
// item data, not as the index: for Sectors index 0 holds 0 and index 1 holds level 1, while for
// other kinds index 0 already holds level 1.
void TWorksheetDialog::FillLevels() {
    const auto kind = ExerciseKind(kindBox_->currentData().toInt());
    levelBox_->clear();
    if (kind == ExerciseKind::Sectors) {
        levelBox_->addItem(QStringLiteral("Все задачи по порядку"), 0);
    }
    for (int level = 1; level <= InfoOf(kind).levelCount; ++level) {
        levelBox_->addItem(LevelName(kind, level), level);
    }
    // A shaded diagram is no answer a question bank can check.
    const bool exportable = MoodleExportable(kind);
    moodle_->setEnabled(exportable);
    moodle_->setToolTip(exportable ? QStringLiteral("Банк вопросов Moodle (XML) с этим вариантом")
                                   : QStringLiteral("Ответ этого упражнения — закрашенные "
                                                    "области: в Moodle его не проверить"));
}

Worksheet TWorksheetDialog::Sheet() const {
    const WorksheetChoice choice = Choice();
    // BuildWorksheet takes the count before the level, the reverse of WorksheetChoice; both are
    // ints, so the compiler would not catch a swap.
    return BuildWorksheet(choice.kind, choice.count, choice.level, choice.variant);
}

WorksheetChoice TWorksheetDialog::Choice() const {
    return {ExerciseKind(kindBox_->currentData().toInt()), levelBox_->currentData().toInt(),
            countBox_->value(), variantBox_->value()};
}

void TWorksheetDialog::SetChoice(const WorksheetChoice &choice) {
    const int kind = kindBox_->findData(int(choice.kind));
    // The exercise goes first: a changed index runs FillLevels at once, and the level must be
    // looked up in the new list. With an unknown exercise the level stays too, since it would
    // belong to another exercise, but count and variant are still applied, clamped to their
    // ranges.
    if (kind >= 0) kindBox_->setCurrentIndex(kind);
    const int level = levelBox_->findData(choice.level);
    if (kind >= 0 && level >= 0) levelBox_->setCurrentIndex(level);
    countBox_->setValue(choice.count);
    variantBox_->setValue(choice.variant);
}

bool TWorksheetDialog::SaveTo(const QString &path) {
    QString error;
    if (WriteWorksheetPdf(Sheet(), path, &error)) return true;
    // The error text is made a sentence: its first letter is raised and a full stop added.
    QMessageBox::warning(this, windowTitle(), error.left(1).toUpper() + error.mid(1) + '.');
    return false;
}

bool TWorksheetDialog::SaveMoodleTo(const QString &path) {
    QString error;
    if (WriteMoodleXml(Sheet(), path, &error)) return true;
    QMessageBox::warning(this, windowTitle(), error.left(1).toUpper() + error.mid(1) + '.');
    return false;
}

void TWorksheetDialog::PrintOn(QPrinter &printer) const {
    // The painter opens the print job here and ends it when it goes out of scope, so page settings
    // must be on the printer before this call.
    QPainter painter(&printer);
    PaintWorksheet(painter, printer, Sheet());
}

void TWorksheetDialog::Save() {
    const Worksheet sheet = Sheet();
    // For variant 7 the suggested name is the kind's id followed by "-вариант-7.pdf".
    const QString name = KindId(sheet.kind) + QStringLiteral("-вариант-") +
                         QString::number(sheet.variant) + QStringLiteral(".pdf");
    const QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить лист заданий"),
                                     QDir::home().filePath(name), QStringLiteral("PDF (*.pdf)"));
    // An empty path means the file dialog was cancelled. After a failed write the dialog also
    // stays open, so the teacher can try another place.
    if (!path.isEmpty() && SaveTo(path)) accept();
}

void TWorksheetDialog::SaveMoodle() {
    const WorksheetChoice choice = Choice();
    const QString name = KindId(choice.kind) + QStringLiteral("-вариант-") +
                         QString::number(choice.variant) + QStringLiteral(".xml");
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Сохранить банк вопросов Moodle"), QDir::home().filePath(name),
        QStringLiteral("Moodle XML (*.xml)"));
    if (!path.isEmpty() && SaveMoodleTo(path)) accept();
}

void TWorksheetDialog::Print() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // Full page puts the painter's origin at the corner of the paper instead of the printable
    // area.
    printer.setFullPage(true);
    printer.setDocName(windowTitle());
    // The print dialog writes the teacher's settings into this same printer, which PrintOn then
    // paints on.
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("SheetPrintDialog"));
    if (dialog.exec() != QDialog::Accepted) return;
    PrintOn(printer);
    accept();
}
