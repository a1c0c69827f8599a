/*
 * Asks for the pupil's name and class and gives them back as a PupilIdentity. The fields start
 * with the identity passed in, and each change of the name runs UpdateOk, which allows or forbids
 * the OK button. Pupil reads the fields as they stand, so the caller should use it only after exec
 * returns Accepted.
 */
#include "app/pupildialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TPupilDialog::TPupilDialog(QWidget *parent, const PupilIdentity &pupil)
    : QDialog(parent), given_(pupil) {
    setObjectName(QStringLiteral("PupilDialog"));
    setWindowTitle(QStringLiteral("Кто работает?"));
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(
        QStringLiteral("Результаты проверок попадают в журнал учителя. Напишите, кто работает "
                       "за этим компьютером."),
        this);
    text->setWordWrap(true);
    layout->addWidget(text);

    auto *form = new QFormLayout;
    name_ = new QLineEdit(pupil.name, this);
    name_->setObjectName(QStringLiteral("PupilNameEdit"));
    // The limit also cuts a given name that is already longer.
    name_->setMaxLength(PupilNameLength);
    name_->setPlaceholderText(QStringLiteral("Иванов Пётр"));
    name_->setMinimumWidth(260);
    class_ = new QLineEdit(pupil.schoolClass, this);
    class_->setObjectName(QStringLiteral("PupilClassEdit"));
    class_->setMaxLength(ClassNameLength);
    class_->setPlaceholderText(QStringLiteral("8Б"));
    form->addRow(QStringLiteral("&Фамилия и имя:"), name_);
    form->addRow(QStringLiteral("&Класс:"), class_);
    layout->addLayout(form);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("PupilButtons"));
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setText(QStringLiteral("Готово"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    connect(name_, &QLineEdit::textChanged, this, &TPupilDialog::UpdateOk);
    // The first text was set before the signal was connected, so the button's state is worked out
    // once here; with no name given it starts disabled.
    UpdateOk();
}

// The computer is not asked for and is passed on as it was given.
PupilIdentity TPupilDialog::Pupil() const {
    // One space between words: the name is compared and sorted by the teacher.
    return {name_->text().simplified(), class_->text().simplified(), given_.computer};
}

// A name of spaces alone simplifies to nothing and keeps the button disabled; the class may stay
// empty.
void TPupilDialog::UpdateOk() { ok_->setEnabled(!name_->text().simplified().isEmpty()); }
