#pragma once

#include <vector>

namespace zopt {

// Integer: leading blanks, an optional '-', then 0x/0X and hexadecimal digits,
// 0b/0B and binary digits, 0 and octal digits, or decimal digits. Reading stops
// at the first character that does not fit. nullptr (a missing key) reads as 0.
int readInteger(const char* text);

// Scale factor: decimal digits, optionally '.' and more digits; the value is the
// integer of all digits divided by 10 to the power of the fraction digits
// ("0.75" is 75/100). nullptr (a missing key) gives 1.0.
double readScale(const char* text);

// Weights: blanks, a run of decimal digits (one weight), blanks and one optional
// comma, repeated; reading stops at anything else.
std::vector<int> readWeights(const char* text);

// Candidate colours: every hexadecimal digit is one colour index, in order;
// every other character is skipped. At most maxCount are taken.
std::vector<int> readCandidates(const char* text, std::size_t maxCount = 16);

}  // namespace zopt
