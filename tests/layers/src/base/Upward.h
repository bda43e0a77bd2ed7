#pragma once
// A base file that reaches up into the slideshow: the layer check must
// refuse it.
#include "base/AppError.h"
#include "slideshow/Schoner.h"
