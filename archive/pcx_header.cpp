/*
 * Picks a PCX picture's frame fields out of its first 128 bytes by fixed offsets; values are not
 * judged here, so a wrong manufacturer byte still gives a PcxInfo.
 */
#include "archive/pcx_header.h"

namespace karvonel {
namespace {

uint16_t Le16(std::span<const uint8_t> bytes, size_t offset) {
    // Low byte first: 3F 01 gives 0x013F, 319.
    return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

}  // namespace

std::optional<PcxInfo> ReadPcxHeader(std::span<const uint8_t> entry) {
    if (entry.size() < kPcxHeaderSize) return std::nullopt;
    PcxInfo info;
    info.manufacturer = entry[0];
    info.encoding = entry[2];
    info.bits_per_pixel = entry[3];
    info.planes = entry[65];
    info.x_min = Le16(entry, 4);
    info.y_min = Le16(entry, 6);
    info.x_max = Le16(entry, 8);
    info.y_max = Le16(entry, 10);
    return info;
}

}  // namespace karvonel
