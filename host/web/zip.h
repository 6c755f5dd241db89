// A zip archive of stored (uncompressed) members: several files the program wrote at once
// reach the browser as one download. The members are small and mostly pictures that do not
// shrink, so nothing is compressed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace karvonel {

struct ZipMember {
    std::string name;
    std::vector<uint8_t> bytes;
};

// The CRC-32 that zip files carry (polynomial 0xEDB88320).
uint32_t Crc32(const uint8_t* bytes, size_t count);

// The whole archive: a local header and the bytes of each member in order, the central
// directory, its end record. `dos_time` and `dos_date` stamp every member, in the MS-DOS
// packing zip uses. Members past 4 GB or 65535 of them are not for this format's small form.
std::vector<uint8_t> StoredZip(const std::vector<ZipMember>& members, uint16_t dos_time,
                               uint16_t dos_date);

// The MS-DOS packing of a local time: seconds / 2, minutes, hours; day, month, year - 1980.
uint16_t DosTime(int hour, int minute, int second);
uint16_t DosDate(int year, int month, int day);

}  // namespace karvonel
