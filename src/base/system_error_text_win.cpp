/*
 * Turns a Windows error code into the system's message text in UTF-8. FormatMessageW allocates the
 * buffer, which is handed to UniqueLocalMemory, and a code with no system text gives an empty
 * string.
 */
#include <windows.h>

#include "base/SystemErrorText.h"
#include "base/WideText.h"
#include "base/WinHolders.h"

namespace brisander {

std::string SystemErrorText(uint32_t code) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  const UniqueLocalMemory owner(text);
  std::string result = text ? Utf8(std::wstring_view(text, length)) : std::string();
  // System texts end in a line break, which is trimmed so the text can follow a sentence prefix.
  while (!result.empty() &&
         (result.back() == '\n' || result.back() == '\r' || result.back() == ' '))
    result.pop_back();
  return result;
}

}  // namespace brisander
