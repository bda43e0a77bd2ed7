// Scratch files on Windows: the temporary folder and the system's unique names.

#include <windows.h>

#include <optional>
#include <string>

#include "base/AppError.h"
#include "base/SystemErrorText.h"
#include "base/WideText.h"
#include "base/WinHolders.h"
#include "slideshow/ScratchFiles.h"

namespace brisander {

namespace {

AppError FileError(const char* pattern, const std::string& path, DWORD code) {
  std::string reason = SystemErrorText(code);
  if (reason.empty()) reason = "Systemfehler " + std::to_string(code);
  return AppError(FormatPattern(pattern, path) + " " + reason);
}

// The long form of the folder's full path, without a final backslash;
// nothing when it does not exist.
std::optional<std::wstring> ResolvedFolder(const std::wstring& folder) {
  wchar_t full[MAX_PATH];
  wchar_t resolved[MAX_PATH];
  const DWORD fullLength = GetFullPathNameW(folder.c_str(), MAX_PATH, full, nullptr);
  if (fullLength == 0 || fullLength >= MAX_PATH) return std::nullopt;
  const DWORD length = GetLongPathNameW(full, resolved, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return std::nullopt;
  std::wstring result(resolved, length);
  while (!result.empty() && result.back() == L'\\') result.pop_back();
  return result;
}

// The temporary folder with its final backslash; nothing when the system
// names none that fits a path.
std::optional<std::wstring> TempFolder() {
  wchar_t folder[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH, folder);
  if (length == 0 || length > MAX_PATH) return std::nullopt;
  return std::wstring(folder, length);
}

}  // namespace

bool IsInScratchFolder(const std::string& path) {
  const std::wstring widePath = Wide(path);
  const auto slash = widePath.find_last_of(L"\\/");
  const auto temp = TempFolder();
  if (slash == std::wstring::npos || !temp) return false;
  const auto folder = ResolvedFolder(widePath.substr(0, slash));
  const auto scratch = ResolvedFolder(*temp);
  return folder && scratch && lstrcmpiW(folder->c_str(), scratch->c_str()) == 0;
}

std::string MakeScratchName(const std::string& ext) {
  const auto folder = TempFolder();
  if (!folder) throw AppError("Der Ordner für temporäre Dateien kann nicht ermittelt werden");
  // With the unique number 0 the system picks the number and creates an
  // empty placeholder "<folder>ins<hex>.tmp", which is not needed: only the
  // name is.
  wchar_t name[MAX_PATH];
  if (GetTempFileNameW(folder->c_str(), L"inst", 0, name) == 0)
    throw AppError(FormatPattern(kNoScratchNameMessage, Utf8(*folder)) + " (" +
                   SystemErrorText(GetLastError()) + ")");
  SetFileAttributesW(name, 0);
  DeleteFileW(name);
  std::string result = Utf8(name);
  result.resize(result.size() - 3);
  return result + ext;
}

void DeleteScratchFile(const std::string& path) {
  const std::wstring widePath = Wide(path);
  SetFileAttributesW(widePath.c_str(), 0);
  DeleteFileW(widePath.c_str());
}

void WriteScratchFile(const std::string& path, const void* data, size_t size) {
  const UniqueFile file(CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) throw FileError(kCannotCreateFileMessage, path, GetLastError());
  auto bytes = static_cast<const char*>(data);
  while (size > 0) {
    DWORD written = 0;
    if (!WriteFile(file.get(), bytes, static_cast<DWORD>(size), &written, nullptr) || written == 0)
      throw FileError(kCannotWriteFileMessage, path, GetLastError());
    bytes += written;
    size -= written;
  }
}

}  // namespace brisander
