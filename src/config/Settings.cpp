/*
 * Reads the transition number given on the command line, and reads or writes the stored effect
 * through a TRegistry over the given backend. Only the command-line number is checked against the
 * range of kEffectNames; a stored value is returned as read.
 */
#include "config/Settings.h"

#include "base/AppError.h"

namespace brisander {

EffectIndex TransitionNumber(std::string_view value) {
  const auto lastEffect = static_cast<EffectIndex>(kEffectNames.size() - 1);
  EffectIndex effect = 0;
  // At most two digits, so the sum stays within 0 to 99 and cannot overflow before the range
  // check; for example, "25" is read as 25 and fails against the last index 24.
  bool valid = !value.empty() && value.size() <= 2;
  for (char c : value) {
    valid = valid && c >= '0' && c <= '9';
    effect = effect * 10 + (c - '0');
  }
  if (!valid || effect > lastEffect)
    throw AppError(std::string(kTransitionOption) + " takes a transition number from 0 to " +
                   std::to_string(lastEffect) + ", not '" + std::string(value) + "'");
  return effect;
}

std::optional<EffectIndex> TransitionOption(const std::vector<std::string>& arguments) {
  for (size_t i = 1; i < arguments.size(); ++i) {
    if (arguments[i] != kTransitionOption) continue;
    // The option as the last argument passes an empty value, which TransitionNumber rejects; only
    // the first occurrence counts.
    return TransitionNumber(i + 1 < arguments.size() ? arguments[i + 1] : "");
  }
  return std::nullopt;
}

EffectIndex ReadEffectSetting(RegistryBackend& backend) {
  TRegistry registry(backend);
  registry.OpenKey(kSettingsKey, true);
  if (!registry.ValueExists(kEffectValueName)) return kDefaultEffect;
  return registry.ReadInteger(kEffectValueName);
}

void WriteEffectSetting(EffectIndex effect, RegistryBackend& backend) {
  TRegistry registry(backend);
  registry.OpenKey(kSettingsKey, true);
  registry.WriteInteger(kEffectValueName, effect);
}

}  // namespace brisander
