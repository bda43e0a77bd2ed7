// Scratch files on Windows: the temporary folder and the system's unique names.

#include <windows.h>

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

}  // namespace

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
