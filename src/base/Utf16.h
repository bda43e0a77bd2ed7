#pragma once
// Text is UTF-8 inside the program and UTF-16 where it crosses into
// Windows. The conversion keeps every sequence of 16-bit units as it was:
// a surrogate without its partner is carried as the three bytes its code
// point would take (the generalised UTF-8 that WTF-8 names), so a value read
// from the system and written back is unchanged, whatever it holds.

#include <string>
#include <string_view>

namespace brisander {

// Bytes that are no UTF-8 become U+FFFD, one for each byte.
std::u16string Utf16FromUtf8(std::string_view text);
std::string Utf8FromUtf16(std::u16string_view text);

}  // namespace brisander
