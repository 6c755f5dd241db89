#pragma once

#include <string>

#include "archive/directory.h"

namespace karvonel::demo {

// The whole demo archive for `directory`: the intro, then every entry in order.
std::string BuildDemoArchive(const Directory& directory);

}  // namespace karvonel::demo
