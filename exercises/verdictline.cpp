/*
 * Shows the stored verdict or, in its place, the current region's note when the focused paint box
 * shows its marker. Refresh works the text out afresh on each change of verdict, focus or region,
 * so verdict_ survives while a note covers it.
 */
#include "exercises/verdictline.h"

#include <QApplication>

#include "surface/announce.h"
#include "surface/paintbox.h"

TVerdictLine::TVerdictLine(QWidget *parent) : QLabel(parent) {
    setObjectName(QStringLiteral("VerdictLine"));
    setAccessibleName(QStringLiteral("Итог проверки"));
    setTextFormat(Qt::PlainText);
    setContentsMargins(4, 0, 4, 0);
    // A long verdict is cut at the window's edge rather than widening it.
    setMinimumWidth(1);
    connect(qApp, &QApplication::focusChanged, this, &TVerdictLine::Refresh);
}

void TVerdictLine::Say(QWidget *where, const QString &verdict) {
    verdict_ = verdict;
    Refresh();
    Announce(where, verdict);
}

void TVerdictLine::Clear() {
    verdict_.clear();
    Refresh();
}

void TVerdictLine::Follow(TPaintBox &surface) {
    connect(&surface, &TPaintBox::RegionFocused, this, &TVerdictLine::Refresh);
    connect(&surface, &TPaintBox::RegionChanged, this, &TVerdictLine::Refresh);
    connect(&surface, &TPaintBox::RegionsReplaced, this, &TVerdictLine::Refresh);
}

void TVerdictLine::Refresh() {
    QString shown = verdict_;
    auto *surface = qobject_cast<TPaintBox *>(QApplication::focusWidget());
    if (surface != nullptr && surface->MarkerShown()) {
        const QString note = surface->RegionNote(surface->CurrentRegion());
        // An empty note leaves the verdict standing, so moving on to a region without one brings
        // the verdict back.
        if (!note.isEmpty()) shown = note;
    }
    setText(shown);
}
