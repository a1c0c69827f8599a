#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "app/journaldesk.h"
#include "app/worksheetdialog.h"
#include "logic/checkrecord.h"
#include "teacher/variantrandom.h"

class QAction;
class QMainWindow;
class QMenu;

// The teacher's menu "Учителю" of the main window: worksheets, numbered
// variants and the class journal. It owns the source every task draws from, so
// that a variant can replace the window's own draws.
class TTeacherDesk : public QObject {
    Q_OBJECT
public:
    // Adds the menu after the window's last menu entry. `restartSeries` brings
    // the window back to where a menu choice leaves it, every series restarted.
    TTeacherDesk(QMainWindow &window, TCheckEvents &checks, RandomSource &random,
                 std::function<void()> restartSeries);

    // The source the window's exercises draw from.
    RandomSource &Random() { return random_; }

    // The start of a run: the variant and the journal given on the command
    // line, else the administrator's, else (the journal) the one last chosen
    // in the menu. What the command line or the administrator set, the
    // window cannot change.
    void StartRun(std::optional<int> variant, const QString &journal,
                  const PupilIdentity &pupil = {});
    // Every series restarts and every later task comes from the variant.
    void StartVariant(int variant);
    std::optional<int> Variant() const { return random_.Variant(); }

    SettingSource VariantSource() const { return variantSource_; }
    TJournalDesk &JournalDesk() { return *journalDesk_; }
    // The worksheet dialog's last choices, remembered between runs; nothing
    // before the first. Their variant gives way to one the window has started
    // since they were made: that is the variant a sheet is wanted for now.
    static std::optional<WorksheetChoice> SavedWorksheetChoice(std::optional<int> windowVariant);
    static void SaveWorksheetChoice(const WorksheetChoice &choice,
                                    std::optional<int> windowVariant);

    void ShowWorksheetDialog();
    void AskVariant();

private:
    void Record(const CheckRecord &record) const;

    QMainWindow &window_;
    VariantRandom random_;
    std::function<void()> restartSeries_;
    QAction *variantItem_;
    SettingSource variantSource_ = SettingSource::Window;
    TJournalDesk *journalDesk_;
};
