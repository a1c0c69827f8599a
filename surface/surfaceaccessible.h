#pragma once

// What assistive technology (a screen reader, an AT-SPI client) learns of a
// surface: the surface itself and one check box per region, through Qt's own
// accessibility. A surface's interface, made when Qt first asks for it,
// follows the surface's signals and tells what changed; nothing is sent
// before assistive technology is active. Nothing here loads Qt's
// accessibility bridge.

// Lets Qt make the surfaces' accessible interfaces; cheap, and done once. A
// program that shows surfaces calls it before assistive technology can ask.
void InstallSurfaceAccessibility();
