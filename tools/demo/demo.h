// The demo almanac: our own content for every entry of the archive, fitted to the sizes and
// page counts of the directory the program is built against.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace karvonel::demo {

// The unscrambled bytes of the text entry `name`: exactly `size` bytes in the page markup,
// CR LF lines under a title line, reaching exactly `pages` pages in the viewer. For the two
// writable regions (BOOKMARK.TXT, SEARCH.TXT) a placeholder page padded to `size`.
std::string DemoText(std::string_view name, uint32_t size, uint16_t pages);

// The PCX file of the picture entry `name`, exactly `size` bytes.
std::string DemoPicture(std::string_view name, uint32_t size);

// The intro animation, an FLI file of exactly `size` bytes.
std::string DemoIntro(uint32_t size);

}  // namespace karvonel::demo
