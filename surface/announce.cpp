#include "surface/announce.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {

// The window's notice: never drawn, never clicked, never focused.
class TNotice : public QWidget {
    Q_OBJECT
public:
    explicit TNotice(QWidget *window) : QWidget(window) {
        setObjectName(QStringLiteral("Announcement"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 0, 0);
        hide();
    }
};

QAccessibleInterface *NoticeFactory(const QString &className, QObject *object) {
    if (className == QLatin1String("TNotice") && object != nullptr && object->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    }
    return nullptr;
}

}  // namespace

void Announce(QWidget *context, const QString &text) {
    if (context == nullptr || text.isEmpty()) return;
    // In place before the first notice exists, so that it is asked for first.
    static const bool installed = (QAccessible::installFactory(NoticeFactory), true);
    (void)installed;
    QWidget *window = context->window();
    auto *notice = window->findChild<TNotice *>(QString(), Qt::FindDirectChildrenOnly);
    if (notice == nullptr) notice = new TNotice(window);
    // Hidden first: the same words twice are two announcements.
    notice->hide();
    notice->setAccessibleName(text);
    notice->show();
}

#include "announce.moc"
