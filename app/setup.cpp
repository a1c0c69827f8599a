#include "app/setup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QNetworkProxyFactory>
#include <QPointer>
#include <QTranslator>
#include <vector>

#include "app/form1.h"

namespace {

// qtwebengine holds the browser's menu texts; without the browser it is not asked for.
const char *const TranslationNames[] = {
    "qtbase",
#ifdef TRAINER_WEBENGINE
    "qtwebengine",
#endif
};

std::vector<QPointer<QTranslator>> &Installed() {
    static std::vector<QPointer<QTranslator>> translators;
    return translators;
}

}  // namespace

void SetUpApplication() { SetUpApplication(QLibraryInfo::path(QLibraryInfo::TranslationsPath)); }

void SetUpApplication(const QString &translationsFolder) {
    QApplication::setApplicationName(ApplicationTitle);
    QApplication::setDesktopFileName(QStringLiteral("ru.kvazorsk.LogicTrainer"));

    // The whole interface is Russian, whatever the system's locale; the
    // browser engine also takes its language from here when it starts.
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    QLocale::setDefault(russian);

    // A school's filter is the system's proxy: the about page goes through it.
    QNetworkProxyFactory::setUseSystemConfiguration(true);

    for (const QPointer<QTranslator> &old : Installed()) {
        if (!old) continue;
        QCoreApplication::removeTranslator(old);
        delete old;
    }
    Installed().clear();
    for (const char *name : TranslationNames) {
        auto *translator = new QTranslator(qApp);
        if (translator->load(russian, QLatin1String(name), QStringLiteral("_"),
                             translationsFolder)) {
            QCoreApplication::installTranslator(translator);
            Installed().emplace_back(translator);
        } else {
            qWarning("No Russian translation %s in %s; Qt's own texts stay English", name,
                     qPrintable(translationsFolder));
            delete translator;
        }
    }
}
