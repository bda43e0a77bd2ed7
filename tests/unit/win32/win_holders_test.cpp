// The owners of Win32 resources release exactly once, and the system's
// error texts come without their line break.

#include <gtest/gtest.h>

#include <windows.h>

#include "base/SystemErrorText.h"
#include "base/WinHolders.h"

namespace brisander {
namespace {

bool KeyIsOpen(HKEY key) {
  return RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                          nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

TEST(UniqueHandle, ClosesOnceWhenTheLastOwnerGoes) {
  HKEY raw = nullptr;
  {
    UniqueRegistryKey first;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, first.put()),
              ERROR_SUCCESS);
    raw = first.get();
    UniqueRegistryKey second(std::move(first));
    EXPECT_FALSE(first);
    EXPECT_TRUE(KeyIsOpen(raw)) << "moving closed the key";
    EXPECT_EQ(second.get(), raw);
  }
  EXPECT_FALSE(KeyIsOpen(raw)) << "the key outlived its owner";
}

TEST(UniqueHandle, ReleaseHandsOverWithoutClosing) {
  UniqueRegistryKey owner;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, owner.put()), ERROR_SUCCESS);
  HKEY raw = owner.release();
  owner.reset();
  EXPECT_TRUE(KeyIsOpen(raw));
  RegCloseKey(raw);
}

TEST(ComScope, LeavesTheThreadAsItFoundIt) {
  { const ComScope com; }
  // Uninitialised again: a new initialisation is the first one.
  const HRESULT first = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  EXPECT_EQ(first, S_OK);
  {
    // Nested in an existing apartment: balanced, the outer one stays.
    const ComScope com;
  }
  EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_FALSE)
      << "the outer apartment went";
  CoUninitialize();
  CoUninitialize();
}

TEST(SystemErrorText, GivesTheSystemsTextWithoutLineBreak) {
  const std::string text = SystemErrorText(ERROR_FILE_NOT_FOUND);
  ASSERT_FALSE(text.empty());
  EXPECT_NE(text.back(), '\n');
  EXPECT_NE(text.back(), '\r');
  EXPECT_NE(text.back(), ' ');
  EXPECT_EQ(SystemErrorText(0x2FFFFFFF), "") << "a code the system has no text for";
}

}  // namespace
}  // namespace brisander
