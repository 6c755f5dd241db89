/*
 * Builds the two texts above the page as strings, without drawing: the padded header and the
 * counter joined from two numbers.
 */
#include "viewer/page_tables.h"

namespace karvonel {

std::string CentredHeaderText(std::string_view text) {
    if (text.size() > kHeaderColumns) return std::string(text);
    size_t pad = (kHeaderColumns - text.size()) / 2;
    std::string result(pad, ' ');
    result += text;
    // With 51 characters pad is 0 and the one missing space goes behind.
    result.append(pad + text.size() % 2, ' ');
    return result;
}

namespace {

std::string ThreeDigits(uint16_t number) {
    std::string digits = std::to_string(number);
    // A number like 1234 skips the insert, whose unsigned count would wrap.
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    return digits;
}

}  // namespace

std::string PageCounterText(uint16_t current_page, uint16_t page_count) {
    return ThreeDigits(current_page) + "/" + ThreeDigits(page_count);
}

}  // namespace karvonel
