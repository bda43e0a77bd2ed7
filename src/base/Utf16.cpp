/*
 * Converts text between UTF-8 and UTF-16 so that any sequence of 16-bit units survives the round
 * trip. Utf16FromUtf8 reads one sequence at a time with DecodeAt and splits code points above
 * U+FFFF into surrogate pairs. Utf8FromUtf16 joins well-formed pairs and hands every other unit to
 * AppendUtf8 as it stands.
 */
#include "base/Utf16.h"

#include <cstdint>

namespace brisander {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The code point that starts at `text[at]` and how many bytes it takes;
// nothing (0 bytes) where no well-formed sequence starts. Encoded
// surrogates are accepted, as Utf8FromUtf16 writes them.
struct Decoded {
  char32_t codePoint = 0;
  size_t length = 0;
};

// The caller keeps `at` below text.size(). The lead byte fixes the length, its payload bits and
// the smallest code point that length may carry: C0 80 gives 0 below 0x80 and is refused as
// overlong.
Decoded DecodeAt(std::string_view text, size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  size_t length;
  char32_t codePoint;
  char32_t smallest;
  if (lead < 0x80) return {lead, 1};
  if ((lead & 0xE0) == 0xC0) {
    length = 2, codePoint = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, codePoint = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, codePoint = lead & 0x07, smallest = 0x10000;
  } else {
    return {};
  }
  // A sequence cut off by the end of the text is refused, not read past it.
  if (text.size() - at < length) return {};
  for (size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[at + i]);
    if (!IsContinuation(byte)) return {};
    codePoint = (codePoint << 6) | (byte & 0x3F);
  }
  // Leads F5 to F7 pass the mask above and are caught here, as is F4 90 80 80, which gives
  // 0x110000.
  if (codePoint < smallest || codePoint > 0x10FFFF) return {};  // overlong or too large
  return {codePoint, length};
}

void AppendUtf8(std::string& out, char32_t codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::u16string Utf16FromUtf8(std::string_view text) {
  std::u16string out;
  // Each byte yields at most one unit, except a four-byte sequence, which yields two, so the
  // text's size is enough.
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const Decoded decoded = DecodeAt(text, at);
    // Stepping one byte lets the next bytes be tried as leads, so a bad byte costs only itself.
    if (decoded.length == 0) {
      out += kReplacement;
      ++at;
      continue;
    }
    at += decoded.length;
    if (decoded.codePoint < 0x10000) {
      out += static_cast<char16_t>(decoded.codePoint);
    } else {
      // U+1F600 gives offset 0xF600, so high 0xD83D and low 0xDE00.
      const char32_t offset = decoded.codePoint - 0x10000;
      out += static_cast<char16_t>(0xD800 + (offset >> 10));
      out += static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
    }
  }
  return out;
}

std::string Utf8FromUtf16(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size(); ++at) {
    const char32_t unit = text[at];
    // A high surrogate at the end, or one not followed by a low one, falls to the else branch.
    if (IsHighSurrogate(unit) && at + 1 < text.size() && IsLowSurrogate(text[at + 1])) {
      AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[at + 1] - 0xDC00));
      ++at;
    } else {
      AppendUtf8(out, unit);  // a lone surrogate too, as its three bytes
    }
  }
  return out;
}

}  // namespace brisander
