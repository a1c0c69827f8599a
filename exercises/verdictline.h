#pragma once

#include <QLabel>

class TPaintBox;

// The window's status line: the last check's verdict in the words a screen
// reader hears, until the next task or a clear. While the keyboard is on a
// region a check marked wrong, the line shows why that region is wrong.
class TVerdictLine : public QLabel {
    Q_OBJECT
public:
    explicit TVerdictLine(QWidget *parent = nullptr);

    // Shows the verdict and says it through assistive technology as coming
    // from where.
    void Say(QWidget *where, const QString &verdict);
    void Clear();
    // The surface's marked regions explain themselves here as the keyboard
    // reaches them.
    void Follow(TPaintBox &surface);

private:
    void Refresh();

    QString verdict_;
};
