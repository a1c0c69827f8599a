#pragma once

#include <QDate>
#include <QList>
#include <QStringList>
#include <QWidget>

#include "teacher/classjournal.h"

class QComboBox;
class QDateEdit;
class QPushButton;

// Which checks the class view's pages count: a class, a date range, an
// exercise and a variant. Until the teacher sets a date, the range follows
// the journal's, so that today's new checks show.
class TReportFilterBar : public QWidget {
    Q_OBJECT
public:
    explicit TReportFilterBar(QWidget *parent = nullptr);

    ReportFilter Filter() const;
    // Offers what the journal holds, keeping what was chosen.
    void Offer(const QStringList &classes, const QList<int> &variants, const QDate &first,
               const QDate &last);

signals:
    void Changed();

private:
    void ShowJournalDates();

    QComboBox *class_;
    QComboBox *exercise_;
    QComboBox *variant_;
    QDateEdit *from_;
    QDateEdit *to_;
    QPushButton *allDates_;
    QDate first_;
    QDate last_;
    bool fromSet_ = false;
    bool toSet_ = false;
};
