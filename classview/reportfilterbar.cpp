/*
 * Turns the choices in three combos and two date fields into a ReportFilter, and emits Changed
 * when the user alters one. Offer refills the class and variant lists and the journal's date range
 * under signal blockers, so it emits nothing. Two flags tell a date the teacher set from one that
 * merely shows the journal's range; only a set date reaches the filter.
 */
#include "classview/reportfilterbar.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

QComboBox *Combo(QWidget *parent, const QString &name, const QString &accessible) {
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setAccessibleName(accessible);
    // Narrow screens and large scales: the combo may be narrower than its texts.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(8);
    return combo;
}

QDateEdit *DateEdit(QWidget *parent, const QString &name, const QString &accessible) {
    auto *edit = new QDateEdit(parent);
    edit->setObjectName(name);
    edit->setAccessibleName(accessible);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return edit;
}

// Refills a combo after its first item, keeping the chosen item by its data.
void Refill(QComboBox *combo, const QList<QPair<QString, QVariant>> &items) {
    // Removing the chosen item moves the current index, which would otherwise emit Changed halfway
    // through the refill.
    const QSignalBlocker blocker(combo);
    const QVariant chosen = combo->currentData();
    while (combo->count() > 1) combo->removeItem(1);
    for (const auto &[text, data] : items) combo->addItem(text, data);
    // A chosen item that is no longer offered falls back to item 0, the one that means all.
    combo->setCurrentIndex(qMax(0, combo->findData(chosen)));
}

}  // namespace

TReportFilterBar::TReportFilterBar(QWidget *parent) : QWidget(parent) {
    class_ = Combo(this, QStringLiteral("ClassCombo"), QStringLiteral("Класс"));
    class_->addItem(QStringLiteral("Все классы"), QString());
    exercise_ = Combo(this, QStringLiteral("ExerciseCombo"), QStringLiteral("Упражнение"));
    // Filter takes an exercise only from 0 up, so -1 leaves the filter's exercise unset.
    exercise_->addItem(QStringLiteral("Все упражнения"), -1);
    for (const ExerciseKindInfo &info : ExerciseKinds)
        exercise_->addItem(KindTitle(info.kind), int(info.kind));
    variant_ = Combo(this, QStringLiteral("VariantCombo"), QStringLiteral("Вариант"));
    // The invalid variant means no choice, so no number has to be reserved for it among the
    // variants.
    variant_->addItem(QStringLiteral("Все варианты"), QVariant());
    from_ = DateEdit(this, QStringLiteral("FromDateEdit"), QStringLiteral("Проверки с даты"));
    to_ = DateEdit(this, QStringLiteral("ToDateEdit"), QStringLiteral("Проверки по дату"));
    allDates_ = new QPushButton(QStringLiteral("Все даты"), this);
    allDates_->setObjectName(QStringLiteral("AllDatesButton"));
    allDates_->setAccessibleName(QStringLiteral("Все даты"));

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    // A label goes into the given column and its control into the next, so columns 1, 3 and 5 hold
    // the controls and get the stretch below. The buddy makes the label's Alt key focus its
    // control.
    const auto place = [&](int row, int column, const QString &text, QWidget *control) {
        auto *label = new QLabel(text, this);
        label->setBuddy(control);
        grid->addWidget(label, row, column, Qt::AlignRight);
        grid->addWidget(control, row, column + 1);
    };
    place(0, 0, QStringLiteral("&Класс:"), class_);
    place(0, 2, QStringLiteral("&Упражнение:"), exercise_);
    place(0, 4, QStringLiteral("&Вариант:"), variant_);
    place(1, 0, QStringLiteral("&С:"), from_);
    place(1, 2, QStringLiteral("п&о:"), to_);
    grid->addWidget(allDates_, 1, 4, 1, 2, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 2);
    grid->setColumnStretch(5, 1);

    // The signals are connected after the fixed items are in, so building the bar emits no
    // Changed.
    for (QComboBox *combo : {class_, exercise_, variant_})
        connect(combo, &QComboBox::currentIndexChanged, this, &TReportFilterBar::Changed);
    // Any change that arrives here counts as the teacher's, because ShowJournalDates sets dates
    // under a blocker. A new setDate elsewhere needs one too, or it would pin the range.
    connect(from_, &QDateEdit::dateChanged, this, [this] {
        fromSet_ = true;
        emit Changed();
    });
    connect(to_, &QDateEdit::dateChanged, this, [this] {
        toSet_ = true;
        emit Changed();
    });
    connect(allDates_, &QPushButton::clicked, this, [this] {
        // The flags are cleared first, as ShowJournalDates skips a date that is set. Both fields
        // then change silently and Changed goes out once.
        fromSet_ = toSet_ = false;
        ShowJournalDates();
        emit Changed();
    });
    ShowJournalDates();
}

ReportFilter TReportFilterBar::Filter() const {
    ReportFilter filter;
    filter.schoolClass = class_->currentData().toString();
    // The two ends are independent: with only the first date set, the filter has no last date,
    // although the field shows the journal's.
    if (fromSet_) filter.from = from_->date();
    if (toSet_) filter.to = to_->date();
    const int exercise = exercise_->currentData().toInt();
    if (exercise >= 0) filter.exercise = ExerciseKind(exercise);
    const QVariant variant = variant_->currentData();
    if (variant.isValid()) filter.variant = variant.toInt();
    return filter;
}

// A choice can fall back to all here without a Changed, so a caller reads Filter after this call
// rather than before it.
void TReportFilterBar::Offer(const QStringList &classes, const QList<int> &variants,
                             const QDate &first, const QDate &last) {
    QList<QPair<QString, QVariant>> classItems;
    for (const QString &schoolClass : classes) classItems.append({schoolClass, schoolClass});
    Refill(class_, classItems);
    QList<QPair<QString, QVariant>> variantItems;
    for (int variant : variants)
        variantItems.append({QStringLiteral("Вариант %1").arg(variant), variant});
    Refill(variant_, variantItems);
    first_ = first;
    last_ = last;
    ShowJournalDates();
}

void TReportFilterBar::ShowJournalDates() {
    const QDate today = QDate::currentDate();
    if (!fromSet_) {
        const QSignalBlocker blocker(from_);
        // An invalid date means the journal gave no range, and today is shown, since a date field
        // ignores an invalid date.
        from_->setDate(first_.isValid() ? first_ : today);
    }
    if (!toSet_) {
        const QSignalBlocker blocker(to_);
        to_->setDate(last_.isValid() ? last_ : today);
    }
}
