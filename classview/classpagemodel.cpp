/*
 * Presents pupils' figures as a table whose columns depend on which exercises have checks. SetRows
 * replaces the rows and derives the column list from them; sizes, cells and headers are all read
 * from those two lists, so both change inside one model reset. For a cell, data() finds the row
 * and the column's description, then turns to Display for the text, SortValue for the ordering, or
 * the share helpers for the shade and its wording.
 */
#include "classview/classpagemodel.h"

#include <QBrush>
#include <QStringList>
#include <algorithm>

QString ShareText(double share) {
    return QString::number(qRound(share * 100)) + QStringLiteral(" %");
}

QString TimeText(const QDateTime &time) {
    // The time as the pupil's trainer wrote it, in its own offset.
    return time.isValid() ? time.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QString();
}

// A limit belongs to the band above it: exactly 0.5 is yellow and exactly 0.8 is green. ShareBand
// puts the same limits into words, so change the two together.
QColor ShareShade(double share) {
    if (share < 0.5) return QColor(0xf6, 0xc9, 0xc9);
    if (share < 0.8) return QColor(0xf8, 0xec, 0xb0);
    return QColor(0xc8, 0xeb, 0xc8);
}

QString ShareBand(double share) {
    if (share < 0.5) return QStringLiteral("меньше 50 % верных");
    if (share < 0.8) return QStringLiteral("от 50 до 80 % верных");
    return QStringLiteral("80 % верных и больше");
}

namespace {

// An exercise's title in lines, so that its columns are no wider than their
// numbers need: a line for each part after a comma, long parts wrapped.
QString Wrapped(const QString &title) {
    constexpr int Width = 18;
    const QStringList parts = title.split(QStringLiteral(", "));
    QStringList lines;
    for (int i = 0; i < parts.size(); ++i) {
        bool fresh = true;
        for (const QString &word : parts[i].split(u' ', Qt::SkipEmptyParts)) {
            // The 1 is the joining space: a line of 10 characters takes a word of 7 (18 in all)
            // but not one of 8. Testing fresh first also keeps last() away from an empty list.
            if (!fresh && lines.last().size() + 1 + word.size() <= Width) {
                lines.last() += u' ' + word;
            } else {
                // A word longer than Width gets a line to itself, uncut.
                lines << word;
            }
            fresh = false;
        }
        // The split removed the comma; it returns after the wrapping, so a full line can reach 19
        // characters.
        if (i + 1 < parts.size() && !lines.isEmpty()) lines.last() += u',';
    }
    return lines.join(u'\n');
}

}  // namespace

void TClassPageModel::SetRows(QList<ClassRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    columns_ = {{-1, Field::Pupil},
                {-1, Field::SchoolClass},
                {Total, Field::Checks},
                {Total, Field::Share}};
    // Two checked exercises give 4 + 2 * 4 = 12 columns. Column numbers can shift from one call to
    // the next, so a sort has to be carried over as a Column, not as a number.
    for (int exercise = 0; exercise < ExerciseKindCount; ++exercise) {
        const bool checked = std::any_of(rows_.cbegin(), rows_.cend(), [&](const ClassRow &row) {
            return row.exercises[size_t(exercise)].checks > 0;
        });
        if (!checked) continue;
        for (Field field : {Field::Checks, Field::Share, Field::Level, Field::Last})
            columns_.append({exercise, field});
    }
    endResetModel();
}

int TClassPageModel::RowOf(const QString &pupil, const QString &schoolClass) const {
    for (int i = 0; i < rows_.size(); ++i) {
        if (rows_[i].pupil == pupil && rows_[i].schoolClass == schoolClass) return i;
    }
    return -1;
}

// The table is flat: a valid parent is a cell, and cells have no children.
int TClassPageModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int TClassPageModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

// Total is one past the last exercise, so it is tested before indexing. The -1 of the name columns
// must not get here; the callers rule it out first.
const ExerciseFigures &TClassPageModel::Figures(const ClassRow &row, int exercise) const {
    return exercise == Total ? row.total : row.exercises[size_t(exercise)];
}

QVariant TClassPageModel::Display(const ClassRow &row, const Column &column) const {
    if (column.field == Field::Pupil) return row.pupil;
    if (column.field == Field::SchoolClass) return row.schoolClass;
    const ExerciseFigures &figures = Figures(row, column.exercise);
    if (column.field == Field::Checks) return QString::number(figures.checks);
    // With no checks only the count, 0, is shown; a share of 0 % would read as all answers wrong.
    if (figures.checks == 0) return QString();
    switch (column.field) {
        case Field::Share:
            return ShareText(figures.ShareRight());
        case Field::Level:
            return QString::number(figures.highestLevel);
        default:
            return TimeText(figures.last);
    }
}

// Figures are returned as numbers, not as the displayed text, so that 10 sorts above 9.
QVariant TClassPageModel::SortValue(const ClassRow &row, const Column &column) const {
    if (column.field == Field::Pupil) return row.pupil;
    if (column.field == Field::SchoolClass) return row.schoolClass;
    const ExerciseFigures &figures = Figures(row, column.exercise);
    switch (column.field) {
        case Field::Checks:
            return figures.checks;
        case Field::Share:
            // A pupil with no check sorts below one with none right.
            return figures.checks > 0 ? figures.ShareRight() : -1.0;
        case Field::Level:
            return figures.highestLevel;
        default:
            return figures.last.isValid() ? figures.last.toMSecsSinceEpoch() : qint64(0);
    }
}

QVariant TClassPageModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size() || index.column() >= columns_.size())
        return {};
    const ClassRow &row = rows_[index.row()];
    const Column &column = columns_[index.column()];
    // The test for the name columns' -1 comes first and guards the call to Figures. The total's
    // two columns are shaded as well.
    const bool shaded = column.exercise >= 0 && Figures(row, column.exercise).checks > 0;
    switch (role) {
        case Qt::DisplayRole:
            return Display(row, column);
        case SortRole:
            return SortValue(row, column);
        case Qt::BackgroundRole:
            if (shaded) return QBrush(ShareShade(Figures(row, column.exercise).ShareRight()));
            return {};
        case Qt::ForegroundRole:
            // The shades are light whatever the palette, so the text on them is fixed to black
            // too.
            if (shaded) return QBrush(Qt::black);
            return {};
        case Qt::AccessibleDescriptionRole:
            if (shaded) return ShareBand(Figures(row, column.exercise).ShareRight());
            return {};
        case Qt::TextAlignmentRole:
            if (column.exercise >= 0) return int(Qt::AlignRight | Qt::AlignVCenter);
            return {};
        default:
            return {};
    }
}

QVariant TClassPageModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size()) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    // Takes the displayed header and turns its line breaks into single spaces, so that it is read
    // as one phrase.
    if (role == Qt::AccessibleTextRole)
        return headerData(section, orientation, Qt::DisplayRole).toString().simplified();
    if (role != Qt::DisplayRole) return {};
    const Column &column = columns_[section];
    if (column.field == Field::Pupil) return QStringLiteral("Ученик");
    if (column.field == Field::SchoolClass) return QStringLiteral("Класс");
    const QString exercise = column.exercise == Total
                                 ? QStringLiteral("Всего")
                                 : Wrapped(KindTitle(ExerciseKinds[size_t(column.exercise)].kind));
    // Indexed by the distance from Field::Checks, so Share takes entry 1. The order must follow
    // the enum from Checks to Last.
    const char *const fields[] = {"проверок", "верно, %", "высший\nуровень", "последняя"};
    return exercise + QStringLiteral(":\n") +
           QString::fromUtf8(fields[int(column.field) - int(Field::Checks)]);
}
