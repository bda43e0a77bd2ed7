// Scratch files on Windows: the temporary folder and the system's unique names.

#include <windows.h>

#include <optional>
#include <string>

#include "base/AppError.h"
#include "base/SystemErrorText.h"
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
std::optional<std::string> ResolvedFolder(const std::string& folder) {
  char full[MAX_PATH];
  char resolved[MAX_PATH];
  const DWORD fullLength = GetFullPathNameA(folder.c_str(), MAX_PATH, full, nullptr);
  if (fullLength == 0 || fullLength >= MAX_PATH) return std::nullopt;
  const DWORD length = GetLongPathNameA(full, resolved, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return std::nullopt;
  std::string result(resolved, length);
  while (!result.empty() && result.back() == '\\') result.pop_back();
  return result;
}

}  // namespace

bool IsInScratchFolder(const std::string& path) {
  const auto slash = path.find_last_of("\\/");
  char temp[MAX_PATH + 1];
  const DWORD length = GetTempPathA(MAX_PATH, temp);
  if (slash == std::string::npos || length == 0 || length > MAX_PATH) return false;
  const auto folder = ResolvedFolder(path.substr(0, slash));
  const auto scratch = ResolvedFolder(temp);
  return folder && scratch && lstrcmpiA(folder->c_str(), scratch->c_str()) == 0;
}

std::string MakeScratchName(const std::string& ext) {
  char folder[261];
  char name[261];
  const DWORD length = GetTempPathA(260, folder);
  if (length == 0 || length > 260)
    throw AppError("Der Ordner für temporäre Dateien kann nicht ermittelt werden");
  // With the unique number 0 the system picks the number and creates an
  // empty placeholder "<folder>ins<hex>.tmp", which is not needed: only the
  // name is.
  if (GetTempFileNameA(folder, "inst", 0, name) == 0)
    throw AppError(FormatPattern(kNoScratchNameMessage, folder) + " (" +
                   SystemErrorText(GetLastError()) + ")");
  SetFileAttributesA(name, 0);
  DeleteFileA(name);
  std::string result(name);
  result.resize(result.size() - 3);
  return result + ext;
}

void DeleteScratchFile(const std::string& path) {
  SetFileAttributesA(path.c_str(), 0);
  DeleteFileA(path.c_str());
}

void WriteScratchFile(const std::string& path, const void* data, size_t size) {
  const UniqueFile file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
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
