/*
 * Reads a whole file into memory through stdio, and joins a path to the folder of another file.
 * Separators and absolute paths are judged per platform: backslash, slash and a drive letter on
 * Windows, slash elsewhere.
 */
#include "base/FileContents.h"

#include <cstdio>
#include <memory>
#include <string_view>

#ifdef _WIN32
#include "base/WideText.h"
#endif

namespace brisander {
namespace {

#ifdef _WIN32
constexpr std::string_view kSeparators = "\\/";
#else
constexpr std::string_view kSeparators = "/";
#endif

bool IsSeparator(char c) { return kSeparators.find(c) != std::string_view::npos; }

bool IsAbsolute(const std::string& path) {
  if (!path.empty() && IsSeparator(path.front())) return true;
#ifdef _WIN32
  if (path.size() >= 2 && path[1] == ':') return true;  // a drive letter
#endif
  return false;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

std::FILE* OpenForReading(const std::string& path) {
#ifdef _WIN32
  return _wfopen(Wide(path).c_str(), L"rb");  // the C library's narrow names are ANSI
#else
  return std::fopen(path.c_str(), "rb");
#endif
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::unique_ptr<std::FILE, FileCloser> file(OpenForReading(path));
  if (!file) return std::nullopt;
  std::string bytes;
  char chunk[64 * 1024];
  size_t read;
  while ((read = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) bytes.append(chunk, read);
  // A read that stopped on an error gives nothing rather than a partial file; reaching the end of
  // the file alone keeps the bytes.
  if (std::ferror(file.get())) return std::nullopt;
  return bytes;
}

std::string ResolveBesideFile(const std::string& file, const std::string& path) {
  if (IsAbsolute(path)) return path;
  size_t folderEnd = file.size();
  while (folderEnd > 0 && !IsSeparator(file[folderEnd - 1])) --folderEnd;
  return file.substr(0, folderEnd) + path;
}

}  // namespace brisander
