// The record of running shows over the platform's real store (values listed
// and removed there), with pretend processes that run or are gone, and real
// scratch files.

#include "slideshow/RunningShows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "RegistrySandbox.h"
#include "base/AppError.h"
#include "config/Settings.h"
#include "fakes/FakeSystemServices.h"
#include "slideshow/ScratchFiles.h"

namespace brisander {
namespace {

// Pretend processes over the real store.
class Services : public FakeSystemServices {
 public:
  // Points the registry at the real current-user store, so records land where the platform keeps
  // them, while process checks stay pretend.
  RegistryBackend& Registry() override { return CurrentUserRegistry(); }
};

// A stamp pairs a process id with its start time; kOtherShowsIdReused has the same id but a later
// start.
constexpr ProcessStamp kThisShow{100, 5000};
constexpr ProcessStamp kOtherShow{200, 6000};
// The other show's process id, given to a newer process.
constexpr ProcessStamp kOtherShowsIdReused{200, 7000};

class RunningShowsTest : public ::testing::Test {
 protected:
  RunningShowsTest() {
    // Each test starts with no vendor key and an effect of 7, so tests can check that records
    // leave the effect alone.
    sandbox_.RemoveKey("Software\\Quennick");
    WriteEffectSetting(7);
    services_.process = kThisShow;
  }
  ~RunningShowsTest() override {
    // Deletes every scratch file the test made, including any a test expected to be kept.
    for (const auto& path : files_) DeleteScratchFile(path);
  }

  // A scratch file with content, deleted at the end of the test.
  std::string ScratchFile(const std::string& ext) {
    files_.push_back(MakeScratchName(ext));
    // One byte of content, so Exists can show whether cleanup deleted the file.
    WriteScratchFile(files_.back(), "x", 1);
    return files_.back();
  }
  ShowRecord OtherShowWithFiles(bool transitionsWereOff) {
    // The other show's record names two real scratch files, so finishing it can be observed.
    return {kOtherShow, transitionsWereOff, ScratchFile("jpg"), ScratchFile("htm")};
  }
  static bool Exists(const std::string& path) { return std::filesystem::exists(path); }

  // Declared first so the sandbox is set up before any other member is built.
  testing::RegistrySandbox sandbox_{{"Software\\Quennick"}};
  Services services_;
  // Built after services_, which it is initialised from, so it must stay declared below it.
  RunningShows shows_{services_};
  std::vector<std::string> files_;
};

TEST_F(RunningShowsTest, ARecordReadsBackAsWrittenAndLeavesTheEffectAlone) {
  // The paths are only stored: nothing checks that these files exist.
  ShowRecord record{kThisShow, true, "/tmp/x/ins1A.jpg", "/tmp/x/ins1A.htm"};
  shows_.Write(record);
  ASSERT_EQ(shows_.All().size(), 1u);
  const auto stored = shows_.All().at(0);
  EXPECT_EQ(stored.process, kThisShow);
  EXPECT_TRUE(stored.transitionsWereOff);
  EXPECT_EQ(stored.picturePath, record.picturePath);
  EXPECT_EQ(stored.pagePath, record.pagePath);
  EXPECT_EQ(ReadEffectSetting(), 7);
}

TEST_F(RunningShowsTest, StartFinishesAShowWhoseProcessIsGoneAndTakesOverItsDuty) {
  struct Case {
    const char* name;
    ProcessStamp recorded;  // the other show's process as its record names it
    bool runs;              // that process still runs
    bool finished;
  };
  // When the recorded stamp is not among the running processes, Start deletes the record's files,
  // drops the record, and carries its transitionsWereOff into the show's own record; while that
  // process runs, both records stay and the flag stays false.
  const Case cases[] = {
      {"gone", kOtherShow, false, true},
      {"id given to a newer process", kOtherShowsIdReused, false, true},
      {"still running", kOtherShow, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sandbox_.RemoveKey("Software\\Quennick");
    auto other = OtherShowWithFiles(true);
    other.process = c.recorded;
    shows_.Write(other);
    // otherProcesses lists the stamps the services report as running.
    services_.otherProcesses = c.runs ? std::vector{c.recorded} : std::vector<ProcessStamp>{};

    ShowRecord own{kThisShow};
    shows_.Start(own);
    EXPECT_EQ(own.transitionsWereOff, c.finished);
    EXPECT_EQ(Exists(other.picturePath), !c.finished);
    EXPECT_EQ(Exists(other.pagePath), !c.finished);
    const auto records = shows_.All();
    EXPECT_EQ(records.size(), c.finished ? 1u : 2u);
    for (const auto& record : records) {
      if (record.process == kThisShow) {
        EXPECT_EQ(record.transitionsWereOff, c.finished);
      }
    }
  }
}

TEST_F(RunningShowsTest, AFinishedRecordDeletesOnlyScratchFilesInTheScratchFolder) {
  const auto scratch = std::filesystem::path(ScratchFile("htm")).parent_path();
  const auto elsewhere = scratch.parent_path() / "brisander-victim";
  std::filesystem::create_directories(elsewhere);
  // name | the file a dead show's record names
  const std::pair<const char*, std::filesystem::path> cases[] = {
      {"another name in the scratch folder", scratch / "notes.txt"},
      {"a scratch name in another folder", elsewhere / "ins1A.jpg"},
      {"a way out of the scratch folder", scratch / ".." / "brisander-victim" / "ins2B.htm"},
  };
  for (const auto& [name, file] : cases) {
    SCOPED_TRACE(name);
    const std::string path = file.string();
    WriteScratchFile(path, "x", 1);
    files_.push_back(path);
    ShowRecord other{kOtherShow, false, path, path};
    shows_.Write(other);
    ShowRecord own{kThisShow};
    shows_.Start(own);
    EXPECT_TRUE(Exists(path));
    // The dead show's record is still removed even when its file is kept.
    EXPECT_EQ(shows_.All().size(), 1u);
  }
  std::filesystem::remove_all(elsewhere);
}

TEST_F(RunningShowsTest, TheLastShowToLeaveRestoresAndAnEarlierOneHandsOnItsDuty) {
  ShowRecord first{kThisShow, true};
  ShowRecord second{kOtherShow, false};
  shows_.Write(first);
  shows_.Write(second);
  services_.otherProcesses = {kOtherShow};
  // The first show leaves while the second runs, so it is not the last, and it hands its
  // transitionsWereOff on through the store.
  EXPECT_FALSE(shows_.Leave(first));

  Services secondServices;
  secondServices.process = kOtherShow;
  RunningShows secondShows(secondServices);
  // The second show, now last, leaves with the handed-over flag set.
  EXPECT_TRUE(secondShows.Leave(second));
  EXPECT_TRUE(second.transitionsWereOff);
  EXPECT_TRUE(shows_.All().empty());
}

TEST_F(RunningShowsTest, AHandedOverDutyOutlivesTheReceiversNextWrite) {
  ShowRecord receiver{kThisShow};
  shows_.Write(receiver);
  Services leaverServices;
  leaverServices.process = kOtherShow;
  leaverServices.otherProcesses = {kThisShow};
  RunningShows leaverShows(leaverServices);
  ShowRecord leaver{kOtherShow, true};
  leaverShows.Write(leaver);
  // The leaver is not last because the receiver runs, so the duty passes to the receiver's record.
  EXPECT_FALSE(leaverShows.Leave(leaver));

  // The receiver adds its scratch paths from what it knows of itself.
  receiver.picturePath = "/tmp/x/ins1A.jpg";
  receiver.pagePath = "/tmp/x/ins1A.htm";
  // The receiver writes again with only its own knowledge, yet the merged record keeps the
  // handed-on flag alongside the new paths.
  shows_.Write(receiver);
  EXPECT_TRUE(receiver.transitionsWereOff);
  ASSERT_EQ(shows_.All().size(), 1u);
  EXPECT_TRUE(shows_.All().at(0).transitionsWereOff);
  EXPECT_EQ(shows_.All().at(0).pagePath, receiver.pagePath);
}

TEST_F(RunningShowsTest, TheLastShowFinishesAShowThatWasKilledBesideIt) {
  ShowRecord own{kThisShow};
  shows_.Write(own);
  auto killed = OtherShowWithFiles(true);
  shows_.Write(killed);
  // With no other process reported running, the killed show's record counts as dead, so leaving
  // finishes it: its files go, and its flag reaches this show's record.
  EXPECT_TRUE(shows_.Leave(own));
  EXPECT_TRUE(own.transitionsWereOff);
  EXPECT_FALSE(Exists(killed.picturePath));
  EXPECT_FALSE(Exists(killed.pagePath));
  EXPECT_TRUE(shows_.All().empty());
}

TEST_F(RunningShowsTest, TheKeysAreRemovedOnlyWhenTheRecordsWereAllTheyHeld) {
  const std::string vendorKey = "Software\\Quennick";
  struct Case {
    const char* name;
    bool effectStored;
    bool otherProduct;  // the vendor's key holds another product's key
    bool settingsKeyStays;
    bool vendorKeyStays;
  };
  // RemoveEmptyKeys deletes the settings key only when records were all it held, and the vendor
  // key only when it is then empty; a stored effect keeps both, and another product's subkey keeps
  // the vendor key.
  const Case cases[] = {
      {"records only", false, false, false, false},
      {"a stored effect", true, false, true, true},
      {"another product of the vendor", false, true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sandbox_.RemoveKey(vendorKey);
    if (c.effectStored) WriteEffectSetting(3);
    if (c.otherProduct) {
      ASSERT_TRUE(CurrentUserRegistry().Open(vendorKey + "\\Other", true));
    }
    ShowRecord own{kThisShow};
    shows_.Start(own);
    EXPECT_TRUE(shows_.Leave(own));
    shows_.RemoveEmptyKeys();
    EXPECT_EQ(CurrentUserRegistry().Open(kSettingsKey, false) != nullptr, c.settingsKeyStays);
    EXPECT_EQ(CurrentUserRegistry().Open(vendorKey, false) != nullptr, c.vendorKeyStays);
  }
}

TEST_F(RunningShowsTest, ARecordThatNamesAGoneProcessDoesNotHoldBackTheEnd) {
  ShowRecord own{kThisShow};
  shows_.Write(own);
  ShowRecord gone{kOtherShow, true};
  shows_.Write(gone);
  // A record whose process is gone does not stop this show from counting as the last to leave.
  EXPECT_TRUE(shows_.Leave(own));
}

TEST_F(RunningShowsTest, ValuesThatAreNoRecordsAreLeftAlone) {
  auto key = CurrentUserRegistry().Open(kSettingsKey, true);
  ASSERT_TRUE(key);
  // Values named like records that do not parse as records, through a missing part, an extra word
  // or a multi-string type, are neither finished nor removed, and they pass no flag to this show.
  key->Set("Show 200", StringValue("1"));
  key->Set("Show 200 6000", StringValue("1"));
  key->Set("Show 300 7000 x", {kRegMultiSz, {'1', 0, 0}});
  ShowRecord own{kThisShow};
  shows_.Start(own);
  EXPECT_FALSE(own.transitionsWereOff);
  EXPECT_TRUE(key->Query("Show 200"));
  EXPECT_TRUE(key->Query("Show 200 6000"));
  EXPECT_TRUE(key->Query("Show 300 7000 x"));
  EXPECT_EQ(shows_.All().size(), 1u);
}

TEST_F(RunningShowsTest, ARefusedWriteRaisesTheStoresMessage) {
  FakeSystemServices refusing;
  refusing.registry.refuseWrites = true;
  refusing.registry.lastFailure = "the store is read-only";
  RunningShows shows(refusing);
  ShowRecord own{kThisShow};
  try {
    shows.Write(own);
    ADD_FAILURE() << "no failure";
  } catch (const AppError& error) {
    // The store's own account of the refusal follows the message.
    EXPECT_EQ(std::string(error.what()),
              FormatPattern(kWriteFailedMessage, "Show 100 5000") + "\nthe store is read-only");
  }
}

TEST(ProcessStampTest, OnlyThisVeryProcessCountsAsRunningThisProgram) {
  auto& services = PlatformServices();
  const ProcessStamp self = services.CurrentProcess();
  // Real platform services: a zero start time could not tell processes apart.
  EXPECT_NE(self.started, 0u);
  EXPECT_TRUE(services.RunsThisProgram(self));
  // A start time off by one in either direction marks a different process with the same id.
  EXPECT_FALSE(services.RunsThisProgram({self.id, self.started + 1}));
  EXPECT_FALSE(services.RunsThisProgram({self.id, self.started - 1}));
}

}  // namespace
}  // namespace brisander
