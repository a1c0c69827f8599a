#pragma once

#include <QString>

// A name and password for a proxy. The name may carry an NTLM domain, as
// "ШКОЛА\\ivanov" or "ivanov@school.local".
struct ProxyCredentials {
    QString user;
    QString password;
};
