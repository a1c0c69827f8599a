#pragma once

#include <QAbstractTableModel>
#include <QList>

#include "teacher/classjournal.h"

// The exercise page's table: levels and task forms, the hardest first, each
// with one task as the pupils saw it.
class THardTasksModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetTasks(QList<HardTask> tasks);
    const QList<HardTask> &Tasks() const { return tasks_; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<HardTask> tasks_;
};
