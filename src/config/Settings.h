#pragma once
// The one stored setting: the transition the slideshow plays.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Registry.h"

namespace brisander {

// A transition by its place in the dialog's list; -1 is no selection.
using EffectIndex = int32_t;

inline constexpr EffectIndex kEffectFade = 23;
inline constexpr EffectIndex kEffectRandom = 24;

inline constexpr const char* kSettingsKey = "Software\\Quennick\\Quennick - Marrowdale";
inline constexpr const char* kEffectValueName = "Effect";
inline constexpr EffectIndex kDefaultEffect = kEffectFade;

// The names of the 25 transitions, in EffectIndex order, as the dialog's
// list shows them.
inline constexpr std::array<std::string_view, 25> kEffectNames = {
    "Box in",
    "Box out",
    "Circle in",
    "Circle out",
    "Wipe up",
    "Wipe down",
    "Wipe right",
    "Wipe left",
    "Vertical blinds",
    "Horizontal blinds",
    "Checkerboard across",
    "Checkerboard down",
    "Random dissolve",
    "Split vertical in",
    "Split vertical out",
    "Split horizontal in",
    "Split horizontal out",
    "Strips left down",
    "Strips left up",
    "Strips right down",
    "Strips right up",
    "Random bars horizontal",
    "Random bars vertical",
    "Fade",
    "Random",
};

// The option that picks the transition of one full-screen run in place of
// the stored choice, as XScreenSaver's settings app writes it after /s.
inline constexpr std::string_view kTransitionOption = "--transition";

// The transition that kTransitionOption's value names: a decimal
// transition number, 0 to 24; any other text raises AppError.
EffectIndex TransitionNumber(std::string_view value);

// The transition named by kTransitionOption and the argument after it,
// among the arguments that follow the run mode (argument 1); nothing when
// the option is absent. A value that is no transition number raises
// AppError.
std::optional<EffectIndex> TransitionOption(const std::vector<std::string>& arguments);

// The stored effect, unchanged, or 23 when there is none. Opens the key with
// creation, so the first read leaves the empty key behind. A value of
// another type raises the class library's read error.
EffectIndex ReadEffectSetting(RegistryBackend& registry = CurrentUserRegistry());

// Stores the effect as REG_DWORD, whatever it is (-1 for no selection).
void WriteEffectSetting(EffectIndex effect, RegistryBackend& registry = CurrentUserRegistry());

}  // namespace brisander
