// Checking an archive against the compiled directory: everything the reader takes on trust.
#pragma once

#include <string>
#include <vector>

#include "archive/directory.h"

namespace karvonel {

// The viewer's page count of an unscrambled text entry, as its layout cuts the pages: page
// k+1 exists exactly when at least one byte follows the CR LF that ends row 18 of page k.
int CountPages(const std::string& text);

// Problems found, one line each; empty when the archive matches the directory.
std::vector<std::string> CheckArchive(const std::string& archive, const Directory& directory);

}  // namespace karvonel
