#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QWidget>

#include "teacher/classjournal.h"

class QChartView;
class QComboBox;
class QTableView;

// The pupil page's table: every check in time order.
class TPupilChecksModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetChecks(QList<JournalRow> checks);
    const QList<JournalRow> &Checks() const { return checks_; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<JournalRow> checks_;
};

// The pupil page: a pupil chosen from the class page's, their checks, and
// the charts of their level over time and share right per exercise.
class TPupilPage : public QWidget {
    Q_OBJECT
public:
    explicit TPupilPage(QWidget *parent = nullptr);

    // Offers the class page's pupils, keeping the one chosen while they are there.
    void SetPupils(const QList<ClassRow> &rows);
    // Whether the pupil is offered (and now chosen).
    bool Choose(const QString &pupil, const QString &schoolClass);
    QString Pupil() const;
    QString SchoolClass() const;
    void ShowChecks(const QList<JournalRow> &checks);
    TPupilChecksModel &Model() { return *model_; }

signals:
    void PupilChosen();

private:
    QComboBox *pupils_;
    TPupilChecksModel *model_;
    QTableView *table_;
    QChartView *levelChart_;
    QChartView *shareChart_;
};
