/*
 * Turns a digit string into notes on regions, leaving the notes of regions not marked wrong
 * untouched.
 */
#include "surface/regionnotes.h"

#include "surface/paintbox.h"

void NoteWrongRegions(TPaintBox &surface, RegionDiagram diagram, const RegionString &wrong,
                      const RegionString &expected, const QString &subject) {
    for (int r = 0; r < RegionCount(diagram); ++r) {
        const int position = RegionPosition(diagram, r);
        // Position, not r, indexes the digits.
        if (position < wrong.size() && IsSetDigit(wrong[position])) {
            surface.SetRegionNote(r, RegionWhy(diagram, expected, r, subject));
        }
    }
}
