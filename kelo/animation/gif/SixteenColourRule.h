#pragma once
// The 16-colour rule of the single-picture saves, on the flattened plane of a
// document whose 16-colour flag is set.
#include "kelo/document/KelodrawDoc.h"

namespace kelo {
class Reporter;
}

namespace kelo::gif {

// True when every pixel is below 16 and palette entries 16–255 are black.
bool qualifiesForSixteenColours(const CKelodrawDoc& doc, const Plane& flat);

// Applies the rule: when the flag is set and the picture does not qualify,
// asks (Yes keeps 16 colours, No clears the flag, Cancel returns false); not
// interactive takes No. When 16 colours remain, pixels of 16 or more become 0.
bool applySixteenColourRule(CKelodrawDoc& doc, Plane& flat, bool interactive, Reporter& reporter);

} // namespace kelo::gif
