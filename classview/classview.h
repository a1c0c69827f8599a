#pragma once

#include <QWidget>
#include <memory>

#include "teacher/classjournal.h"

class QFileSystemWatcher;
class QLabel;
class QPagedPaintDevice;
class QPushButton;
class QSortFilterProxyModel;
class QTabWidget;
class QTableView;
class QTimer;
class TClassPageModel;
class THardTasksModel;
class TPupilPage;
class TReportFilterBar;

// The teacher's window over a class journal: the class page (a row per
// pupil), a pupil's page with their checks and charts, and the hardest
// tasks; printed, saved as PDF or exported as a spreadsheet. It follows the
// journal as rows arrive: a watcher on its files, and a poll for a database
// and for what a watcher misses.
class TClassView : public QWidget {
    Q_OBJECT
public:
    explicit TClassView(std::unique_ptr<ClassJournal> journal, QWidget *parent = nullptr);
    ~TClassView() override;

    ClassJournal &Journal() { return *journal_; }
    // Reads what arrived; when anything did, computes the pages again,
    // keeping the sort, the chosen row and the pupil.
    void Refresh();
    // Shows a pupil's page; false when the pupil is not on the class page.
    bool ShowPupil(const QString &pupil, const QString &schoolClass);

    // The page shown as its report (the pupil's, or the class's) and as a
    // spreadsheet (.csv or .xlsx by the name's end); false with `error` in
    // Russian.
    bool Print(QPagedPaintDevice &device, QString *error);
    bool SavePdf(const QString &path, QString *error);
    bool Export(const QString &path, QString *error);

private:
    QWidget *MakeClassPage();
    QTableView *MakeTable(const QString &name, const QString &accessible);
    void Recompute();
    void ShowCurrentPage();
    void Watch();
    void ShowStatus(const QString &error);
    void ShowReading(bool reading);
    void OpenActivated(const QModelIndex &index);
    void AskPrint();
    void AskPdf();
    void AskExport();
    void Complain(const QString &what, const QString &error);

    std::unique_ptr<ClassJournal> journal_;
    TReportFilterBar *filterBar_;
    QTabWidget *tabs_;
    TClassPageModel *classModel_;
    QSortFilterProxyModel *classSorted_;
    QTableView *classTable_;
    TPupilPage *pupilPage_;
    THardTasksModel *hardModel_;
    QSortFilterProxyModel *hardSorted_;
    QTableView *hardTable_;
    QLabel *status_;
    QPushButton *print_;
    QPushButton *pdf_;
    QPushButton *export_;
    QFileSystemWatcher *watcher_;
    QTimer *soon_;
    QTimer *poll_;
    QString readError_;
    bool reading_ = false;      // the rest of a large journal is being read in parts
    bool readChanged_ = false;  // rows read since the pages were computed
    bool pupilStale_ = true;
    bool hardStale_ = true;
};
