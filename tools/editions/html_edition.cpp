/*
 * Builds the web edition in memory and returns it as a map from file name to contents; nothing
 * here writes to disk. HtmlEdition drives the work: it renders the text documents, asks
 * UsedPictures which archive entries their pages refer to, and extracts only those. SearchIndex
 * turns the searched entries into an index script and a set of shard scripts, and SearchPage makes
 * the page that loads the index before running the search. An archive entry that can't be found
 * yields an empty result, and its picture or copy is then left out of the map.
 */
#include "pc/codepage.h"
#include "tools/editions/edition_pages.h"
#include "tools/editions/edition_pictures.h"
#include "tools/editions/edition_resources.h"
#include "tools/editions/editions.h"

namespace karvonel::editions {
namespace {

// One flavour serves every call below that takes one, so the file names in the search index match
// the names the documents are stored under.
const Flavour kSite{false, ".html", true, true, true};
// The size a shard of the search index grows to before the next begins: the first search
// reads the page, the list of entries and one shard.
constexpr size_t kShardBytes = 512 * 1024;

// A JavaScript string literal holding one character per byte (U+0000 to U+00FF), so that the
// script compares exactly the bytes the reader compares.
void AppendByteString(std::string_view bytes, std::string& out) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    for (char ch : bytes) {
        const auto byte = static_cast<uint8_t>(ch);
        if (byte == '"' || byte == '\\') {
            out.push_back('\\');
            out.push_back(ch);
        } else if (byte == '\r') {
            out += "\\r";
        } else if (byte == '\n') {
            out += "\\n";
        } else if (byte < 0x20 || byte == 0x7F) {
            // Always two hex digits, since a JavaScript \x escape takes exactly two: byte 0x1B
            // followed by the letter "a" becomes \x1ba and still reads as two characters.
            out += "\\x";
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 15]);
        } else if (byte < 0x80) {
            out.push_back(ch);
        } else {
            // Bytes from 0x80 up become the code point of the same number, two bytes in UTF-8:
            // 0x82 is written as C2 82 and the script sees U+0082. The letter it shows as comes
            // from the glyphs string instead.
            AppendUtf8(out, byte);
        }
    }
    out.push_back('"');
}

// A JavaScript string literal of UTF-8 text.
void AppendText(std::string_view utf8, std::string& out) {
    out.push_back('"');
    for (char ch : utf8) {
        if (ch == '"' || ch == '\\') out.push_back('\\');
        // A raw line break would end the literal early, so control characters turn into spaces.
        // Bytes of 0x80 and above pass through untouched, which keeps multi-byte sequences whole.
        if (static_cast<uint8_t>(ch) < 0x20) {
            out += ' ';
            continue;
        }
        out.push_back(ch);
    }
    out.push_back('"');
}

std::string Trimmed(std::string text) {
    const size_t first = text.find_first_not_of(' ');
    // Text that is empty or all spaces stops here; substr would throw if given npos as its start.
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

}  // namespace

// Collects names by how the pages use them. One picture may be both drawn in a page and linked to,
// and then needs two files, so the groups are kept apart.
PictureUse UsedPictures(const Edition& edition) {
    PictureUse use;
    for (const TextEntry& text : edition.texts) {
        for (const Page& page : text.pages) {
            for (const Picture& picture : page.pictures) {
                if (picture.drawn) use.inline_names.insert(picture.name);
            }
            for (const Link& link : page.links) {
                if (link.kind == TargetKind::kPicture) use.linked_names.insert(link.target);
                if (link.kind == TargetKind::kCopy) use.copied_names.insert(link.target);
            }
        }
    }
    return use;
}

std::string InlinePng(Archive& archive, const Edition& edition, const std::string& name) {
    // Entry numbers start at 1 here; 0 means the directory has no such name.
    const int number = FindEntry(edition.directory, name);
    if (number == 0) return {};
    return EncodePng(InlinePicture(StoredBytes(archive, number), edition.page_palette));
}

FullPicture FullPng(Archive& archive, const Edition& edition, const std::string& name) {
    const int number = FindEntry(edition.directory, name);
    if (number == 0) return {};
    const RgbaImage image = FullScreenPicture(StoredBytes(archive, number));
    FullPicture picture;
    picture.png = EncodePng(image);
    // The size is set only when encoding gave a PNG, so a failed picture keeps the default width
    // and height.
    if (!picture.png.empty()) {
        picture.width = image.width;
        picture.height = image.height;
    }
    return picture;
}

std::string SearchShardFile(int shard) { return "search-index-" + std::to_string(shard) + ".js"; }

Files SearchIndex(const Edition& edition) {
    Files files;
    std::string out = "window.KARVONEL_SEARCH = {\n\"codePage\": {";
    // Every character the code page holds above ASCII, and the look-alikes the reader's own
    // conversion takes for Hungarian letters, as the byte it stands for.
    bool first = true;
    auto add = [&](char32_t code_point) {
        const std::optional<uint8_t> byte = UnicodeToCodePage(code_point);
        // ASCII needs no entry, as its code points and bytes are equal. The others map decimal
        // code point to byte: é, U+00E9, gives "233":130.
        if (!byte || code_point < 0x80) return;
        out += first ? "" : ",";
        first = false;
        out += std::string("\"").append(std::to_string(static_cast<uint32_t>(code_point))) +
               std::string("\":").append(std::to_string(*byte));
    };
    for (int byte = 1; byte < 256; ++byte) add(CodePageToUnicode(static_cast<uint8_t>(byte)));
    for (char32_t look_alike : {U'\u00F5', U'\u00FB', U'\u00D5', U'\u00DB'}) add(look_alike);
    // What each byte shows as, for the words around a hit; control bytes as spaces.
    std::string glyphs;
    // Starts at 0 and adds one character for each byte, even for controls, because the script uses
    // the byte as the position in this string.
    for (int byte = 0; byte < 256; ++byte) {
        const bool control = byte < 0x20 || byte == 0x7F;
        AppendUtf8(glyphs, control ? U' ' : CodePageToUnicode(static_cast<uint8_t>(byte)));
    }
    out += "},\n\"glyphs\": ";
    AppendText(glyphs, out);
    // The entries' texts in shards of about kShardBytes, in directory order, each loaded
    // when a search first needs it; an entry is never cut.
    std::vector<std::string> shards(1);
    out += ",\n\"entries\": [\n";
    for (size_t i = 0; i < edition.searched.size(); ++i) {
        const Edition::Searched& entry = edition.searched[i];
        std::string text;
        AppendByteString(entry.bytes, text);
        // The size counted is that of the escaped literal, not of the raw bytes. With 500,000
        // bytes in the shard, a text of 30,000 would pass 524,288 and opens a new one. The test
        // for an empty shard lets an entry larger than the limit have a shard to itself without
        // leaving an empty one before it.
        if (!shards.back().empty() && shards.back().size() + text.size() > kShardBytes)
            shards.emplace_back();
        shards.back() += (shards.back().empty() ? "" : ",\n") + text;
        out += "{\"name\":";
        AppendText(CodePageToUtf8(entry.name), out);
        out += ",\"file\":";
        AppendText(DocumentFile(entry.name, kSite), out);
        out += ",\"title\":";
        AppendText(Trimmed(CodePageToUtf8(entry.title)), out);
        out += std::string(",\"pages\":").append(std::to_string(entry.directory_pages));
        out += std::string(",\"last\":").append(std::to_string(entry.opened_last_page));
        // Shards count from 1, and the text has already been placed, so the current count is this
        // entry's shard. No position is stored: the order of entries here must stay the order of
        // texts within the shards.
        out += std::string(",\"shard\":").append(std::to_string(shards.size()));
        out += i + 1 < edition.searched.size() ? "},\n" : "}\n";
    }
    // With nothing to search this still reports one shard, and the loop below writes it with an
    // empty list.
    out += std::string("],\n\"shards\": ").append(std::to_string(shards.size())) + "};\n";
    files[kSearchIndexFile] = std::move(out);
    for (size_t k = 0; k < shards.size(); ++k) {
        const int number = static_cast<int>(k) + 1;
        // A shard is a function call, so window.KARVONEL_SEARCH_SHARD must be defined by the time
        // the file loads.
        files[SearchShardFile(number)] = "window.KARVONEL_SEARCH_SHARD(" + std::to_string(number) +
                                         ", [\n" + shards[k] + "]);\n";
    }
    return files;
}

std::string SearchPage(const Edition& edition) {
    std::string out =
        "<!DOCTYPE html>\n<html lang=\"hu\">\n<head>\n<meta charset=\"utf-8\" />\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\" />\n"
        "<title>Keresés</title>\n<link rel=\"stylesheet\" type=\"text/css\" href=\"";
    out += kStyleFile;
    out += "\" />\n<script src=\"";
    out += kScriptFile;
    out +=
        "\"></script>\n</head>\n<body>\n<main class=\"search-page\">\n<section id=\"p-1\" "
        "class=\"page\">\n";
    // The heading is laid out in code page bytes, where \x82 is é, and only then converted to
    // UTF-8 and escaped. The rest of the page is UTF-8 already.
    out += "<h1 class=\"band\"><span class=\"title\">" +
           Escaped(CodePageToUtf8(CentredHeaderText("Keres\x82s"))) + "</span></h1>\n";
    out +=
        "<form action=\"search.html\" method=\"get\" role=\"search\"><label for=\"q\">Keresett "
        "szó: </label><input id=\"q\" name=\"q\" maxlength=\"50\" autocomplete=\"off\" /> "
        "<button type=\"submit\">Keresés</button></form>\n"
        "<h2 class=\"heading\" id=\"heading\" hidden=\"hidden\"></h2>\n<p id=\"note\" "
        "role=\"status\"></p>\n"
        "<ol id=\"results\"></ol>\n"
        "<noscript><p>A kereséshez engedélyezni kell a JavaScriptet.</p></noscript>\n";
    out += "<nav class=\"pager\">";
    // An edition without a main menu gets no link to it, which would lead nowhere.
    if (edition.FindText(kMainMenuEntry))
        out += "<a class=\"menu\" href=\"index.html#p-1\">Menü</a>";
    out += "</nav>\n</section>\n</main>\n<script src=\"";
    // The index must load before the inline script, which runs as soon as it is parsed. That
    // script goes in unescaped, so it must not contain a closing script tag.
    out += kSearchIndexFile;
    out += "\"></script>\n<script>\n";
    out += kSearchScript;
    out += "</script>\n</body>\n</html>\n";
    return out;
}

Files HtmlEdition(Archive& archive, const Edition& edition) {
    Files files;
    for (const TextEntry& text : edition.texts) {
        files[DocumentFile(text.name, kSite)] = TextDocument(edition, text, kSite);
    }
    const PictureUse use = UsedPictures(edition);
    for (const std::string& name : use.inline_names) {
        std::string png = InlinePng(archive, edition, name);
        if (!png.empty()) files[InlinePictureFile(name)] = std::move(png);
    }
    for (const std::string& name : use.linked_names) {
        FullPicture picture = FullPng(archive, edition, name);
        // The page is written even when the picture has no PNG, so links to it still open.
        files[DocumentFile(name, kSite)] =
            PictureDocument(edition, name, picture.width, picture.height, kSite);
        if (!picture.png.empty()) files[FullPictureFile(name)] = std::move(picture.png);
    }
    for (const std::string& name : use.copied_names) {
        const int number = FindEntry(edition.directory, name);
        // Copies keep the stored bytes as they are, with no conversion.
        if (number != 0) files[CopyFile(name)] = StoredBytes(archive, number);
    }
    files[kStyleFile] = StyleSheet(edition, kSite);
    files[kScriptFile] = kPageScript;
    files[kSearchFile] = SearchPage(edition);
    // merge keeps an entry already in the map when names clash, unlike the assignments above,
    // which replace it.
    files.merge(SearchIndex(edition));
    return files;
}

}  // namespace karvonel::editions
