#include "app/teacherdesk.h"

#include <QAction>
#include <QInputDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStandardPaths>
#include <QSysInfo>

#include "app/resultsfiledialog.h"
#include "app/worksheetdialog.h"
#include "teacher/journal.h"
#include "teacher/resultsfilestore.h"

namespace {

const QString ResultsFileKey = QStringLiteral("results/file");
const QString WorksheetKindKey = QStringLiteral("worksheet/kind");
const QString WorksheetLevelKey = QStringLiteral("worksheet/level");
const QString WorksheetCountKey = QStringLiteral("worksheet/count");
const QString WorksheetVariantKey = QStringLiteral("worksheet/variant");
const QString WorksheetWindowVariantKey = QStringLiteral("worksheet/window-variant");

// ~/.config/kvazorsk/logic-trainer.conf
const QString SettingsOrganization = QStringLiteral("kvazorsk");
const QString SettingsApplication = QStringLiteral("logic-trainer");

}  // namespace

TTeacherDesk::TTeacherDesk(QMainWindow &window, TCheckEvents &checks, RandomSource &random,
                           std::function<void()> restartSeries)
    : QObject(&window), window_(window), random_(random), restartSeries_(std::move(restartSeries)) {
    QMenu *menu = window.menuBar()->addMenu(QStringLiteral("Учителю"));
    menu->setObjectName(QStringLiteral("TeacherMenu"));
    QAction *sheet = menu->addAction(QStringLiteral("Лист заданий…"));
    sheet->setObjectName(QStringLiteral("WorksheetItem"));
    connect(sheet, &QAction::triggered, this, &TTeacherDesk::ShowWorksheetDialog);
    QAction *variant = menu->addAction(QStringLiteral("Вариант…"));
    variant->setObjectName(QStringLiteral("VariantItem"));
    connect(variant, &QAction::triggered, this, &TTeacherDesk::AskVariant);
    QAction *results = menu->addAction(QStringLiteral("Журнал результатов…"));
    results->setObjectName(QStringLiteral("ResultsItem"));
    connect(results, &QAction::triggered, this, &TTeacherDesk::ChooseResultsFile);

    connect(&checks, &TCheckEvents::Checked, this, &TTeacherDesk::Record);
}

void TTeacherDesk::StartRun(std::optional<int> variant, const QString &resultsFile) {
    SetResultsFile(resultsFile.isEmpty() ? SavedResultsFile() : resultsFile);
    if (variant) StartVariant(*variant);
}

void TTeacherDesk::SetResultsFile(const QString &path) {
    if (path == resultsFile_ && (results_ || path.isEmpty())) return;
    resultsFile_ = path;
    delete results_;
    results_ = nullptr;
    if (path.isEmpty()) return;
    const QString spool = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                          QStringLiteral("/kvazorsk/logic-trainer/spool");
    results_ = new TJournal(MakeResultsFileStore(path), spool, 5000, this);
}

void TTeacherDesk::StartVariant(int variant) {
    random_.Start(variant);
    if (restartSeries_) restartSeries_();
}

QString TTeacherDesk::SavedResultsFile() {
    return QSettings(SettingsOrganization, SettingsApplication).value(ResultsFileKey).toString();
}

void TTeacherDesk::SaveResultsFile(const QString &path) {
    QSettings settings(SettingsOrganization, SettingsApplication);
    if (path.isEmpty()) {
        settings.remove(ResultsFileKey);
    } else {
        settings.setValue(ResultsFileKey, path);
    }
}

std::optional<WorksheetChoice> TTeacherDesk::SavedWorksheetChoice(
    std::optional<int> windowVariant) {
    const QSettings settings(SettingsOrganization, SettingsApplication);
    const std::optional<ExerciseKind> kind =
        KindFromId(settings.value(WorksheetKindKey).toString());
    if (!kind) return std::nullopt;
    WorksheetChoice choice;
    choice.kind = *kind;
    choice.level = settings.value(WorksheetLevelKey, choice.level).toInt();
    choice.count = settings.value(WorksheetCountKey, choice.count).toInt();
    choice.variant = settings.value(WorksheetVariantKey, choice.variant).toInt();
    const QVariant then = settings.value(WorksheetWindowVariantKey);
    if (windowVariant && (!then.isValid() || then.toInt() != *windowVariant)) {
        choice.variant = *windowVariant;
    }
    return choice;
}

void TTeacherDesk::SaveWorksheetChoice(const WorksheetChoice &choice,
                                       std::optional<int> windowVariant) {
    QSettings settings(SettingsOrganization, SettingsApplication);
    settings.setValue(WorksheetKindKey, KindId(choice.kind));
    settings.setValue(WorksheetLevelKey, choice.level);
    settings.setValue(WorksheetCountKey, choice.count);
    settings.setValue(WorksheetVariantKey, choice.variant);
    if (windowVariant) {
        settings.setValue(WorksheetWindowVariantKey, *windowVariant);
    } else {
        settings.remove(WorksheetWindowVariantKey);
    }
}

void TTeacherDesk::ShowWorksheetDialog() {
    TWorksheetDialog dialog(&window_, Variant().value_or(VariantRandom::FirstVariant));
    if (const auto saved = SavedWorksheetChoice(Variant())) dialog.SetChoice(*saved);
    dialog.exec();
    SaveWorksheetChoice(dialog.Choice(), Variant());
}

void TTeacherDesk::AskVariant() {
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

void TTeacherDesk::ChooseResultsFile() {
    TResultsFileDialog dialog(&window_, resultsFile_);
    if (dialog.exec() != QDialog::Accepted) return;
    SetResultsFile(dialog.File());
    SaveResultsFile(dialog.File());
}

void TTeacherDesk::Record(const CheckRecord &record) const {
    // The journal never keeps the pupil waiting: a row the file cannot take
    // waits in the spool, and the journal warns on stderr.
    if (!results_) return;
    const PupilIdentity pupil{{}, {}, QSysInfo::machineHostName()};
    results_->Post(JournalRow::Of(record, pupil, Variant(), QDateTime::currentDateTime()));
}
