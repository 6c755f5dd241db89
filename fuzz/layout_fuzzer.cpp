// OpenEntry, LayoutPage and the page moves on any text entry: the title line, the skip to a
// page, the markup with its links and inline pictures, lines of any length, entries without
// CR, and the window refills forward and back.
//
// Input: the page to open (16 bits), the claimed size's difference from the real one
// (16 bits, signed), the page count of the directory record, eight moves, then the entry's
// bytes (unscrambled; the harness scrambles them). The moves are the viewer's: next page
// where allowed, previous page (from page 2 the first), first page, the last page, a page
// by number, another walk taking the window, page 65535, three pages on.
// Checks, after every move and every layout: the window position is inside the window and
// the byte there is the entry's byte at the entry position; a layout stops on row 1 to 18
// on the CR that ends row 18 or behind the entry's end; the tables hold at most 50; links
// lie on rows 1 to 18; nothing is drawn above the header band or over the toolbar; no file
// is written or changed.
#include <algorithm>
#include <cstdint>
#include <span>

#include "fuzz/fuzz_support.h"
#include "viewer/layout.h"
#include "viewer/session.h"

namespace karvonel::fuzz {
namespace {

constexpr uint8_t kKey = 0xC3;
constexpr int kText = 1;
constexpr int kOtherText = 4;
// Video memory rows 0 to 78 lie above the header band; from row 404 on (the last grid row
// reaches row 402, and its last cell runs on into the left margin of row 403) the toolbar.
constexpr size_t kTopRows = 79;
constexpr size_t kBottomRow = 404;

struct Harness {
    Session& session;
    PageState& state;
    const BuiltArchive& built;

    void CheckPosition() {
        Archive& archive = session.archive;
        const ReadingPosition& position = state.position;
        Check(position.window >= 1 && position.window <= kWindowSize,
              "the window position left the window");
        if (archive.current_entry != kText) return;
        const DirectoryRecord& record = archive.directory[kText];
        const int32_t end = AvailableSize(archive, kText);
        if (position.entry >= 1 && position.entry <= end) {
            const size_t at = static_cast<size_t>(record.offset + position.entry - 1);
            const uint8_t stored = static_cast<uint8_t>(built.file_bytes[at]);
            Check(CurrentByte(archive, position) == (stored ^ kKey),
                  "the window does not hold the entry's byte at the reading position");
        }
    }

    void Layout() {
        const uint8_t stop = LayoutPage(session, state);
        Check(stop >= 1 && stop <= kPageRows, "the stop row is off the grid");
        Check(stop == state.stop_row, "the stop row returned is not the one kept");
        Check(session.archive.current_entry == kText, "the layout read another entry");
        CheckPosition();
        const int32_t end = AvailableSize(session.archive, kText);
        if (state.position.entry <= end) {
            Check(stop == kPageRows, "a layout stopped inside the entry before row 18");
            Check(CurrentByte(session.archive, state.position) == kCarriageReturn,
                  "a full page does not stop on a CR");
        }
        Check(state.link_table.count <= kLinksPerPage, "the link table overflowed");
        Check(state.picture_table.count <= kPicturesPerPage, "the picture table overflowed");
        for (int i = 1; i <= state.link_table.count; ++i) {
            const LinkRecord& link = state.link_table[i];
            Check(link.start_row >= 1 && link.start_row <= kPageRows && link.end_row >= 1 &&
                      link.end_row <= kPageRows,
                  "a link lies off the grid");
            Check(
                link.target.size() <= kEntryNameMax && link.visible_text.size() <= kVisibleTextMax,
                "a link record is longer than its fields");
        }
        for (int i = 1; i <= state.picture_table.count; ++i) {
            const std::string& name = state.picture_table[i].name;
            Check(name.size() <= kEntryNameMax, "a picture name is longer than its field");
            // Only the two small pictures stay inside the page; a text drawn as a picture
            // may cover anything below its place.
            if (name != "P.PCX" && name != "Q.PCX" && FindEntry(session.archive.directory, name))
                pictures_only_small = false;
        }
    }

    bool pictures_only_small = true;
};

void Run(std::span<const uint8_t> data) {
    InputReader input(data);
    const uint16_t open_page = input.Word();
    const int16_t delta = static_cast<int16_t>(input.Word());
    const uint8_t pages = input.Byte();
    const std::string moves = input.Bytes(8);
    const std::string text = input.Rest();

    ClearScratchDirectory();
    const int64_t claimed = std::max<int64_t>(0, static_cast<int64_t>(text.size()) + delta);
    const BuiltArchive built = BuildArchive(
        {Entry("T.TXT", text, claimed, pages), Entry("P.PCX", TinyPicture(5, 3, 0xC7)),
         Entry("Q.PCX", TinyPicture(2, 2, 9)), Entry("B.TXT", "Other\r\nwalk\r\n", -1, 1)},
        kKey);

    Pc& pc = FreshPc();
    Session session(pc);
    OpenArchive(pc, session.archive, built);
    EnterGraphicsMode(pc, session.screen);
    FillVideoMemory(pc);
    PageState state;
    Harness harness{session, state, built};

    Check(OpenEntry(session, state, "T.TXT", open_page), "the entry did not open");
    harness.CheckPosition();
    Check(state.current_page >= 1, "the entry opened before its first page");
    harness.Layout();
    for (const char move_byte : moves) {
        const uint8_t move = static_cast<uint8_t>(move_byte);
        switch (move % 8) {
            case 0:
                if (NextPageAllowed(session.archive, state)) NextPage(session.archive, state);
                break;
            case 1:
                if (state.current_page >= 3) {
                    PreviousPage(session.archive, state);
                } else if (state.current_page == 2) {
                    FirstPage(session.archive, state);
                }
                break;
            case 2: FirstPage(session.archive, state); break;
            case 3: OpenEntry(session, state, "T.TXT", state.page_count); break;
            case 4: OpenEntry(session, state, "T.TXT", static_cast<uint16_t>(move >> 3)); break;
            case 5: {
                // A search or an export walked another entry through the one window.
                ReadingPosition other;
                LoadFirstWindow(session.archive, kOtherText, other);
                break;
            }
            case 6: OpenEntry(session, state, "T.TXT", 0xFFFF); break;
            default:
                for (int i = 0; i < 3; ++i) {
                    if (NextPageAllowed(session.archive, state)) NextPage(session.archive, state);
                }
                break;
        }
        if (session.archive.current_entry == kText) harness.CheckPosition();
        Check(state.current_page >= 1, "a move went before the first page");
        harness.Layout();
    }

    if (harness.pictures_only_small) {
        const std::vector<uint8_t>& pattern = VideoPattern();
        const auto& memory = pc.video.memory;
        const size_t top = kTopRows * kScreenWidth;
        const size_t bottom = kBottomRow * kScreenWidth;
        Check(std::equal(pattern.begin(), pattern.begin() + top, memory.begin()),
              "the page drew above the header band");
        Check(std::equal(pattern.begin() + bottom, pattern.end(), memory.begin() + bottom),
              "the page drew over the toolbar");
    }
    Check(ScratchFiles() == std::vector<std::string>{kArchiveName}, "a file was written");
    Check(ReadScratchFile(kArchiveName) == built.file_bytes, "the archive changed");
}

}  // namespace
}  // namespace karvonel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    karvonel::fuzz::Run(std::span<const uint8_t>(data, size));
    return 0;
}
