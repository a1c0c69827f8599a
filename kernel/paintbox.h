#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

enum class BrushStyle { Solid, Clear, DiagCross };

// Exact colours of the diagrams; fills and readings compare them exactly.
namespace Colors {
constexpr QRgb Black = 0xFF000000;
constexpr QRgb SelectionGreen = 0xFF008000;
constexpr QRgb MarkingRed = 0xFFFF0000;
constexpr QRgb ButtonFace = 0xFFF0F0F0;
}  // namespace Colors

// A drawing surface: an image of the widget's own size with a small canvas
// interface (pen, brush, outlines, text, a fill bounded by black, pixel reads).
// Every operation is aliased so that outlines are closed walls and colours exact.
class TPaintBox : public QWidget {
    Q_OBJECT
public:
    TPaintBox(QWidget *parent, const QString &name, const QRect &geometry, int tag = 0);

    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    const QImage &Image() const { return Canvas(); }
    QImage &Image() { return Canvas(); }

    void SetPenColor(QRgb color) { penColor_ = color; }
    // A colour set on a hollow brush makes it solid.
    void SetBrushColor(QRgb color);
    void SetBrushStyle(BrushStyle style) { brushStyle_ = style; }
    QRgb BrushColor() const { return brushColor_; }
    BrushStyle GetBrushStyle() const { return brushStyle_; }

    // Outlines cover x = left .. right-1 and y = top .. bottom-1; a non-hollow
    // brush fills the inside.
    void Ellipse(int left, int top, int right, int bottom);
    void Rectangle(int left, int top, int right, int bottom);
    // Text in the surface's font, black, no background, no antialiasing; (x, y)
    // is the top-left corner of the text.
    void TextOut(int x, int y, const QString &text);
    // Fills the 4-connected area around (x, y) bounded by exact black with the
    // brush. A hatch brush leaves the pixels between its lines unchanged.
    void FloodFill(int x, int y);
    // The colour at (x, y); a point outside the image reads as 0 (no colour).
    QRgb Pixel(int x, int y) const;

signals:
    // After every mouse-button release over the surface, once the shared click
    // handler has toggled the clicked area.
    void MouseUp(int x, int y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // The hatch lines run where x - y and x + y are 4 modulo 8. No sample point
    // of the Euler sectors lies on them, so a marked sector reads as the colour
    // the learner left there.
    static bool OnHatchLine(int x, int y) { return ((x - y) & 7) == 4 || ((x + y) & 7) == 4; }
    bool BrushPaints(int x, int y) const;
    void PutPixel(int x, int y, QRgb color);
    // The image, made blank on first use: a surface nobody has drawn on or read
    // whole yet costs no pixels, which keeps start-up small.
    QImage &Canvas() const;

    QSize size_;
    mutable QImage image_;
    int tag_ = 0;
    QRgb penColor_ = Colors::Black;
    QRgb brushColor_ = Colors::ButtonFace;
    BrushStyle brushStyle_ = BrushStyle::Solid;
};

// The flood fill's inner loop: the portable one, or one with 256-bit registers
// where the processor has them. The faster is chosen at start, unless
// TRAINER_FILL_PORTABLE=1 is set in the environment.
enum class FillPath { Portable, Avx2 };
FillPath CurrentFillPath();
// Lets tests and the fuzzer run every fill over each loop. False, and nothing
// changed, when the processor lacks the loop asked for.
bool SetFillPath(FillPath path);

// The click of every surface: toggles the area under (x, y) between selection
// green and the background colour. A click on an outline or a label does nothing.
void PaintBox1MouseUp(TPaintBox &surface, int x, int y);
