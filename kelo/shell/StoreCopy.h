#pragma once
// The two copies behind the store switch.
#include <string_view>

namespace kelo {

class ProfileFile;
class UserStore;

// Profile-file text → per-user store. The text is taken the way a C line
// reader on a file opened as text with a 1000-byte buffer sees it: a CR LF
// pair is one line feed, and at most 999 bytes come per read, so a longer line
// arrives in pieces that are handled as separate lines. Each piece is cut at
// its first line feed, empty pieces are skipped, "[name]" sets the current
// section, any other piece is split at its first "=" (pieces without one are
// skipped). A value of one or more digits 0–9 only is written as an integer
// (decimal conversion, wrapping past 32 bits like the profile reader), every
// other value (the empty one, "-5", "1.5", " 5") as a string. Entries before
// the first section belong to no section and are skipped; a leading UTF-8
// byte-order mark is dropped. A value of the binary text form ("hex:" and two
// hexadecimal digits per byte, see SettingsStore.h) is written as binary data.
void copyProfileTextToUserStore(std::string_view text, UserStore& store);

// Per-user store → profile file: depth first from the root, for each key first
// all its subkeys in enumeration order, then its own values; the section of a
// value is its key's path below the root ("Dialog\NewFile"). Strings are
// written as they are, integers as signed decimal text, binary data in the
// binary text form, other types skipped.
// Values directly under the root belong to no section and are skipped.
void copyUserStoreToProfile(UserStore& store, ProfileFile& file);

} // namespace kelo
