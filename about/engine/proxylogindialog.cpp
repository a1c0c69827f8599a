/*
 * Builds a small login form and runs it modally, so that Ask can hand the answer back as its
 * return value while a nested event loop keeps the program going. The constructor fills in the
 * name from the settings, and Ask writes it back under the same key once the form is accepted.
 */
#include "about/engine/proxylogindialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace {
const QString UserKey = QStringLiteral("proxy/user");
}

TProxyLoginDialog::TProxyLoginDialog(const QString &proxy, QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ProxyLoginDialog"));
    setWindowTitle(QStringLiteral("Вход на прокси-сервер"));
    auto *layout = new QVBoxLayout(this);
    auto *prompt = new QLabel(
        QStringLiteral("Прокси-сервер %1 просит имя пользователя и пароль.").arg(proxy), this);
    prompt->setWordWrap(true);
    layout->addWidget(prompt);

    auto *form = new QFormLayout;
    user_ = new QLineEdit(QSettings().value(UserKey).toString(), this);
    user_->setObjectName(QStringLiteral("ProxyUser"));
    password_ = new QLineEdit(this);
    password_->setObjectName(QStringLiteral("ProxyPassword"));
    password_->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("&Имя пользователя:"), user_);
    form->addRow(QStringLiteral("&Пароль:"), password_);
    layout->addLayout(form);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Войти"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // With a remembered name only the password is left to type, so typing starts there.
    if (!user_->text().isEmpty()) password_->setFocus();
}

ProxyCredentials TProxyLoginDialog::Credentials() const {
    // Spaces around the name are dropped, " ivanov " giving "ivanov"; in a password they may
    // count, so it stays as typed.
    return {user_->text().trimmed(), password_->text()};
}

std::optional<ProxyCredentials> TProxyLoginDialog::Ask(const QString &proxy, QWidget *parent) {
    TProxyLoginDialog dialog(proxy, parent);
    // A name of nothing but spaces trims to empty and counts as a cancel, which also leaves the
    // remembered name as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.Credentials().user.isEmpty())
        return std::nullopt;
    QSettings().setValue(UserKey, dialog.Credentials().user);
    return dialog.Credentials();
}
