/*
 * Presents a paint surface to assistive technology as a canvas whose children are check boxes, one
 * per region. Queries run downwards: Qt gets the canvas interface from the factory, the canvas
 * makes a region's interface when it is first asked for, and that interface keeps an index and
 * reads the surface afresh at each call. Changes run the other way: the surface's signals reach
 * the Announce functions, which send Qt events naming the surface as object and the region's index
 * as child.
 */
#include "surface/surfaceaccessible.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <array>

#include "surface/announce.h"
#include "surface/paintbox.h"

namespace {

QString WrongDescription() { return QStringLiteral("отмечено как ошибка"); }

void Send(QAccessibleEvent &event) { QAccessible::updateAccessibility(&event); }

// Changes are told only while assistive technology listens: without it no
// event is made and nothing is sent.
bool Announcing() { return QAccessible::isActive(); }

// Moving the current region in a surface without keyboard focus is not told, nor is a negative
// region, which stands for none.
void AnnounceFocus(TPaintBox *surface, int region) {
    if (!Announcing() || !surface->hasFocus() || region < 0) return;
    QAccessibleEvent event(surface, QAccessible::Focus);
    event.setChild(region);
    Send(event);
}

void AnnounceRegion(TPaintBox *surface, int region, bool checkedChanged, bool wrongChanged) {
    if (!Announcing()) return;
    // The state in the event says which flags changed, not their new values: unchecking a region
    // also sets changed.checked, and the listener reads the value from state().
    if (checkedChanged) {
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(surface, changed);
        event.setChild(region);
        Send(event);
    }
    // A wrong mark shows only in the region's description, so that is what is reported as changed.
    if (wrongChanged) {
        QAccessibleEvent event(surface, QAccessible::DescriptionChanged);
        event.setChild(region);
        Send(event);
    }
}

void AnnounceRegionsLeaving(TPaintBox *surface, int remaining) {
    if (!Announcing()) return;
    // Runs while the surface still holds the old regions, since their count is read from it. The
    // last goes first, so lower indexes stay valid: with 5 regions and 2 remaining, 4, 3 and 2 are
    // sent.
    for (int i = int(surface->Regions().size()) - 1; i >= remaining; --i) {
        QAccessibleEvent event(surface, QAccessible::ObjectDestroyed);
        event.setChild(i);
        Send(event);
    }
}

// Compares by index the old list with the one the surface now holds. From A, B to A, C, D it sends
// NameChanged for 1 and ObjectCreated for 2; regions lost are left to AnnounceRegionsLeaving.
void AnnounceRegions(TPaintBox *surface, const QList<SurfaceRegion> &before) {
    if (!Announcing()) return;
    const QList<SurfaceRegion> &now = surface->Regions();
    for (int i = 0; i < int(now.size()); ++i) {
        const bool added = i >= int(before.size());
        if (!added && before[i].name == now[i].name) continue;
        QAccessibleEvent event(surface,
                               added ? QAccessible::ObjectCreated : QAccessible::NameChanged);
        event.setChild(i);
        Send(event);
    }
}

// One region of a surface, as a check box: named by the diagram, checked while
// coloured, described by why it is wrong while a check's mark lies on it.
class RegionAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    RegionAccessible(TPaintBox *surface, int index) : surface_(surface), index_(index) {}

    // An interface stays registered when the list shrinks below its index, so the methods that
    // read the region test this first. It becomes valid again if the list grows back.
    bool isValid() const override {
        return surface_ != nullptr && index_ < int(surface_->Regions().size());
    }
    // A region is no QObject; it is reached through the canvas's child(), and its window through
    // its parent.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override {
        QAccessibleInterface *surface = parent();
        return surface != nullptr ? surface->window() : nullptr;
    }
    QAccessibleInterface *parent() const override {
        return surface_ != nullptr ? QAccessible::queryAccessibleInterface(surface_.data())
                                   : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        switch (t) {
            case QAccessible::Name:
                return surface_->Regions()[index_].name;
            // The mark decides, not the note: an unmarked region has no description even if a note
            // is stored, and a marked one without a note gets the general wording.
            case QAccessible::Description: {
                if (!surface_->RegionMarkedWrong(index_)) return {};
                const QString note = surface_->RegionNote(index_);
                return note.isEmpty() ? WrongDescription() : note;
            }
            default:
                return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}
    // The box around the region's area, on the screen.
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect r = surface_->RegionRect(index_);
        return QRect(surface_->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::CheckBox; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.checkable = true;
        s.checked = surface_->RegionChecked(index_);
        s.focusable = true;
        s.focused = surface_->hasFocus() && surface_->CurrentRegion() == index_;
        s.disabled = !surface_->isEnabled();
        s.invisible = !surface_->isVisible();
        return s;
    }
    // The cast matters: the action interface is the second base, so its address differs from this,
    // and a void pointer cannot correct that later.
    void *interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface
                   ? static_cast<QAccessibleActionInterface *>(this)
                   : nullptr;
    }

    QStringList actionNames() const override { return {toggleAction(), setFocusAction()}; }
    void doAction(const QString &name) override {
        if (!isValid()) return;
        if (name == toggleAction() || name == pressAction()) {
            surface_->ToggleRegion(index_);
        } else if (name == setFocusAction()) {
            // The region is made current before the surface takes focus, so focusChild() already
            // finds it when focus arrives.
            surface_->SetCurrentRegion(index_);
            surface_->setFocus(Qt::OtherFocusReason);
        }
    }
    QStringList keyBindingsForAction(const QString &name) const override {
        if (name == toggleAction()) return {QStringLiteral("Space")};
        return {};
    }

private:
    // Becomes null when the widget is destroyed, which isValid() relies on.
    QPointer<TPaintBox> surface_;
    int index_;
};

// A surface: a canvas whose children are its regions.
class SurfaceAccessible : public QAccessibleWidget {
public:
    // Qt makes the interface when it first meets the surface (shown, focused
    // or asked for); from then on it tells what the surface changes.
    explicit SurfaceAccessible(TPaintBox *surface)
        : QAccessibleWidget(surface, QAccessible::Canvas),
          follow_{QObject::connect(surface, &TPaintBox::RegionFocused, surface,
                                   [surface](int region) { AnnounceFocus(surface, region); }),
                  QObject::connect(surface, &TPaintBox::RegionChanged, surface,
                                   [surface](int region, bool checked, bool wrong) {
                                       AnnounceRegion(surface, region, checked, wrong);
                                   }),
                  QObject::connect(
                      surface, &TPaintBox::RegionsReplacing, surface,
                      [surface](int remaining) { AnnounceRegionsLeaving(surface, remaining); }),
                  QObject::connect(surface, &TPaintBox::RegionsReplaced, surface,
                                   [surface](const QList<SurfaceRegion> &before) {
                                       AnnounceRegions(surface, before);
                                   })} {}
    ~SurfaceAccessible() override {
        // The connections have the surface as context, not this interface, so they would outlive
        // it, and a later interface for the same surface would announce each change twice.
        for (const QMetaObject::Connection &connection : follow_) QObject::disconnect(connection);
        // A zero id marks a region whose interface was never asked for.
        for (QAccessible::Id id : std::as_const(children_)) {
            if (id != 0) QAccessible::deleteAccessibleInterface(id);
        }
    }

    QString text(QAccessible::Text t) const override {
        const QString value = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && value.isEmpty()) return QStringLiteral("Диаграмма");
        // Blank, it says how to draw it, after its task when it has one.
        const QString blank = Surface()->BlankHint();
        // A task "A" and a hint "B" are read as "A. B"; without a task the hint stands alone.
        if (t == QAccessible::Description && !blank.isEmpty()) {
            return value.isEmpty() ? blank : value + QStringLiteral(". ") + blank;
        }
        return value;
    }
    int childCount() const override { return int(Surface()->Regions().size()); }
    // Asking first for region 5 makes six slots, the first five still 0. Later calls return the
    // same interface, which indexOfChild() needs as it compares pointers.
    QAccessibleInterface *child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        if (index >= int(children_.size())) children_.resize(index + 1, 0);
        if (children_[index] == 0) {
            children_[index] =
                QAccessible::registerAccessibleInterface(new RegionAccessible(Surface(), index));
        }
        return QAccessible::accessibleInterface(children_[index]);
    }
    // Looks only among interfaces already made and creates none; slots beyond the present region
    // count are passed over.
    int indexOfChild(const QAccessibleInterface *child) const override {
        for (int i = 0; i < int(children_.size()) && i < childCount(); ++i) {
            if (children_[i] != 0 && QAccessible::accessibleInterface(children_[i]) == child) {
                return i;
            }
        }
        return -1;
    }
    // Takes screen coordinates; a negative index from RegionAt ends as nullptr in child().
    QAccessibleInterface *childAt(int x, int y) const override {
        return child(Surface()->RegionAt(Surface()->mapFromGlobal(QPoint(x, y))));
    }
    QAccessibleInterface *focusChild() const override {
        const int current = Surface()->CurrentRegion();
        return Surface()->hasFocus() && current >= 0 ? child(current) : nullptr;
    }

private:
    // The constructor accepts nothing but a TPaintBox, so the cast holds.
    TPaintBox *Surface() const { return static_cast<TPaintBox *>(widget()); }

    std::array<QMetaObject::Connection, 4> follow_;
    // The registered child interfaces by region, made when first asked for;
    // the registry owns them until this interface goes.
    mutable QList<QAccessible::Id> children_;
};

// Returning nullptr for other classes leaves them to Qt's remaining factories.
QAccessibleInterface *SurfaceFactory(const QString &className, QObject *object) {
    if (className == QLatin1String("TPaintBox") && object != nullptr && object->isWidgetType()) {
        return new SurfaceAccessible(static_cast<TPaintBox *>(object));
    }
    return nullptr;
}

}  // namespace

// The stored task comes back through QAccessibleWidget::text() as the first part of the canvas's
// description.
void TPaintBox::SetTaskDescription(const QString &task, bool announce) {
    setAccessibleDescription(task);
    if (announce) Announce(this, QStringLiteral("Задание: ") + task);
}

void InstallSurfaceAccessibility() {
    // A local static is initialised once, so later calls install nothing; the comma gives the void
    // call a value to store.
    static const bool installed = (QAccessible::installFactory(SurfaceFactory), true);
    (void)installed;
}
