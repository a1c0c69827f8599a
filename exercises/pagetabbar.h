#pragma once

#include <QTabBar>

class QTabWidget;

// The tab bar of a page control whose shown page only the program chooses:
// the wheel, the arrows, Home and End, Ctrl+Tab, Ctrl+Shift+Tab and
// Ctrl+PageUp/PageDown change nothing, and assistive technology is offered the
// shown tabs alone. It looks and lays out its tabs exactly as QTabWidget's own.
class TPageTabBar : public QTabBar {
    Q_OBJECT
public:
    // Made for pages, before any tab is added; pages->setTabBar takes it.
    explicit TPageTabBar(QTabWidget *pages);

    // The index of the shown tab at position `position` among the shown tabs,
    // or -1.
    int ShownTab(int position) const;
    int ShownTabCount() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void tabLayoutChange() override;
};
