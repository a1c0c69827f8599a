/*
 * Serves a table view from a list of tasks the model holds: SetTasks replaces the whole list
 * inside a model reset, after which the view asks again for counts, cells and headings. One cell
 * answers by role: text for display, plain numbers for sorting, colours and a spoken description
 * for the share. The column enum ties cells, sort keys and headings together.
 */
#include "classview/hardtaskspage.h"

#include <QBrush>

#include "classview/classpagemodel.h"

namespace {

// This is the order on screen, and the titles in headerData must follow it. ColumnCount stays last
// so that it equals the number of real columns, 6.
enum HardColumn { Exercise, Level, Form, Example, Checks, Share, ColumnCount };

}  // namespace

void THardTasksModel::SetTasks(QList<HardTask> tasks) {
    beginResetModel();
    tasks_ = std::move(tasks);
    endResetModel();
}

int THardTasksModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(tasks_.size());
}

int THardTasksModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant THardTasksModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= tasks_.size()) return {};
    const HardTask &task = tasks_[index.row()];
    const int column = index.column();
    if (column == Share) {
        if (role == Qt::BackgroundRole) return QBrush(ShareShade(task.ShareRight()));
        // Black is set outright because the palette's own text colour may be light, while the
        // shade behind it does not come from the palette.
        if (role == Qt::ForegroundRole) return QBrush(Qt::black);
        if (role == Qt::AccessibleDescriptionRole) return ShareBand(task.ShareRight());
    }
    if (role == Qt::TextAlignmentRole && (column == Checks || column == Share))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    // Numbers go out as numbers, so 9 sorts before 10; as text "10" would come first. Form and
    // Example break out of the switch and sort by the text they display.
    if (role == SortRole) {
        switch (column) {
            case Exercise:
                return int(task.exercise);
            case Level:
                return task.level;
            case Checks:
                return task.checks;
            case Share:
                return task.ShareRight();
            default:
                break;
        }
    }
    if (role != Qt::DisplayRole && role != SortRole) return {};
    switch (column) {
        case Exercise:
            return KindTitle(task.exercise);
        case Level:
            return LevelName(task.exercise, task.level);
        case Form:
            return task.form;
        case Example:
            return task.example;
        case Checks:
            return QString::number(task.checks);
        case Share:
            return ShareText(task.ShareRight());
        default:
            return {};
    }
}

QVariant THardTasksModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const char *const titles[] = {"Упражнение", "Уровень",  "Форма задания",
                                  "Пример",     "Проверок", "Верно, %"};
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(titles[section]) : QVariant();
}
