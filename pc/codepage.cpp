/*
 * Converts text both ways between the program's one-byte character set and Unicode, and makes
 * outside text harmless to a terminal. Two tables drive both directions: decoding indexes them by
 * byte, encoding searches them for the code point and gives the position back. The string
 * functions build on the single-character ones and on AppendUtf8, and differ mainly in what they
 * do with control bytes: shown as glyphs, kept, dropped or escaped. Nothing here throws on
 * malformed input of its own accord; such bytes turn into '?' or an escape. No state is kept
 * between calls.
 */
#include "pc/codepage.h"

#include <array>

namespace karvonel {
namespace {

// Glyphs of 0x00 to 0x1F, the usual PC shapes.
constexpr char32_t kLow[32] = {0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
                               0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
                               0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
                               0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

// 0x80 to 0xFF. Code page 437, but 0x8D, 0x8F, 0x93, 0x95, 0x96, 0x97, 0x98 and 0xA7 hold
// Í, Á, ő, Ó, ű, Ú, Ű and Ő.
constexpr char32_t kHigh[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00CD, 0x00C4, 0x00C1,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x0151, 0x00F6, 0x00D3, 0x0171, 0x00DA,  // 90
    0x0170, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x0150,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

}  // namespace

// Total over all 256 bytes. The two tables cover the ends and plain ASCII passes through, except
// 0x7F, which has a glyph (a small house) but lies outside both tables. Byte 0x00 yields a space,
// so it does not survive a round trip: it comes back as 0x20.
char32_t CodePageToUnicode(uint8_t byte) {
    if (byte < 0x20) return kLow[byte];
    if (byte == 0x7F) return 0x2302;
    if (byte < 0x80) return byte;
    return kHigh[byte - 0x80];
}

// The order of the tests decides the result. ASCII and controls return at once as themselves, then
// the upper half is searched, then the look-alikes, and the control glyphs come last. U+0151 is
// found at index 0x13 and gives 0x93; U+00A7 is in no earlier step and gives 0x15.
std::optional<uint8_t> UnicodeToCodePage(char32_t code_point) {
    if (code_point < 0x80) return static_cast<uint8_t>(code_point);
    for (int i = 0; i < 128; ++i) {
        if (kHigh[i] == code_point) return static_cast<uint8_t>(0x80 + i);
    }
    // Hungarian texts typed on other layouts: the look-alikes with circumflex or tilde.
    switch (code_point) {
        case 0x00F5: return 0x93;  // õ as ő
        case 0x00FB: return 0x96;  // û as ű
        case 0x00D5: return 0xA7;  // Õ as Ő
        case 0x00DB: return 0x98;  // Û as Ű
        default: break;
    }
    // Starts at 1 because entry 0 is the space, which the first test has already answered with
    // 0x20.
    for (int i = 1; i < 32; ++i) {
        if (kLow[i] == code_point) return static_cast<uint8_t>(i);
    }
    if (code_point == 0x2302) return 0x7F;
    return std::nullopt;
}

// The lead byte carries the length in its top bits and each following byte holds six bits of the
// code point. U+2302 takes the three-byte branch: 0xE0 | 2, 0x80 | 0x0C, 0x80 | 0x02, that is E2
// 8C 82. The value is not checked, so a caller must pass a real code point.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

namespace {

// Prints exactly two digits, so `value` must fit in eight bits. Both uses keep to that: a single
// byte, or a control character no higher than 0x9F.
void AppendEscaped(std::string& out, unsigned value) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\x";
    out += kHex[(value >> 4) & 0xF];
    out += kHex[value & 0xF];
}

// The length of the well-formed UTF-8 sequence at the start of `text` and its code point;
// 0 when it is none.
size_t Utf8Sequence(std::string_view text, char32_t& code_point) {
    const unsigned char lead = static_cast<unsigned char>(text[0]);
    size_t length = 0;
    // The smallest code point that needs this length. C0 80 decodes to 0, below 0x80, and is
    // therefore refused as overlong.
    char32_t least = 0;
    if (lead < 0x80) {
        code_point = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code_point = lead & 0x1F;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code_point = lead & 0x0F;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code_point = lead & 0x07;
        least = 0x10000;
    } else {
        return 0;
    }
    // Must precede the loop, which reads up to `length` bytes without looking at the size again.
    if (text.size() < length) return 0;
    for (size_t k = 1; k < length; ++k) {
        const unsigned char next = static_cast<unsigned char>(text[k]);
        if ((next & 0xC0) != 0x80) return 0;
        code_point = (code_point << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and what lies past Unicode are no characters.
    if (code_point < least || code_point > 0x10FFFF ||
        (code_point >= 0xD800 && code_point <= 0xDFFF)) {
        return 0;
    }
    return length;
}

}  // namespace

std::string EscapeControls(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        char32_t c = 0;
        const size_t length = Utf8Sequence(utf8.substr(i), c);
        if (length == 0) {
            // Only one byte is consumed after a failure, so decoding resumes at the very next one.
            // E2 82 41 becomes \xe2\x82A, and the letter is not swallowed.
            AppendEscaped(out, static_cast<unsigned char>(utf8[i]));
            ++i;
            continue;
        }
        // The test is on the decoded character, not on bytes: C2 9B is valid UTF-8 for U+009B and
        // becomes the single escape \x9b.
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F)) {
            AppendEscaped(out, static_cast<unsigned>(c));
        } else {
            out.append(utf8.substr(i, length));
        }
        i += length;
    }
    return out;
}

std::string CodePageToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (unsigned char b : bytes) AppendUtf8(out, CodePageToUnicode(b));
    return out;
}

std::string ConsoleToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (unsigned char b : bytes) {
        // CR and LF are taken out before the table lookup, which would turn them into a music note
        // and a circle glyph.
        if (b == '\r') continue;
        if (b == '\n') {
            out += '\n';
            continue;
        }
        AppendUtf8(out, CodePageToUnicode(b));
    }
    return out;
}

std::string TextFileToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // Only the CR is skipped; its LF is copied on the next turn. CR CR LF thus becomes CR LF,
        // and a CR as the last byte stays.
        if (b == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        // Goes around CodePageToUnicode, which would replace tabs and other control bytes with
        // their glyphs.
        if (b < 0x80) {
            out += static_cast<char>(b);
        } else {
            AppendUtf8(out, kHigh[b - 0x80]);
        }
    }
    return out;
}

// Each character, or each broken sequence, yields one byte. For C5 91 the lead gives 5, then (5 <<
// 6) | 0x11 is 0x151, which maps to 0x93.
std::string Utf8ToCodePage(std::string_view utf8) {
    std::string out;
    size_t i = 0;
    while (i < utf8.size()) {
        unsigned char lead = static_cast<unsigned char>(utf8[i]);
        char32_t c = 0;
        int extra = 0;
        if (lead < 0x80) {
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            c = lead & 0x1F;
            extra = 1;
        } else if ((lead & 0xF0) == 0xE0) {
            c = lead & 0x0F;
            extra = 2;
        } else if ((lead & 0xF8) == 0xF0) {
            c = lead & 0x07;
            extra = 3;
        } else {
            out += '?';
            ++i;
            continue;
        }
        ++i;
        bool ok = true;
        for (int k = 0; k < extra; ++k) {
            // The byte that breaks a sequence is not consumed; the outer loop takes it as a new
            // lead, so C5 41 gives "?A".
            if (i >= utf8.size() || (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
            ++i;
        }
        std::optional<uint8_t> byte = ok ? UnicodeToCodePage(c) : std::nullopt;
        out += byte ? static_cast<char>(*byte) : '?';
    }
    return out;
}

}  // namespace karvonel
