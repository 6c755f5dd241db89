#include "tools/editions/edition_model.h"

#include <algorithm>

#include "archive/directory.h"
#include "archive/entries.h"
#include "archive/page_markup.h"
#include "gfx/palette.h"
#include "gfx/pcx_format.h"
#include "pc/display.h"
#include "pc/pc.h"
#include "viewer/layout.h"

namespace karvonel::editions {
namespace {

constexpr char kLeftOutName[] = "(left out)   ";
static_assert(sizeof kLeftOutName - 1 > kEntryNameMax);

// The entry's bytes, unscrambled, walked through the reader's window as every text walk is.
std::string TextBytes(Archive& archive, int number) {
    std::string bytes;
    ReadingPosition position;
    LoadFirstWindow(archive, number, position);
    const int32_t end = AvailableSize(archive, number);
    bytes.reserve(static_cast<size_t>(std::max(end, 0)));
    while (position.entry <= end) {
        const int32_t run = std::min(kWindowSize - position.window + 1, end - position.entry + 1);
        const auto* window = archive.entry_window.data() + (position.window - 1);
        bytes.append(reinterpret_cast<const char*>(window), static_cast<size_t>(run));
        position.entry += run;
        position.window += run;
        RefillWindow(archive, position.entry, position.window);
    }
    return bytes;
}

uint8_t Column8(int32_t column) { return static_cast<uint8_t>(std::clamp(column, 0, 255)); }

// A visitor of the markup reader's tokens that keeps what LayoutPage draws and records, page
// after page as the next-page command turns them: the inks run on from one page to the next,
// the link and picture tables start empty on each.
class PageCollector {
  public:
    explicit PageCollector(TextEntry& entry) : entry_(entry) { entry_.pages.emplace_back(); }

    void Visit(const MarkupToken& token) {
        Page& page = entry_.pages.back();
        switch (token.kind) {
            case MarkupKind::kTitle: entry_.title = std::string(token.text); break;
            case MarkupKind::kText: Text(page, token); break;
            case MarkupKind::kLinkStart: {
                open_link_ = 0;
                open_link_ended_ = false;
                if (page.links.size() >= kLinksPerPage) break;
                Link link;
                link.target = std::string(token.name);
                link.target_page = token.link_page;
                link.start_row = link.end_row = static_cast<uint8_t>(token.row);
                link.start_column = link.end_column = Column8(token.column);
                page.links.push_back(link);
                open_link_ = static_cast<int>(page.links.size());
                break;
            }
            case MarkupKind::kLinkEnd:
                if (open_link_ != 0) {
                    Link& link = page.links[static_cast<size_t>(open_link_ - 1)];
                    link.end_row = static_cast<uint8_t>(token.row);
                    link.end_column = Column8(token.column);
                    open_link_ended_ = true;
                }
                break;
            case MarkupKind::kPicture: {
                if (page.pictures.size() >= kPicturesPerPage) break;
                Picture picture;
                picture.name = std::string(token.name);
                picture.x = static_cast<uint16_t>(
                    std::min<int64_t>(12 + 8 * int64_t{token.column}, 0xFFFF));
                picture.y = CellY(token.row);
                page.pictures.push_back(picture);
                break;
            }
            case MarkupKind::kPageEnd:
                Finish(page, token);
                entry_.pages.emplace_back();
                break;
            case MarkupKind::kEnd: Finish(page, token); break;
            case MarkupKind::kRowEnd:
            case MarkupKind::kInk:
            case MarkupKind::kEndMark: break;
        }
    }

  private:
    void Text(Page& page, const MarkupToken& token) {
        std::vector<Cell>& row =
            page.rows[static_cast<size_t>(std::clamp(token.row, 1, kEditionRows) - 1)];
        const uint8_t link =
            open_link_ != 0 && !open_link_ended_ ? static_cast<uint8_t>(open_link_) : 0;
        int32_t column = token.column;
        for (char ch : token.text) {
            // The grid shows columns 0 to 79; a longer line is counted on but not drawn.
            if (column < kEditionColumns)
                row.push_back(Cell{static_cast<uint8_t>(ch), token.ink, link});
            ++column;
        }
        // Link-coloured characters belong to the visible text of the link begun last.
        if (token.ink == kLinkInk && open_link_ != 0) {
            std::string& text = page.links[static_cast<size_t>(open_link_ - 1)].visible_text;
            const size_t room = kVisibleTextMax - std::min(text.size(), kVisibleTextMax);
            text.append(token.text.substr(0, std::min(room, token.text.size())));
        }
    }

    // A link that runs on to the next page ends, on this one, where the page ends.
    void Finish(Page& page, const MarkupToken& token) {
        page.stop_row = std::clamp(token.row, 1, kEditionRows);
        if (open_link_ != 0 && !open_link_ended_) {
            Link& link = page.links[static_cast<size_t>(open_link_ - 1)];
            link.end_row = static_cast<uint8_t>(token.row);
            link.end_column = Column8(token.column);
        }
        open_link_ = 0;
        open_link_ended_ = false;
    }

    TextEntry& entry_;
    int open_link_ = 0;  // index + 1 into the page's links of the link begun last, if recorded
    bool open_link_ended_ = false;
};

TextEntry BuildText(Archive& archive, int number) {
    const DirectoryRecord& record = archive.directory[number];
    TextEntry entry;
    entry.number = number;
    entry.name = record.name;
    entry.directory_pages = record.pages;
    PageCollector collector(entry);
    ReadingPosition position;
    PageMarkupReader reader(archive, number, position, MarkupReading::kPages);
    for (;;) {
        const MarkupToken& token = reader.Next();
        collector.Visit(token);
        if (token.kind == MarkupKind::kEnd) break;
    }
    entry.header = CentredHeaderText(entry.title).substr(0, kHeaderColumns);
    return entry;
}

// The title line as the search keeps it: the raw bytes up to the first CR.
std::string TitleOf(Archive& archive, int number) {
    ReadingPosition position;
    PageMarkupReader reader(archive, number, position, MarkupReading::kPages);
    return std::string(reader.Next().text);
}

// The palette a page is read in: the menu background's, as the 6-bit DAC shows it, with the
// seven text colours in 224 to 230.
std::array<std::array<uint8_t, 3>, 256> PagePalette(const std::string& background) {
    std::array<std::array<uint8_t, 3>, 256> palette{};
    const auto entry =
        std::span(reinterpret_cast<const uint8_t*>(background.data()), background.size());
    const std::span<const uint8_t> colours = PcxPalette(entry);
    for (size_t i = 0; i < 256 && !colours.empty(); ++i) {
        for (size_t c = 0; c < 3; ++c)
            palette[i][c] = DacToRgb(static_cast<uint8_t>(colours[i * 3 + c] >> 2));
    }
    const Palette text;
    for (size_t k = 0; k < text.text_colour_table.size(); ++k) {
        for (size_t c = 0; c < 3; ++c) {
            palette[224 + k][c] = DacToRgb(static_cast<uint8_t>(text.text_colour_table[k][c] >> 2));
        }
    }
    return palette;
}

// Where the positioned-picture decoder puts a picture given (x, y): its cursor starts with the
// divisor 65535, so the picture lands (640 y + x) div 65535 pixels further on.
void PlacePicture(Archive& archive, const Directory& directory, Picture& picture) {
    if (picture.x > CellX(kEditionColumns - 1)) return;
    const int number = FindEntry(directory, picture.name);
    if (number == 0) return;
    const std::string bytes = StoredBytes(archive, number);
    const auto entry = std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    const std::optional<PcxInfo> header = ReadPcxHeader(entry);
    if (!header || header->Width() < 1 || header->Width() > kScreenWidth || header->Height() < 1)
        return;
    const uint32_t start = uint32_t{picture.y} * kScreenWidth + picture.x;
    const uint32_t address = start + start / 65535;
    if (address >= uint32_t{kScreenWidth} * kScreenHeight) return;
    picture.drawn = true;
    picture.left = static_cast<int>(address % kScreenWidth);
    picture.top = static_cast<int>(address / kScreenWidth);
    picture.width = header->Width();
    picture.height = header->Height();
}

TargetKind KindOf(const Edition& edition, const std::string& target) {
    if (target == kResultsEntry) return TargetKind::kResults;
    if (target == kBookmarksEntry) return TargetKind::kAbsent;
    const int number = FindEntry(edition.directory, target);
    if (number == 0) return TargetKind::kAbsent;
    const std::string kind = EntryExtension(target);
    if (kind == "TXT") return edition.FindText(target) ? TargetKind::kText : TargetKind::kAbsent;
    if (kind == "PCX") return TargetKind::kPicture;
    return TargetKind::kCopy;
}

bool Searched(const DirectoryRecord& record) {
    return EntryExtension(record.name) == "TXT" && record.name != kResultsEntry &&
           record.name != kExitTextEntry && record.name != kBookmarksEntry;
}

}  // namespace

const TextEntry* Edition::FindText(std::string_view name) const {
    const auto found = text_index.find(name);
    return found == text_index.end() ? nullptr : &texts[found->second];
}

std::string StoredBytes(Archive& archive, int number) {
    const DirectoryRecord& record = archive.directory[number];
    std::string bytes(static_cast<size_t>(std::max(AvailableSize(archive, number), 0)), '\0');
    if (bytes.empty()) return bytes;
    archive.file.Seek(static_cast<uint64_t>(record.offset));
    size_t got = 0;
    while (got < bytes.size()) {
        const size_t n = archive.file.Read(bytes.data() + got, bytes.size() - got);
        if (n == 0) break;
        got += n;
    }
    bytes.resize(got);
    return bytes;
}

int OpenedPage(const TextEntry& entry, uint16_t requested) {
    return std::clamp<int>(requested, 1, static_cast<int>(entry.pages.size()));
}

Edition BuildEdition(Archive& archive, const std::vector<int>& left_out) {
    Edition edition;
    edition.directory = archive.directory;
    // A left-out row keeps its number but takes a name longer than any a directory row or a
    // link can hold, so that no lookup of the edition finds it.
    for (int n : left_out) {
        if (n >= 1 && n <= edition.directory.Count()) edition.directory[n].name = kLeftOutName;
    }
    const Directory& directory = edition.directory;
    for (int n = 1; n <= directory.Count(); ++n) {
        const DirectoryRecord& record = directory[n];
        if (record.name == kLeftOutName) continue;
        const std::string kind = EntryExtension(record.name);
        if (kind == "PCX") {
            edition.pictures.push_back(PictureEntry{n, record.name});
            continue;
        }
        const bool shown = kind == "TXT" && record.name != kResultsEntry &&
                           record.name != kBookmarksEntry &&
                           // A name the directory holds twice is found at its first record.
                           edition.text_index.count(record.name) == 0;
        const bool searched = Searched(record);
        if (!shown && !searched) continue;
        if (shown) {
            edition.text_index.emplace(record.name, edition.texts.size());
            edition.texts.push_back(BuildText(archive, n));
        }
        if (searched) {
            // Each record is walked by the search, with the title of its own first line.
            edition.searched.push_back(Edition::Searched{record.name, TitleOf(archive, n),
                                                         record.pages, 1, TextBytes(archive, n)});
        }
    }

    const int background = FindEntry(directory, kBackgroundPicture);
    edition.page_palette =
        PagePalette(background != 0 ? StoredBytes(archive, background) : std::string());

    // A hit line opens its entry at the hit's page, as a link does.
    for (Edition::Searched& entry : edition.searched) {
        const TextEntry* text = edition.FindText(entry.name);
        entry.opened_last_page = text ? OpenedPage(*text, 0xFFFF) : 0;
    }
    for (TextEntry& text : edition.texts) {
        for (Page& page : text.pages) {
            for (Picture& picture : page.pictures) PlacePicture(archive, directory, picture);
            for (Link& link : page.links) {
                link.kind = KindOf(edition, link.target);
                if (link.kind == TargetKind::kText) {
                    link.opened_page = OpenedPage(*edition.FindText(link.target), link.target_page);
                }
            }
        }
    }
    return edition;
}

}  // namespace karvonel::editions
