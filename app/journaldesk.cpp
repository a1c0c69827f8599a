/*
 * Holds the journal of the run and the pupil who works at the computer, and turns each check into
 * a row posted to that journal. StartRun picks the journal's address; SetJournal opens a store for
 * it and wraps the store in a TJournal that also gets the spool folder. The menu items lead back
 * into the same path: choosing another journal, or changing the pupil of a journal that names
 * pupils, calls SetJournal again. ShowState redraws the menu items from journalName_ and journal_,
 * after each switch and on each StateChanged signal. Until a journal is set, Record drops what it
 * is given.
 */
#include "app/journaldesk.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTimer>
#include <QWidget>

#include "app/pupildialog.h"
#include "app/resultsfiledialog.h"
#include "app/screenfit.h"
#include "classview/classview.h"
#include "teacher/classjournal.h"
#include "teacher/journalstore.h"

namespace {

const QString JournalKey = QStringLiteral("journal/store");
const QString OldResultsKey = QStringLiteral("results/file");
const QString PupilNameKey = QStringLiteral("pupil/name");
const QString PupilClassKey = QStringLiteral("pupil/class");

// "1 запись ждёт", "3 записи ждут", "5 записей ждут".
QString WaitingText(int count) {
    // The last digit picks the form, except that 11 to 14 keep the plural of five. So 21 gives
    // "запись ждёт" and 23 "записи ждут", but 12 and 112, both with tens equal to 12, stay at
    // "записей ждут".
    const int tens = count % 100;
    const int ones = count % 10;
    QString rows = QStringLiteral("записей ждут");
    if (tens < 11 || tens > 14) {
        if (ones == 1) rows = QStringLiteral("запись ждёт");
        if (ones >= 2 && ones <= 4) rows = QStringLiteral("записи ждут");
    }
    return QStringLiteral("Журнал: %1 %2 отправки").arg(count).arg(rows);
}

}  // namespace

TJournalDesk::TJournalDesk(QWidget &window, QMenu &menu) : QObject(&window), window_(window) {
    journalItem_ = menu.addAction(QStringLiteral("Журнал результатов…"));
    journalItem_->setObjectName(QStringLiteral("ResultsItem"));
    connect(journalItem_, &QAction::triggered, this, &TJournalDesk::ChooseJournal);
    classViewItem_ = menu.addAction(QStringLiteral("Журнал класса…"));
    classViewItem_->setObjectName(QStringLiteral("ClassViewItem"));
    connect(classViewItem_, &QAction::triggered, this, &TJournalDesk::OpenClassView);
    pupilItem_ = menu.addAction(QStringLiteral("Сменить ученика…"));
    pupilItem_->setObjectName(QStringLiteral("PupilItem"));
    connect(pupilItem_, &QAction::triggered, this, &TJournalDesk::ChangePupil);
    stateItem_ = menu.addAction(QString());
    stateItem_->setObjectName(QStringLiteral("JournalStateItem"));
    // The item is a notice and not a command, so it stays disabled; ShowState decides when it is
    // seen.
    stateItem_->setEnabled(false);
    stateItem_->setVisible(false);

    const QSettings settings = TeacherSettings();
    // The computer's name is asked from the system at each start and is not among the saved
    // settings.
    pupil_ = {settings.value(PupilNameKey).toString(), settings.value(PupilClassKey).toString(),
              QSysInfo::machineHostName()};
}

TJournalDesk::~TJournalDesk() = default;

QString TJournalDesk::SavedJournal() {
    const QSettings settings = TeacherSettings();
    // The old key serves as the default, so it counts only while the new key is absent.
    return settings.value(JournalKey, settings.value(OldResultsKey)).toString();
}

void TJournalDesk::SaveJournal(const QString &journal) {
    QSettings settings = TeacherSettings();
    // The old key goes in either case. If it stayed after the journal was cleared, SavedJournal
    // would fall back to it and bring the former file back.
    settings.remove(OldResultsKey);
    if (journal.isEmpty()) {
        settings.remove(JournalKey);
    } else {
        settings.setValue(JournalKey, journal);
    }
}

bool TJournalDesk::NamesPupils(const QString &journal) {
    // The ending decides, in any letter case: "Results.CSV" is a single file, and any other
    // non-empty text names pupils.
    return !journal.isEmpty() && !journal.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive);
}

QString TJournalDesk::SpoolFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/kvazorsk/logic-trainer/spool");
}

void TJournalDesk::StartRun(const QString &journal, const PupilIdentity &pupil) {
    // Each part replaces the saved one only when it is given: a name without a class keeps the
    // saved class. Nothing is written to the settings here.
    if (!pupil.name.isEmpty()) pupil_.name = pupil.name;
    if (!pupil.schoolClass.isEmpty()) pupil_.schoolClass = pupil.schoolClass;
    const QString system = SystemSetting(JournalKey).toString();
    if (!journal.isEmpty()) {
        source_ = SettingSource::CommandLine;
        SetJournal(journal);
    } else if (!system.isEmpty()) {
        source_ = SettingSource::System;
        SetJournal(system);
    } else {
        source_ = SettingSource::Window;
        SetJournal(SavedJournal());
    }
    // A journal from the command line or the system setting cannot be changed in the window.
    journalItem_->setEnabled(source_ == SettingSource::Window);
    journalItem_->setText(QStringLiteral("Журнал результатов…") + SourceNote(source_));
    // After the window shows: the question belongs in front of it.
    QTimer::singleShot(0, this, &TJournalDesk::AskPupilIfUnknown);
}

void TJournalDesk::SetJournal(const QString &journal) {
    // The old journal is destroyed before the new one is made, so this desk never has two journals
    // over one spool folder.
    journal_.reset();
    // The name is kept even if no store can be made for it, so the class view can still be tried.
    // ChangePupil passes journalName_ itself as the argument; assigning it to itself does no harm.
    journalName_ = journal;
    if (!journal.isEmpty()) {
        QString error;
        std::unique_ptr<JournalStore> store = MakeJournalStore(journal, pupil_, &error);
        if (store) {
            journal_ = std::make_unique<TJournal>(std::move(store), SpoolFolder());
            connect(journal_.get(), &TJournal::StateChanged, this, &TJournalDesk::ShowState);
        } else {
            qWarning("Журнал «%s»: %s", qUtf8Printable(journal), qUtf8Printable(error));
        }
    }
    ShowState();
}

void TJournalDesk::Record(const CheckRecord &record, std::optional<int> variant) {
    if (!journal_) return;
    journal_->Post(JournalRow::Of(record, pupil_, variant, QDateTime::currentDateTime()));
}

void TJournalDesk::ChooseJournal() {
    // The menu item is disabled for these sources, but the method is public and can be called
    // without it.
    if (source_ != SettingSource::Window) return;
    TResultsFileDialog dialog(&window_, journalName_);
    if (dialog.exec() != QDialog::Accepted) return;
    // An accepted empty name means no journal: SetJournal drops the current one and SaveJournal
    // removes the key.
    SetJournal(dialog.File());
    SaveJournal(dialog.File());
    AskPupilIfUnknown();
}

void TJournalDesk::ChangePupil() {
    TPupilDialog dialog(&window_, pupil_);
    if (dialog.exec() != QDialog::Accepted) return;
    pupil_ = dialog.Pupil();
    QSettings settings = TeacherSettings();
    settings.setValue(PupilNameKey, pupil_.name);
    settings.setValue(PupilClassKey, pupil_.schoolClass);
    // A folder journal names its file by the pupil: the next rows go to theirs.
    if (NamesPupils(journalName_)) SetJournal(journalName_);
}

void TJournalDesk::OpenClassView() {
    if (journalName_.isEmpty()) return;
    // The pointer is a QPointer, so a view that has been deleted reads as null and a new one is
    // opened. The name is compared as well, because the journal may have been switched since the
    // view was opened.
    if (classView_ && classViewJournal_ == journalName_) {
        classView_->raise();
        classView_->activateWindow();
        return;
    }
    // The view of the former journal is closed before the new one is opened, so it does not come
    // back if the opening fails.
    if (classView_) classView_->close();
    QString error;
    std::unique_ptr<ClassJournal> journal = OpenClassJournal(journalName_, &error);
    if (!journal) {
        QMessageBox::warning(
            &window_, QStringLiteral("Журнал класса"),
            QStringLiteral("Журнал «%1» не открывается: %2").arg(journalName_, error));
        return;
    }
    // The first reading of a year's journal takes a moment.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    classView_ = new TClassView(std::move(journal), &window_);
    QGuiApplication::restoreOverrideCursor();
    classViewJournal_ = journalName_;
    classView_->show();
    KeepOnScreen(classView_);
}

void TJournalDesk::AskPupilIfUnknown() {
    // The visibility test keeps a modal dialog from appearing over a window that is not shown.
    // StartRun gets here through a zero timer, once the event loop runs.
    if (NamesPupils(journalName_) && pupil_.IsEmpty() && window_.isVisible()) ChangePupil();
}

void TJournalDesk::ShowState() {
    classViewItem_->setEnabled(!journalName_.isEmpty());
    classViewItem_->setText(journalName_.isEmpty()
                                ? QStringLiteral("Журнал класса… (журнал не выбран)")
                                : QStringLiteral("Журнал класса…"));
    const int waiting = journal_ ? journal_->Waiting() : 0;
    const QString problem = journal_ ? journal_->Problem() : QString();
    // Both conditions are needed: three rows waiting with no problem reported do not show the
    // item. Without a journal the count is 0 and it is hidden too.
    stateItem_->setVisible(waiting > 0 && !problem.isEmpty());
    stateItem_->setText(WaitingText(waiting));
    stateItem_->setToolTip(problem);
    stateItem_->setStatusTip(problem);
}
