#pragma once

#include <QDialog>
#include <QString>
#include <optional>

#include "about/engine/proxycredentials.h"

class QLineEdit;

// Asks for a proxy's name and password, for both views of the about page. The name is kept in the
// settings for next time; the password never is.
class TProxyLoginDialog : public QDialog {
    Q_OBJECT
public:
    TProxyLoginDialog(const QString &proxy, QWidget *parent = nullptr);

    ProxyCredentials Credentials() const;

    // Shows the dialog and waits; nothing when it is cancelled.
    static std::optional<ProxyCredentials> Ask(const QString &proxy, QWidget *parent);

private:
    QLineEdit *user_ = nullptr;
    QLineEdit *password_ = nullptr;
};
