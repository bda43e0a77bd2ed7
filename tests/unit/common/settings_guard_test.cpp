// The stored effect and the browser settings guard over the platform's real
// current-user registry (a store of its own per case on Linux; the real
// registry, put back afterwards, on Windows).

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>

#include "RegistrySandbox.h"
#include "base/AppError.h"
#include "config/Settings.h"
#include "fakes/FakeRegistry.h"
#include "slideshow/BrowserSettingsGuard.h"

namespace brisander {
namespace {

using testing::RegistrySandbox;

// Runs the call and returns the message of the AppError it raises.
template <typename Call>
std::string FailureOf(Call call) {
  // Only AppError is caught, so any other exception still fails the test. A call that returns
  // normally yields a fixed text that matches none of the expected messages.
  try {
    call();
  } catch (const AppError& error) {
    return error.what();
  }
  return "(no failure)";
}

// These are the keys the tests write or remove; each sandbox is built from this list. SetUp
// deletes "Software\\Quennick" and then expects kSettingsKey to be absent, so the settings key
// lies under it.
const std::vector<std::string> kTouchedKeys = {"Software\\Quennick", kNavigationSoundKey,
                                               kBrowserMainKey};

class StoredEffectTest : public ::testing::Test {
 protected:
  // Deleting the whole parent before each case lets the first-read test start with no settings key
  // at all.
  void SetUp() override { sandbox_.RemoveKey("Software\\Quennick"); }
  RegistrySandbox sandbox_{kTouchedKeys};
};

TEST_F(StoredEffectTest, FirstReadGivesFadeAndLeavesTheEmptyKeyBehind) {
  ASSERT_FALSE(sandbox_.KeyExists(kSettingsKey));
  // With no stored value the read returns 23. The lines after show that the read creates the key
  // but stores no Effect value.
  EXPECT_EQ(ReadEffectSetting(), 23);
  EXPECT_TRUE(sandbox_.KeyExists(kSettingsKey));
  EXPECT_FALSE(sandbox_.Value(kSettingsKey, kEffectValueName).has_value());
}

TEST_F(StoredEffectTest, AnyIntegerIsReadBackUnchanged) {
  // The list spans negatives and both ends of int32_t. The stored bytes must equal DwordValue's
  // encoding and read back unchanged, so no value is clamped or rejected.
  for (int32_t effect : {0, 23, 24, -1, 25, 1000, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(effect);
    WriteEffectSetting(effect);
    EXPECT_EQ(sandbox_.Value(kSettingsKey, kEffectValueName)->data, DwordValue(effect).data);
    EXPECT_EQ(sandbox_.Value(kSettingsKey, kEffectValueName)->type, kRegDword);
    EXPECT_EQ(ReadEffectSetting(), effect);
  }
}

TEST_F(StoredEffectTest, ValueOfAnotherTypeFailsTheRead) {
  struct Case {
    RegValue stored;
    const char* message;
  };
  // The REG_SZ "5" and the binary value fail with the type message, but the non-numeric REG_SZ
  // "Fade" fails with the fetch message instead.
  const Case cases[] = {
      {StringValue("5", kRegSz), "Ungültiger Datentyp für 'Effect'"},
      {RegValue{kRegBinary, {5, 0, 0, 0}}, "Ungültiger Datentyp für 'Effect'"},
      {StringValue("Fade", kRegSz), "Fehler beim Holen der Daten für 'Effect'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    sandbox_.SetValue(kSettingsKey, kEffectValueName, c.stored);
    EXPECT_EQ(FailureOf([] { ReadEffectSetting(); }), c.message);
    // A failed read must leave the stored bytes exactly as they were.
    EXPECT_EQ(sandbox_.Value(kSettingsKey, kEffectValueName)->data, c.stored.data);
  }
}

class GuardTest : public ::testing::Test {};

TEST_F(GuardTest, NavigationSoundIsMutedAndRestored) {
  struct Case {
    uint32_t type;
    std::string before;
    std::string during;
    std::string after;
  };
  // Mute appends "[deactivated]" to the default value, and restore cuts at the first marker. So
  // "a[deactivated]b" becomes "a", and a marker doubled by an interrupted run collapses.
  const Case cases[] = {
      {kRegSz, "C:\\Sounds\\click.wav", "C:\\Sounds\\click.wav[deactivated]",
       "C:\\Sounds\\click.wav"},
      {kRegSz, "", "[deactivated]", ""},
      // Left behind by a run that was killed: the cut is at the first marker.
      {kRegSz, "a.wav[deactivated]", "a.wav[deactivated][deactivated]", "a.wav"},
      {kRegSz, "a[deactivated]b", "a[deactivated]b[deactivated]", "a"},
      // The marker is compared case-sensitively.
      {kRegSz, "[Deactivated]", "[Deactivated][deactivated]", "[Deactivated]"},
      {kRegExpandSz, "%SystemRoot%\\Media\\click.wav",
       "%SystemRoot%\\Media\\click.wav[deactivated]", "%SystemRoot%\\Media\\click.wav"},
      // Text of any script, and a UTF-16 surrogate without its partner,
      // comes back exactly as it was.
      {kRegSz, "C:\\Users\\Łukasz\\Sounds\\日本の音.wav",
       "C:\\Users\\Łukasz\\Sounds\\日本の音.wav[deactivated]",
       "C:\\Users\\Łukasz\\Sounds\\日本の音.wav"},
      {kRegExpandSz, "%USERPROFILE%\\Sounds\\日本の音.wav",
       "%USERPROFILE%\\Sounds\\日本の音.wav[deactivated]", "%USERPROFILE%\\Sounds\\日本の音.wav"},
      {kRegSz, "a\xED\xA0\x80.wav", "a\xED\xA0\x80.wav[deactivated]", "a\xED\xA0\x80.wav"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    // A fresh sandbox per case keeps one case's stored value from leaking into the next.
    RegistrySandbox sandbox(kTouchedKeys);
    sandbox.SetValue(kNavigationSoundKey, "", StringValue(c.before, c.type));

    MuteNavigationSound();
    auto during = sandbox.Value(kNavigationSoundKey, "");
    EXPECT_EQ(during->data, StringValue(c.during, c.type).data);
    // The type is checked too, so REG_EXPAND_SZ must not be rewritten as REG_SZ by either step.
    EXPECT_EQ(during->type, c.type);

    RestoreNavigationSound();
    auto after = sandbox.Value(kNavigationSoundKey, "");
    EXPECT_EQ(after->data, StringValue(c.after, c.type).data);
    EXPECT_EQ(after->type, c.type);
  }
}

// Restore still writes when there is no marker. The text must keep its %WINDIR% form and its
// REG_EXPAND_SZ type rather than become an expanded path.
TEST_F(GuardTest, RestoreWithoutMarkerWritesTheTextBackUnexpanded) {
  RegistrySandbox sandbox(kTouchedKeys);
  sandbox.SetValue(kNavigationSoundKey, "", StringValue("%WINDIR%\\x.wav", kRegExpandSz));
  RestoreNavigationSound();
  EXPECT_EQ(sandbox.Value(kNavigationSoundKey, "")->data,
            StringValue("%WINDIR%\\x.wav", kRegExpandSz).data);
  EXPECT_EQ(sandbox.Value(kNavigationSoundKey, "")->type, kRegExpandSz);
}

TEST_F(GuardTest, PageTransitionsAreSwitchedOnAndBackOffOnlyWhenTheyWereOff) {
  struct Case {
    std::optional<int32_t> before;
    std::optional<int32_t> during;
    bool wereOff;
    std::optional<int32_t> after;
  };
  // Only a stored 0 counts as off: it becomes 1, the call returns true, and the restore sets it
  // back to 0. A 2 or -1 is forced to 1 and stays there, and an absent value stays absent.
  const Case cases[] = {
      {std::nullopt, std::nullopt, false, std::nullopt},
      {0, 1, true, 0},
      {1, 1, false, 1},
      {2, 1, false, 1},
      {-1, 1, false, 1},
  };
  // Any bytes other than DWORD 0 or 1 map to -99, so an unexpected write shows up as a plain
  // mismatch.
  auto transitions = [](RegistrySandbox& sandbox) -> std::optional<int32_t> {
    auto value = sandbox.Value(kBrowserMainKey, kPageTransitionsValueName);
    if (!value) return std::nullopt;
    EXPECT_EQ(value->type, kRegDword);
    return value->data == DwordValue(0).data ? 0 : value->data == DwordValue(1).data ? 1 : -99;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before ? std::to_string(*c.before) : "absent");
    RegistrySandbox sandbox(kTouchedKeys);
    sandbox.RemoveKey(kBrowserMainKey);
    // An unrelated value keeps the key alive, so the absent case tests a missing value and not a
    // missing key.
    sandbox.SetValue(kBrowserMainKey, "Other", DwordValue(5));
    if (c.before)
      sandbox.SetValue(kBrowserMainKey, kPageTransitionsValueName, DwordValue(*c.before));

    const bool wereOff = EnablePageTransitions();
    EXPECT_EQ(transitions(sandbox), c.during);
    EXPECT_EQ(wereOff, c.wereOff);

    // The shutdown's rule.
    if (wereOff) RestorePageTransitions();
    EXPECT_EQ(transitions(sandbox), c.after);
  }
}

// Every routine must skip a missing key without creating it, and EnablePageTransitions then
// reports that nothing was off.
TEST_F(GuardTest, AbsentKeysAreNeitherCreatedNorChanged) {
  RegistrySandbox sandbox(kTouchedKeys);
  sandbox.RemoveKey(kNavigationSoundKey);
  sandbox.RemoveKey(kBrowserMainKey);

  MuteNavigationSound();
  EXPECT_FALSE(EnablePageTransitions());
  RestorePageTransitions();
  RestoreNavigationSound();

  EXPECT_FALSE(sandbox.KeyExists(kNavigationSoundKey));
  EXPECT_FALSE(sandbox.KeyExists(kBrowserMainKey));
}

// A key that exists but lacks the target value must not gain that value from either mute or
// enable.
TEST_F(GuardTest, AKeyWithoutTheValueIsLeftAlone) {
  RegistrySandbox sandbox(kTouchedKeys);
  sandbox.RemoveKey(kNavigationSoundKey);
  sandbox.RemoveKey(kBrowserMainKey);
  sandbox.SetValue(kNavigationSoundKey, "Other", StringValue("x", kRegSz));
  sandbox.SetValue(kBrowserMainKey, "Other", DwordValue(0));

  MuteNavigationSound();
  EnablePageTransitions();
  RestorePageTransitions();
  RestoreNavigationSound();

  EXPECT_FALSE(sandbox.Value(kNavigationSoundKey, "").has_value());
  EXPECT_FALSE(sandbox.Value(kBrowserMainKey, kPageTransitionsValueName).has_value());
}

TEST_F(GuardTest, ValuesOfTheWrongTypeFailAndStayUnchanged) {
  struct Case {
    const char* key;
    const char* name;
    RegValue stored;
    std::function<void(RegistryBackend&)> routine;
    const char* message;
  };
  // The eight-byte value has the DWORD type but the wrong size, which is why it fails with the
  // fetch message rather than the type message.
  const Case cases[] = {
      {kNavigationSoundKey, "", DwordValue(1), MuteNavigationSound, "Ungültiger Datentyp für ''"},
      {kNavigationSoundKey, "", RegValue{kRegBinary, {'a', 0}}, RestoreNavigationSound,
       "Ungültiger Datentyp für ''"},
      {kBrowserMainKey, kPageTransitionsValueName, StringValue("0", kRegSz), EnablePageTransitions,
       "Ungültiger Datentyp für 'Page_Transitions'"},
      {kBrowserMainKey, kPageTransitionsValueName, RegValue{kRegDword, {0, 0, 0, 0, 0, 0, 0, 0}},
       EnablePageTransitions, "Fehler beim Holen der Daten für 'Page_Transitions'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    RegistrySandbox sandbox(kTouchedKeys);
    sandbox.SetValue(c.key, c.name, c.stored);
    EXPECT_EQ(FailureOf([&] { c.routine(CurrentUserRegistry()); }), c.message);
    // After the failure, both the bytes and the type must match what was stored beforehand.
    EXPECT_EQ(sandbox.Value(c.key, c.name)->data, c.stored.data);
    EXPECT_EQ(sandbox.Value(c.key, c.name)->type, c.stored.type);
  }
}

// A stored DWORD 2 reads as off here, even though EnablePageTransitions treats 2 as not off. Only
// DWORD 1 or an absent value counts as on, and a string "1" counts as off.
TEST(PageTransitionsOn, OnUnlessTheStoreSaysOff) {
  struct Case {
    std::optional<RegValue> value;
    bool on;
  };
  for (const Case& c :
       {Case{DwordValue(1), true}, Case{DwordValue(0), false}, Case{DwordValue(2), false},
        Case{std::nullopt, true}, Case{StringValue("1"), false}}) {
    FakeRegistry registry;
    if (c.value) registry.Put(kBrowserMainKey, kPageTransitionsValueName, *c.value);
    EXPECT_EQ(PageTransitionsOn(registry), c.on);
  }
  // A registry with no browser key at all also counts as on.
  FakeRegistry noKey;
  EXPECT_TRUE(PageTransitionsOn(noKey));
}

}  // namespace
}  // namespace brisander
