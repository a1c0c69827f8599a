#pragma once

class QWidget;
class TPageControl;

// The pages in a scroll area. When the window is smaller than the page shown,
// scroll bars reach every control on it, and a control that takes the focus
// scrolls into view; at the window's own size nothing of it shows.
QWidget *ScrollingPages(TPageControl *pages);
