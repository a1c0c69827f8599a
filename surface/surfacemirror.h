#pragma once

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QString>
#include <vector>

#include "surface/imageareas.h"

class QMouseEvent;
class QPainter;
class QWidget;
enum class BrushStyle;

// Where a mouse event happened on a widget, to a fraction of a pixel. Qt
// rounds the position it gives a widget to whole pixels, which on a scaled
// screen loses the device pixel; the window's own position keeps it.
QPointF PointerPosition(const QWidget &widget, const QMouseEvent &event);

// A surface's diagram at the resolution of the screen that shows it.
//
// The surface keeps its own image for every reading, fill and check. The
// mirror repeats the outlines and letters at the screen's device resolution
// and colours each of its areas as the surface's image colours the area it
// belongs to (most of its device pixels' centres lie there), with hatching
// redrawn one device pixel fine. A click on a device pixel is taken to the
// nearest surface pixel of the area that device pixel shows, so that a pixel
// beside an outline belongs to its area at any scale.
//
// At a scale of 1 no device image exists: the mirror only lists the outlines
// and letters drawn since the surface was last cleared. Whatever is written
// into the surface's image from outside is taken over before the next
// drawing, its outlines then as blocks of device pixels.
class TSurfaceMirror {
public:
    TSurfaceMirror();
    ~TSurfaceMirror();

    // The hooks of the surface, each called before the surface draws.
    QImage &Lend(QImage &canvas);
    void Shape(const QImage &canvas, bool ellipse, int left, int top, int right, int bottom,
               QRgb pen, QRgb brush, BrushStyle style);
    void Text(const QImage &canvas, QPoint baseline, const QString &text, const QFont &font);
    void Fill(const QImage &canvas, int x, int y, QRgb color, BrushStyle style);

    // Paints the diagram at scale device pixels per surface pixel, with the
    // focus marker in the area of the surface pixel marker (none when that is
    // outside or black). False at a scale of 1 or less: the surface paints its
    // own image then.
    bool Paint(QPainter &painter, qreal scale, const QImage &canvas, QPoint marker);
    // The surface pixel that a press at pos (surface coordinates) acts on.
    QPoint PixelAt(QPointF pos, const QImage &canvas);

private:
    // An outline, a text or the black pixels of an image taken over.
    struct Wall {
        enum Kind { Ellipse, Rectangle, Text, Raster } kind;
        int left, top, right, bottom;
        QString text;
        QFont font;
        QImage raster;

        explicit Wall(Kind k, int l = 0, int t = 0, int r = 0, int b = 0)
            : kind(k), left(l), top(t), right(r), bottom(b) {}
        bool Same(const Wall &other) const {
            return kind != Raster && kind == other.kind && left == other.left && top == other.top &&
                   right == other.right && bottom == other.bottom && text == other.text &&
                   font == other.font;
        }
    };
    enum class Look { Solid, Hatch };

    static QRgb *Row(QImage &image, int y) { return reinterpret_cast<QRgb *>(image.scanLine(y)); }
    void Sync(const QImage &canvas);
    void Rebase(const QImage &canvas);
    void TakeOverNextTime();
    void AddWall(Wall wall, bool colours);
    void Drop();
    void Rebuild(qreal scale, const QImage &canvas);
    void DrawWall(const Wall &wall);
    void Own();
    void Colour(const QImage &canvas);
    void PaintArea(int logicalArea, QRgb color, Look look);
    void DrawMarker(QImage &image, int logicalArea) const;
    QPoint NearestOfArea(QPointF pos, QPoint under, int area, QRgb shown,
                         const QImage &canvas) const;

    std::vector<Wall> walls_;
    // The surface's image was handed out when it had this key.
    bool lent_ = false;
    qint64 lentKey_ = 0;

    qreal scale_ = 1;
    QImage device_;
    // The device image must be made anew before it is used.
    bool stale_ = true;
    TImageAreas logical_, deviceAreas_;
    // Device pixel to surface pixel, by the device pixel's centre.
    std::vector<int> toLogicalX_, toLogicalY_;
    // Each device area's surface area, or -1; each surface area's device areas.
    std::vector<int> owner_, ownedStart_, owned_;
};
