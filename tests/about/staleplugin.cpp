// A browser plugin built for the plugin table before it gained StartEngine:
// the table as it was, under the interface's old name. The program must
// refuse it; any call into it, which would land in the wrong function, ends
// the test run.
#include <QObject>
#include <QString>
#include <QWidget>
#include <QtPlugin>

class OldBrowserViewInterface {
public:
    virtual ~OldBrowserViewInterface() = default;
    virtual QWidget *CreateView(QWidget *parent) = 0;
    virtual void Load(QWidget *view, const QUrl &url, int loadLimit) = 0;
    virtual void Suspend(QWidget *view) = 0;
    virtual QString Kind() const = 0;
};

#define OldBrowserViewInterface_iid "ru.kvazorsk.LogicTrainer.BrowserView/2.0"
Q_DECLARE_INTERFACE(OldBrowserViewInterface, OldBrowserViewInterface_iid)

class TStalePlugin : public QObject, public OldBrowserViewInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID OldBrowserViewInterface_iid)
    Q_INTERFACES(OldBrowserViewInterface)
public:
    QWidget *CreateView(QWidget *) override { qFatal("stale plugin: CreateView called"); }
    void Load(QWidget *, const QUrl &, int) override { qFatal("stale plugin: Load called"); }
    void Suspend(QWidget *) override { qFatal("stale plugin: Suspend called"); }
    QString Kind() const override { qFatal("stale plugin: Kind called"); }
};

#include "staleplugin.moc"
