// A browser module of the current plugin table whose view never reports a
// page: it lacks the pageLoaded() and pageFailed(QString) signals. The
// program must see that and use its plain view; loading a page in this view,
// which would leave the tab on "Загрузка…" for ever, ends the test run.
#include <QObject>
#include <QString>
#include <QWidget>

#include "about/engine/browserview.h"

class TMutePlugin : public QObject, public BrowserViewInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID BrowserViewInterface_iid)
    Q_INTERFACES(BrowserViewInterface)
public:
    void StartEngine() override {}
    QWidget *CreateView(QWidget *parent) override { return new QWidget(parent); }
    void Load(QWidget *, const QUrl &, int) override { qFatal("mute plugin: Load called"); }
    void Suspend(QWidget *) override { qFatal("mute plugin: Suspend called"); }
    QString Kind() const override { return QStringLiteral("Mute"); }
};

#include "muteplugin.moc"
