/*
 * Shows a class journal in a window with three tabs (the class table, one pupil, the hardest
 * tasks) and prints, saves or exports the current one. Data runs one way: a timer or file watcher
 * calls Refresh, which reads the journal in parts, and a change leads to Recompute, which applies
 * the filter and fills the class model. The other two pages are only marked stale there and
 * computed by ShowCurrentPage once their tab is in front. Printing and PDF take their figures from
 * the journal under the same filter, while export takes the rows behind the page in their shown
 * order.
 */
#include "classview/classview.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "classview/classpagemodel.h"
#include "classview/classreport.h"
#include "classview/hardtaskspage.h"
#include "classview/pupilpage.h"
#include "classview/reportfilterbar.h"
#include "teacher/reporttable.h"

namespace {

// A watched file's writers write in bursts: one reading after the last.
constexpr int SettleMs = 150;
// A database tells nothing, and a watcher on a share may miss a change.
constexpr int PollMs = 2000;

// Each swatch takes its colour and its words from the same share, so the two can't drift apart.
QString Legend() {
    const auto swatch = [](double share, const QString &text) {
        // Escaping comes before the spaces are replaced, or the ampersand of each inserted entity
        // would itself be escaped. The unbreakable spaces keep a swatch in one piece when the
        // legend wraps.
        return QStringLiteral(
                   "<span style=\"background-color:%1; color:black\">&nbsp;%2&nbsp;</span>")
            .arg(ShareShade(share).name(),
                 text.toHtmlEscaped().replace(u' ', QStringLiteral("&nbsp;")));
    };
    return QStringLiteral("Цвет ячейки — доля верных: ") + swatch(0.0, ShareBand(0.0)) +
           QStringLiteral(" ") + swatch(0.6, ShareBand(0.6)) + QStringLiteral(" ") +
           swatch(1.0, ShareBand(1.0));
}

// The rows of a model in the order its sorting proxy shows them.
template <typename T>
QList<T> InShownOrder(const QList<T> &rows, const QSortFilterProxyModel &sorted) {
    // The rows must be the ones the source model holds now, in its own order, because mapped row
    // numbers index straight into them. If the proxy shows source rows 2, 0, 1, the result is
    // rows[2], rows[0], rows[1].
    QList<T> shown;
    shown.reserve(rows.size());
    for (int row = 0; row < sorted.rowCount(); ++row)
        shown.append(rows[sorted.mapToSource(sorted.index(row, 0)).row()]);
    return shown;
}

}  // namespace

// The journal must not be null: it is moved into journal_ first, and the body asks that member for
// its name. Qt::Window makes this a window of its own even when it has a parent.
TClassView::TClassView(std::unique_ptr<ClassJournal> journal, QWidget *parent)
    : QWidget(parent, Qt::Window), journal_(std::move(journal)) {
    setObjectName(QStringLiteral("ClassView"));
    // Closing the window deletes it, so it must be created with new, and a plain pointer kept
    // elsewhere dangles after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Журнал класса — ") + journal_->Name());
    setAccessibleName(windowTitle());

    filterBar_ = new TReportFilterBar(this);
    filterBar_->setObjectName(QStringLiteral("ReportFilterBar"));

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("PageTabs"));
    tabs_->setAccessibleName(QStringLiteral("Страницы журнала"));
    tabs_->tabBar()->setObjectName(QStringLiteral("PageTabBar"));
    tabs_->tabBar()->setAccessibleName(QStringLiteral("Страницы журнала"));
    tabs_->addTab(MakeClassPage(), QStringLiteral("Класс"));
    pupilPage_ = new TPupilPage(tabs_);
    pupilPage_->setObjectName(QStringLiteral("PupilPage"));
    tabs_->addTab(pupilPage_, QStringLiteral("Ученик"));
    hardModel_ = new THardTasksModel(this);
    hardSorted_ = new QSortFilterProxyModel(this);
    hardSorted_->setSourceModel(hardModel_);
    hardSorted_->setSortRole(SortRole);
    hardTable_ = MakeTable(QStringLiteral("HardTasksTable"), QStringLiteral("Трудные задания"));
    hardTable_->setModel(hardSorted_);
    // Column -1 has to be set before sorting is enabled, because enabling sorts at once by the
    // header's current section, which would replace the computed order.
    hardTable_->sortByColumn(-1, Qt::AscendingOrder);  // the hardest first, as computed
    hardTable_->setSortingEnabled(true);
    tabs_->addTab(hardTable_, QStringLiteral("Задания"));

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("StatusLine"));
    status_->setAccessibleName(QStringLiteral("Состояние журнала"));
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // This follows the interaction flags because setting those changes the label's focus policy.
    // With Tab focus the status text can be reached and selected without a mouse.
    status_->setFocusPolicy(Qt::TabFocus);
    print_ = new QPushButton(QStringLiteral("&Печать…"), this);
    print_->setObjectName(QStringLiteral("PrintButton"));
    print_->setAccessibleName(QStringLiteral("Печать"));
    print_->setShortcut(QKeySequence::Print);
    pdf_ = new QPushButton(QStringLiteral("Сохранить P&DF…"), this);
    pdf_->setObjectName(QStringLiteral("PdfButton"));
    pdf_->setAccessibleName(QStringLiteral("Сохранить PDF"));
    export_ = new QPushButton(QStringLiteral("&Экспорт…"), this);
    export_->setObjectName(QStringLiteral("ExportButton"));
    export_->setAccessibleName(QStringLiteral("Экспорт в таблицу"));

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(status_, 1);
    bottom->addWidget(print_);
    bottom->addWidget(pdf_);
    bottom->addWidget(export_);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(filterBar_);
    layout->addWidget(tabs_, 1);
    layout->addLayout(bottom);

    watcher_ = new QFileSystemWatcher(this);
    soon_ = new QTimer(this);
    soon_->setSingleShot(true);
    soon_->setInterval(SettleMs);
    poll_ = new QTimer(this);
    poll_->setInterval(PollMs);
    // Each signal restarts the single-shot timer, so a burst ends in one reading: changes at 0,
    // 100 and 200 ms give a Refresh at about 350 ms.
    connect(watcher_, &QFileSystemWatcher::fileChanged, soon_, qOverload<>(&QTimer::start));
    connect(watcher_, &QFileSystemWatcher::directoryChanged, soon_, qOverload<>(&QTimer::start));
    connect(soon_, &QTimer::timeout, this, &TClassView::Refresh);
    connect(poll_, &QTimer::timeout, this, &TClassView::Refresh);
    connect(filterBar_, &TReportFilterBar::Changed, this, &TClassView::Recompute);
    // Connected only after the tabs are filled: adding the first tab already changes the current
    // page, and ShowCurrentPage needs every page and model to exist.
    connect(tabs_, &QTabWidget::currentChanged, this, &TClassView::ShowCurrentPage);
    // Another pupil makes only the pupil page out of date; the class table and the hardest tasks
    // don't depend on the choice.
    connect(pupilPage_, &TPupilPage::PupilChosen, this, [this] {
        pupilStale_ = true;
        ShowCurrentPage();
    });
    connect(print_, &QPushButton::clicked, this, &TClassView::AskPrint);
    connect(pdf_, &QPushButton::clicked, this, &TClassView::AskPdf);
    connect(export_, &QPushButton::clicked, this, &TClassView::AskExport);

    // The first reading: everything in the journal, then what arrives. The
    // pages are shown once it is all read, even when nothing is there.
    readChanged_ = true;
    Refresh();
    // Polling goes on for the window's whole life. A tick that falls between two parts of a long
    // reading is dropped by Refresh.
    poll_->start();

    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // The window takes at most nine tenths of the free screen: with 1280 by 720 available the
    // limit is 1152 by 648, so it opens at 1000 by 648.
    const QSize room = screen ? screen->availableGeometry().size() * 9 / 10 : QSize(1000, 700);
    resize(QSize(1000, 700).boundedTo(room));
}

// Defaulted here, where classjournal.h is included, since destroying a journal held by a
// unique_ptr needs its complete type.
TClassView::~TClassView() = default;

// Holds the settings both tables share. The caller still has to set the model and the initial
// sorting, and to put the table into a tab or layout, which then becomes its parent's business.
QTableView *TClassView::MakeTable(const QString &name, const QString &accessible) {
    auto *table = new QTableView(this);
    table->setObjectName(name);
    table->setAccessibleName(accessible);
    // Tab leaves the table for the next control; the arrows move in it.
    table->setTabKeyNavigation(false);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One whole row at a time, which is why restoring the selection after new data needs to
    // remember just one row.
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(false);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionsClickable(true);
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

// Besides building the page, this sets classModel_, classSorted_ and classTable_, which Recompute
// and ShowStatus use, so it must run before the first Refresh.
QWidget *TClassView::MakeClassPage() {
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("ClassPage"));
    classModel_ = new TClassPageModel(this);
    classSorted_ = new QSortFilterProxyModel(this);
    classSorted_->setSourceModel(classModel_);
    classSorted_->setSortRole(SortRole);
    classSorted_->setSortCaseSensitivity(Qt::CaseInsensitive);
    classTable_ = MakeTable(QStringLiteral("ClassTable"), QStringLiteral("Таблица класса"));
    classTable_->setModel(classSorted_);
    classTable_->sortByColumn(-1, Qt::AscendingOrder);  // by class, then name, as computed
    classTable_->setSortingEnabled(true);
    classTable_->setToolTip(QStringLiteral("Двойной щелчок или Enter — страница ученика"));
    connect(classTable_, &QTableView::activated, this, &TClassView::OpenActivated);

    auto *legend = new QLabel(Legend(), page);
    legend->setObjectName(QStringLiteral("ClassLegend"));
    legend->setWordWrap(true);
    // A screen reader can't convey the swatches, so the colours are named in words. The shares
    // 0.0, 0.6 and 1.0 repeat those in Legend and must change together with them.
    legend->setAccessibleName(QStringLiteral("Цвет ячейки — доля верных: красный — ") +
                              ShareBand(0.0) + QStringLiteral(", жёлтый — ") + ShareBand(0.6) +
                              QStringLiteral(", зелёный — ") + ShareBand(1.0));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(classTable_, 1);
    layout->addWidget(legend);
    return page;
}

// Reads one part of the journal per call. While parts remain it queues itself and shows nothing
// new; the pages are filled after the last part. reading_ is set only between parts, and keeps the
// timers from starting a second chain.
void TClassView::Refresh() {
    // A part on its way reads what came as well.
    if (reading_) return;
    bool changed = false;
    bool more = false;
    QString error;
    const bool read = journal_->RefreshPart(&changed, &more, &error);
    // A file replaced is watched anew, a new pupil's file for the first time.
    Watch();
    // Gathered over all parts, so a change found in the first part still counts when the last part
    // brings none.
    readChanged_ = readChanged_ || changed;
    // Compared with the previous error, so a failure that repeats at every poll doesn't rewrite
    // the status line each time, while a new, different or vanished error does.
    const bool errorChanged = (read ? QString() : error) != readError_;
    readError_ = read ? QString() : error;
    // A failed part ends the chain even if more is set; the next poll or file change tries again.
    if (read && more) {
        // A school year's journal: the rest in parts, the window answering
        // between them.
        reading_ = true;
        ShowReading(true);
        // The zero timer returns to the event loop first, so clicks and repaints get their turn.
        // With this as context the call is dropped if the window is closed meanwhile. The flag
        // must be cleared before Refresh, which would otherwise return at once.
        QTimer::singleShot(0, this, [this] {
            reading_ = false;
            Refresh();
        });
        return;
    }
    ShowReading(false);
    if (readChanged_) {
        readChanged_ = false;
        // The bar gets its new choices before Recompute, which reads the filter back from it.
        filterBar_->Offer(journal_->Classes(), journal_->Variants(), journal_->FirstDate(),
                          journal_->LastDate());
        Recompute();
    } else if (errorChanged) {
        ShowStatus(readError_);
    }
}

// Disabling the print button also switches off its keyboard shortcut. The casts give the list one
// element type, which the loop needs.
void TClassView::ShowReading(bool reading) {
    // Nothing is printed, saved or filtered from half a journal.
    for (QWidget *control : {static_cast<QWidget *>(filterBar_), static_cast<QWidget *>(print_),
                             static_cast<QWidget *>(pdf_), static_cast<QWidget *>(export_)})
        control->setEnabled(!reading);
    if (reading) status_->setText(QStringLiteral("Журнал читается…"));
}

// Replaces the class rows under the current filter while keeping the user's sorting, selected
// pupil and scroll position. All of that must be read before SetRows, since row and column numbers
// may mean something else afterwards.
void TClassView::Recompute() {
    const ReportFilter filter = filterBar_->Filter();
    QHeaderView *header = classTable_->horizontalHeader();
    // Remembered as the model's column value, not its position, so sorting stays with the same
    // column if the new rows shift it.
    const TClassPageModel::Column sortColumn =
        classModel_->ColumnAt(header->sortIndicatorSection());
    // A negative section means the user hasn't sorted; it is passed on as -1 below, which keeps
    // the computed order.
    const bool sorted = header->sortIndicatorSection() >= 0;
    const Qt::SortOrder order = header->sortIndicatorOrder();
    const QModelIndex current = classSorted_->mapToSource(classTable_->currentIndex());
    const TClassPageModel::Column currentColumn = classModel_->ColumnAt(current.column());
    // Name and class together identify the pupil, since a row number doesn't survive new rows.
    QString pupil, schoolClass;
    if (current.isValid()) {
        pupil = classModel_->Row(current.row()).pupil;
        schoolClass = classModel_->Row(current.row()).schoolClass;
    }
    const int across = classTable_->horizontalScrollBar()->value();
    const int down = classTable_->verticalScrollBar()->value();

    classModel_->SetRows(journal_->ClassPage(filter));

    classTable_->sortByColumn(sorted ? classModel_->ColumnOf(sortColumn) : -1, order);
    // A pupil the new filter leaves out gives a negative row, and then no selection is restored.
    const int row = classModel_->RowOf(pupil, schoolClass);
    if (row >= 0) {
        // If the current column is gone, its negative position becomes 0, so the pupil's row is
        // still selected by its first column.
        const QModelIndex at = classSorted_->mapFromSource(
            classModel_->index(row, qMax(0, classModel_->ColumnOf(currentColumn))));
        classTable_->selectionModel()->setCurrentIndex(
            at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    classTable_->resizeColumnsToContents();
    // Scrolling is restored last, because selecting a row may scroll the table and resizing the
    // columns changes the range. A value beyond the new range is clamped by the scroll bar.
    classTable_->horizontalScrollBar()->setValue(across);
    classTable_->verticalScrollBar()->setValue(down);

    pupilPage_->SetPupils(classModel_->Rows());
    // Both pages depend on the filter and the journal, but only the one in front is computed now;
    // the other waits until its tab is opened.
    pupilStale_ = hardStale_ = true;
    ShowCurrentPage();
    // Comes after SetRows because the status counts pupils and checks from the class model.
    ShowStatus(readError_);
}

// Brings the page in front up to date if it is marked stale, and otherwise does nothing, so it is
// cheap to call repeatedly. The class page needs no branch, as Recompute fills it directly.
void TClassView::ShowCurrentPage() {
    const ReportFilter filter = filterBar_->Filter();
    if (tabs_->currentWidget() == pupilPage_ && pupilStale_) {
        pupilStale_ = false;
        // With no pupil chosen the journal isn't asked, and an empty list clears the page.
        pupilPage_->ShowChecks(
            pupilPage_->Pupil().isEmpty()
                ? QList<JournalRow>{}
                : journal_->PupilChecks(pupilPage_->Pupil(), pupilPage_->SchoolClass(), filter));
    }
    if (tabs_->currentWidget() == hardTable_ && hardStale_) {
        hardStale_ = false;
        // The selection is kept by position in the shown order, not by task. With row 7 selected
        // and only 5 tasks left, nothing is selected again.
        const int row = hardTable_->currentIndex().row();
        hardModel_->SetTasks(journal_->HardestTasks(filter));
        hardTable_->resizeColumnsToContents();
        if (row >= 0 && row < hardSorted_->rowCount()) hardTable_->selectRow(row);
    }
}

// Applies only the difference between the wanted and the watched paths: with a and b watched and b
// and c wanted, a is removed, c added and b left alone.
void TClassView::Watch() {
    const QStringList wanted = journal_->WatchedPaths();
    // Asked of the watcher itself, not kept in a list of our own: Qt drops a file that was deleted
    // or replaced, so it turns up here as missing and is added again.
    const QStringList watched = watcher_->files() + watcher_->directories();
    const QSet<QString> wantedSet(wanted.cbegin(), wanted.cend());
    const QSet<QString> watchedSet(watched.cbegin(), watched.cend());
    QStringList gone, fresh;
    for (const QString &path : watched) {
        if (!wantedSet.contains(path)) gone << path;
    }
    // A path that doesn't exist yet can't be watched. It is skipped now and tried again at the
    // next Refresh, at the latest by polling.
    for (const QString &path : wanted) {
        if (!watchedSet.contains(path) && QFileInfo::exists(path)) fresh << path;
    }
    // Qt prints a warning when given an empty list, hence both checks.
    if (!gone.isEmpty()) watcher_->removePaths(gone);
    if (!fresh.isEmpty()) watcher_->addPaths(fresh);
}

// The figures cover the rows under the current filter, not the whole journal, while the unread
// records are those the journal reports regardless of the filter.
void TClassView::ShowStatus(const QString &error) {
    QStringList parts;
    if (!error.isEmpty()) parts << QStringLiteral("Журнал не читается: ") + error;
    int checks = 0;
    for (const ClassRow &row : classModel_->Rows()) checks += row.total.checks;
    parts << QStringLiteral("Учеников: %1, проверок: %2.").arg(classModel_->rowCount()).arg(checks);
    const QStringList problems = journal_->Problems();
    if (!problems.isEmpty()) {
        parts << QStringLiteral("Не прочитано записей: %1 (%2)")
                     .arg(problems.size())
                     .arg(problems.first());
    }
    status_->setText(parts.join(QLatin1Char(' ')));
    // At most twenty problems go into the tooltip, one per line; without problems the empty text
    // removes the old tooltip.
    status_->setToolTip(problems.mid(0, 20).join(QLatin1Char('\n')));
}

// The view gives an index of the sorting proxy, which must be mapped back before it can pick a row
// of the model.
void TClassView::OpenActivated(const QModelIndex &index) {
    const QModelIndex source = classSorted_->mapToSource(index);
    if (!source.isValid()) return;
    const ClassRow &row = classModel_->Row(source.row());
    ShowPupil(row.pupil, row.schoolClass);
}

// Returns false and stays on the current tab when the pupil page doesn't accept the pupil.
bool TClassView::ShowPupil(const QString &pupil, const QString &schoolClass) {
    if (!pupilPage_->Choose(pupil, schoolClass)) return false;
    // Marked before the tab changes, so that the change already computes the page. The call below
    // serves the case where the pupil tab was in front and no change is signalled; otherwise it
    // finds nothing stale.
    pupilStale_ = true;
    tabs_->setCurrentWidget(pupilPage_);
    ShowCurrentPage();
    return true;
}

// The hardest tasks tab prints the class report too, as only the pupil tab has a report of its
// own. The error pointer must not be null.
bool TClassView::Print(QPagedPaintDevice &device, QString *error) {
    const ReportFilter filter = filterBar_->Filter();
    if (tabs_->currentWidget() != pupilPage_)
        return PrintClassReport(device, *journal_, filter, error);
    if (pupilPage_->Pupil().isEmpty()) {
        *error = QStringLiteral("Ученик не выбран.");
        return false;
    }
    return PrintPupilReport(device, *journal_, pupilPage_->Pupil(), pupilPage_->SchoolClass(),
                            filter, error);
}

// Chooses the report by the same rule as Print, so paper and PDF agree for a given tab.
bool TClassView::SavePdf(const QString &path, QString *error) {
    // Whole or not at all: a file already there stays until the new one is.
    const ReportFilter filter = filterBar_->Filter();
    if (tabs_->currentWidget() != pupilPage_)
        return WriteClassReportPdf(path, *journal_, filter, error);
    if (pupilPage_->Pupil().isEmpty()) {
        *error = QStringLiteral("Ученик не выбран.");
        return false;
    }
    return WritePupilReportPdf(path, *journal_, pupilPage_->Pupil(), pupilPage_->SchoolClass(),
                               filter, error);
}

// Unlike printing, each of the three tabs has its own table here, and the two sortable ones are
// written in the order shown. A stale page is computed first.
bool TClassView::Export(const QString &path, QString *error) {
    ReportTable table;
    if (tabs_->currentWidget() == pupilPage_) {
        ShowCurrentPage();
        table = PupilReportTable(pupilPage_->Pupil(), pupilPage_->SchoolClass(),
                                 pupilPage_->Model().Checks());
    } else if (tabs_->currentWidget() == hardTable_) {
        ShowCurrentPage();
        table = HardTasksReportTable(InShownOrder(hardModel_->Tasks(), *hardSorted_));
    } else {
        table = ClassReportTable(InShownOrder(classModel_->Rows(), *classSorted_),
                                 filterBar_->Filter());
    }
    // The ending alone decides the format, in either letter case; with any other ending nothing is
    // written.
    if (path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        return WriteReportXlsx(table, path, error);
    if (path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        return WriteReportCsv(table, path, error);
    *error = QStringLiteral("Имя файла должно кончаться на .xlsx или .csv.");
    return false;
}

void TClassView::AskPrint() {
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog opens, so A4 is the starting choice there.
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(windowTitle());
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("ClassPrintDialog"));
    dialog.setWindowTitle(QStringLiteral("Печать отчёта"));
    if (dialog.exec() != QDialog::Accepted) return;
    QString error;
    if (!Print(printer, &error)) Complain(QStringLiteral("Отчёт не напечатан."), error);
}

void TClassView::AskPdf() {
    const QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить отчёт в PDF"), QString(),
                                     QStringLiteral("Документ PDF (*.pdf)"));
    if (path.isEmpty()) return;
    // A missing ending is added: report becomes report.pdf, while report.PDF stays as typed.
    const QString pdf =
        path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? path : path + ".pdf";
    QString error;
    if (!SavePdf(pdf, &error)) Complain(QStringLiteral("Отчёт не сохранён."), error);
}

void TClassView::AskExport() {
    const QString xlsx = QStringLiteral("Книга Excel (*.xlsx)");
    const QString csv = QStringLiteral("Текст CSV (*.csv)");
    QString chosen = xlsx;
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Экспорт страницы"), QString(),
                                                xlsx + ";;" + csv, &chosen);
    if (path.isEmpty()) return;
    const QString suffix = QFileInfo(path).suffix().toLower();
    // Any other suffix counts as part of the name, so report.may with the CSV filter chosen
    // becomes report.may.csv. Export would refuse it without a known ending.
    if (suffix != QLatin1String("xlsx") && suffix != QLatin1String("csv"))
        path += chosen == csv ? QStringLiteral(".csv") : QStringLiteral(".xlsx");
    QString error;
    if (!Export(path, &error)) Complain(QStringLiteral("Таблица не сохранена."), error);
}

// Modal: it returns only after the user has dismissed the message, with the error shown as the
// detail under the main text.
void TClassView::Complain(const QString &what, const QString &error) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Журнал класса"), what, QMessageBox::Ok,
                    this);
    box.setObjectName(QStringLiteral("ClassViewMessage"));
    box.setInformativeText(error);
    box.exec();
}
