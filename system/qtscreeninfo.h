#pragma once
#include "system/screeninfo.h"

namespace platform {
// The primary screen as the program sees it.
ScreenInfo primaryScreenInfo();
} // namespace platform
