#pragma once

#include <QStringList>
#include <array>

#include "logic/exercisemodel.h"
#include "logic/sectortask.h"

// The word problems of the sector tables: an open task, the members of each
// sector drawn for it, and one question whose number is hidden. The pupil
// fills each question's row of sector digits and types the hidden number. It
// keeps no score.
class TSectorModel : public TExerciseModel {
    Q_OBJECT
public:
    static constexpr int NoTask = -1;
    static constexpr int FirstSelectableRow = 1;
    static constexpr int LastSelectableRow = 10;
    static constexpr int SectorCount = 8;

    explicit TSectorModel(QObject *parent = nullptr);

    // Opens task t (1-based; a task without questions is not opened): draws
    // each sector's members and the hidden question.
    void Open(int t, RandomSource &random);
    // Coming back to the open task: its diagram is drawn again.
    void Resume();
    // The check is done: no task is open any more.
    void Close();
    // The open task, or NoTask.
    int CurrentTask() const { return current_; }
    // The task opened last, open or not (an empty one before the first).
    const SectorTask &Task() const;
    int CircleCount() const { return Task().HasThirdTerm() ? 3 : 2; }
    const RegionCountArray &Counts() const { return counts_; }
    int HiddenQuestion() const { return hidden_; }
    // The hidden question's number.
    QString ExpectedNumber() const { return expected_; }
    // Question k's text (1-based), with its number or "=?" where hidden.
    QString QuestionText(int k) const;
    QString TaskText() const override;
    // Each question's sectors, then the hidden number.
    QStringList ExpectedAnswer() const override;

    // The grid row that the diagram shows and writes.
    int SelectedRow() const { return selectedRow_; }
    void SetSelectedRow(int row);

    // The pupil's cells: question k's row (1 to SectorTask::QuestionCapacity),
    // sector j (1 to 8), as typed or coloured. A row outlasts its task: the
    // next one shows it as it was left. Outside the rows: empty, and not set.
    QString Entry(int k, int j) const;
    void SetEntry(int k, int j, const QString &text);

    // The open task's rows as the pupil left them, and the typed number; in a
    // task of two variables sectors 4 to 7 are not shown and not compared.
    // Nothing to judge while no task is open.
    const Verdict &Judge(const QString &number);

signals:
    void Resumed();
    void Closed();
    void SelectedRowChanged(int row);
    void EntryChanged(int k, int j);

protected:
    // Logged at the task's number, before and after, with the hidden question.
    CheckRecord RecordOf(const Verdict &verdict) const override;

private:
    int current_ = NoTask;
    int shown_ = NoTask;
    RegionCountArray counts_{};
    int hidden_ = 0;
    QString expected_;
    int selectedRow_ = 4;
    std::array<std::array<QString, SectorCount>, SectorTask::QuestionCapacity> entries_;
    QString typed_;  // the number of the check judged last
};
