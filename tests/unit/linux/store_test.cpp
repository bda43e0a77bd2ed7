// The Linux registry store: shared by processes, safe against a killed
// writer, case-insensitive like the Windows registry, private to the user.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "base/AppError.h"
#include "base/LinuxStore.h"
#include "common/RegistrySandbox.h"
#include "config/Settings.h"

namespace brisander {
namespace {

using testing::RegistrySandbox;

// The key the effect setting is stored under. Its mixed-case parts let the case test reach it with
// other spellings and check that the first spelling is kept.
constexpr const char* kKey = "Software\\Quennick\\Quennick - Marrowdale";

class StoreTest : public ::testing::Test {
 protected:
  // Opens a new handle on the store file on each call. EXPECT is used instead of ASSERT because
  // gtest's ASSERT macros cannot be used in a function that returns a value, so a null handle is
  // recorded and still returned.
  std::unique_ptr<RegistryStore> Store() {
    auto store = RegistryStore::Open(RegistryStorePath());
    EXPECT_NE(store, nullptr);
    return store;
  }
  // Reads through the TRegistry class-library interface instead of RegistryStore, so values are
  // checked along a second path. OpenKey with false does not create the key.
  int32_t Read(const std::string& name) {
    TRegistry registry;
    registry.OpenKey(kKey, false);
    return registry.ReadInteger(name);
  }

  RegistrySandbox sandbox_;
};

// Runs `body` in a child process; its exit code is 0 when it returns true.
template <typename Body>
pid_t Spawn(Body body) {
  // fork copies the whole test process, including the pipe ends and the fixture. The child runs
  // only the body and never returns to the test framework.
  pid_t pid = fork();
  if (pid == 0) {
    bool ok = false;
    try {
      ok = body();
    } catch (...) {
    }
    // _exit skips destructors, atexit handlers and the stdio flush. Objects copied from the parent
    // are therefore not torn down a second time in the child.
    _exit(ok ? 0 : 1);
  }
  return pid;
}

// Blocks until the child ends. Returns -1 when the child did not exit normally, for example when
// killed by a signal; the kill test relies on this.
int ExitCode(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Each of two children writes 100 names of its own, so any lost write shows up as a missing name
// or a wrong count. For example, writer 1's fifth write is "w1-4" with value 4*2+1 = 9.
TEST_F(StoreTest, TwoProcessesWritingAtOnceKeepEveryValue) {
  constexpr int kWrites = 100;
  Store()->CreateKey(kKey);
  // The pipe is a start gate. Each child blocks in read until every write end is closed, then read
  // returns 0 (end of file), and both children start at about the same moment.
  int gate[2];
  ASSERT_EQ(pipe(gate), 0);
  std::vector<pid_t> writers;
  for (int writer = 0; writer < 2; ++writer) {
    writers.push_back(Spawn([&, writer] {
      // The child must drop its copy of the write end, or its own read could never see end of
      // file.
      close(gate[1]);
      char byte;
      if (read(gate[0], &byte, 1) < 0) return false;  // both start when the gate closes
      for (int i = 0; i < kWrites; ++i) {
        TRegistry registry;
        registry.OpenKey(kKey, true);
        registry.WriteInteger("w" + std::to_string(writer) + "-" + std::to_string(i),
                              i * 2 + writer);
      }
      return true;
    }));
  }
  // Closing the parent's ends releases the last write end, which lets both children's reads
  // return.
  close(gate[0]);
  close(gate[1]);
  for (pid_t pid : writers) EXPECT_EQ(ExitCode(pid), 0);

  // 2 writers times 100 writes gives exactly 200 values, with no duplicates and no losses.
  EXPECT_EQ(Store()->ListValues(kKey).size(), 2u * kWrites);
  for (int writer = 0; writer < 2; ++writer)
    for (int i = 0; i < kWrites; ++i)
      ASSERT_EQ(Read("w" + std::to_string(writer) + "-" + std::to_string(i)), i * 2 + writer);
}

// The child writes "n<i>" and then "last" = i, and reports i over a pipe after each round. After
// at least 100 reports the parent kills the child and checks that every reported round survived
// and that the store still accepts writes.
TEST_F(StoreTest, AWriterKilledMidStreamLeavesEveryCommittedValue) {
  int committed[2];
  ASSERT_EQ(pipe(committed), 0);
  pid_t pid = Spawn([&] {
    close(committed[0]);
    // The loop ends only when the child is killed or a report cannot be written.
    for (int32_t i = 0;; ++i) {
      TRegistry registry;
      registry.OpenKey(kKey, true);
      registry.WriteInteger("n" + std::to_string(i), i);
      registry.WriteInteger("last", i);
      // Reported only once both writes are committed.
      if (write(committed[1], &i, sizeof i) != sizeof i) return false;
    }
  });
  close(committed[1]);
  int32_t last = -1;
  // Stops at 100, or earlier if the pipe reaches end of file.
  for (int32_t reported;
       last < 100 && read(committed[0], &reported, sizeof reported) == sizeof reported;)
    last = reported;
  // SIGKILL cannot be caught, so the child may stop in the middle of a write.
  kill(pid, SIGKILL);
  // Drains reports already in the pipe, so last is the highest round known to be committed. The
  // loop ends at end of file once the dead child's write end is closed.
  for (int32_t reported; read(committed[0], &reported, sizeof reported) == sizeof reported;)
    last = reported;
  close(committed[0]);
  EXPECT_EQ(ExitCode(pid), -1);  // killed, not ended
  ASSERT_GE(last, 100);

  auto store = Store();
  ASSERT_NE(store, nullptr);
  // Uses GE because the child may commit a round after its last report reached the pipe.
  EXPECT_GE(Read("last"), last);
  for (int32_t i = 0; i <= last; ++i) ASSERT_EQ(Read("n" + std::to_string(i)), i);
  EXPECT_NO_THROW(WriteEffectSetting(5));
  EXPECT_EQ(ReadEffectSetting(), 5);
}

// The value is created as "Effect" under kKey. Different spellings must find it, Set with "EFFECT"
// must replace it and not add a second value, and listings must still show the stored spelling.
TEST_F(StoreTest, KeysAndValueNamesIgnoreCaseAndKeepTheirFirstSpelling) {
  WriteEffectSetting(17);
  auto key = CurrentUserRegistry().Open("SOFTWARE\\quennick\\QUENNICK - marrowdale", false);
  ASSERT_NE(key, nullptr);
  ASSERT_TRUE(key->Query("EFFECT").has_value());
  // A DWORD of 17 is stored as four little-endian bytes.
  EXPECT_EQ(key->Query("eFfEcT")->data, (std::vector<uint8_t>{17, 0, 0, 0}));
  ASSERT_TRUE(key->Set("EFFECT", RegValue{kRegDword, {18, 0, 0, 0}}));

  auto store = Store();
  // CreateKey returns the stored spelling of the existing parts and the given spelling of the new
  // part.
  EXPECT_EQ(store->CreateKey("software\\QUENNICK\\New"), "Software\\Quennick\\New");
  EXPECT_EQ(store->ListSubkeys("SOFTWARE\\QUENNICK"),
            (std::vector<std::string>{"New", "Quennick - Marrowdale"}));
  auto values = store->ListValues(kKey);
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0].name, "Effect");
  EXPECT_EQ(values[0].value.data, (std::vector<uint8_t>{18, 0, 0, 0}));
}

// An empty path opens the root. Paths with an empty part, a leading or trailing backslash, or a
// part that does not exist give null when creation is off.
TEST_F(StoreTest, OpeningWithCreationMakesEveryParentAndWithoutItFindsOnlyExistingKeys) {
  EXPECT_EQ(CurrentUserRegistry().Open("A\\B\\C", false), nullptr);
  EXPECT_NE(CurrentUserRegistry().Open("A\\B\\C", true), nullptr);
  for (const char* path : {"A", "A\\B", "A\\B\\C", ""})
    EXPECT_NE(CurrentUserRegistry().Open(path, false), nullptr) << path;
  for (const char* path : {"A\\\\B", "\\A", "A\\", "A\\B\\C\\D"})
    EXPECT_EQ(CurrentUserRegistry().Open(path, false), nullptr) << path;
}

// The siblings differ from "a_b" only by "x" in place of "_", by "%", or by extending the name
// without a backslash. Deleting "A_B" must remove only "a_b" and its subkey.
TEST_F(StoreTest, DeletingAKeyTakesItsSubtreeAndNothingElse) {
  auto store = Store();
  for (const char* path : {"a_b\\c", "axb\\c", "a%\\c", "a_bc"})
    ASSERT_TRUE(store->SetValue(*store->CreateKey(path), "v", RegValue{kRegBinary, {}})) << path;
  EXPECT_TRUE(store->DeleteKey("A_B"));
  EXPECT_FALSE(store->FindKey("a_b\\c"));
  EXPECT_FALSE(store->QueryValue("a_b\\c", "v"));
  for (const char* path : {"axb\\c", "a%\\c", "a_bc"}) {
    EXPECT_TRUE(store->FindKey(path)) << path;
    // An empty value exists all the same.
    EXPECT_EQ(store->QueryValue(path, "v")->data, std::vector<uint8_t>{}) << path;
  }
  // A second delete of the same key reports false, and the root "" cannot be deleted.
  EXPECT_FALSE(store->DeleteKey("a_b"));
  EXPECT_FALSE(store->DeleteKey(""));
}

TEST_F(StoreTest, TheFileAndItsNewFolderAreTheUsersOnly) {
  auto file = std::filesystem::path(RegistryStorePath());
  WriteEffectSetting(1);
  struct stat info {};
  ASSERT_EQ(stat(file.c_str(), &info), 0);
  // Only the owner may read and write the file (0600), and only the owner may enter the folder
  // (0700).
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_EQ(stat(file.parent_path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

// Each case puts something unopenable at the store path. Opening with creation must give null,
// reading must fall back to the default 23, and writing must throw an AppError whose message names
// the file and the cause.
TEST_F(StoreTest, AStoreThatCannotBeOpenedGivesTheClassLibrarysRules) {
  auto file = std::filesystem::path(RegistryStorePath());
  std::filesystem::create_directories(file.parent_path());
  struct Case {
    const char* what;
    void (*prepare)(const std::filesystem::path&);
    const char* cause;
  };
  const Case cases[] = {
      {"a folder", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); },
       "nicht zu öffnen"},
      {"not a database",
       [](const std::filesystem::path& f) { std::ofstream(f) << std::string(4096, 'x'); },
       "beschädigt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears whatever the previous case left at the path.
    std::filesystem::remove_all(file);
    c.prepare(file);
    EXPECT_EQ(CurrentUserRegistry().Open(kKey, true), nullptr);
    EXPECT_EQ(ReadEffectSetting(), 23);
    try {
      WriteEffectSetting(4);
      ADD_FAILURE() << "no failure";
    } catch (const AppError& error) {
      // The class library's message, then the store's file and the cause.
      EXPECT_EQ(std::string(error.what()),
                "Fehler beim Setzen der Daten für 'Effect'\n"
                "Einstellungsspeicher kann nicht geändert werden: " +
                    file.string() + " (" + c.cause + ")");
    }
  }
}

// While this process holds the store exclusively, its own writes go through and another process's
// write fails. Commit keeps the held writes; dropping the hold without a commit undoes them.
TEST_F(StoreTest, AHoldKeepsEveryOtherWriterOutAndCommitsOrUndoesAsOne) {
  WriteEffectSetting(1);
  auto hold = CurrentUserRegistry().HoldExclusively();
  ASSERT_NE(hold, nullptr);
  WriteEffectSetting(2);
  // Another process cannot write meanwhile (it is told not to wait).
  const pid_t writer = Spawn([] {
    // Makes the child's write fail at once instead of waiting for the hold, so ExitCode does not
    // block on it.
    SetStoreWaitsAbandoned(true);
    auto store = RegistryStore::Open(RegistryStorePath());
    return store && !store->SetValue(kKey, "Effect", DwordValue(9));
  });
  // Exit code 0 means the child opened the store and its SetValue returned false.
  EXPECT_EQ(ExitCode(writer), 0);
  EXPECT_TRUE(hold->Commit());
  EXPECT_EQ(ReadEffectSetting(), 2);

  // A hold that goes without a commit undoes its changes.
  hold = CurrentUserRegistry().HoldExclusively();
  ASSERT_NE(hold, nullptr);
  WriteEffectSetting(3);
  // Releasing the hold uncommitted rolls back the write of 3.
  hold.reset();
  EXPECT_EQ(ReadEffectSetting(), 2);
}

}  // namespace
}  // namespace brisander
