#include "euler.h"

#include "paintbox.h"

namespace {
// The areas two circles leave distinct: X only, X and Y, Y only, outside.
constexpr int TwoCircleSectors[] = {0, 1, 2, 7};

// "X", "X и Y", "X, Y и Z".
QString Enumeration(const QStringList &names) {
    if (names.size() < 2) return names.join(QString());
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" и ") +
           names.last();
}

// Which circles the sector lies in and outside, in the tasks' words.
QString SectorName(int sector, int circleCount) {
    QStringList in, out;
    for (int c = 0; c < circleCount; ++c) {
        (EulerMasks[size_t(c)][sector] == QLatin1Char('1') ? in : out) << OperandNames[size_t(c)];
    }
    if (in.isEmpty()) return QStringLiteral("вне ") + Enumeration(out);
    if (out.isEmpty()) return QStringLiteral("внутри ") + Enumeration(in);
    return QStringLiteral("внутри ") + Enumeration(in) + QStringLiteral(", вне ") +
           Enumeration(out);
}

QList<SurfaceRegion> EulerRegions(bool three) {
    QList<SurfaceRegion> regions;
    if (three) {
        for (int s = 0; s < int(SectorPoints.size()); ++s) {
            regions.append({SectorPoints[size_t(s)], SectorName(s, 3)});
        }
    } else {
        for (int s : TwoCircleSectors) regions.append({SectorPoints[size_t(s)], SectorName(s, 2)});
    }
    return regions;
}
}  // namespace

const std::array<QPoint, 8> SectorPoints = {
    QPoint(48, 54),  QPoint(117, 26),  QPoint(186, 48),  QPoint(64, 112),
    QPoint(122, 95), QPoint(173, 122), QPoint(113, 176), QPoint(5, 5),
};

void DrawEulerCircles(TPaintBox &surface, int circleCount) {
    const bool three = circleCount != 2;
    // A picture of the other circle count would leave circle Z as a wall inside
    // the sectors, so the diagram starts from a clean surface.
    surface.Image().fill(Colors::ButtonFace);
    surface.SetPenColor(Colors::Black);
    surface.SetBrushStyle(BrushStyle::Clear);
    surface.Ellipse(20, 5, 170, 155);
    surface.Ellipse(70, 5, 220, 155);
    if (three) surface.Ellipse(45, 55, 195, 205);
    surface.TextOut(20, 5, QStringLiteral("X"));
    surface.TextOut(200, 5, QStringLiteral("Y"));
    if (three) surface.TextOut(40, 175, QStringLiteral("Z"));
    // Every sector is already the background: the brush is only left as the
    // other drawings leave it.
    surface.SetBrushColor(Colors::ButtonFace);
    surface.SetBrushStyle(BrushStyle::Solid);
    surface.SetRegions(EulerRegions(three));
}

RegionString ReadEulerSectors(const TPaintBox &surface) {
    RegionString result;
    for (const QPoint &p : SectorPoints) {
        result += DigitText(surface.Pixel(p.x(), p.y()) == Colors::SelectionGreen);
    }
    return result;
}

bool MarkEulerErrors(const RegionString &actual, const RegionString &expected, TPaintBox &surface) {
    surface.SetBrushColor(Colors::MarkingRed);
    surface.SetBrushStyle(BrushStyle::DiagCross);
    const RegionString wrong = WrongRegions(actual, expected, int(SectorPoints.size()));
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
