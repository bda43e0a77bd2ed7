#pragma once
// The Linux command line: the run-mode letters by the rules of the Windows
// build, and the options that XScreenSaver's screen savers take, with one
// hyphen or two.

#include <string>
#include <vector>

#include "Application.h"
#include "base/AppError.h"

namespace brisander {

// An option that is none of the known ones, or misses its value, or does
// not go with the run mode: the usage goes to standard error with it.
class UsageError : public AppError {
 public:
  using AppError::AppError;
};

// Reads the arguments after argument 0 into the invocation. `daemonWindow`
// is the value of XSCREENSAVER_WINDOW, nullptr when it is unset; `services`
// answers the foreground window for a "C" without a handle. Every argument
// is read before the first error is raised, so that the invocation says
// where the error must go.
void ParseLinuxArguments(const std::vector<std::string>& arguments, const char* daemonWindow,
                         SystemServices& services, Invocation& invocation);

}  // namespace brisander
