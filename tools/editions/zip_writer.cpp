#include "tools/editions/zip_writer.h"

#include <array>

namespace karvonel::editions {
namespace {

constexpr std::array<uint32_t, 256> kCrcTable = [] {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

// 1 January 2000, 00:00, in the DOS date and time fields: a fixed stamp, so that the same
// almanac always gives the same file.
constexpr uint16_t kDosTime = 0;
constexpr uint16_t kDosDate = ((2000 - 1980) << 9) | (1 << 5) | 1;

void Put16(std::string& out, uint32_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}
void Put32(std::string& out, uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

}  // namespace

uint32_t Crc32(std::string_view bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (char byte : bytes) c = kCrcTable[(c ^ static_cast<uint8_t>(byte)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void ZipWriter::Add(std::string name, std::string_view bytes) {
    Member member{std::move(name), Crc32(bytes), static_cast<uint32_t>(bytes.size()),
                  static_cast<uint32_t>(data_.size())};
    Put32(data_, 0x04034B50);  // local file header
    Put16(data_, 10);          // version needed: 1.0, stored
    Put16(data_, 0);           // flags
    Put16(data_, 0);           // method: stored
    Put16(data_, kDosTime);
    Put16(data_, kDosDate);
    Put32(data_, member.crc);
    Put32(data_, member.size);  // compressed size
    Put32(data_, member.size);
    Put16(data_, static_cast<uint32_t>(member.name.size()));
    Put16(data_, 0);  // no extra field: the EPUB's mimetype must start at byte 38
    data_ += member.name;
    data_.append(bytes);
    members_.push_back(std::move(member));
}

std::string ZipWriter::Finish() const {
    std::string out = data_;
    const auto directory_start = static_cast<uint32_t>(out.size());
    for (const Member& member : members_) {
        Put32(out, 0x02014B50);  // central directory header
        Put16(out, 20);          // made by: MS-DOS, 2.0
        Put16(out, 10);
        Put16(out, 0);
        Put16(out, 0);
        Put16(out, kDosTime);
        Put16(out, kDosDate);
        Put32(out, member.crc);
        Put32(out, member.size);
        Put32(out, member.size);
        Put16(out, static_cast<uint32_t>(member.name.size()));
        Put16(out, 0);  // extra
        Put16(out, 0);  // comment
        Put16(out, 0);  // disk
        Put16(out, 0);  // internal attributes
        Put32(out, 0);  // external attributes
        Put32(out, member.offset);
        out += member.name;
    }
    const auto directory_size = static_cast<uint32_t>(out.size()) - directory_start;
    Put32(out, 0x06054B50);  // end of central directory
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, static_cast<uint32_t>(members_.size()));
    Put16(out, static_cast<uint32_t>(members_.size()));
    Put32(out, directory_size);
    Put32(out, directory_start);
    Put16(out, 0);
    return out;
}

}  // namespace karvonel::editions
