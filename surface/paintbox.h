#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QWidget>

class QHelpEvent;

#include "surface/colors.h"
#include "surface/surfacemirror.h"

enum class BrushStyle { Solid, Clear, DiagCross };

// A region a pupil can colour: a point inside it, where it is toggled and
// read, and its name as a screen reader says it.
struct SurfaceRegion {
    QPoint point;
    QString name;
};

// A drawing surface: an image of the widget's own size with a small canvas
// interface (pen, brush, outlines, text, a fill bounded by black, pixel reads).
// Every operation is aliased so that outlines are closed walls and colours exact.
//
// Whoever draws a diagram names its regions; the surface then offers them to
// the keyboard (a Tab stop; Right and Left visit every region in order and
// wrap, Up and Down go to the nearest region above or below, Home and End to
// the first and last, Space and Enter toggle), to touch and stylus taps, and
// to screen readers, each as one child per region (surfaceaccessible.h turns
// the signals below into what assistive technology hears).
class TPaintBox : public QWidget {
    Q_OBJECT
public:
    TPaintBox(QWidget *parent, const QString &name, const QRect &geometry, int tag = 0);

    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    const QImage &Image() const { return Canvas(); }
    QImage &Image() { return mirror_.Lend(Canvas()); }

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
    void FloodFill(int x, int y) { FillArea(x, y, false); }
    // The colour at (x, y); a point outside the image reads as 0 (no colour).
    QRgb Pixel(int x, int y) const;

    // The task the diagram belongs to (its expression or story) becomes its
    // accessible description; a new task is announced, unless another surface
    // of the same task announces it.
    void SetTaskDescription(const QString &task, bool announce = true);

    // The diagram's regions, in the order of its region string. Setting them
    // forgets every wrong mark; the current region stays where it was, within
    // the new count.
    void SetRegions(const QList<SurfaceRegion> &regions);
    const QList<SurfaceRegion> &Regions() const { return regions_; }
    // Coloured: the region's point is exactly selection green.
    bool RegionChecked(int index) const;
    // A check marked the region wrong, and nothing has filled it since.
    bool RegionMarkedWrong(int index) const;
    // FloodFill at (x, y) that also marks every region of the filled area wrong.
    void MarkRegionsAt(int x, int y);
    // Why the region is wrong, for the pupil: its tooltip and its accessible
    // description while it is marked wrong. The note goes with the mark, when
    // the region is filled or the regions are set anew; set before the mark, it
    // is what the mark first tells.
    void SetRegionNote(int index, const QString &note);
    // The note while the region is marked wrong, else empty.
    QString RegionNote(int index) const;
    // How to draw the diagram, its tooltip and accessible description while it
    // has no regions.
    void SetBlankHint(const QString &hint);
    QString BlankHint() const;
    // The focus marker shows: the keyboard is on the current region.
    bool MarkerShown() const;
    // The region the keyboard acts on; -1 while there are none.
    int CurrentRegion() const { return regions_.isEmpty() ? -1 : current_; }
    void SetCurrentRegion(int index);
    // Exactly a click at the region's point: the shared toggle, then MouseUp.
    void ToggleRegion(int index);
    // The box around the region's area (its point's area, bounded by black);
    // the focus marker lies inside it, along the area's walls.
    QRect RegionRect(int index) const;
    // The region whose area holds the point, or -1.
    int RegionAt(QPoint point) const;

signals:
    // After every release of a mouse button, a tap and a keyboard toggle over
    // the surface, once the shared click handler has toggled the area.
    void MouseUp(int x, int y);
    // The keyboard's region moved while the surface has the focus, or the
    // surface took the focus with regions to act on.
    void RegionFocused(int region);
    // A fill reached the region: its colouring or its wrong mark may have
    // changed. A new note on a marked region changes its mark's words.
    void RegionChanged(int region, bool checkedChanged, bool wrongChanged);
    // The regions are about to be set anew; remaining of the present ones stay.
    void RegionsReplacing(int remaining);
    // The regions were set anew; before holds the earlier ones.
    void RegionsReplaced(const QList<SurfaceRegion> &before);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool BrushPaints(int x, int y) const;
    void PutPixel(int x, int y, QRgb color);
    // The fill behind FloodFill and MarkRegionsAt: afterwards every region whose
    // point lay in the filled area is marked wrong when marking, else unmarked.
    void FillArea(int x, int y, bool marking);
    // Marks, or unmarks, the regions and tells who listens what changed.
    void RegionsFilled(const QList<int> &regions, bool marking);
    // A release, tap or key at (x, y): the one path of every toggle.
    void Click(int x, int y);
    bool ClickAt(QPointF position);
    // The nearest region above (step -1) or below (step 1) the current one, or
    // the current one when there is none.
    int RegionVertically(int step) const;
    // The note of the region under a tooltip request, or no tooltip.
    void ShowNoteAt(QHelpEvent *event);
    // The image, made blank on first use: a surface nobody has drawn on or read
    // whole yet costs no pixels, which keeps start-up small.
    QImage &Canvas() const;

    QSize size_;
    mutable QImage image_;
    int tag_ = 0;
    QRgb penColor_ = Colors::Black;
    QRgb brushColor_ = Colors::ButtonFace;
    BrushStyle brushStyle_ = BrushStyle::Solid;
    QList<SurfaceRegion> regions_;
    QString blankHint_;
    QList<bool> wrong_;
    QList<QString> notes_;
    // Each region's colouring as last announced to assistive technology.
    QList<bool> checked_;
    int current_ = 0;
    // A touch sequence toggles only while one finger made it.
    bool singleTouch_ = false;
    // The focus came from the keyboard (or a key was pressed since).
    bool keyboardFocus_ = false;
    // The diagram at the resolution of a scaled screen.
    TSurfaceMirror mirror_;
};

// The click of every surface: toggles the area under (x, y) between selection
// green and the background colour. A click on an outline or a label does nothing.
void ToggleAreaAt(TPaintBox &surface, int x, int y);
