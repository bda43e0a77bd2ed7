/*
 * Tests the check run when the screen saver closes and the password-change call against
 * FakeSystemServices. The fixture sets a foreground window and cursor, UsePassword places the
 * registry switch, and each libraries entry pairs whether the entry point exists with the result
 * the dialog returns. loadedPaths, the cursor counters, verifyWindows and passwordChanges record
 * what VerifyPassword and ChangePassword did.
 */
#include <gtest/gtest.h>

#include "fakes/FakeSystemServices.h"
#include "protocol/ScreenSaver.h"
#include "protocol/Tools.h"

namespace brisander {
namespace {

// The only library path VerifyPassword loads, as loadedPaths confirms.
constexpr const char* kPasswordCpl = "C:\\WINDOWS\\SYSTEM\\PASSWORD.CPL";

class PasswordTest : public testing::Test {
 protected:
  void SetUp() override {
    // Window 77 is expected as the owner handed to the verify dialog.
    services.foregroundWindow = 77;
    services.cursorX = 300;
    services.cursorY = 200;
  }

  void UsePassword(RegValue value) {
    services.registry.keys["Control Panel\\desktop"]["ScreenSaveUsePassword"] = std::move(value);
  }

  FakeSystemServices services;
};

TEST_F(PasswordTest, WindowsNtClosesAtOnceWithoutLookingAnywhere) {
  // On the NT platform, VerifyPassword returns true without loading anything or showing the
  // cursor, even with the switch on.
  services.platformId = kVerPlatformWin32Nt;
  UsePassword(DwordValue(1));
  services.libraries[kPasswordCpl] = {true, false};
  EXPECT_TRUE(VerifyPassword(services));
  EXPECT_TRUE(services.loadedPaths.empty());
  EXPECT_EQ(services.cursorShown, 0);
}

TEST_F(PasswordTest, NoPasswordWantedClosesWithoutDialog) {
  services.libraries[kPasswordCpl] = {true, false};
  // Both an absent value and a DWORD 0 leave the password off.
  for (bool withValue : {false, true}) {
    if (withValue) UsePassword(DwordValue(0));
    EXPECT_TRUE(VerifyPassword(services));
  }
  // A value that is no 32-bit integer cannot switch the password on.
  UsePassword({kRegSz, {'1', 0}});
  EXPECT_TRUE(VerifyPassword(services));
  UsePassword({kRegDword, {1, 0, 0, 0, 0, 0, 0, 0}});
  EXPECT_TRUE(VerifyPassword(services));
  EXPECT_TRUE(services.loadedPaths.empty());
  EXPECT_EQ(services.cursorShown, 0);
}

TEST_F(PasswordTest, AsksTheLibraryWithTheCursorShownOnlyMeanwhile) {
  UsePassword(DwordValue(1));
  // The dialog's answer is returned as it is. cursorCount returns to 0 after each call, so the
  // cursor is shown only while the dialog runs; two calls give cursorShown 2.
  for (bool accepted : {true, false}) {
    services.libraries[kPasswordCpl] = {true, accepted};
    EXPECT_EQ(VerifyPassword(services), accepted);
    EXPECT_EQ(services.cursorCount, 0);
    EXPECT_EQ(services.verifyWindows.back(), 77);
  }
  EXPECT_EQ(services.cursorShown, 2);
}

TEST_F(PasswordTest, MissingLibraryOrEntryPointLetsTheShowClose) {
  // A DWORD of 2 also turns the password on; with no library registered, the load is tried once
  // and the show may close.
  UsePassword(DwordValue(2));
  EXPECT_TRUE(VerifyPassword(services));
  EXPECT_EQ(services.loadedPaths, std::vector<std::string>{kPasswordCpl});
  EXPECT_EQ(services.cursorShown, 1);
  EXPECT_EQ(services.cursorCount, 0);

  // Entry point missing: the dialog is never called, so no window is recorded.
  services.libraries[kPasswordCpl] = {false, false};
  EXPECT_TRUE(VerifyPassword(services));
  EXPECT_TRUE(services.verifyWindows.empty());
}

TEST_F(PasswordTest, FailedVersionQueryTakesTheOldPlatformPath) {
  // When the version query fails, the non-NT path runs, so the dialog is asked and its refusal
  // returns false.
  services.versionCallSucceeds = false;
  services.platformId = kVerPlatformWin32Nt;
  UsePassword(DwordValue(1));
  services.libraries[kPasswordCpl] = {true, false};
  EXPECT_FALSE(VerifyPassword(services));
}

TEST_F(PasswordTest, ChangePasswordCallsTheProviderDialogOwnedByTheParent) {
  // The change goes through the library's entry point with the parent window; "SCRSAVE 1234"
  // records the call.
  ChangePassword(services, 1234);  // no library: silent
  EXPECT_TRUE(services.passwordChanges.empty());
  services.libraries["C:\\WINDOWS\\SYSTEM\\MPR.DLL"] = {false, true};
  ChangePassword(services, 1234);  // no entry point: silent
  EXPECT_TRUE(services.passwordChanges.empty());
  services.libraries["C:\\WINDOWS\\SYSTEM\\MPR.DLL"] = {true, true};
  ChangePassword(services, 1234);
  EXPECT_EQ(services.passwordChanges, std::vector<std::string>{"SCRSAVE 1234"});
}

TEST(SystemLibraryPath, AddsOneBackslashAtMost) {
  // A backslash is inserted only when the folder is non-empty and does not already end in one.
  EXPECT_EQ(SystemLibraryPath("C:\\WINDOWS\\SYSTEM", "MPR.DLL"), "C:\\WINDOWS\\SYSTEM\\MPR.DLL");
  EXPECT_EQ(SystemLibraryPath("C:\\", "MPR.DLL"), "C:\\MPR.DLL");
  EXPECT_EQ(SystemLibraryPath("", "MPR.DLL"), "MPR.DLL");
}

TEST(RunningFlag, PassesExactlyOneOrZero) {
  FakeSystemServices services;
  SetScreenSaverRunning(services, true);
  SetScreenSaverRunning(services, false);
  // The flag reaches the system call as exactly 1 or 0.
  EXPECT_EQ(services.runningCalls, (std::vector<uint32_t>{1, 0}));
}

}  // namespace
}  // namespace brisander
