#include "tools/editions/almanac_colophon.h"

#include <algorithm>

#include "pc/codepage.h"
#include "tools/editions/edition_pages.h"

namespace karvonel::editions {
namespace {

// The line-drawing, shade and block signs of the code page (0xB0 to 0xDF).
bool Drawing(uint8_t byte) { return byte >= 0xB0 && byte <= 0xDF; }

bool HasLetter(std::string_view utf8) {
    for (char ch : utf8) {
        const auto byte = static_cast<uint8_t>(ch);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || byte >= 0xC0)
            return true;
    }
    return false;
}

std::string RowBytes(const std::vector<Cell>& cells) {
    std::string bytes;
    for (const Cell& cell : cells) bytes.push_back(static_cast<char>(cell.code));
    return bytes;
}

// The exit text's lines, code page: its title line, then every row of its pages.
std::vector<std::string> ExitLines(const Edition& edition) {
    std::vector<std::string> lines;
    const TextEntry* exit_text = edition.FindText(kExitTextEntry);
    if (!exit_text) return lines;
    lines.push_back(exit_text->title);
    for (const Page& page : exit_text->pages) {
        for (const std::vector<Cell>& row : page.rows) lines.push_back(RowBytes(row));
    }
    return lines;
}

// The value after `label` (UTF-8, with its colon) on the line, up to a comma or a gap of two
// spaces; empty when the line does not name it.
std::string Labelled(const std::string& line, std::string_view label) {
    size_t at = line.find(label);
    while (at != std::string::npos && at > 0 && line[at - 1] != ' ') at = line.find(label, at + 1);
    if (at == std::string::npos) return {};
    size_t from = line.find_first_not_of(' ', at + label.size());
    if (from == std::string::npos) return {};
    size_t to = std::min(line.find(',', from), line.find("  ", from));
    std::string value = line.substr(from, to == std::string::npos ? std::string::npos : to - from);
    while (!value.empty() && value.back() == ' ') value.pop_back();
    return value;
}

}  // namespace

std::string TidiedLine(std::string_view code_page) {
    std::string bytes;
    for (char ch : code_page) {
        const auto byte = static_cast<uint8_t>(ch);
        const bool space = byte == ' ' || byte < 0x20 || byte == 0xFF || Drawing(byte);
        if (space) {
            if (!bytes.empty() && bytes.back() != ' ') bytes.push_back(' ');
        } else {
            bytes.push_back(ch);
        }
    }
    while (!bytes.empty() && bytes.back() == ' ') bytes.pop_back();
    return CodePageToUtf8(bytes);
}

Colophon ReadColophon(const Edition& edition) {
    Colophon colophon;
    const std::vector<std::string> lines = ExitLines(edition);
    for (const std::string& line : lines) {
        const std::string tidied = TidiedLine(line);
        if (HasLetter(tidied)) {
            colophon.title = tidied;
            break;
        }
    }
    if (colophon.title.empty()) {
        if (const TextEntry* menu = edition.FindText(kMainMenuEntry)) {
            std::string title = TidiedLine(menu->title);
            const size_t dash = title.rfind(" - ");
            if (dash != std::string::npos && dash > 0) title.resize(dash);
            if (HasLetter(title)) colophon.title = title;
        }
    }
    if (colophon.title.empty()) colophon.title = "Karvonel";

    for (const std::string& raw : lines) {
        // Gaps of two spaces or more part the fields of a line, as the exit text lines up
        // "Főszerkesztő: ..." and "Szerkesztő: ..." on one.
        const std::string line = CodePageToUtf8(raw);
        for (std::string_view label : {"Kiadja:", "Kiadó:"}) {
            const std::string value = Labelled(line, label);
            if (!value.empty() && colophon.publisher.empty()) colophon.publisher = value;
        }
        for (std::string_view label :
             {"Főszerkesztő:", "Szerkesztő:", "Szerkesztők:", "Szerkesztette:"}) {
            const std::string value = Labelled(line, label);
            if (!value.empty() && std::find(colophon.editors.begin(), colophon.editors.end(),
                                            value) == colophon.editors.end()) {
                colophon.editors.push_back(value);
            }
        }
    }
    return colophon;
}

}  // namespace karvonel::editions
