// Whole files read at once, and paths taken beside a file.

#include "base/FileContents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace brisander {
namespace {

namespace fs = std::filesystem;

// Each test gets an empty scratch folder in the temp directory. It is removed first in case an
// earlier run left it behind, and removed again afterwards.
class ReadWholeFileTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / "brisander-file-contents";
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
};

TEST_F(ReadWholeFileTest, ReadsEveryByteUnchanged) {
  // Line ends, a NUL, bytes past 127, and more than one read's worth.
  std::string bytes = std::string("a\r\nb\n\0\xFF\x1A", 8);
  // Stepping by 31, an odd number, runs through all 256 byte values in every 256 steps.
  for (int i = 0; i < 70000; ++i) bytes.push_back(static_cast<char>(i * 31));
  const fs::path file = folder_ / "bytes.bin";
  std::ofstream(file, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

  // Comparing with the written bytes shows nothing was translated and nothing was cut at the NUL.
  EXPECT_EQ(ReadWholeFile(file.string()), bytes);
  // Closed again: the file can go.
  EXPECT_TRUE(fs::remove(file));
}

// An empty file reads as an empty string, not as nullopt; only a missing path and a folder give
// nullopt.
TEST_F(ReadWholeFileTest, NothingForWhatCannotBeRead) {
  std::ofstream(folder_ / "empty.txt");
  EXPECT_EQ(ReadWholeFile((folder_ / "empty.txt").string()), "");
  EXPECT_EQ(ReadWholeFile((folder_ / "missing.txt").string()), std::nullopt);
  EXPECT_EQ(ReadWholeFile(folder_.string()), std::nullopt);  // a folder
}

// A relative path joins the file's folder and keeps whatever separators it carries. Absolute
// paths, and on Windows drive and UNC paths, come back unchanged. A file with no folder leaves the
// path as given.
TEST(ResolveBesideFile, RelativePathsGoInTheFilesFolder) {
  struct Case {
    const char* file;
    const char* path;
    const char* resolved;
  };
  for (const Case& c : {
#ifdef _WIN32
           Case{"C:\\temp\\pic.htm", "ins1.jpg", "C:\\temp\\ins1.jpg"},
           Case{"C:\\temp\\pic.htm", "D:\\photos\\a.jpg", "D:\\photos\\a.jpg"},
           Case{"C:/temp/pic.htm", "sub\\a.jpg", "C:/temp/sub\\a.jpg"},
           Case{"C:\\temp\\pic.htm", "\\\\server\\share\\a.jpg", "\\\\server\\share\\a.jpg"},
#endif
           Case{"/tmp/scratch/pic.htm", "ins1.jpg", "/tmp/scratch/ins1.jpg"},
           Case{"/tmp/scratch/pic.htm", "sub/a.jpg", "/tmp/scratch/sub/a.jpg"},
           Case{"/tmp/scratch/pic.htm", "/photos/a.jpg", "/photos/a.jpg"},
           Case{"pic.htm", "a.jpg", "a.jpg"},
       })
    EXPECT_EQ(ResolveBesideFile(c.file, c.path), c.resolved) << c.file << " + " << c.path;
}

}  // namespace
}  // namespace brisander
