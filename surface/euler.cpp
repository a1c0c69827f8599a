#include "surface/euler.h"

#include "surface/paintbox.h"
#include "surface/regionnotes.h"

namespace {
QList<SurfaceRegion> EulerRegions(RegionDiagram diagram, const QStringList &circleNames) {
    QList<SurfaceRegion> regions;
    for (int r = 0; r < RegionCount(diagram); ++r) {
        regions.append({SectorPoints[size_t(RegionPosition(diagram, r))],
                        RegionPlace(diagram, r, circleNames)});
    }
    return regions;
}
}  // namespace

void DrawEulerCircles(TPaintBox &surface, int circleCount, const QStringList &circleNames) {
    const bool three = circleCount != 2;
    // A picture of the other circle count would leave circle Z as a wall inside
    // the sectors, so the diagram starts from a clean surface.
    surface.Image().fill(Colors::ButtonFace);
    surface.SetPenColor(Colors::Black);
    surface.SetBrushStyle(BrushStyle::Clear);
    for (int c = 0; c < (three ? 3 : 2); ++c) {
        const QRect &box = EulerCircleBoxes[size_t(c)];
        surface.Ellipse(box.left(), box.top(), box.left() + box.width(), box.top() + box.height());
    }
    surface.TextOut(20, 5, QStringLiteral("X"));
    surface.TextOut(200, 5, QStringLiteral("Y"));
    if (three) surface.TextOut(40, 175, QStringLiteral("Z"));
    // Every sector is already the background: the brush is only left as the
    // other drawings leave it.
    surface.SetBrushColor(Colors::ButtonFace);
    surface.SetBrushStyle(BrushStyle::Solid);
    surface.SetRegions(
        EulerRegions(three ? RegionDiagram::ThreeCircles : RegionDiagram::TwoCircles, circleNames));
}

RegionString ReadEulerSectors(const TPaintBox &surface) {
    RegionString result;
    for (const QPoint &p : SectorPoints) {
        result += DigitText(surface.Pixel(p.x(), p.y()) == Colors::SelectionGreen);
    }
    return result;
}

bool MarkEulerErrors(const RegionString &actual, const RegionString &expected, TPaintBox &surface,
                     const QString &subject) {
    const RegionString wrong = WrongRegions(actual, expected, int(SectorPoints.size()));
    // The notes go first, so that each mark tells its words once.
    const RegionDiagram diagram = surface.Regions().size() == RegionCount(RegionDiagram::TwoCircles)
                                      ? RegionDiagram::TwoCircles
                                      : RegionDiagram::ThreeCircles;
    NoteWrongRegions(surface, diagram, wrong, expected, subject);
    surface.SetBrushColor(Colors::MarkingRed);
    surface.SetBrushStyle(BrushStyle::DiagCross);
    bool allMatch = true;
    for (int s = 0; s < int(SectorPoints.size()); ++s) {
        if (IsSetDigit(wrong[s])) {
            surface.MarkRegionsAt(SectorPoints[size_t(s)].x(), SectorPoints[size_t(s)].y());
            allMatch = false;
        }
    }
    surface.SetBrushStyle(BrushStyle::Solid);
    return allMatch;
}
