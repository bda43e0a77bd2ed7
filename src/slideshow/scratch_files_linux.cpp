// Scratch files on Linux. A mend over the Windows way: the shared temporary
// folder (/tmp) lets other users guess the names and plant links there, so
// the files live in a folder private to the user, which is checked whenever
// a name is made, and no write follows a link; the names keep the Windows
// shape. When another user has taken the folder's predictable name, a
// fresh private folder (mkdtemp) takes its place.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "base/AppError.h"
#include "base/LinuxHolders.h"
#include "slideshow/ScratchFiles.h"

namespace brisander {

namespace {

std::string SystemReason(int error) { return std::strerror(error); }

AppError FileError(const char* pattern, const std::string& path, int error) {
  return AppError(FormatPattern(pattern, path) + " " + SystemReason(error));
}

// A folder we may trust: a real directory (not a link), ours, and closed to
// everybody else.
bool IsPrivateFolder(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
         (info.st_mode & 07777) == 0700;
}

// Creates the folder (mode 0700) when it is missing and refuses one that is
// not private.
std::string PrivateFolder(const std::string& path) {
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
    throw FileError("Ordner %s kann nicht angelegt werden.", path, errno);
  if (!IsPrivateFolder(path))
    throw AppError(
        FormatPattern("Der Ordner %s ist kein privater Ordner (ein Verzeichnis des Benutzers mit "
                      "den Rechten 0700)",
                      path));
  return path;
}

// The variable's value, empty when it is not set.
std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string UserFolderName() { return "brisander-" + std::to_string(geteuid()); }

// The folder of this process when the predictable one is taken: made once,
// with a name nobody could have guessed, and removed when the show's last
// scratch file goes.
std::string FreshPrivateFolder(const std::string& temp) {
  static std::string folder;
  if (!folder.empty() && IsPrivateFolder(folder)) return folder;
  std::string pattern = temp + "/" + UserFolderName() + "-XXXXXX";
  if (!mkdtemp(pattern.data()))
    throw FileError("Ordner %s kann nicht angelegt werden.", pattern, errno);
  folder = PrivateFolder(pattern);
  return folder;
}

// BRISANDER_TEMP (for tests), else the user's runtime folder when it is
// sound, else a folder of the user's own under TMPDIR or /tmp. When another
// user holds that name, the show makes a fresh one rather than be refused.
std::string ScratchFolder() {
  if (auto folder = EnvironmentValue("BRISANDER_TEMP"); !folder.empty())
    return PrivateFolder(folder);
  if (auto runtime = EnvironmentValue("XDG_RUNTIME_DIR");
      !runtime.empty() && IsPrivateFolder(runtime))
    return PrivateFolder(runtime + "/brisander");
  auto temp = EnvironmentValue("TMPDIR");
  if (temp.empty()) temp = "/tmp";
  const std::string predictable = temp + "/" + UserFolderName();
  if ((mkdir(predictable.c_str(), 0700) == 0 || errno == EEXIST) && IsPrivateFolder(predictable))
    return predictable;
  return FreshPrivateFolder(temp);
}

// A folder made by FreshPrivateFolder, of this process or of a show that
// could not end.
bool IsFreshPrivateFolder(const std::string& folder) {
  const auto slash = folder.find_last_of('/');
  const std::string name = folder.substr(slash == std::string::npos ? 0 : slash + 1);
  const std::string prefix = UserFolderName() + "-";
  return name.size() == prefix.size() + 6 && name.rfind(prefix, 0) == 0 && IsPrivateFolder(folder);
}

std::string HexName(unsigned number) {
  char text[16];
  std::snprintf(text, sizeof text, "ins%X.tmp", number);
  return text;
}

}  // namespace

std::string MakeScratchName(const std::string& ext) {
  const std::string folder = ScratchFolder();
  // Like the system's unique-name service on Windows: a 16-bit number (not
  // 0) from a random start, the next one while a file of that name exists,
  // and a placeholder that proves the name was free.
  const unsigned start = std::random_device{}();
  int error = EEXIST;
  for (unsigned step = 0; step < 0xFFFF && error == EEXIST; ++step) {
    const std::string placeholder = folder + "/" + HexName(1 + (start + step) % 0xFFFF);
    const UniqueFd file(
        open(placeholder.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!file) {
      error = errno;
      continue;
    }
    unlink(placeholder.c_str());
    return placeholder.substr(0, placeholder.size() - 3) + ext;
  }
  throw AppError(FormatPattern(kNoScratchNameMessage, folder) + " (" + SystemReason(error) + ")");
}

bool IsInScratchFolder(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return false;
  const UniqueMalloced<char> folder(realpath(path.substr(0, slash).c_str(), nullptr));
  if (!folder) return false;
  if (IsFreshPrivateFolder(folder.get())) return true;
  try {
    const UniqueMalloced<char> scratch(realpath(ScratchFolder().c_str(), nullptr));
    return scratch && std::strcmp(folder.get(), scratch.get()) == 0;
  } catch (const AppError&) {
    return false;  // no scratch folder: nothing of ours to delete
  }
}

void DeleteScratchFile(const std::string& path) {
  if (path.empty()) return;
  unlink(path.c_str());
  // A fresh folder goes with its last file; one still in use stays.
  const std::string folder = path.substr(0, path.find_last_of('/'));
  if (IsFreshPrivateFolder(folder)) rmdir(folder.c_str());
}

void WriteScratchFile(const std::string& path, const void* data, size_t size) {
  UniqueFd file(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!file) throw FileError(kCannotCreateFileMessage, path, errno);
  auto bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t written = write(file.get(), bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) throw FileError(kCannotWriteFileMessage, path, written < 0 ? errno : EIO);
    bytes += written;
    size -= static_cast<size_t>(written);
  }
  if (!file.Close()) throw FileError(kCannotWriteFileMessage, path, errno);
}

}  // namespace brisander
