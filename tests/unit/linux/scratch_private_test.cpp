/*
 * Checks that MakeScratchName puts names in a folder only the user can reach. That is the folder
 * named by BRISANDER_TEMP; when it is unset, a brisander folder in a 0700 XDG_RUNTIME_DIR, else
 * brisander-<euid> under TMPDIR, or a fresh folder named after it when that one is taken. Each
 * test gets an empty per-process root and has its environment changes put back. WriteScratchFile
 * is checked for refusing links and writing mode 0600, and DeleteScratchFile for removing a fresh
 * folder with its last file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include "base/AppError.h"
#include "slideshow/ScratchFiles.h"

namespace brisander {
namespace {

namespace fs = std::filesystem;

// Sets or clears environment variables for one test and puts them back.
class Environment {
 public:
  // Each call saves the value from before it. For a name set twice, the destructor, going in
  // reverse, ends with the value from before the first Set.
  void Set(const char* name, const std::optional<std::string>& value) {
    if (const char* old = std::getenv(name))
      saved_.emplace_back(name, std::string(old));
    else
      saved_.emplace_back(name, std::nullopt);
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~Environment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second)
        setenv(it->first.c_str(), it->second->c_str(), 1);
      else
        unsetenv(it->first.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class PrivateScratchFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps concurrent test runs apart, and remove_all clears anything left under
    // the same name.
    root_ = fs::temp_directory_path() / ("brisander-private-test-" + std::to_string(getpid()));
    fs::remove_all(root_);
    MakeFolder(root_, 0700);
  }
  void TearDown() override { fs::remove_all(root_); }

  static void MakeFolder(const fs::path& path, mode_t mode) {
    fs::create_directory(path);
    // chmod runs afterwards because create_directory's mode is cut by the umask; this also keeps
    // the sticky bit of 01777.
    chmod(path.c_str(), mode);
  }
  static mode_t ModeOf(const fs::path& path) {
    // lstat reports a link itself rather than its target. 07777 drops the file-type bits but keeps
    // setuid, setgid and sticky.
    struct stat info {};
    lstat(path.c_str(), &info);
    return info.st_mode & 07777;
  }

  fs::path root_;
  Environment environment_;
};

struct RefusedFolder {
  const char* name;
  std::function<void(const fs::path& folder, const fs::path& root)> make;
};

// Each shape must throw AppError naming the folder. A link is refused even when it points to a
// 0700 folder, and group write access alone is enough to refuse.
TEST_F(PrivateScratchFolder, RefusesAFolderThatIsNotPrivate) {
  const RefusedFolder cases[] = {
      {"link to a private folder",
       [](const fs::path& folder, const fs::path& root) {
         MakeFolder(root / "real", 0700);
         fs::create_directory_symlink(root / "real", folder);
       }},
      {"open to the group and others",
       [](const fs::path& folder, const fs::path&) { MakeFolder(folder, 0755); }},
      {"writable by the group",
       [](const fs::path& folder, const fs::path&) { MakeFolder(folder, 0770); }},
      {"a file", [](const fs::path& folder, const fs::path&) { std::ofstream(folder) << "x"; }},
  };
  for (const auto& c : cases) {
    const auto folder = root_ / "scratch";
    fs::remove_all(folder);
    c.make(folder, root_);
    environment_.Set("BRISANDER_TEMP", folder.string());
    try {
      MakeScratchName("jpg");
      ADD_FAILURE() << c.name << " was accepted";
    } catch (const AppError& error) {
      EXPECT_NE(std::string(error.what()).find(folder.string()), std::string::npos)
          << c.name << ": " << error.what();
    }
  }
}

// A folder that did not exist is made with mode 0700, and the name goes straight into it.
TEST_F(PrivateScratchFolder, CreatesAMissingFolderClosedToOthers) {
  const auto folder = root_ / "new";
  environment_.Set("BRISANDER_TEMP", folder.string());
  const fs::path name = MakeScratchName("htm");
  EXPECT_EQ(name.parent_path(), folder);
  EXPECT_EQ(ModeOf(folder), 0700u);
}

struct FolderChoice {
  const char* name;
  std::optional<mode_t> runtimeMode;  // XDG_RUNTIME_DIR's mode; unset when empty
  bool inRuntimeFolder;
};

// The runtime folder counts only at mode 0700. At 0755, or with no XDG_RUNTIME_DIR, names go to
// brisander-<euid> under TMPDIR, and either folder ends up 0700.
TEST_F(PrivateScratchFolder, UsesTheRuntimeFolderOnlyWhenItIsPrivate) {
  const FolderChoice cases[] = {
      {"private runtime folder", 0700, true},
      {"runtime folder open to others", 0755, false},
      {"no runtime folder", std::nullopt, false},
  };
  const auto runtime = root_ / "runtime";
  const auto temp = root_ / "temp";
  MakeFolder(temp, 01777);
  const auto fallback = temp / ("brisander-" + std::to_string(geteuid()));
  for (const auto& c : cases) {
    // runtime is made anew on each pass so its mode is the case's. The fallback folder stays and
    // is used again.
    fs::remove_all(runtime);
    environment_.Set("BRISANDER_TEMP", std::nullopt);
    environment_.Set("TMPDIR", temp.string());
    if (c.runtimeMode) MakeFolder(runtime, *c.runtimeMode);
    environment_.Set("XDG_RUNTIME_DIR",
                     c.runtimeMode ? std::optional(runtime.string()) : std::nullopt);

    const fs::path name = MakeScratchName("jpg");
    EXPECT_EQ(name.parent_path(), c.inRuntimeFolder ? runtime / "brisander" : fallback) << c.name;
    EXPECT_EQ(ModeOf(name.parent_path()), 0700u) << c.name;
  }
}

// When brisander-<euid> is taken by a link, an open folder or a file, names go to a new 0700
// folder in TMPDIR whose name is that name plus a dash and more. Both names of one run share it,
// and it disappears only when its last file is deleted.
TEST_F(PrivateScratchFolder, ATakenFolderNameGivesAFreshPrivateFolderThatGoesWithItsFiles) {
  const auto temp = root_ / "temp";
  MakeFolder(temp, 01777);
  environment_.Set("BRISANDER_TEMP", std::nullopt);
  environment_.Set("XDG_RUNTIME_DIR", std::nullopt);
  environment_.Set("TMPDIR", temp.string());
  const auto predictable = temp / ("brisander-" + std::to_string(geteuid()));
  const RefusedFolder takers[] = {
      {"a link", [](const fs::path& folder,
                    const fs::path& root) { fs::create_directory_symlink(root, folder); }},
      {"a folder open to others",
       [](const fs::path& folder, const fs::path&) { MakeFolder(folder, 0777); }},
      {"a file", [](const fs::path& folder, const fs::path&) { std::ofstream(folder) << "x"; }},
  };
  for (const auto& taker : takers) {
    // Removes the previous taker's link, folder or file. That pass's fresh folder already went
    // away with its files.
    fs::remove(predictable);
    taker.make(predictable, root_);
    const fs::path picture = MakeScratchName("jpg");
    const fs::path page = MakeScratchName("htm");
    const auto folder = picture.parent_path();
    EXPECT_EQ(page.parent_path(), folder) << taker.name;
    EXPECT_EQ(folder.parent_path(), temp) << taker.name;
    EXPECT_EQ(folder.filename().string().rfind(predictable.filename().string() + "-", 0), 0u)
        << taker.name;
    EXPECT_EQ(ModeOf(folder), 0700u) << taker.name;

    WriteScratchFile(page.string(), "p", 1);
    WriteScratchFile(picture.string(), "j", 1);
    DeleteScratchFile(page.string());
    EXPECT_TRUE(fs::exists(folder)) << taker.name << ": gone while a file is in it";
    DeleteScratchFile(picture.string());
    EXPECT_FALSE(fs::exists(folder)) << taker.name;
  }
}

// A link at the path must make the write throw and leave the target's text as it was.
TEST_F(PrivateScratchFolder, WritingDoesNotFollowALinkAtThePath) {
  const auto target = root_ / "target.txt";
  std::ofstream(target) << "keep";
  const auto link = root_ / "page.htm";
  fs::create_symlink(target, link);
  EXPECT_THROW(WriteScratchFile(link.string(), "new", 3), AppError);
  std::ifstream in(target);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep");
}

TEST_F(PrivateScratchFolder, WrittenFilesAreTheUsersOnly) {
  const auto path = root_ / "photo.jpg";
  WriteScratchFile(path.string(), "x", 1);
  EXPECT_EQ(ModeOf(path), 0600u);
}

}  // namespace
}  // namespace brisander
