#include "app/scrollingpages.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

#include "exercises/controls.h"

namespace {
// What a page needs: its layout's least size, or else the box around all its
// controls, shown or not yet (an exercise shows some of them later).
QSize PageExtent(const QWidget *page) {
    if (page->layout() != nullptr) return page->layout()->minimumSize();
    QRect box(0, 0, 1, 1);
    for (const QWidget *child :
         page->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow()) box |= child->geometry();
    }
    return {box.right() + 1, box.bottom() + 1};
}

class TPageScroller : public QScrollArea {
public:
    explicit TPageScroller(TPageControl *pages) : pages_(pages) {
        setObjectName(QStringLiteral("PageScroller"));
        setFrameShape(QFrame::NoFrame);
        // Only its controls take the focus, as before.
        setFocusPolicy(Qt::NoFocus);
        setWidgetResizable(true);
        setWidget(pages);
        connect(pages, &QTabWidget::currentChanged, this, [this] { FitPage(); });
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
            if (now != nullptr && pages_->isAncestorOf(now)) ShowControl(now);
        });
    }

protected:
    void resizeEvent(QResizeEvent *event) override {
        QScrollArea::resizeEvent(event);
        FitPage();
    }

private:
    // The pages may shrink no further than the page shown needs.
    void FitPage() {
        const QWidget *page = pages_->currentWidget();
        if (page == nullptr || !pages_->isVisible()) return;
        // The tab bar and the frame around the page.
        const QSize chrome = pages_->size() - page->size();
        pages_->setMinimumSize(PageExtent(page) + chrome);
    }

    // The whole control with a little room around it where it fits, else its
    // top and left edges.
    void ShowControl(const QWidget *control) {
        const QRect r(control->mapTo(pages_, QPoint(0, 0)), control->size());
        Show(horizontalScrollBar(), r.left(), r.right(), viewport()->width());
        Show(verticalScrollBar(), r.top(), r.bottom(), viewport()->height());
    }
    static void Show(QScrollBar *bar, int first, int last, int view) {
        const int room = std::clamp((view - (last - first + 1)) / 2, 0, 8);
        first -= room;
        last += room;
        if (last - first + 1 > view || first < bar->value()) {
            bar->setValue(first);
        } else if (last >= bar->value() + view) {
            bar->setValue(last - view + 1);
        }
    }

    TPageControl *pages_;
};
}  // namespace

QWidget *ScrollingPages(TPageControl *pages) { return new TPageScroller(pages); }
