// The one case folding (base/ascii_case.h) under the names this folder used before.
#pragma once

#include "base/ascii_case.h"

using base::ascii_lower;
using base::ascii_upper;
