#pragma once

#include <QObject>
#include <QString>
#include <array>

#include "exercises/context.h"
#include "logic/regions.h"
#include "logic/sectormodel.h"

class QAbstractButton;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TPaintBox;

// The word problems' tabs: the task list, and the sector table beside its
// diagram, filled from the model's open task and judged by it. The pupil's
// rows are the model's; the grid shows them and hands it what is typed.
class TSectorTables : public QObject {
    Q_OBJECT
public:
    static constexpr int ColumnCount = 9;
    static constexpr int FixedRowCount = 4;
    // Rows 0..3 and one per question slot; selectors reach row 10 at most.
    static constexpr int RowCapacity = FixedRowCount + SectorTask::QuestionCapacity;

    TSectorTables(QWidget *listTab, QWidget *tableTab, ExerciseContext &context,
                  TSectorModel &model);

    void OpenChosenTask();
    void ShowList();
    void ChooseRow(QAbstractButton *sender);
    void ShowRowOnDiagram();
    void Check();

    // The text of a table cell; a pupil's cell also in rows the open task
    // does not show.
    QString Cell(int column, int row) const;

private:
    void OpenTask(int t);
    void ShowTable();
    void RedrawDiagram();
    void EchoSelectedRow();
    void ShowCell(int column, int row, const QString &text);
    void ShowEntry(int k, int j);
    void TakeTypedCell(int row, int column);
    void SetRowCount(int rows);
    void SetSectorLabels(bool threeVariables);
    int SelectedItem() const;

    QWidget *listTab_;
    QWidget *tableTab_;
    ExerciseContext &context_;
    TSectorModel &model_;
    QListWidget *taskList_ = nullptr;
    QTableWidget *table_ = nullptr;
    TPaintBox *diagram_ = nullptr;
    QPushButton *listButton_ = nullptr;
    QPushButton *checkButton_ = nullptr;
    QLineEdit *answerEdit_ = nullptr;
    std::array<QLabel *, 9> sectorLabels_{};  // one per row of the sector names' table
};
