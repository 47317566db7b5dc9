#pragma once
// The 16-colour rule of the single-picture saves (BMP, PNG, icon, GIF), on
// the flattened plane of a document whose 16-colour flag is set.
//
// A picture qualifies for 16 colours when every pixel is below 16 and palette
// entries 16–255 are black. One that does not is asked about: Yes keeps 16
// colours (pixels of 16 or more become 0), No clears the document's flag and
// the picture is saved with 256 colours, Cancel stops the save.
//
// The icon save with the colour key set uses a variant: pixels of the
// background colour (`keepIndex`) also pass and stay as they are, and that
// colour's palette entry need not be black.
#include "kelo/document/KelodrawDoc.h"

namespace kelo {

class Reporter;

// True when the picture qualifies (see above); keepIndex -1 is the plain rule.
bool qualifiesForSixteenColours(const CKelodrawDoc& doc, const Plane& flat, int keepIndex = -1);

// Applies the rule. Returns false only for Cancel. Not interactive (batch
// mode) takes No without asking. Does nothing when the flag is clear.
bool applySixteenColourRule(CKelodrawDoc& doc, Plane& flat, bool interactive, Reporter& reporter,
                            int keepIndex = -1);

} // namespace kelo
