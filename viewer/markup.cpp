/*
 * Takes a link sequence apart byte by byte and formats the header and counter texts.
 * LinkTargetReader feeds the name until a separating colon, then its PageNumberReader;
 * ParseLinkTarget runs that reader over a whole string.
 */
#include "viewer/markup.h"

namespace karvonel {

void AppendNameByte(std::string& name, uint8_t byte) {
    if (name.size() >= kEntryNameMax) return;
    if (byte >= 'a' && byte <= 'z') byte = static_cast<uint8_t>(byte - 'a' + 'A');
    name.push_back(static_cast<char>(byte));
}

// Once a byte is refused the reader stays invalid, so Value() gives 0 whatever follows.
void PageNumberReader::Add(uint8_t byte) {
    if (!valid_) return;
    if (byte == ' ' && digits_ == 0) return;
    if (byte < '0' || byte > '9') {
        valid_ = false;
        return;
    }
    ++digits_;
    // value_ is at most 65535 before this step, so the result fits 32 bits.
    value_ = value_ * 10 + (byte - '0');
    // Leading zeros may run on; only the value has to fit the 16-bit page.
    if (value_ > 0xFFFF) valid_ = false;
}

void LinkTargetReader::Add(uint8_t byte) {
    if (in_page_) {
        page_.Add(byte);
    } else if (byte == kPageSeparator && target_begun_) {
        // The colon itself is stored nowhere; a second one reaches the page reader and makes the
        // page 0.
        in_page_ = true;
    } else {
        // Bytes past the 12th are dropped, but still count as target bytes for the colon.
        AppendNameByte(target_, byte);
        target_begun_ = true;
    }
}

ParsedLinkTarget ParseLinkTarget(std::string_view between_apostrophes) {
    LinkTargetReader reader;
    for (char c : between_apostrophes) reader.Add(static_cast<uint8_t>(c));
    return ParsedLinkTarget{reader.Target(), reader.Page()};
}

std::string CentredHeaderText(std::string_view text) {
    if (text.size() > kHeaderColumns) return std::string(text);
    size_t pad = (kHeaderColumns - text.size()) / 2;
    std::string result(pad, ' ');
    result += text;
    // For 5 characters pad is 23, and 23 + 5 + 24 fills the 52 columns.
    result.append(pad + text.size() % 2, ' ');
    return result;
}

namespace {

std::string ThreeDigits(uint16_t number) {
    std::string digits = std::to_string(number);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    return digits;
}

}  // namespace

std::string PageCounterText(uint16_t current_page, uint16_t page_count) {
    return ThreeDigits(current_page) + "/" + ThreeDigits(page_count);
}

}  // namespace karvonel
