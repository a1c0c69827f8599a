/*
 * Shows one pupil's checks as a table and two charts, under a combo that chooses the pupil.
 * SetPupils fills the combo silently, while a choice made by the user or by Choose emits
 * PupilChosen. The page does not fetch checks itself: whoever listens reads Pupil and SchoolClass
 * and hands the rows to ShowChecks. That call feeds the same list to the model, both charts and
 * their spoken descriptions, so these agree with each other.
 */
#include "classview/pupilpage.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <map>

#include "classview/classcharts.h"
#include "classview/classpagemodel.h"

namespace {

// The titles in headerData stand in this order, so a new column goes into both places and before
// ColumnCount.
enum PupilColumn { Time, Exercise, Task, Verdict, Before, After, Answer, ColumnCount };

QChartView *ChartView(QWidget *parent, const QString &name, const QString &accessible) {
    auto *view = new QChartView(parent);
    view->setObjectName(name);
    view->setAccessibleName(accessible);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFocusPolicy(Qt::TabFocus);
    // Below this a chart's axes lose their labels: the page scrolls instead.
    view->setMinimumSize(340, 250);
    return view;
}

// The charts in words: a screen reader cannot read the lines.
QString LevelsInWords(const QList<JournalRow> &checks) {
    // An ordered map keyed by the kind's number keeps the exercises in a fixed order, whatever
    // order the checks came in.
    std::map<int, QPair<int, int>> levels;  // first and last level, by kind
    for (const JournalRow &row : checks) {
        // try_emplace stores the pair only for a kind's first row; later rows move just the last
        // level. Levels 1 to 2, 2 to 3 and 3 to 2 are thus read out as 1, then 2. The rows must be
        // in time order for this to hold.
        auto [at, fresh] = levels.try_emplace(int(row.exercise), row.levelBefore, row.levelAfter);
        if (!fresh) at->second.second = row.levelAfter;
    }
    QStringList words;
    for (const auto &[kind, span] : levels) {
        words << QStringLiteral("%1: уровень %2, затем %3")
                     .arg(KindTitle(ExerciseKind(kind)))
                     .arg(span.first)
                     .arg(span.second);
    }
    return words.join(QStringLiteral("; "));
}

QString SharesInWords(const QList<JournalRow> &checks) {
    std::map<int, QPair<int, int>> shares;  // right and checks, by kind
    for (const JournalRow &row : checks) {
        // A kind's first row creates the pair as zeros, and each row adds one to the second
        // number. The division below therefore has a divisor of at least 1: 3 right of 4 gives
        // 0.75.
        QPair<int, int> &share = shares[int(row.exercise)];
        share.first += row.right ? 1 : 0;
        share.second += 1;
    }
    QStringList words;
    for (const auto &[kind, share] : shares) {
        words << KindTitle(ExerciseKind(kind)) + QStringLiteral(": ") +
                     ShareText(double(share.first) / share.second);
    }
    return words.join(QStringLiteral("; "));
}

}  // namespace

void TPupilChecksModel::SetChecks(QList<JournalRow> checks) {
    beginResetModel();
    checks_ = std::move(checks);
    endResetModel();
}

int TPupilChecksModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(checks_.size());
}

int TPupilChecksModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TPupilChecksModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= checks_.size()) return {};
    const JournalRow &row = checks_[index.row()];
    // A single check is shaded as a share of all or nothing, on the same scale as the shares of
    // the class view's other tables.
    if (role == Qt::BackgroundRole && index.column() == Verdict)
        return QBrush(ShareShade(row.right ? 1.0 : 0.0));
    if (role == Qt::ForegroundRole && index.column() == Verdict) return QBrush(Qt::black);
    if (role != Qt::DisplayRole) return {};
    switch (index.column()) {
        case Time:
            return TimeText(row.time);
        case Exercise:
            return KindTitle(row.exercise);
        case Task:
            return row.task;
        case Verdict:
            return row.right ? QStringLiteral("верно") : QStringLiteral("неверно");
        case Before:
            return QString::number(row.levelBefore);
        case After:
            return QString::number(row.levelAfter);
        case Answer:
            return row.number;
        default:
            return {};
    }
}

QVariant TPupilChecksModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const char *const titles[] = {"Время",      "Упражнение",    "Задание", "Итог",
                                  "Уровень до", "Уровень после", "Ответ"};
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(titles[section]) : QVariant();
}

TPupilPage::TPupilPage(QWidget *parent) : QWidget(parent) {
    pupils_ = new QComboBox(this);
    pupils_->setObjectName(QStringLiteral("PupilCombo"));
    pupils_->setAccessibleName(QStringLiteral("Ученик"));
    pupils_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    pupils_->setMinimumContentsLength(16);
    auto *label = new QLabel(QStringLiteral("Уч&еник:"), this);
    label->setBuddy(pupils_);

    model_ = new TPupilChecksModel(this);
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("PupilTable"));
    table_->setAccessibleName(QStringLiteral("Проверки ученика"));
    table_->setModel(model_);
    // Tab moves on to the next control instead of walking through the cells; the arrow keys still
    // move inside the table.
    table_->setTabKeyNavigation(false);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(false);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);

    levelChart_ =
        ChartView(this, QStringLiteral("LevelChart"), QStringLiteral("Уровень по времени"));
    shareChart_ =
        ChartView(this, QStringLiteral("ShareChart"), QStringLiteral("Доля верных по упражнениям"));

    auto *charts = new QSplitter(Qt::Horizontal, this);
    charts->addWidget(levelChart_);
    charts->addWidget(shareChart_);
    charts->setStretchFactor(0, 3);
    charts->setStretchFactor(1, 2);
    charts->setChildrenCollapsible(false);
    auto *split = new QSplitter(Qt::Vertical, this);
    split->addWidget(table_);
    split->addWidget(charts);
    split->setChildrenCollapsible(false);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    table_->setMinimumHeight(120);

    // On a small screen or a large scale the table and charts scroll as one.
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("PupilScroll"));
    // The scroll area takes ownership of the splitter, which replaces the parent given to it
    // above.
    scroll->setWidget(split);
    // The splitter fills the area while there is room, but is not squeezed below the minimum sizes
    // of the table and charts; from there on the scroll bars appear.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);

    auto *chooser = new QHBoxLayout;
    chooser->addWidget(label);
    chooser->addWidget(pupils_, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(chooser);
    layout->addWidget(scroll, 1);

    // One signal is passed on as the other, and the combo's index is dropped: a listener asks
    // Pupil and SchoolClass instead.
    connect(pupils_, &QComboBox::currentIndexChanged, this, &TPupilPage::PupilChosen);
    // An empty list gives both views their charts and descriptions before the first pupil is
    // known.
    ShowChecks({});
}

void TPupilPage::SetPupils(const QList<ClassRow> &rows) {
    // Clearing the combo and adding its first item both change the current index. Unblocked, each
    // would emit PupilChosen for a pupil nobody chose. The signal also stays silent when the old
    // pupil is gone and another takes the place, so the caller has to show the new pupil's checks
    // itself.
    const QSignalBlocker blocker(pupils_);
    // This has to be read before clear, which leaves no current item.
    const QVariant chosen = pupils_->currentData();
    pupils_->clear();
    for (const ClassRow &row : rows) {
        // The data holds name and class as two strings, so namesakes in different classes remain
        // distinct and the shown text never needs to be split.
        pupils_->addItem(row.pupil + QStringLiteral(", ") + row.schoolClass,
                         QStringList{row.pupil, row.schoolClass});
    }
    // findData gives -1 for a pupil no longer listed, and qMax turns that into the first item.
    // With no rows at all the combo stays without a current item.
    pupils_->setCurrentIndex(qMax(0, pupils_->findData(chosen)));
}

// PupilChosen is emitted from within this call when the pupil differs from the current one;
// choosing the current pupil again returns true without a signal.
bool TPupilPage::Choose(const QString &pupil, const QString &schoolClass) {
    const int index = pupils_->findData(QStringList{pupil, schoolClass});
    if (index < 0) return false;
    if (index != pupils_->currentIndex()) {
        pupils_->setCurrentIndex(index);
    }
    return true;
}

// With no pupil chosen the list is empty and value(0) gives an empty string instead of reading out
// of range.
QString TPupilPage::Pupil() const { return pupils_->currentData().toStringList().value(0); }

QString TPupilPage::SchoolClass() const { return pupils_->currentData().toStringList().value(1); }

void TPupilPage::ShowChecks(const QList<JournalRow> &checks) {
    model_->SetChecks(checks);
    table_->resizeColumnsToContents();
    for (QChartView *view : {levelChart_, shareChart_}) {
        // The old chart is noted before setChart, since afterwards chart() returns the new one. It
        // is deleted only once the view has stopped showing it.
        QChart *old = view->chart();
        view->setChart(view == levelChart_ ? MakeLevelChart(checks) : MakeShareChart(checks));
        // The view lets its old chart go without deleting it.
        delete old;
    }
    levelChart_->setAccessibleDescription(LevelsInWords(checks));
    shareChart_->setAccessibleDescription(SharesInWords(checks));
}
