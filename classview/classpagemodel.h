#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>

#include "teacher/classjournal.h"

// How the class view writes its figures: as text a screen reader reads
// aloud, with the number in it.
QString ShareText(double share);  // "67 %"
QString TimeText(const QDateTime &time);
// A light shade by the share right, so that dark text stays readable:
// red below 50 %, yellow below 80 %, green from 80 %.
QColor ShareShade(double share);
// The shade's meaning in words, for those who cannot see it.
QString ShareBand(double share);

// The role whose value sorts a column: a number, a time or a name.
constexpr int SortRole = Qt::UserRole;

// The class page: a row per pupil; the total's checks and share, then for
// every exercise with checks in view its checks, share, highest level and
// last check. The figures are computed once per journal reading, so that
// sorting never reads the journal again.
class TClassPageModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Field { Pupil, SchoolClass, Checks, Share, Level, Last };
    // What a column shows, so that a sort outlives a change of columns.
    struct Column {
        int exercise = -1;  // the kind's place in ExerciseKinds; -1 for none
        Field field = Field::Pupil;
        bool operator==(const Column &other) const {
            return exercise == other.exercise && field == other.field;
        }
    };
    static constexpr int Total = ExerciseKindCount;  // the total's "exercise"

    using QAbstractTableModel::QAbstractTableModel;

    void SetRows(QList<ClassRow> rows);
    const QList<ClassRow> &Rows() const { return rows_; }
    const ClassRow &Row(int row) const { return rows_[row]; }
    // The row of a pupil; -1 when they are not on the page.
    int RowOf(const QString &pupil, const QString &schoolClass) const;
    Column ColumnAt(int column) const { return columns_.value(column); }
    int ColumnOf(const Column &column) const { return int(columns_.indexOf(column)); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const ExerciseFigures &Figures(const ClassRow &row, int exercise) const;
    QVariant Display(const ClassRow &row, const Column &column) const;
    QVariant SortValue(const ClassRow &row, const Column &column) const;

    QList<ClassRow> rows_;
    QList<Column> columns_;
};
