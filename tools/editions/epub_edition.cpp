// The book: a fixed-layout EPUB 3 whose every page is one page of the reader, its 80-column
// grid with the pictures where the reader draws them, scaled by the e-reader as a whole.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>

#include "pc/codepage.h"
#include "tools/editions/almanac_colophon.h"
#include "tools/editions/edition_date.h"
#include "tools/editions/edition_pages.h"
#include "tools/editions/editions.h"
#include "tools/editions/zip_writer.h"

namespace karvonel::editions {
namespace {

const Flavour kBook{true, ".xhtml", false, false, false};
constexpr char kContentFolder[] = "OEBPS/";
constexpr char kNavFile[] = "nav.xhtml";
constexpr char kCoverFile[] = "cover.xhtml";
constexpr char kBookStyle[] = "book.css";

// A page of the book in CSS pixels, 4:3: the reader's 640 by 480 screen with a margin, wide
// enough for the grid's last two columns, which run past the screen's right edge. The
// e-reader scales the page to its screen as a whole.
constexpr int kPageWidth = 672;
constexpr int kPageHeight = 504;
// Where a text page puts the reader's screen pixel (0, 0): the grid's 640 pixels centred, the
// header band 16 pixels from the top (the screen above it shows only the background).
constexpr int kTextLeft = (kPageWidth - 8 * kEditionColumns) / 2 - kGridLeft;
constexpr int kBandTop = 16;
constexpr int kTextTop = kBandTop - 79;
// A full-screen picture's screen, centred.
constexpr int kScreenLeft = (kPageWidth - 640) / 2;
constexpr int kScreenTop = (kPageHeight - 480) / 2;
// The line under the grid with the links to the pages before and after.
constexpr int kPagerTop = kPageHeight - 16 - 16;

constexpr char kContainer[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<container version=\"1.0\" xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\">\n"
    "<rootfiles>\n<rootfile full-path=\"OEBPS/content.opf\" "
    "media-type=\"application/oebps-package+xml\"/>\n</rootfiles>\n</container>\n";

// The same almanac gives the same identifier: a name-based UUID from its texts.
std::string Identifier(const Edition& edition) {
    // Two 64-bit sums run over the same bytes from different starts, and the second adds a
    // constant at each step so that they do not move alike. Multiplication wraps, as unsigned
    // arithmetic allows. The order of the entries counts too: reordering them, or changing a
    // constant here, makes the book a different one to a reading program.
    uint64_t a = 0xcbf29ce484222325ull;
    uint64_t b = 0x84222325cbf29ce4ull;
    auto mix = [&](std::string_view bytes) {
        for (char ch : bytes) {
            a = (a ^ static_cast<uint8_t>(ch)) * 0x100000001b3ull;
            b = (b ^ static_cast<uint8_t>(ch)) * 0x100000001b3ull + 0x9e3779b97f4a7c15ull;
        }
    };
    for (const Edition::Searched& entry : edition.searched) {
        mix(entry.name);
        mix(entry.bytes);
    }
    // Version 5 and the RFC 4122 variant, so that the value is a well-formed UUID.
    a = (a & ~0xF000ull) | 0x5000ull;
    // Only the marked bits are replaced: low bits 1234 of the first sum become 5234, and top bits
    // f123 of the second become b123.
    b = (b & ~(0xC000ull << 48)) | (0x8000ull << 48);
    char text[48];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(a >> 32),
                  static_cast<unsigned>((a >> 16) & 0xFFFF), static_cast<unsigned>(a & 0xFFFF),
                  static_cast<unsigned>(b >> 48),
                  static_cast<unsigned long long>(b & 0xFFFFFFFFFFFFull));
    return std::string("urn:uuid:") + text;
}

// When the book was made; SOURCE_DATE_EPOCH fixes it for a reproducible file (the command
// has refused a value that gives no date).
std::string Modified() { return IsoDate(EditionDateNow().seconds); }

std::string Px(int pixels) { return std::to_string(pixels) + "px"; }

// ---- Colours: the reader's own, each ink made just light enough (or dark enough) to read on
// its paper at the contrast WCAG AA asks of text (4.5:1).

using Rgb = std::array<uint8_t, 3>;

double Luminance(const Rgb& colour) {
    double sum = 0;
    const double weights[3] = {0.2126, 0.7152, 0.0722};
    for (size_t c = 0; c < 3; ++c) {
        const double v = colour[c] / 255.0;
        sum += weights[c] * (v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
    }
    return sum;
}

double Contrast(const Rgb& a, const Rgb& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb Readable(const Rgb& ink, const Rgb& paper) {
    constexpr double kLeast = 4.6;  // a little above 4.5, for the rounding of the hex value
    if (Contrast(ink, paper) >= kLeast) return ink;
    const bool lighten = Luminance(paper) < 0.18;
    Rgb best = lighten ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
    for (int step = 1; step <= 64; ++step) {
        Rgb mixed;
        for (size_t c = 0; c < 3; ++c) {
            const int target = lighten ? 255 : 0;
            mixed[c] = static_cast<uint8_t>(ink[c] + (target - ink[c]) * step / 64);
        }
        if (Contrast(mixed, paper) >= kLeast) {
            best = mixed;
            break;
        }
    }
    return best;
}

std::string Hex(const Rgb& colour) {
    char text[24];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour[0], colour[1], colour[2]);
    return text;
}

constexpr uint8_t kBookInks[] = {224, 225, 227, 228, 229, 230};

std::string BookStyle(const Edition& edition) {
    const auto& palette = edition.page_palette;
    const Rgb paper = palette[0];
    std::string css;
    css += "html, body { margin: 0; padding: 0; }\n";
    css += "body { width: " + Px(kPageWidth) + "; height: " + Px(kPageHeight) +
           "; background: " + Hex(paper) + "; color: " + Hex(Readable(palette[224], paper)) +
           "; font-family: \"DejaVu Sans Mono\", \"Liberation Mono\", \"Courier New\", "
           "monospace; font-size: 13px; line-height: 16px; }\n";
    // 13 pixels of a monospaced face are at most 8 wide: each run stands at its own cell, so
    // a row keeps its columns whatever the face.
    css += ".page { position: relative; width: " + Px(kPageWidth) + "; height: " + Px(kPageHeight) +
           "; margin: 0; overflow: visible; }\n";
    css +=
        "h1 { position: absolute; top: " + Px(kBandTop) +
        "; margin: 0; font: inherit; white-space: pre; color: " + Hex(Readable(palette[1], paper)) +
        "; }\n";
    css += ".counter { position: absolute; top: " + Px(kBandTop) +
           "; left: " + Px(525 - 1 + kTextLeft) +
           "; margin: 0; color: " + Hex(Readable(palette[1], paper)) + "; }\n";
    css += ".row { position: absolute; left: 0; height: 16px; margin: 0; }\n";
    css += ".row span, .row a { position: absolute; top: 0; white-space: pre; }\n";
    for (uint8_t ink : kBookInks) {
        css += ".k" + std::to_string(ink) + " { color: " + Hex(Readable(palette[ink], paper)) +
               "; }\n";
    }
    css += "a { color: " + Hex(Readable(palette[225], paper)) + "; text-decoration: underline; }\n";
    css += "img { position: absolute; image-rendering: pixelated; }\n";
    css += ".pager { position: absolute; left: " + Px(kTextLeft + kGridLeft) +
           "; top: " + Px(kPagerTop) + "; margin: 0; white-space: pre; }\n";
    css += ".pager a, .pager span { margin-right: 16px; }\n";
    css +=
        ".hidden { position: absolute; left: 0; top: 0; width: 1px; height: 1px; "
        "overflow: hidden; clip: rect(0 0 0 0); white-space: nowrap; }\n";
    return css;
}

// ---- Files and links.

// The document of reader page `page` (from 1) of a text entry.
std::string PageFile(std::string_view name, int page) {
    Flavour flavour = kBook;
    const std::string extension = "-" + std::to_string(page) + ".xhtml";
    flavour.extension = extension;
    return DocumentFile(name, flavour);
}

std::string BookHref(const Edition& edition, const Link& link) {
    switch (link.kind) {
        case TargetKind::kText:
            return edition.FindText(link.target) ? PageFile(link.target, link.opened_page)
                                                 : std::string();
        case TargetKind::kPicture: return DocumentFile(link.target, kBook);
        case TargetKind::kResults:
        case TargetKind::kCopy:
        case TargetKind::kAbsent: break;
    }
    return {};
}

std::string Document(const std::string& title, const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE html>\n"
           "<html xmlns=\"http://www.w3.org/1999/xhtml\" "
           "xmlns:epub=\"http://www.idpf.org/2007/ops\" lang=\"hu\" xml:lang=\"hu\">\n"
           "<head>\n<meta charset=\"utf-8\" />\n<meta name=\"viewport\" content=\"width=" +
           std::to_string(kPageWidth) + ", height=" + std::to_string(kPageHeight) +
           "\" />\n<title>" + Escaped(title) +
           "</title>\n<link rel=\"stylesheet\" "
           "type=\"text/css\" href=\"" +
           kBookStyle + "\" />\n</head>\n" + body + "</html>\n";
}

// One grid row: runs of one link and one ink, each at its own cell; paper is left out.
void AppendBookRow(const Edition& edition, const Page& page, const std::vector<Cell>& cells,
                   int row, std::string& out) {
    std::string runs;
    size_t i = 0;
    while (i < cells.size()) {
        size_t end = i;
        while (end < cells.size() && cells[end].link == cells[i].link &&
               cells[end].ink == cells[i].ink)
            ++end;
        const uint8_t link = cells[i].link;
        size_t from = i, to = end;
        if (link == 0) {
            while (from < to && cells[from].code == ' ') ++from;
            while (to > from && cells[to - 1].code == ' ') --to;
        }
        if (from < to) {
            std::string text;
            for (size_t k = from; k < to; ++k) text.push_back(static_cast<char>(cells[k].code));
            const std::string left =
                " style=\"left:" + Px(kTextLeft + kGridLeft + 8 * static_cast<int>(from)) + "\"";
            const std::string ink = cells[from].ink == 224
                                        ? std::string()
                                        : " class=\"k" + std::to_string(cells[from].ink) + "\"";
            const std::string href =
                link != 0 ? BookHref(edition, page.links[link - 1]) : std::string();
            if (!href.empty()) {
                runs += "<a href=\"" + href + "\"" + ink + left + ">" + EscapedText(text) + "</a>";
            } else {
                runs += "<span" + ink + left + ">" + EscapedText(text) + "</span>";
            }
        }
        i = end;
    }
    if (runs.empty()) return;
    out += "<p class=\"row\" style=\"top:" + Px(kTextTop + kGridTop + 16 * row) + "\">" + runs +
           "</p>\n";
}

std::string TextPage(const Edition& edition, const TextEntry& entry, size_t index) {
    const Page& page = entry.pages[index];
    const int number = static_cast<int>(index) + 1;
    const int count = static_cast<int>(entry.pages.size());
    const std::string title = DisplayTitle(entry);
    // The band's title as the reader shows it, centred in its 52 columns (a longer title is
    // cut there, as in the band; the document's title holds all of it). An empty band shows
    // the entry's name.
    const size_t lead = std::min(entry.header.find_first_not_of(' '), entry.header.size());
    const size_t last = entry.header.find_last_not_of(' ');
    std::string band = last == std::string::npos
                           ? std::string()
                           : EscapedText(entry.header.substr(lead, last - lead + 1));
    if (band.empty()) band = Escaped(title);
    std::string body = "<body>\n<section class=\"page\" epub:type=\"chapter\" aria-label=\"" +
                       std::to_string(number) + ". oldal\">\n";
    body += "<h1 style=\"left:" + Px(kTextLeft + 41 - 1 + 8 * static_cast<int>(lead)) + "\">" +
            band + "</h1>\n";
    body += "<p class=\"counter\">" +
            EscapedText(PageCounterText(static_cast<uint16_t>(std::min(number, 0xFFFF)),
                                        entry.directory_pages)) +
            "</p>\n";
    for (int row = 0; row < kEditionRows; ++row)
        AppendBookRow(edition, page, page.rows[static_cast<size_t>(row)], row, body);
    // Last to first, so that where pictures overlap the first of the page is on top, as the
    // reader draws them.
    for (size_t k = page.pictures.size(); k-- > 0;) {
        const Picture& picture = page.pictures[k];
        if (!picture.drawn) continue;
        body += "<img src=\"" + InlinePictureFile(picture.name) + "\" alt=\"" +
                Escaped(PictureAlt(edition, entry, page, picture)) +
                "\" style=\"left:" + Px(kTextLeft + picture.left) +
                ";top:" + Px(kTextTop + picture.top) + ";width:" + Px(picture.width) +
                ";height:" + Px(picture.height) + "\" />\n";
    }
    body += "<nav class=\"pager\" aria-label=\"Lapozás\">";
    if (number > 1)
        body += "<a href=\"" + PageFile(entry.name, number - 1) + "\">\u25C4 Előző oldal</a>";
    if (number < count)
        body += "<a href=\"" + PageFile(entry.name, number + 1) + "\">Következő oldal \u25BA</a>";
    if (edition.FindText(kMainMenuEntry) && entry.name != kMainMenuEntry)
        body += "<a href=\"" + PageFile(kMainMenuEntry, 1) + "\">Főmenü</a>";
    body += "</nav>\n</section>\n</body>\n";
    return Document(title + " \u2013 " + std::to_string(number) + ". oldal", body);
}

// A picture as ShowPicture shows it: the screen's pixels from the top, centred on the page.
std::string ScreenPage(const std::string& heading, const std::string& png, int width, int height,
                       bool cover) {
    std::string body = std::string("<body>\n<section class=\"page\" epub:type=\"") +
                       (cover ? "cover" : "figure") + "\">\n<h1 class=\"hidden\">" +
                       Escaped(heading) + "</h1>\n";
    if (width > 0 && height > 0) {
        body += "<img src=\"" + png + "\" alt=\"" + Escaped(heading) +
                "\" style=\"left:" + Px(kScreenLeft) + ";top:" + Px(kScreenTop) +
                ";width:" + Px(width) + ";height:" + Px(height) + "\" />\n";
    }
    body += "</section>\n</body>\n";
    return Document(heading, body);
}

// ---- The contents.

std::string LinkLabel(const Edition& edition, const Link& link) {
    std::string label = TidiedLine(link.visible_text);
    if (label.empty()) {
        if (const TextEntry* target = edition.FindText(link.target)) label = DisplayTitle(*target);
    }
    return label.empty() ? CodePageToUtf8(link.target) : label;
}

// A page's links in reading order. Where two or more rows running together hold two links or
// more each, and each begins its links at columns the first of them uses (a menu set in
// columns), those links are read column by column; every other link where it stands.
std::vector<const Link*> ReadingOrder(const Page& page) {
    std::map<int, std::vector<const Link*>> by_row;
    for (const Link& link : page.links) by_row[link.start_row].push_back(&link);
    std::vector<const Link*> order;
    auto columns_of = [](const std::vector<const Link*>& links) {
        std::set<int> columns;
        for (const Link* link : links) columns.insert(link->start_column);
        return columns;
    };
    for (auto it = by_row.begin(); it != by_row.end();) {
        const std::set<int> columns = columns_of(it->second);
        auto last = it;
        if (it->second.size() >= 2) {
            for (auto next = std::next(it); next != by_row.end(); ++next) {
                const std::set<int> these = columns_of(next->second);
                const bool aligned =
                    next->first == std::prev(next)->first + 1 && next->second.size() >= 2 &&
                    std::includes(columns.begin(), columns.end(), these.begin(), these.end());
                if (!aligned) break;
                last = next;
            }
        }
        if (last == it) {
            for (const Link* link : it->second) order.push_back(link);
            ++it;
            continue;
        }
        const auto after = std::next(last);
        for (int column : columns) {
            for (auto row = it; row != after; ++row) {
                for (const Link* link : row->second) {
                    if (link->start_column == column) order.push_back(link);
                }
            }
        }
        it = after;
    }
    return order;
}

// The text entries a menu's links lead to, once each, in reading order.
std::vector<const Link*> MenuLinks(const TextEntry& entry) {
    std::vector<const Link*> links;
    std::set<std::string> seen;
    for (const Page& page : entry.pages) {
        for (const Link* link : ReadingOrder(page)) {
            if (link->kind != TargetKind::kText || link->target == entry.name) continue;
            if (seen.insert(link->target).second) links.push_back(link);
        }
    }
    return links;
}

// One place of the contents: an entry, the label its menu gives it, and what lies under it.
struct ContentsItem {
    const TextEntry* entry = nullptr;
    std::string label;
    std::string href;
    std::vector<ContentsItem> children;
};

// The contents: the main menu, under it the entries it links, and under each of those the
// entries that section's menu links (each entry listed once, at its first place); then the
// entries no menu leads to. The book's reading order follows it.
std::vector<ContentsItem> Contents(const Edition& edition) {
    std::vector<ContentsItem> items;
    std::set<std::string> listed;
    auto href_of = [&](const Link& link) { return BookHref(edition, link); };
    if (const TextEntry* menu = edition.FindText(kMainMenuEntry)) {
        ContentsItem top{menu, DisplayTitle(*menu), PageFile(menu->name, 1), {}};
        listed.insert(menu->name);
        const std::vector<const Link*> sections = MenuLinks(*menu);
        for (const Link* link : sections) listed.insert(link->target);
        for (const Link* section : sections) {
            const TextEntry* entry = edition.FindText(section->target);
            ContentsItem item{entry, LinkLabel(edition, *section), href_of(*section), {}};
            for (const Link* link : MenuLinks(*entry)) {
                if (!listed.insert(link->target).second) continue;
                item.children.push_back(ContentsItem{
                    edition.FindText(link->target), LinkLabel(edition, *link), href_of(*link), {}});
            }
            top.children.push_back(std::move(item));
        }
        items.push_back(std::move(top));
    }
    for (const TextEntry& text : edition.texts) {
        if (listed.count(text.name) != 0) continue;
        items.push_back(ContentsItem{&text, DisplayTitle(text), PageFile(text.name, 1), {}});
    }
    return items;
}

// An item comes before its children, and they come before its next sibling: menu, A, A's children,
// B.
void AppendReadingOrder(const std::vector<ContentsItem>& items,
                        std::vector<const TextEntry*>& order) {
    for (const ContentsItem& item : items) {
        order.push_back(item.entry);
        AppendReadingOrder(item.children, order);
    }
}

void AppendContents(const std::vector<ContentsItem>& items, std::string& out) {
    out += "<ol>\n";
    for (const ContentsItem& item : items) {
        out += "<li><a href=\"" + item.href + "\">" + Escaped(item.label) + "</a>";
        // The nested list has to stand inside its parent's li, after the link, and is left out
        // when there are no children so that no empty list is written for them.
        if (!item.children.empty()) {
            out += "\n";
            AppendContents(item.children, out);
        }
        out += "</li>\n";
    }
    out += "</ol>\n";
}

std::string Navigation(const std::vector<ContentsItem>& contents, bool cover) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE html>\n"
        "<html xmlns=\"http://www.w3.org/1999/xhtml\" xmlns:epub=\"http://www.idpf.org/2007/ops\" "
        "lang=\"hu\" xml:lang=\"hu\">\n<head>\n<meta charset=\"utf-8\" "
        "/>\n<title>Tartalom</title>\n"
        "</head>\n<body>\n<nav epub:type=\"toc\" id=\"toc\">\n<h1>Tartalom</h1>\n";
    AppendContents(contents, out);
    out +=
        "</nav>\n<nav epub:type=\"landmarks\" id=\"landmarks\" hidden=\"hidden\">\n"
        "<h2>Tájékozódás</h2>\n<ol>\n";
    if (cover)
        out +=
            "<li><a epub:type=\"cover\" href=\"" + std::string(kCoverFile) + "\">Borító</a></li>\n";
    if (!contents.empty()) {
        out += "<li><a epub:type=\"bodymatter\" href=\"" + contents.front().href + "\">" +
               Escaped(contents.front().label) + "</a></li>\n";
    }
    out += "</ol>\n</nav>\n</body>\n</html>\n";
    return out;
}

}  // namespace

std::string EpubEdition(Archive& archive, const Edition& edition, const BookOptions& options) {
    struct Item {
        std::string id;
        std::string href;
        std::string media_type;
        bool spine = false;
        std::string properties;
    };
    std::vector<Item> items;
    Files files;
    const std::vector<ContentsItem> contents = Contents(edition);
    std::vector<const TextEntry*> order;
    AppendReadingOrder(contents, order);
    const Colophon colophon = ReadColophon(edition);
    const std::string title = options.title.empty() ? colophon.title : options.title;

    // The cover: the almanac's title picture, full screen, as the first page.
    const PictureUse use = UsedPictures(edition);
    std::set<std::string> screens = use.linked_names;
    const bool has_title_picture = FindEntry(edition.directory, kTitlePicture) != 0;
    if (has_title_picture) screens.insert(kTitlePicture);
    std::map<std::string, FullPicture> shown;
    for (const std::string& name : screens) shown[name] = FullPng(archive, edition, name);
    const auto cover = shown.find(kTitlePicture);
    const bool has_cover = cover != shown.end() && !cover->second.png.empty();
    if (has_cover) {
        files[kCoverFile] = ScreenPage(title, FullPictureFile(kTitlePicture), cover->second.width,
                                       cover->second.height, true);
        items.push_back(Item{"cover", kCoverFile, "application/xhtml+xml", true, ""});
    }

    int text_id = 0;
    for (const TextEntry* text : order) {
        ++text_id;
        for (size_t p = 0; p < text->pages.size(); ++p) {
            const std::string href = PageFile(text->name, static_cast<int>(p) + 1);
            files[href] = TextPage(edition, *text, p);
            // Appended, not "t" + to_string(): GCC 12 warns falsely of an overlapping copy.
            std::string id = "t";
            id += std::to_string(text_id);
            id += '-';
            id += std::to_string(p + 1);
            items.push_back(Item{id, href, "application/xhtml+xml", true, ""});
        }
    }
    int picture_id = 0;
    for (auto& [name, picture] : shown) {
        ++picture_id;
        if (use.linked_names.count(name) != 0) {
            const std::string href = DocumentFile(name, kBook);
            std::string label = PictureLinkText(edition, name);
            if (label.empty()) label = CodePageToUtf8(name);
            files[href] =
                ScreenPage(label, FullPictureFile(name), picture.width, picture.height, false);
            items.push_back(
                Item{"v" + std::to_string(picture_id), href, "application/xhtml+xml", true, ""});
        }
        if (!picture.png.empty()) {
            items.push_back(Item{"f" + std::to_string(picture_id), FullPictureFile(name),
                                 "image/png", false,
                                 has_cover && name == kTitlePicture ? "cover-image" : ""});
            files[FullPictureFile(name)] = std::move(picture.png);
        }
    }
    for (const std::string& name : use.inline_names) {
        std::string png = InlinePng(archive, edition, name);
        if (png.empty()) continue;
        files[InlinePictureFile(name)] = std::move(png);
        items.push_back(Item{"p" + std::to_string(++picture_id), InlinePictureFile(name),
                             "image/png", false, ""});
    }
    files[kBookStyle] = BookStyle(edition);
    items.push_back(Item{"css", kBookStyle, "text/css", false, ""});
    files[kNavFile] = Navigation(contents, has_cover);

    std::string opf =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<package xmlns=\"http://www.idpf.org/2007/opf\" version=\"3.0\" "
        "unique-identifier=\"book-id\" xml:lang=\"hu\">\n"
        "<metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n";
    opf += "<dc:identifier id=\"book-id\">" + Identifier(edition) + "</dc:identifier>\n";
    opf += "<dc:title id=\"title\">" + Escaped(title) + "</dc:title>\n";
    opf += "<dc:language>hu</dc:language>\n";
    std::vector<std::pair<std::string, std::string>> creators;  // name, MARC relator
    if (!options.author.empty()) {
        creators.emplace_back(options.author, "aut");
    } else {
        for (const std::string& editor : colophon.editors) creators.emplace_back(editor, "edt");
        if (creators.empty() && !colophon.publisher.empty())
            creators.emplace_back(colophon.publisher, "");
    }
    for (size_t i = 0; i < creators.size(); ++i) {
        const std::string id = "creator" + std::to_string(i + 1);
        opf += "<dc:creator id=\"" + id + "\">" + Escaped(creators[i].first) + "</dc:creator>\n";
        if (!creators[i].second.empty()) {
            opf += "<meta refines=\"#" + id + "\" property=\"role\" scheme=\"marc:relators\">" +
                   creators[i].second + "</meta>\n";
        }
    }
    if (!colophon.publisher.empty())
        opf += "<dc:publisher>" + Escaped(colophon.publisher) + "</dc:publisher>\n";
    opf += "<meta property=\"dcterms:modified\">" + Modified() + "</meta>\n";
    opf +=
        "<meta property=\"rendition:layout\">pre-paginated</meta>\n"
        "<meta property=\"rendition:orientation\">auto</meta>\n"
        "<meta property=\"rendition:spread\">none</meta>\n";
    opf +=
        "<meta property=\"schema:accessMode\">textual</meta>\n"
        "<meta property=\"schema:accessMode\">visual</meta>\n"
        "<meta property=\"schema:accessModeSufficient\">textual</meta>\n"
        "<meta property=\"schema:accessModeSufficient\">textual,visual</meta>\n"
        "<meta property=\"schema:accessibilityFeature\">alternativeText</meta>\n"
        "<meta property=\"schema:accessibilityFeature\">structuralNavigation</meta>\n"
        "<meta property=\"schema:accessibilityFeature\">tableOfContents</meta>\n"
        "<meta property=\"schema:accessibilityFeature\">readingOrder</meta>\n"
        "<meta property=\"schema:accessibilityHazard\">none</meta>\n"
        "<meta property=\"schema:accessibilitySummary\">Az évkönyv minden oldala az olvasóprogram "
        "egy lapja: 80 oszlopos szöveg, a képek ott, ahol a program rajzolja őket. A szöveg "
        "valódi szöveg, minden oldalnak címe van, a képeknek szöveges leírása, a hivatkozások "
        "aláhúzottak, a tartalomjegyzék a menük rendjét követi.</meta>\n";
    opf += "</metadata>\n<manifest>\n";
    opf += "<item id=\"nav\" href=\"" + std::string(kNavFile) +
           "\" media-type=\"application/xhtml+xml\" properties=\"nav\"/>\n";
    for (const Item& item : items) {
        opf += "<item id=\"" + item.id + "\" href=\"" + item.href + "\" media-type=\"" +
               item.media_type + "\"";
        if (!item.properties.empty()) opf += " properties=\"" + item.properties + "\"";
        opf += "/>\n";
    }
    opf += "</manifest>\n<spine>\n";
    for (const Item& item : items) {
        if (item.spine) opf += "<itemref idref=\"" + item.id + "\"/>\n";
    }
    opf += "</spine>\n</package>\n";
    files["content.opf"] = std::move(opf);

    ZipWriter zip;
    zip.Add("mimetype", "application/epub+zip");
    zip.Add("META-INF/container.xml", kContainer);
    for (const auto& [name, bytes] : files) zip.Add(kContentFolder + name, bytes);
    return zip.Finish();
}

}  // namespace karvonel::editions
