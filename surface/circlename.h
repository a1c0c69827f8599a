#pragma once

#include <QLabel>

class TPaintBox;

// A name standing over an Euler diagram in place of a circle's letter. It
// paints the area outside the circles under itself, so that the letter is
// hidden and the colouring of that area shows through, and lets every click
// through to the surface.
class TCircleName : public QLabel {
public:
    TCircleName(QWidget *parent, const TPaintBox *surface, const QString &name, const QFont &font);

    // The name's text starts at `at`, in the parent's coordinates; the label
    // reaches up over the letter's top rows just above it.
    void MoveTextTo(QPoint at);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static constexpr int LetterReach = 3;
    const TPaintBox *surface_;
};
