/*
 * Builds, as strings, the documents of an edition: one per text entry with its pages as sections,
 * one per picture, and the style sheet a book uses. TextDocument drives most of it, sending each
 * grid row through AppendRow and laying the drawn pictures over the rows. Names, titles and cells
 * come in as code page bytes and are turned to UTF-8 and escaped as they are put into markup. The
 * flavour settles what differs between outputs: XHTML or HTML, search, copies, file extension.
 * Links and image sources take their names from DocumentFile, InlinePictureFile, FullPictureFile
 * and CopyFile, so files must be stored under the names these give.
 */
#include "tools/editions/edition_pages.h"

#include <algorithm>
#include <cstdio>

#include "pc/codepage.h"
#include "tools/editions/site_style.h"
#include "viewer/page_tables.h"

namespace karvonel::editions {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Turns an entry's name into a file name stem that differs for each different name. A byte outside
// the kept set becomes '_' and two hex digits, and '_' is itself outside the set: "A B" gives
// "A_20B" while "A_B" gives "A_5FB". Existing links depend on this mapping, so a change to it
// renames the files.
std::string SafeStem(std::string_view name) {
    std::string stem;
    for (char ch : name) {
        // Unsigned, since a plain char may be negative for bytes from 0x80 up, and the shift below
        // would then give an index outside kHexDigits.
        const auto byte = static_cast<uint8_t>(ch);
        const bool kept = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                          (byte >= '0' && byte <= '9') || byte == '-' || byte == '.';
        if (kept) {
            stem.push_back(ch);
        } else {
            stem.push_back('_');
            stem.push_back(kHexDigits[byte >> 4]);
            stem.push_back(kHexDigits[byte & 15]);
        }
    }
    // "." and ".." stay file names inside the folder once a suffix follows; a leading dot
    // would make a hidden file.
    if (!stem.empty() && stem[0] == '.') stem.replace(0, 1, "_2E");
    // A bare "_" cannot clash with another name's stem, because elsewhere an underscore is
    // followed by two hex digits.
    if (stem.empty()) stem = "_";
    return stem;
}

// A length in the reader's pixels as `ch`: a cell is 1ch wide and 2ch high, 8 by 16 pixels.
std::string Ch(int pixels) {
    // Three decimals hold any eighth exactly, so no length is rounded: 12 pixels print as "1.500"
    // and end as "1.5ch".
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", pixels / 8.0);
    // The stripping of zeros stops at the decimal point, so 80 pixels go from "10.000" through
    // "10." to "10ch" and keep the zero of the ten.
    std::string value = text;
    while (value.back() == '0') value.pop_back();
    if (value.back() == '.') value.pop_back();
    return value + "ch";
}

// Two digits for each part, zeros kept, since CSS reads the places: {0, 128, 255} gives "#0080ff".
std::string Rgb(const std::array<uint8_t, 3>& colour) {
    char text[24];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour[0], colour[1], colour[2]);
    return text;
}

// The inks a page can show: ordinary text, link, and the four markup colours.
constexpr uint8_t kInks[] = {224, 225, 227, 228, 229, 230};
// Palette index of the background behind a link that is pointed at or has the focus; StyleSheet
// uses it as paper, so it is not among kInks.
constexpr uint8_t kSelectedPaper = 226;

// Writes everything up to and including </head>; the caller goes on with <body> and closes the
// document. The title must be plain UTF-8, not yet escaped, as it is escaped here.
std::string Head(const Flavour& flavour, const std::string& title) {
    std::string out;
    if (flavour.xhtml) {
        // An XML parser rejects a prefix that is not declared, so both namespaces stand on the
        // root element.
        out +=
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE html>\n"
            "<html xmlns=\"http://www.w3.org/1999/xhtml\" "
            "xmlns:epub=\"http://www.idpf.org/2007/ops\" lang=\"hu\" xml:lang=\"hu\">\n";
    } else {
        out += "<!DOCTYPE html>\n<html lang=\"hu\">\n";
    }
    // Empty elements are closed with " />" throughout, which XML demands and HTML ignores, so one
    // piece of markup serves both flavours.
    out += "<head>\n<meta charset=\"utf-8\" />\n";
    if (!flavour.xhtml) {
        out += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\" />\n";
    }
    out += "<title>" + Escaped(title) + "</title>\n";
    out +=
        "<link rel=\"stylesheet\" type=\"text/css\" href=\"" + std::string(kStyleFile) + "\" />\n";
    // Not deferred: the script sets the reader's chosen theme before the page is drawn.
    if (!flavour.xhtml) out += "<script src=\"" + std::string(kScriptFile) + "\"></script>\n";
    out += "</head>\n";
    return out;
}

// Address of the main menu's first page, or empty when the edition has no such entry; callers then
// leave the menu and back links out.
std::string MenuHref(const Edition& edition, const Flavour& flavour) {
    if (!edition.FindText(kMainMenuEntry)) return {};
    return DocumentFile(kMainMenuEntry, flavour) + "#p-1";
}

// The links under a page: previous and next page, back, the main menu, the search.
std::string Pager(const Edition& edition, const TextEntry& entry, int page,
                  const Flavour& flavour) {
    // Pages count from 1. All pages of an entry are sections of one document, so the neighbours
    // are reached by a fragment alone, such as "#p-3" from page 2.
    const int count = static_cast<int>(entry.pages.size());
    std::string out = "<nav class=\"pager\">";
    if (page > 1) {
        out += std::string("<a class=\"prev\" rel=\"prev\" href=\"#p-")
                   .append(std::to_string(page - 1)) +
               "\">\u25C4 Előző oldal</a>";
    } else {
        // On the first page the label stays as a span without a link, so the other links keep
        // their places from page to page; the last page does the same for the next link below.
        out += "<span class=\"prev off\">\u25C4 Előző oldal</span>";
    }
    if (page < count) {
        out += std::string(" <a class=\"next\" rel=\"next\" href=\"#p-")
                   .append(std::to_string(page + 1)) +
               "\">Következő oldal \u25BA</a>";
    } else {
        out += " <span class=\"next off\">Következő oldal \u25BA</span>";
    }
    const std::string menu = MenuHref(edition, flavour);
    // Without the script the back link takes the reader to the main menu.
    if (!flavour.xhtml && !menu.empty())
        out += " <a class=\"back\" href=\"" + menu + "\">Vissza</a>";
    if (!menu.empty()) out += " <a class=\"menu\" href=\"" + menu + "\">Menü</a>";
    if (flavour.search)
        out += " <a class=\"search\" href=\"" + std::string(kSearchFile) + "\">Keresés</a>";
    out += "</nav>\n";
    return out;
}

// The class for an ink, such as "k225"; StyleSheet writes its rules through the same function. The
// letter is needed because a CSS class selector cannot start with a bare digit.
std::string InkClass(uint8_t ink) { return std::string("k").append(std::to_string(ink)); }

// One grid row: runs of one link (or none), within them runs of one ink. Ordinary text is
// the row's own colour and needs no element.
void AppendRow(const Edition& edition, const Page& page, const std::vector<Cell>& cells,
               const Flavour& flavour, std::string& out) {
    // A row of nothing but spaces keeps its place on the page and is not read out.
    const bool blank =
        std::all_of(cells.begin(), cells.end(), [](const Cell& cell) { return cell.code == ' '; });
    out += blank ? "<div class=\"row\" aria-hidden=\"true\">" : "<div class=\"row\">";
    size_t i = 0;
    while (i < cells.size()) {
        // Takes the longest run of cells with the same link number, 0 standing for no link. With
        // "HELP" as link 1 in ink 225, the row "See HELP." becomes plain "See ", one <a
        // class="k225"> around HELP, and a plain ".".
        const uint8_t link = cells[i].link;
        size_t end = i;
        bool one_ink = true;
        while (end < cells.size() && cells[end].link == link) {
            // Compares with the run's first cell, so one_ink ends true only when the whole run has
            // a single ink. Such a link carries the ink class on the <a> itself.
            one_ink = one_ink && cells[end].ink == cells[i].ink;
            ++end;
        }
        auto ink_runs = [&](size_t from, size_t to) {
            size_t j = from;
            while (j < to) {
                size_t k = j;
                std::string text;
                // Bytes are gathered for the whole ink run and converted together by EscapedText,
                // which keeps the markup to one span per run instead of one per cell.
                while (k < to && cells[k].ink == cells[j].ink) {
                    text.push_back(static_cast<char>(cells[k].code));
                    ++k;
                }
                // No span where the colour is already right: ink 224 is the row's own, and a link
                // in one ink has its class on the <a>. A link of several inks gets spans inside
                // it.
                if (cells[j].ink == 224 || (link != 0 && one_ink)) {
                    out += EscapedText(text);
                } else {
                    out += "<span class=\"" + InkClass(cells[j].ink) + "\">" + EscapedText(text) +
                           "</span>";
                }
                j = k;
            }
        };
        if (link == 0) {
            ink_runs(i, end);
        } else {
            // Link numbers in cells start at 1, so link 1 is page.links[0]; a cell's number must
            // not exceed the size of page.links.
            const Link& record = page.links[link - 1];
            // An empty address still yields an <a>, with class "absent" and no href: the text
            // keeps its place and look but cannot be followed or reached by Tab.
            const std::string href = LinkHref(edition, record, flavour);
            out += "<a";
            std::string classes = href.empty() ? "absent" : "";
            if (one_ink && cells[i].ink != 224)
                classes += (classes.empty() ? "" : " ") + InkClass(cells[i].ink);
            if (!classes.empty()) out += " class=\"" + classes + "\"";
            if (!href.empty()) out += " href=\"" + href + "\"";
            // The target's own name goes along because the href holds only the encoded file name.
            out += " data-target=\"" + EscapedText(record.target) + "\"";
            if (record.kind == TargetKind::kText)
                out +=
                    std::string(" data-page=\"").append(std::to_string(record.opened_page)) + "\"";
            out += ">";
            ink_runs(i, end);
            out += "</a>";
        }
        i = end;
    }
    out += "</div>\n";
}

// The text of cells [from, to) of a row, spaces around it taken off and runs of spaces made one.
std::string RowText(const Page& page, int row, int from, int to) {
    // Rows count from 1, cells from 0. PictureAlt works rows out from pixel positions without
    // checking them, so a row off the grid is answered with empty text.
    if (row < 1 || row > kEditionRows) return {};
    const std::vector<Cell>& cells = page.rows[static_cast<size_t>(row - 1)];
    std::string bytes;
    // Both ends are clamped to the row, so a picture that reaches past the grid's edge still gives
    // the cells that exist.
    for (int c = std::max(from, 0); c < std::min<int>(to, static_cast<int>(cells.size())); ++c) {
        const char code = static_cast<char>(cells[static_cast<size_t>(c)].code);
        // Control codes count as spaces. A space is dropped at the start or after another space,
        // so "  Old   bridge " gives "Old bridge" once the last one is taken off.
        const bool space = code == ' ' || static_cast<uint8_t>(code) < 0x20;
        if (space && (bytes.empty() || bytes.back() == ' ')) continue;
        bytes.push_back(space ? ' ' : code);
    }
    while (!bytes.empty() && bytes.back() == ' ') bytes.pop_back();
    return CodePageToUtf8(bytes);
}

// Takes off spaces only, not tabs or line ends; text of nothing but spaces gives an empty string,
// which PictureLinkText treats as no text.
std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The keys a page of the site takes, said on the page; karvonel.js shows the note, since
// without it the keys do nothing more than the browser's own.
std::string KeysNote(const Edition& edition) {
    std::string out =
        "<footer class=\"keys\" id=\"keys\" hidden=\"hidden\"><p>Billentyűk: "
        "<kbd>PgDn</kbd> és <kbd>PgUp</kbd> a következő és az előző oldal, <kbd>Home</kbd> és "
        "<kbd>End</kbd> az első és az utolsó oldal, <kbd>Backspace</kbd> vissza";
    // The F key is named under the same condition as MenuHref gives an address, so the note never
    // offers a menu the edition lacks.
    if (edition.FindText(kMainMenuEntry)) out += ", <kbd>F</kbd> a főmenü";
    out +=
        ", <kbd>K</kbd> a keresés (a betűbillentyűk a lap tetején kikapcsolhatók). A "
        "<kbd>Tab</kbd> a linkeken lépked, az <kbd>Enter</kbd> megnyitja a kijelöltet.</p>"
        "</footer>\n";
    return out;
}

// UTF-8 text with its letters in upper case (the almanac's: ASCII, Latin-1, ő and ű), to
// compare a caption with a title whatever their case.
std::string Folded(const std::string& utf8) {
    // Going through the code page makes each letter one byte, so the loop can fold letter by
    // letter without decoding UTF-8.
    std::string bytes = Utf8ToCodePage(utf8);
    std::string out;
    for (char ch : bytes) {
        char32_t code = CodePageToUnicode(static_cast<uint8_t>(ch));
        // Latin-1 capitals stand 0x20 below their small letters, é (E9) to É (C9); F7 is the
        // division sign and has no capital. For ő and ű the capital is the code just before.
        if ((code >= U'a' && code <= U'z') || (code >= 0xE0 && code <= 0xFE && code != 0xF7))
            code -= 0x20;
        else if (code == 0x151 || code == 0x171)
            code -= 1;
        AppendUtf8(out, code);
    }
    return out;
}

}  // namespace

// The words by which the edition itself links to a picture: the first link to it, in the order of
// texts, pages and links, whose text is not blank. Empty when there is none. Each call may walk
// the whole edition.
std::string PictureLinkText(const Edition& edition, std::string_view name) {
    for (const TextEntry& text : edition.texts) {
        for (const Page& page : text.pages) {
            for (const Link& link : page.links) {
                if (link.kind != TargetKind::kPicture || link.target != name) continue;
                std::string shown = Trim(CodePageToUtf8(link.visible_text));
                if (!shown.empty()) return shown;
            }
        }
    }
    return {};
}

// Finds a description for a picture by trying, in order, the text of a link to it, the words left
// of it in its row, the words under it, and last its name. The result is UTF-8, not yet escaped,
// and never empty.
std::string PictureAlt(const Edition& edition, const TextEntry& entry, const Page& page,
                       const Picture& picture) {
    std::string alt = PictureLinkText(edition, picture.name);
    // The row and column of the picture's sequence: its caption stands before it there.
    const int row = (picture.y - 100) / 16;
    // With y 132 and x 92 this gives row 2 and column 10, so the caption is sought in cells 0 to 9
    // of the second row.
    const int column = (picture.x - 12) / 8;
    if (alt.empty()) {
        alt = RowText(page, row, 0, column);
        // The page's heading beside a picture, in capitals, repeating the title or its first
        // words, names the page and not the picture; a name beside a portrait names both.
        const std::string folded = Folded(alt);
        // folded == alt holds only for a caption without small letters, and rfind at 0 tests for a
        // prefix. Under the title "Budapest hídjai" the caption "BUDAPEST" is dropped, while
        // "Budapest" is kept.
        if (!alt.empty() && folded == alt && Folded(DisplayTitle(entry)).rfind(folded, 0) == 0)
            alt.clear();
    }
    if (alt.empty() && picture.drawn) {
        // The first row wholly below the picture, its bottom edge rounded up: a picture 40 pixels
        // high at the grid's top touches rows 1 to 3, and (40 + 15) / 16 + 1 gives row 4.
        const int below = (picture.top + picture.height - kGridTop + 15) / 16 + 1;
        // The left edge is rounded down and the right edge up, so cells the picture covers in part
        // count too: 12 pixels in and 20 wide gives cells 1 to 3.
        const int left = (picture.left - kGridLeft) / 8;
        const int right = (picture.left + picture.width - kGridLeft + 7) / 8;
        alt = RowText(page, below, left, right);
    }
    if (alt.empty()) alt = "Kép: " + CodePageToUtf8(picture.name);
    return alt;
}

// Names the document of a text or a picture alike, so a text and a picture of one edition must not
// share a name. Where the flavour asks for it, the main menu becomes the index document, and links
// to it follow because they are named here too.
std::string DocumentFile(std::string_view name, const Flavour& flavour) {
    if (flavour.main_menu_is_index && name == kMainMenuEntry)
        return "index" + std::string(flavour.extension);
    return SafeStem(name) + std::string(flavour.extension);
}

std::string InlinePictureFile(std::string_view name) { return "img/" + SafeStem(name) + ".png"; }
std::string FullPictureFile(std::string_view name) { return "img/" + SafeStem(name) + "-full.png"; }
// SafeStem keeps dots, so a copied file keeps its extension: "GAME.EXE" gives "files/GAME.EXE".
std::string CopyFile(std::string_view name) { return "files/" + SafeStem(name); }

// Fits element text and attributes in double quotes; a single quote passes unchanged, so
// attributes must not be written in single quotes. Going byte by byte is enough, as the bytes of a
// longer UTF-8 character are all 0x80 or above and cannot match a case.
std::string Escaped(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (char ch : utf8) {
        switch (ch) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out.push_back(ch);
        }
    }
    return out;
}

// For code page bytes only. Text that is already UTF-8 goes to Escaped, or it would be converted
// twice and its accented letters spoiled.
std::string EscapedText(std::string_view code_page) { return Escaped(CodePageToUtf8(code_page)); }

// The title without the spaces around it, or the entry's name when the title is blank. The result
// is not escaped; Folded in PictureAlt needs it so.
std::string DisplayTitle(const TextEntry& entry) {
    std::string title = CodePageToUtf8(entry.title);
    const size_t first = title.find_first_not_of(' ');
    if (first == std::string::npos) return CodePageToUtf8(entry.name);
    const size_t last = title.find_last_not_of(' ');
    return title.substr(first, last - first + 1);
}

// Empty means the link leads nowhere in this flavour: an absent target, a search link without a
// search page, or a file link where copies are left out. AppendRow turns that into an "absent"
// link.
std::string LinkHref(const Edition& edition, const Link& link, const Flavour& flavour) {
    switch (link.kind) {
        case TargetKind::kText:
            return DocumentFile(link.target, flavour) +
                   std::string("#p-").append(std::to_string(link.opened_page));
        case TargetKind::kPicture: return DocumentFile(link.target, flavour);
        case TargetKind::kResults: return flavour.search ? std::string(kSearchFile) : std::string();
        case TargetKind::kCopy: return flavour.copies ? CopyFile(link.target) : std::string();
        case TargetKind::kAbsent: break;
    }
    (void)edition;
    return {};
}

std::string TextDocument(const Edition& edition, const TextEntry& entry, const Flavour& flavour) {
    std::string out = Head(flavour, DisplayTitle(entry));
    out += "<body>\n<main data-entry=\"" + EscapedText(entry.name) + "\">\n";
    // The entry's title heads the document; each page's band is a heading of its own.
    out += "<h1 class=\"vh\">" + Escaped(DisplayTitle(entry)) + "</h1>\n";
    const std::string header = EscapedText(entry.header);
    for (size_t p = 0; p < entry.pages.size(); ++p) {
        const Page& page = entry.pages[p];
        const int number = static_cast<int>(p) + 1;
        const std::string n = std::to_string(number);
        // The id "p-" and number is what Pager, MenuHref and LinkHref point at, so the form must
        // change in all of them together.
        out += "<section id=\"p-" + n + "\" class=\"page\" data-page=\"" + n + "\" aria-label=\"" +
               n + ". oldal\">\n";
        // The counter takes a 16-bit page number; without the cap, page 65536 would wrap round to
        // 0. The total comes from the entry's directory_pages, not from the number of pages held
        // here.
        out += "<h2 class=\"band\"><span class=\"title\">" + header +
               "</span> <span class=\"counter\">" +
               EscapedText(PageCounterText(static_cast<uint16_t>(std::min(number, 0xFFFF)),
                                           entry.directory_pages)) +
               "</span></h2>\n<div class=\"grid\">\n";
        // Rows go in before the pictures, which are placed absolutely in the same grid and so lie
        // over the text.
        for (const std::vector<Cell>& row : page.rows) AppendRow(edition, page, row, flavour, out);
        // Last to first, so that where pictures overlap the first of the page is on top, as
        // the reader draws them.
        for (size_t k = page.pictures.size(); k-- > 0;) {
            const Picture& picture = page.pictures[k];
            if (!picture.drawn) continue;
            // Offsets are taken from the grid's corner and given in ch, so a picture keeps to its
            // cells when the font size changes: one 20 pixels right of the grid's edge stands at
            // 2.5ch.
            out += "<img class=\"pic\" src=\"" + InlinePictureFile(picture.name) + "\" alt=\"" +
                   Escaped(PictureAlt(edition, entry, page, picture)) +
                   "\" style=\"left:" + Ch(picture.left - kGridLeft) +
                   ";top:" + Ch(picture.top - kGridTop) + ";width:" + Ch(picture.width) +
                   ";height:" + Ch(picture.height) + "\" />\n";
        }
        out += "</div>\n";
        out += Pager(edition, entry, number, flavour);
        out += "</section>\n";
    }
    out += "</main>\n";
    if (!flavour.xhtml) out += KeysNote(edition);
    out += "</body>\n</html>\n";
    return out;
}

// With a width or height of 0 or less the page has no image but keeps its heading and links, so
// links to the picture still open something. The name is in code page bytes.
std::string PictureDocument(const Edition& edition, std::string_view name, int width, int height,
                            const Flavour& flavour) {
    const std::string shown = EscapedText(name);
    std::string out = Head(flavour, CodePageToUtf8(name));
    out += "<body>\n<main data-entry=\"" + shown + "\" class=\"picture\">\n";
    out += "<section id=\"p-1\" class=\"page full\">\n<h1 class=\"band\"><span class=\"title\">" +
           EscapedText(CentredHeaderText(name)) + "</span></h1>\n";
    if (width > 0 && height > 0) {
        // Only the link text and the name are tried here, since the picture stands alone, with no
        // page around it to hold a caption.
        std::string alt = PictureLinkText(edition, name);
        if (alt.empty()) alt = "Kép: " + CodePageToUtf8(name);
        out += "<img class=\"full\" src=\"" + FullPictureFile(name) + "\" alt=\"" + Escaped(alt) +
               "\" style=\"width:" + Ch(width) + ";height:" + Ch(height) + "\" />\n";
    }
    // A picture has one page, so there are no previous and next links as in Pager.
    out += "<nav class=\"pager\">";
    const std::string menu = MenuHref(edition, flavour);
    if (!flavour.xhtml && !menu.empty())
        out += "<a class=\"back\" href=\"" + menu + "\">Vissza</a> ";
    if (!menu.empty()) out += "<a class=\"menu\" href=\"" + menu + "\">Menü</a>";
    out += "</nav>\n</section>\n</main>\n";
    if (!flavour.xhtml) out += KeysNote(edition);
    out += "</body>\n</html>\n";
    return out;
}

// The site's style sheet comes whole from SiteStyleSheet; the rules below serve the XHTML flavour.
// Lengths are in ch, on the same scale as Ch, so text, bands and pictures stay aligned at any font
// size.
std::string StyleSheet(const Edition& edition, const Flavour& flavour) {
    if (!flavour.xhtml) return SiteStyleSheet(edition);
    const auto& palette = edition.page_palette;
    std::string css;
    css += "html { background: #10131c; }\n";
    // The layout holds only in a fixed-width font, where a character is 1ch wide; the line height
    // of 2ch gives the cell its height.
    css += "body { margin: 0; padding: 1ch 0; color: " + Rgb(palette[224]) +
           "; font-family: \"DejaVu Sans Mono\", \"Liberation Mono\", \"Courier New\", monospace; "
           "font-size: 16px; line-height: 2ch; }\n";
    css += "main { display: block; }\n";
    css +=
        ".vh { position: absolute; width: 1px; height: 1px; overflow: hidden; clip: rect(0 0 0 0); "
        "}\n";
    css +=
        ".page { position: relative; width: 80ch; margin: 0 auto 3ch auto; padding: 1ch 1ch 1ch "
        "1ch; "
        "background: " +
        Rgb(palette[0]) + "; }\n";
    css += ".band { position: relative; height: 2ch; margin: 0 0 2.5ch 0; font: inherit; color: " +
           Rgb(palette[1]) + "; white-space: pre; }\n";
    // The header band stands at x 41 and the page counter at x 525, the grid from x 11.
    css += ".band .title { position: absolute; left: " + Ch(41 - 1 - kGridLeft) + "; }\n";
    // The 1 taken off turns an x counted from 1 into an offset. With the grid from x 11, the title
    // lies 30 pixels in, 3.75ch, and the counter 514 pixels, 64.25ch.
    css += ".band .counter { position: absolute; left: " + Ch(525 - 1 - kGridLeft) + "; }\n";
    // 80 cells by 18 rows of 2ch. Being positioned, the grid is also the origin for the left and
    // top of the pictures inside it.
    css += ".grid { position: relative; width: 80ch; height: 36ch; }\n";
    // Spaces place the words in their columns, so they must not be collapsed as a browser does by
    // default.
    css += ".row { height: 2ch; white-space: pre; }\n";
    for (uint8_t ink : kInks)
        css += std::string(".").append(InkClass(ink)) + " { color: " + Rgb(palette[ink]) + "; }\n";
    css += "a { color: inherit; text-decoration: none; }\n";
    // The [href] part leaves absent links out, so they do not light up as if they could be opened.
    css += "a[href]:hover, a[href]:focus { background: " + Rgb(palette[kSelectedPaper]) +
           "; outline: none; }\n";
    css += "a.absent { cursor: default; }\n";
    css += "img.pic { position: absolute; image-rendering: pixelated; }\n";
    css += "img.full { display: block; image-rendering: pixelated; }\n";
    css += ".pager { margin-top: 1ch; white-space: pre-wrap; }\n";
    css += ".pager a, .pager span { margin-right: 2ch; }\n";
    css += ".pager a { color: " + Rgb(palette[225]) + "; }\n";
    css += ".pager .off { color: #555a66; }\n";
    if (flavour.search) {
        css += ".search-page form { margin: 1ch 0 2ch 0; }\n";
        css +=
            ".search-page input { font: inherit; background: #000; color: inherit; border: 1px "
            "solid " +
            Rgb(palette[225]) + "; width: 50ch; }\n";
        css += ".search-page button { font: inherit; }\n";
        css += "#results { margin: 0; padding-left: 0; list-style: none; }\n";
        css += "#results li { white-space: pre; }\n";
        css += "#results a { color: " + Rgb(palette[225]) + "; }\n";
        css += ".heading { color: " + Rgb(palette[230]) + "; }\n";
    }
    return css;
}

}  // namespace karvonel::editions
