// Feeds arbitrary command lines through the split and the parse.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/AppError.h"
#include "fakes/FakeSystemServices.h"
#include "protocol/ScreenSaver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  brisander::FakeSystemServices system;
  auto arguments = brisander::SplitCommandLine(text);
  // ParseArguments sees only the words after the first; an empty split is passed on as it is.
  if (!arguments.empty()) arguments.erase(arguments.begin());
  try {
    auto parsed = brisander::ParseArguments(arguments, system);
    // A run or unset mode that still carries a parent window breaks the parse's rule, and the trap
    // makes the fuzzer report it.
    if ((parsed.RunMode == brisander::rmRun || parsed.RunMode == brisander::rmUnset) &&
        parsed.ParentWindow != 0)
      __builtin_trap();  // no handle in these modes
  } catch (const brisander::ConvertError&) {
  }
  (void)brisander::TryStrToInt(text);
  return 0;
}
