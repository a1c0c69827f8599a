/*
 * Builds the teacher's menu and links its actions to the random source, the saved settings and the
 * journal. StartRun() settles once where the variant comes from; that source then decides whether
 * AskVariant() may change it. Variants from the start of a run and from the dialog both pass
 * through StartVariant(), and each checked answer is handed to the journal together with the
 * variant in force at that moment.
 */
#include "app/teacherdesk.h"

#include <QAction>
#include <QInputDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>

#include "app/worksheetdialog.h"

namespace {

// The administrator's variant for every run on the computer.
const QString VariantKey = QStringLiteral("run/variant");
const QString WorksheetKindKey = QStringLiteral("worksheet/kind");
const QString WorksheetLevelKey = QStringLiteral("worksheet/level");
const QString WorksheetCountKey = QStringLiteral("worksheet/count");
const QString WorksheetVariantKey = QStringLiteral("worksheet/variant");
// The window's variant when the sheet was saved, not the sheet's own; SavedWorksheetChoice()
// compares it with the present one.
const QString WorksheetWindowVariantKey = QStringLiteral("worksheet/window-variant");

}  // namespace

TTeacherDesk::TTeacherDesk(QMainWindow &window, TCheckEvents &checks, RandomSource &random,
                           std::function<void()> restartSeries)
    : QObject(&window), window_(window), random_(random), restartSeries_(std::move(restartSeries)) {
    QMenu *menu = window.menuBar()->addMenu(QStringLiteral("Учителю"));
    menu->setObjectName(QStringLiteral("TeacherMenu"));
    QAction *sheet = menu->addAction(QStringLiteral("Лист заданий…"));
    sheet->setObjectName(QStringLiteral("WorksheetItem"));
    connect(sheet, &QAction::triggered, this, &TTeacherDesk::ShowWorksheetDialog);
    variantItem_ = menu->addAction(QStringLiteral("Вариант…"));
    variantItem_->setObjectName(QStringLiteral("VariantItem"));
    connect(variantItem_, &QAction::triggered, this, &TTeacherDesk::AskVariant);
    journalDesk_ = new TJournalDesk(window, *menu);

    // Record() uses journalDesk_, so the desk is created before this connection is made.
    connect(&checks, &TCheckEvents::Checked, this, &TTeacherDesk::Record);
}

void TTeacherDesk::StartRun(std::optional<int> variant, const QString &journal,
                            const PupilIdentity &pupil) {
    journalDesk_->StartRun(journal, pupil);
    bool isNumber = false;
    // A missing or non-numeric setting clears isNumber and is then ignored.
    const int system = SystemSetting(VariantKey).toInt(&isNumber);
    variantSource_ = SettingSource::Window;
    // The command line wins: 7 there and 12 from the administrator start variant 7. With no
    // command line value, an administrator's number outside the range is ignored and the menu item
    // stays enabled.
    if (variant) {
        variantSource_ = SettingSource::CommandLine;
    } else if (isNumber && system >= VariantRandom::FirstVariant &&
               system <= VariantRandom::LastVariant) {
        variantSource_ = SettingSource::System;
        variant = system;
    }
    variantItem_->setEnabled(variantSource_ == SettingSource::Window);
    variantItem_->setText(QStringLiteral("Вариант…") + SourceNote(variantSource_));
    // With no variant from either place, the source is not switched and the series are not
    // restarted.
    if (variant) StartVariant(*variant);
}

void TTeacherDesk::StartVariant(int variant) {
    // The source is switched before the restart, so that tasks drawn during the restart already
    // come from the new variant.
    random_.Start(variant);
    if (restartSeries_) restartSeries_();
}

std::optional<WorksheetChoice> TTeacherDesk::SavedWorksheetChoice(
    std::optional<int> windowVariant) {
    const QSettings settings = TeacherSettings();
    const std::optional<ExerciseKind> kind =
        KindFromId(settings.value(WorksheetKindKey).toString());
    // The kind doubles as the mark that something was saved: without a recognised one the other
    // keys are not read.
    if (!kind) return std::nullopt;
    WorksheetChoice choice;
    choice.kind = *kind;
    choice.level = settings.value(WorksheetLevelKey, choice.level).toInt();
    choice.count = settings.value(WorksheetCountKey, choice.count).toInt();
    choice.variant = settings.value(WorksheetVariantKey, choice.variant).toInt();
    const QVariant then = settings.value(WorksheetWindowVariantKey);
    // Say a sheet of variant 5 was saved while the window ran variant 3. If the window still runs
    // 3, or has no variant, 5 is kept; if it now runs 8, or no window variant was saved, the
    // window's number replaces it.
    if (windowVariant && (!then.isValid() || then.toInt() != *windowVariant)) {
        choice.variant = *windowVariant;
    }
    return choice;
}

void TTeacherDesk::SaveWorksheetChoice(const WorksheetChoice &choice,
                                       std::optional<int> windowVariant) {
    QSettings settings = TeacherSettings();
    settings.setValue(WorksheetKindKey, KindId(choice.kind));
    settings.setValue(WorksheetLevelKey, choice.level);
    settings.setValue(WorksheetCountKey, choice.count);
    settings.setValue(WorksheetVariantKey, choice.variant);
    if (windowVariant) {
        settings.setValue(WorksheetWindowVariantKey, *windowVariant);
    } else {
        // A number left from an earlier save could equal a variant started later, and the saved
        // sheet's variant would then wrongly be kept.
        settings.remove(WorksheetWindowVariantKey);
    }
}

void TTeacherDesk::ShowWorksheetDialog() {
    TWorksheetDialog dialog(&window_, Variant().value_or(VariantRandom::FirstVariant));
    if (const auto saved = SavedWorksheetChoice(Variant())) dialog.SetChoice(*saved);
    dialog.exec();
    // The choice is saved however the dialog was closed, since the result of exec() is not looked
    // at.
    SaveWorksheetChoice(dialog.Choice(), Variant());
}

void TTeacherDesk::AskVariant() {
    // The disabled menu item stops clicks only; this method is public and can be called directly.
    if (variantSource_ != SettingSource::Window) return;
    QInputDialog dialog(&window_);
    dialog.setObjectName(QStringLiteral("VariantDialog"));
    dialog.setWindowTitle(QStringLiteral("Вариант"));
    dialog.setLabelText(
        QStringLiteral("Номер варианта (от 1 до 999999).\nВсе серии начнутся "
                       "заново, и задания пойдут в порядке этого варианта."));
    dialog.setInputMode(QInputDialog::IntInput);
    dialog.setIntRange(VariantRandom::FirstVariant, VariantRandom::LastVariant);
    dialog.setIntValue(Variant().value_or(VariantRandom::FirstVariant));
    if (dialog.exec() == QDialog::Accepted) StartVariant(dialog.intValue());
}

void TTeacherDesk::Record(const CheckRecord &record) const {
    journalDesk_->Record(record, Variant());
}
