// The window's own command-line options, which the program itself never sees.
#pragma once

#include <string>
#include <vector>

#include "platform/window_layout.h"

namespace karvonel {

// Takes --fullscreen and --scale N (or --scale=N, N from 1 to kMaxWindowScale) out of the
// arguments, wherever they stand. False, with the line to print in `error`, for a scale
// that is missing or not such a number.
bool TakeWindowOptions(std::vector<std::string>& args, WindowOptions& options, std::string& error);

inline constexpr int kMaxWindowScale = 16;

}  // namespace karvonel
