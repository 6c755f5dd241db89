// One bookmark slot, kept as the 77 bytes it occupies in the settings file: bytes behind a
// string's length keep whatever an earlier, longer value left there, and are saved as such.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace karvonel {

struct BookmarkRecord {
    static constexpr size_t kSize = 77;
    static constexpr size_t kNameMax = 12;
    static constexpr size_t kTitleMax = 60;
    std::array<uint8_t, kSize> bytes{};

    bool Empty() const { return bytes[0] == 0; }
    std::string Name() const { return Field(0, kNameMax); }
    std::string Title() const { return Field(13, kTitleMax); }
    uint16_t Page() const { return static_cast<uint16_t>(bytes[74] | (bytes[75] << 8)); }
    uint8_t Link() const { return bytes[76]; }

    void SetName(std::string_view name) { SetField(0, kNameMax, name); }
    void SetTitle(std::string_view title) { SetField(13, kTitleMax, title); }
    void SetPage(uint16_t page) {
        bytes[74] = static_cast<uint8_t>(page & 0xFF);
        bytes[75] = static_cast<uint8_t>(page >> 8);
    }
    void SetLink(uint8_t link) { bytes[76] = link; }

  private:
    // A length byte read from the file is taken at most to the field's width.
    std::string Field(size_t at, size_t max) const {
        size_t length = std::min<size_t>(bytes[at], max);
        return std::string(reinterpret_cast<const char*>(bytes.data() + at + 1), length);
    }
    void SetField(size_t at, size_t max, std::string_view value) {
        size_t length = std::min(value.size(), max);
        bytes[at] = static_cast<uint8_t>(length);
        std::copy_n(value.begin(), length, bytes.begin() + static_cast<std::ptrdiff_t>(at + 1));
    }
};

}  // namespace karvonel
