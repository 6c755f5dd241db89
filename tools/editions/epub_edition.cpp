#include <cstdint>
#include <cstdio>
#include <set>

#include "platform/codepage.h"
#include "tools/editions/edition_date.h"
#include "tools/editions/edition_pages.h"
#include "tools/editions/editions.h"
#include "tools/editions/zip_writer.h"

namespace karvonel::editions {
namespace {

const Flavour kBook{true, ".xhtml", false, false, false};
constexpr char kContentFolder[] = "OEBPS/";
constexpr char kNavFile[] = "nav.xhtml";

constexpr char kContainer[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<container version=\"1.0\" xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\">\n"
    "<rootfiles>\n<rootfile full-path=\"OEBPS/content.opf\" "
    "media-type=\"application/oebps-package+xml\"/>\n</rootfiles>\n</container>\n";

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// The same almanac gives the same identifier: a name-based UUID from its texts.
std::string Identifier(const Edition& edition) {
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

std::string LinkLabel(const Edition& edition, const Link& link) {
    std::string label = Trimmed(CodePageToUtf8(link.visible_text));
    if (label.empty()) {
        if (const TextEntry* target = edition.FindText(link.target)) label = DisplayTitle(*target);
    }
    return label.empty() ? CodePageToUtf8(link.target) : label;
}

// The text entries a page's links lead to, once each, in the order they occur.
std::vector<const Link*> MenuLinks(const TextEntry& entry) {
    std::vector<const Link*> links;
    std::set<std::string> seen;
    for (const Page& page : entry.pages) {
        for (const Link& link : page.links) {
            if (link.kind != TargetKind::kText || link.target == entry.name) continue;
            if (seen.insert(link.target).second) links.push_back(&link);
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
    if (const TextEntry* menu = edition.FindText(kMainMenuEntry)) {
        ContentsItem top{menu, DisplayTitle(*menu), DocumentFile(menu->name, kBook) + "#p-1", {}};
        listed.insert(menu->name);
        const std::vector<const Link*> sections = MenuLinks(*menu);
        for (const Link* link : sections) listed.insert(link->target);
        for (const Link* section : sections) {
            const TextEntry* entry = edition.FindText(section->target);
            ContentsItem item{
                entry, LinkLabel(edition, *section), LinkHref(edition, *section, kBook), {}};
            for (const Link* link : MenuLinks(*entry)) {
                if (!listed.insert(link->target).second) continue;
                item.children.push_back(ContentsItem{edition.FindText(link->target),
                                                     LinkLabel(edition, *link),
                                                     LinkHref(edition, *link, kBook),
                                                     {}});
            }
            top.children.push_back(std::move(item));
        }
        items.push_back(std::move(top));
    }
    for (const TextEntry& text : edition.texts) {
        if (listed.count(text.name) != 0) continue;
        items.push_back(
            ContentsItem{&text, DisplayTitle(text), DocumentFile(text.name, kBook) + "#p-1", {}});
    }
    return items;
}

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
        if (!item.children.empty()) {
            out += "\n";
            AppendContents(item.children, out);
        }
        out += "</li>\n";
    }
    out += "</ol>\n";
}

std::string Navigation(const std::vector<ContentsItem>& contents) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE html>\n"
        "<html xmlns=\"http://www.w3.org/1999/xhtml\" xmlns:epub=\"http://www.idpf.org/2007/ops\" "
        "lang=\"hu\" xml:lang=\"hu\">\n<head>\n<meta charset=\"utf-8\" "
        "/>\n<title>Tartalom</title>\n"
        "<link rel=\"stylesheet\" type=\"text/css\" href=\"karvonel.css\" />\n</head>\n<body>\n"
        "<nav epub:type=\"toc\" id=\"toc\">\n<h1>Tartalom</h1>\n";
    AppendContents(contents, out);
    out += "</nav>\n</body>\n</html>\n";
    return out;
}

}  // namespace

std::string EpubEdition(Archive& archive, const Edition& edition) {
    struct Item {
        std::string id;
        std::string href;
        std::string media_type;
        bool spine = false;
    };
    std::vector<Item> items;
    Files files;
    const TextEntry* menu = edition.FindText(kMainMenuEntry);
    const std::vector<ContentsItem> contents = Contents(edition);
    std::vector<const TextEntry*> order;
    AppendReadingOrder(contents, order);
    // The main menu opens the book; the rest follows the contents.
    auto add_text = [&](const TextEntry& text) {
        const std::string href = DocumentFile(text.name, kBook);
        files[href] = TextDocument(edition, text, kBook);
        items.push_back(Item{std::string("t").append(std::to_string(text.number)), href,
                             "application/xhtml+xml", true});
    };
    for (const TextEntry* text : order) add_text(*text);
    const PictureUse use = UsedPictures(edition);
    int picture_id = 0;
    for (const std::string& name : use.linked_names) {
        FullPicture picture = FullPng(archive, edition, name);
        const std::string href = DocumentFile(name, kBook);
        files[href] = PictureDocument(edition, name, picture.width, picture.height, kBook);
        items.push_back(Item{std::string("v").append(std::to_string(++picture_id)), href,
                             "application/xhtml+xml", true});
        if (!picture.png.empty()) {
            files[FullPictureFile(name)] = std::move(picture.png);
            items.push_back(Item{std::string("f").append(std::to_string(picture_id)),
                                 FullPictureFile(name), "image/png", false});
        }
    }
    for (const std::string& name : use.inline_names) {
        std::string png = InlinePng(archive, edition, name);
        if (png.empty()) continue;
        files[InlinePictureFile(name)] = std::move(png);
        items.push_back(Item{std::string("p").append(std::to_string(++picture_id)),
                             InlinePictureFile(name), "image/png", false});
    }
    files[kStyleFile] = StyleSheet(edition, kBook);
    items.push_back(Item{"css", kStyleFile, "text/css", false});
    files[kNavFile] = Navigation(contents);

    std::string title = menu ? DisplayTitle(*menu) : std::string("Karvonel");
    std::string opf =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<package xmlns=\"http://www.idpf.org/2007/opf\" version=\"3.0\" "
        "unique-identifier=\"book-id\" "
        "xml:lang=\"hu\">\n<metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n";
    opf += "<dc:identifier id=\"book-id\">" + Identifier(edition) + "</dc:identifier>\n";
    opf += "<dc:title>" + Escaped(title) + "</dc:title>\n<dc:language>hu</dc:language>\n";
    opf +=
        "<meta property=\"dcterms:modified\">" + Modified() + "</meta>\n</metadata>\n<manifest>\n";
    opf += "<item id=\"nav\" href=\"" + std::string(kNavFile) +
           "\" media-type=\"application/xhtml+xml\" properties=\"nav\"/>\n";
    for (const Item& item : items) {
        opf += "<item id=\"" + item.id + "\" href=\"" + item.href + "\" media-type=\"" +
               item.media_type + "\"/>\n";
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
