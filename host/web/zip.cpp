/*
 * Builds a zip archive in memory in a single pass over the members. For each member, a local
 * header, the name and the bytes go into the output, while the matching directory record gathers
 * in a second buffer. That buffer follows the last member, and the end record then tells a reader
 * where to find it. The checksum is computed before the header is written, because the header
 * carries it ahead of the bytes.
 */
#include "host/web/zip.h"

#include <array>

namespace karvonel {
namespace {

// Writes the low byte first whatever the machine's own byte order, as zip requires: 0x0403 goes
// out as 03 04.
void Put16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// The table is built on the first call and kept. Entry n is what eight single-bit steps make of
// the byte n, so Crc32 can take a whole byte per lookup.
const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

// Version 1.0 is enough to extract stored members.
constexpr uint16_t kVersionNeeded = 10;

}  // namespace

uint32_t Crc32(const uint8_t* bytes, size_t count) {
    const auto& table = CrcTable();
    uint32_t c = 0xFFFFFFFFu;
    // The polynomial is in its bit-reversed form, so the low byte picks the entry and the rest
    // shifts right. With no bytes the two inversions cancel and the result is 0.
    for (size_t i = 0; i < count; ++i) c = table[(c ^ bytes[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

uint16_t DosTime(int hour, int minute, int second) {
    // An odd second rounds down, since five bits hold only 0 to 29 pairs: 13:45:30 packs to
    // 0x6DAF.
    return static_cast<uint16_t>((hour << 11) | (minute << 5) | (second / 2));
}

uint16_t DosDate(int year, int month, int day) {
    // The year field counts from 1980 and has no sign, so earlier years become 1980. 2024-03-05
    // gives 44, 3 and 5, packed as 0x5865.
    int years = year < 1980 ? 0 : year - 1980;
    return static_cast<uint16_t>((years << 9) | (month << 5) | day);
}

std::vector<uint8_t> StoredZip(const std::vector<ZipMember>& members, uint16_t dos_time,
                               uint16_t dos_date) {
    std::vector<uint8_t> out;
    std::vector<uint8_t> central;
    for (const ZipMember& member : members) {
        uint32_t crc = Crc32(member.bytes.data(), member.bytes.size());
        uint32_t size = static_cast<uint32_t>(member.bytes.size());
        // Taken before anything of this member is appended, so it is where its local header
        // starts; the directory record below needs exactly this value.
        uint32_t offset = static_cast<uint32_t>(out.size());
        uint16_t name_length = static_cast<uint16_t>(member.name.size());
        // Local file header.
        Put32(out, 0x04034B50);
        Put16(out, kVersionNeeded);
        Put16(out, 0);  // flags
        Put16(out, 0);  // stored
        Put16(out, dos_time);
        Put16(out, dos_date);
        Put32(out, crc);
        Put32(out, size);  // compressed
        Put32(out, size);  // uncompressed
        Put16(out, name_length);
        Put16(out, 0);  // extra field
        out.insert(out.end(), member.name.begin(), member.name.end());
        out.insert(out.end(), member.bytes.begin(), member.bytes.end());
        // Its central directory record.
        Put32(central, 0x02014B50);
        Put16(central, kVersionNeeded);  // made by: MS-DOS, 1.0
        Put16(central, kVersionNeeded);
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, dos_time);
        Put16(central, dos_date);
        Put32(central, crc);
        Put32(central, size);
        Put32(central, size);
        Put16(central, name_length);
        Put16(central, 0);  // extra field
        Put16(central, 0);  // comment
        Put16(central, 0);  // disk number
        Put16(central, 0);  // internal attributes
        Put32(central, 0);  // external attributes
        Put32(central, offset);
        central.insert(central.end(), member.name.begin(), member.name.end());
    }
    // Must be read before the directory is appended, while the size still marks its start.
    uint32_t central_offset = static_cast<uint32_t>(out.size());
    out.insert(out.end(), central.begin(), central.end());
    // End of central directory.
    Put32(out, 0x06054B50);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, static_cast<uint16_t>(members.size()));
    Put16(out, static_cast<uint16_t>(members.size()));
    Put32(out, static_cast<uint32_t>(central.size()));
    Put32(out, central_offset);
    Put16(out, 0);
    return out;
}

}  // namespace karvonel
