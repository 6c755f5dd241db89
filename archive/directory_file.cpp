/*
 * Turns the text of a directory file into a Directory and a Directory back into text.
 * ReadDirectoryFile works line by line and stops at the first fault, naming its line. A row's
 * place among the rows gives the entry its number, and the sizes before it give its offset, so
 * rows cannot be reordered freely. The key line may stand anywhere, but there must be exactly one,
 * along with kEntryCount rows.
 */
#include "archive/directory_file.h"

#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>

#include "archive/directory_compiled.h"
#include "pc/messages.h"

namespace karvonel {
namespace {

// Counting the carriage return as blank lets files with CR LF line ends read like any other.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Strip(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Splits at runs of spaces and tabs.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        // Blanks at the end of a line would otherwise add an empty field.
        if (i > start) fields.push_back(line.substr(start, i - start));
    }
    return fields;
}

// A decimal number of at most `limit`; nothing when it is not one.
std::optional<uint64_t> Number(std::string_view digits, uint64_t limit) {
    // Nineteen digits give at most 9999999999999999999, which fits in 64 bits, so the sum below
    // cannot overflow before it is held against the limit. Leading zeros count as digits.
    if (digits.empty() || digits.size() > 19) return std::nullopt;
    uint64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    if (value > limit) return std::nullopt;
    return value;
}

std::optional<uint8_t> KeyValue(std::string_view text) {
    // Leaves one or two digits after the prefix, so the value is at most 255 and the cast at the
    // end loses nothing.
    if (text.size() < 3 || text.size() > 4 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X'))
        return std::nullopt;
    unsigned value = 0;
    for (char c : text.substr(2)) {
        unsigned digit;
        if (c >= '0' && c <= '9') {
            digit = static_cast<unsigned>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<unsigned>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<unsigned>(c - 'A' + 10);
        } else {
            return std::nullopt;
        }
        // For 0x1F this gives 1, then 1 * 16 + 15 = 31.
        value = value * 16 + digit;
    }
    return static_cast<uint8_t>(value);
}

bool Printable(std::string_view name) {
    for (char c : name) {
        // Shuts out spaces, control characters and every byte above 127, whether char is signed or
        // not.
        if (c < '!' || c > '~') return false;
    }
    return true;
}

std::string Hex(uint8_t value) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "0x%02X", value);
    return digits;
}

}  // namespace

// With `names` given, each row must carry the name at its place there, byte for byte; that span
// then needs at least kEntryCount rows. With an empty span only the form of the names is checked.
DirectoryFileResult ReadDirectoryFile(std::string_view text, std::span<const CompiledRow> names) {
    DirectoryFileResult result;
    Directory& directory = result.directory;
    directory.records.reserve(kEntryCount + 1);
    bool have_key = false;
    int line_number = 0;
    // Runs along in 64 bits where the last entry ends, so that a sum too large for the 32-bit
    // offsets is noticed before Append computes one.
    int64_t end = kFirstEntryOffset;
    // A failed result still carries the rows read so far, so `error` has to be looked at before
    // the directory is used.
    auto fail = [&](const std::string& why) {
        result.error = Tr("line {1}: {2}", {std::to_string(line_number), why});
        return result;
    };
    size_t at = 0;
    while (at < text.size()) {
        size_t newline = text.find('\n', at);
        // A last line without a newline is read like the others; `at` then lies past the end and
        // the loop stops.
        if (newline == std::string_view::npos) newline = text.size();
        std::string_view line = Strip(text.substr(at, newline - at));
        at = newline + 1;
        ++line_number;
        // A # starts a comment only at the head of a line. Behind a row it counts as further
        // fields, and the row is refused.
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string_view> fields = Fields(line);
        // Exact lower case: a line that begins with KEY is taken for a row.
        if (fields[0] == "key") {
            if (have_key) return fail(Tr("a second key line"));
            std::optional<uint8_t> key;
            if (fields.size() == 2) key = KeyValue(fields[1]);
            if (!key) return fail(Tr("the key line is not \"key 0x\" and one or two hex digits"));
            directory.key = *key;
            have_key = true;
            continue;
        }
        const int number = directory.Count() + 1;
        // Has to come before the lookup in `names`, whose index is number - 1.
        if (number > kEntryCount) {
            return fail(Tr("a row more than the almanac's {1}", {std::to_string(kEntryCount)}));
        }
        if (fields.size() != 3) {
            return fail(Tr("a row is a name, a size and a page count; this line has {1} fields",
                           {std::to_string(fields.size())}));
        }
        const std::string_view name = fields[0];
        if (!names.empty()) {
            const char* expected = names[static_cast<size_t>(number - 1)].name;
            if (name != expected) {
                return fail(Tr("row {1} is named {2}, but the almanac's row {1} is {3}",
                               {std::to_string(number), name, expected}));
            }
        } else if (name.size() > kEntryNameMax || !Printable(name)) {
            return fail(Tr("row {1}: the name {2} is not 1 to 12 printable characters",
                           {std::to_string(number), name}));
        }
        std::optional<uint64_t> size =
            Number(fields[1], static_cast<uint64_t>(std::numeric_limits<int32_t>::max()));
        if (!size) return fail(Tr("{1}: the size is not a number of bytes", {name}));
        std::optional<uint64_t> pages = Number(fields[2], 0xFFFF);
        if (!pages) return fail(Tr("{1}: the pages are not a number up to 65535", {name}));
        // The total starts at 1222587 and may reach 2147483647, which leaves 2146261060 bytes for
        // all sizes together.
        end += static_cast<int64_t>(*size);
        if (end > std::numeric_limits<int32_t>::max()) {
            return fail(Tr("{1}: the entries would reach past byte {2}",
                           {name, std::to_string(std::numeric_limits<int32_t>::max())}));
        }
        directory.Append(std::string(name), static_cast<int32_t>(*size),
                         static_cast<uint16_t>(*pages));
    }
    ++line_number;  // errors found at the end name the line after the last
    // Surplus rows were refused in the loop, so past this test the count is exactly kEntryCount. A
    // file short of rows and without a key is reported for its rows.
    if (directory.Count() < kEntryCount) {
        return fail(Tr("the file ends after {1} rows; the almanac has {2}",
                       {std::to_string(directory.Count()), std::to_string(kEntryCount)}));
    }
    if (!have_key) return fail(Tr("the file ends without a key line"));
    return result;
}

std::string DirectoryFileText(const Directory& directory) {
    std::string out =
        "# The archive directory, read out of the archive by karvonel-tool scan: the scramble\n"
        "# key, then one row per entry in directory order: name, size in bytes, pages. Offsets\n"
        "# follow from the sizes, starting at " +
        std::to_string(kFirstEntryOffset) + " behind the intro animation.\n";
    // The key is written as 0x and two digits, a form that KeyValue accepts.
    out += "key " + Hex(directory.key) + "\n";
    for (int n = 1; n <= directory.Count(); ++n) {
        const DirectoryRecord& record = directory[n];
        out += record.name + "\t" + std::to_string(record.size) + "\t" +
               std::to_string(record.pages) + "\n";
    }
    return out;
}

}  // namespace karvonel
