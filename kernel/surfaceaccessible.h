#pragma once

// What assistive technology (a screen reader, an AT-SPI client) learns of a
// surface: the surface itself and one check box per region, through Qt's own
// accessibility. Nothing here loads Qt's accessibility bridge; it runs only
// once assistive technology is active.

#include <QList>

class TPaintBox;
struct SurfaceRegion;

// Lets Qt make the surfaces' accessible interfaces; cheap, and done once.
void InstallSurfaceAccessibility();

// The keyboard's region moved, or the surface took the focus.
void AnnounceSurfaceFocus(TPaintBox *surface, int region);
// A fill reached a region: its colouring or its wrong mark may have changed.
void AnnounceSurfaceRegion(TPaintBox *surface, int region, bool checkedChanged, bool wrongChanged);
// The surface's regions are about to be set anew, remaining of them.
void AnnounceSurfaceRegionsLeaving(TPaintBox *surface, int remaining);
// The surface's regions were set anew; before holds the earlier ones.
void AnnounceSurfaceRegions(TPaintBox *surface, const QList<SurfaceRegion> &before);
