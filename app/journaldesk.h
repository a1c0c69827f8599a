#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

#include "app/teachersettings.h"
#include "logic/checkrecord.h"
#include "teacher/journal.h"
#include "teacher/journalrow.h"

class QAction;
class QMenu;
class QWidget;
class TClassView;

// The journal part of the teacher's menu: which journal the checks go to,
// who works at the computer, and how many rows wait to be sent.
class TJournalDesk : public QObject {
    Q_OBJECT
public:
    TJournalDesk(QWidget &window, QMenu &menu);
    ~TJournalDesk() override;

    // The run's journal: the command line's, else the administrator's, else
    // the one last chosen in the window. The pupil likewise, name by name.
    void StartRun(const QString &journal, const PupilIdentity &pupil);
    void Record(const CheckRecord &record, std::optional<int> variant);

    // The journal every check goes to in this run; empty for none.
    QString JournalName() const { return journalName_; }
    SettingSource JournalSource() const { return source_; }
    void SetJournal(const QString &journal);
    TJournal *Journal() const { return journal_.get(); }
    const PupilIdentity &Pupil() const { return pupil_; }

    void ChooseJournal();
    void ChangePupil();
    // The class view over the journal; raised when it is open already.
    void OpenClassView();

    // The journal chosen in the window, remembered between runs.
    static QString SavedJournal();
    static void SaveJournal(const QString &journal);
    // A class journal (a folder or a database) names its pupils; a single
    // results file is one pupil's.
    static bool NamesPupils(const QString &journal);
    // Where rows wait for their store: the user's data folder.
    static QString SpoolFolder();

private:
    void ShowState();
    void AskPupilIfUnknown();

    QWidget &window_;
    QAction *journalItem_;
    QAction *classViewItem_;
    QAction *pupilItem_;
    QAction *stateItem_;
    QString journalName_;
    SettingSource source_ = SettingSource::Window;
    PupilIdentity pupil_;
    std::unique_ptr<TJournal> journal_;
    QPointer<TClassView> classView_;
    QString classViewJournal_;
};
