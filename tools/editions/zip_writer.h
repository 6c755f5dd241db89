// A small zip writer for the EPUB container: every member stored as it is (no compression),
// each with its CRC-32, in the order added, so that `mimetype` can come first as the
// container's rules ask.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace karvonel::editions {

uint32_t Crc32(std::string_view bytes);

class ZipWriter {
  public:
    // Adds a member; names are relative paths with '/' between folders.
    void Add(std::string name, std::string_view bytes);
    // The whole archive: the members, the central directory and its end record.
    std::string Finish() const;

  private:
    struct Member {
        std::string name;
        uint32_t crc = 0;
        uint32_t size = 0;
        uint32_t offset = 0;
    };
    std::vector<Member> members_;
    std::string data_;
};

}  // namespace karvonel::editions
