#pragma once
// The UTF-16 strings that the W functions of Windows take and give, made
// from the program's UTF-8 text and back (base/Utf16.h). Windows only.

#include <string>
#include <string_view>

#include "base/Utf16.h"

namespace brisander {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16 units");

inline std::wstring Wide(std::string_view text) {
  const std::u16string units = Utf16FromUtf8(text);
  return std::wstring(units.begin(), units.end());
}

inline std::string Utf8(std::wstring_view text) {
  return Utf8FromUtf16(std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()));
}

}  // namespace brisander
