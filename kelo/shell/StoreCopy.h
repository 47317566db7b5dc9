#pragma once
// The two copies behind the store switch.
#include <string_view>

namespace kelo {

class ProfileFile;
class UserStore;

// Profile-file text → per-user store. The text is taken the way a C line
// reader with a 1000-byte buffer sees it: at most 999 bytes per read, so a
// longer line arrives in pieces that are handled as separate lines. Each piece
// is cut at its first line feed (a carriage return before it goes too),
// empty pieces are skipped, "[name]" sets the current section, any other piece
// is split at its first "=" (pieces without one are skipped). A value of one
// or more digits 0–9 only is written as an integer, every other value (the
// empty one, "-5", "1.5") as a string. Entries before the first section,
// and all-digit values beyond 32-bit range (kept as strings), are the two
// cases where nothing sensible can be stored as the plain rule says.
void copyProfileTextToUserStore(std::string_view text, UserStore& store);

// Per-user store → profile file: depth first from the root, for each key first
// all its subkeys in enumeration order, then its own values; the section of a
// value is its key's path below the root ("Dialog\NewFile"). Strings are
// written as they are, integers as signed decimal text, other types skipped.
// Values directly under the root belong to no section and are skipped.
void copyUserStoreToProfile(UserStore& store, ProfileFile& file);

} // namespace kelo
