#pragma once

#include "runtime/platform/Result.h"

#include <string_view>

namespace Runtime::Clipboard
{
// Puts text on the desktop's clipboard. Fails without a window system (a headless run) or when the
// desktop refuses it; the error says which.
Result<void> SetText(std::string_view text);
} // namespace Runtime::Clipboard
