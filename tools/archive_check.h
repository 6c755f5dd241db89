// Checking an archive against the compiled directory: everything the reader takes on trust.
#pragma once

#include <string>
#include <vector>

#include "archive/directory.h"
#include "archive/directory_scan.h"  // CountPages

namespace karvonel {

// Problems found, one line each; empty when the archive matches the directory.
std::vector<std::string> CheckArchive(const std::string& archive, const Directory& directory);

}  // namespace karvonel
