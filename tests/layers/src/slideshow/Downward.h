#pragma once
// A slideshow file that uses the layers below it: allowed.
#include "base/AppError.h"
#include "config/Settings.h"
