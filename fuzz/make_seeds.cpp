// Writes the seed corpora of the fuzz targets, one folder per target under the folder given,
// from the demo almanac's content and a few hand-made cases that reach the corners.
//
//     make_fuzz_seeds OUT
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "archive/directory.h"
#include "archive/directory_file.h"
#include "fuzz/fuzz_support.h"
#include "gfx/buttons.h"
#include "tools/demo/demo.h"

namespace karvonel::fuzz {
namespace {

namespace fs = std::filesystem;

// One writer serves every target and numbers the files with one running count, so the numbers in a
// target's folder need not start at 1 and may have gaps. A seed added in the middle shifts the
// number of each one written after it.
class SeedWriter {
  public:
    explicit SeedWriter(fs::path root) : root_(std::move(root)) {}
    void Write(const std::string& target, const std::string& bytes) {
        const fs::path dir = root_ / target;
        // The folder is made at the first seed of its target; for later seeds the call finds it
        // there and does nothing.
        fs::create_directories(dir);
        const fs::path path = dir / ("seed-" + std::to_string(++count_));
        // Binary mode keeps CR, LF and 0x1A bytes as they are. A file of the same name from an
        // earlier run is emptied first, but one with a number this run does not reach stays in the
        // folder.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    int count() const { return count_; }

  private:
    fs::path root_;
    int count_ = 0;
};

// Low byte first: 0x1234 becomes the bytes 34 12. A negative difference goes in as its two's
// complement, so -800 is 0xFCE0 and becomes E0 FC.
std::string Word16(uint16_t value) {
    return std::string{static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

// The directory is built at the first call and lives until the program ends, which is what lets
// Record hand out pointers into it.
const Directory& Compiled() {
    static const Directory directory = CompiledDirectory();
    return directory;
}

// Entries are numbered from 1, so 0 from FindEntry means that the name is unknown and gives a null
// pointer.
const DirectoryRecord* Record(const std::string& name) {
    const int number = FindEntry(Compiled(), name);
    return number == 0 ? nullptr : &Compiled()[number];
}

// The demo content of an entry, or nothing while the demo does not make it yet.
std::string DemoEntry(const std::string& name) {
    // The demo is asked for content by the size and page count in the compiled directory, so a
    // name must stand there first. An unknown name and a failed demo both come back as an empty
    // string, which callers test for or simply append.
    const DirectoryRecord* record = Record(name);
    if (record == nullptr) return {};
    try {
        if (EntryExtension(name) == "PCX") {
            return demo::DemoPicture(name, static_cast<uint32_t>(record->size));
        }
        return demo::DemoText(name, static_cast<uint32_t>(record->size), record->pages);
    } catch (const std::exception& error) {
        // One missing entry costs just its own seeds: the reason goes to stderr and the run goes
        // on.
        std::fprintf(stderr, "make_fuzz_seeds: no demo content for %s: %s\n", name.c_str(),
                     error.what());
        return {};
    }
}

// The fuzzers' small archives hold two pictures, P.PCX and Q.PCX: the demo's inline
// pictures are renamed to them so that the seeds draw something.
std::string WithSmallPictures(std::string text) {
    size_t at = 0;
    bool first = true;
    // The names alternate, so a text with three pictures gets P.PCX, Q.PCX, P.PCX. The text's
    // length changes with them, so callers have to take sizes from the result and not from the
    // directory record.
    while ((at = text.find("\x01\"", at)) != std::string::npos) {
        const size_t end = text.find('"', at + 2);
        // A picture name without its closing quote ends the work; the rest of the text stays as it
        // was.
        if (end == std::string::npos) break;
        text.replace(at + 2, end - at - 2, first ? "P.PCX" : "Q.PCX");
        first = !first;
        // Steps over the 0x01 and the quote to the start of the new name. Neither new name
        // contains that pair, so the next find cannot meet the same picture again.
        at += 2;
    }
    return text;
}

// A link is 0x01 and the target in apostrophes, then the visible text, closed by two 0x01 bytes.
// The target may carry a page behind a colon, as in B.TXT:2.
std::string Link(const std::string& target, const std::string& text) {
    return "\x01'" + target + "'" + text + "\x01\x01";
}

// Texts that reach the layout's corners.
std::vector<std::string> HandMadeTexts() {
    std::vector<std::string> texts;
    texts.push_back("Title only, no CR at all");
    texts.push_back("Title\r\nno CR after this line");
    // Lines that end in a bare CR, with no LF behind it.
    texts.push_back("Title\r" + std::string(30, 'x') + "\r" + std::string(40, 'y'));
    std::string long_lines = "Long lines\r\n";
    // Line lengths grow by 7 from 70 to 343 characters, each line of one letter, so a place in the
    // output shows which line it came from.
    for (int i = 0; i < 40; ++i)
        long_lines += std::string(static_cast<size_t>(70 + i * 7), 'a' + i % 26) + "\r\n";
    texts.push_back(long_lines);
    std::string links = "Many links\r\n";
    // Sixty links with one visible letter each, ten more than the 50 a page's table may hold,
    // packed tightly so that the table fills before the page does.
    for (int i = 0; i < 60; ++i)
        links += Link("B" + std::to_string(i) + ".TXT:" + std::to_string(i), "l") + " ";
    texts.push_back(links + "\r\n\x1A");
    std::string pictures = "Many pictures\r\n";
    // Each pass adds two pictures, 120 in all against a table of 50. One name is in lower case and
    // the other in capitals.
    for (int i = 0; i < 60; ++i) pictures += "\x01\"p.pcx\"\x01\"Q.PCX\"";
    texts.push_back(pictures + "\r\n");
    std::string across = "Link across pages\r\n";
    // Seventeen rows under the title leave row 18, the last of the page, to the first line of the
    // link; its closing marks then come on the next page.
    for (int i = 0; i < 17; ++i) across += "line\r\n";
    across += "\x01'T.TXT:2'start of a link\r\nthat ends on the next page\x01\x01 after\r\n";
    // Colour marks 0x01 followed by a digit from 0 to 4, one on each of 30 lines, so they run on
    // over a page end.
    for (int i = 0; i < 30; ++i)
        across += "\x01" + std::string(1, static_cast<char>('0' + i % 5)) + "colour\r\n";
    texts.push_back(across);
    std::string blank_pages = "Pages\r\n";
    // At 18 rows a page, 200 empty lines reach a twelfth page, while TextSeeds gives the hand-made
    // texts a page count of 3.
    for (int i = 0; i < 200; ++i) blank_pages += "\r\n";
    texts.push_back(blank_pages);
    // This text and the next two stop inside a piece of markup: right after the 0x01, within a
    // picture name, and behind the colon where a page number would follow.
    texts.push_back("Markup at the end\r\nbody\x01");
    texts.push_back("Name cut\r\n\x01\"P.PC");
    texts.push_back("Link cut\r\n\x01'B2-01.TXT:");
    return texts;
}

void PcxSeeds(SeedWriter& seeds) {
    std::vector<std::pair<std::string, std::string>> pictures;
    for (const char* name : {"MENUKEP.PCX", "BIZTOS.PCX", "TAG01.PCX", "OB-VT.PCX", "TILOS.PCX"}) {
        std::string bytes = DemoEntry(name);
        if (!bytes.empty()) pictures.emplace_back(name, bytes);
    }
    // Both states of each of the six buttons, so up to twelve small pictures join the five above.
    for (int b = 0; b < 6; ++b) {
        const ButtonInfo& info = ButtonTable(static_cast<Button>(b));
        for (const char* name : {info.up_image, info.down_image}) {
            std::string bytes = DemoEntry(name);
            if (!bytes.empty()) pictures.emplace_back(name, bytes);
        }
    }
    pictures.emplace_back("tiny odd", TinyPicture(5, 3, 0xC7));
    // One pixel wider than the 640 pixels of a screen row; the next picture fills the row exactly.
    pictures.emplace_back("wide", TinyPicture(641, 2, 4));
    pictures.emplace_back("full width", TinyPicture(640, 3, 0xC1));

    for (size_t i = 0; i < pictures.size(); ++i) {
        const std::string& bytes = pictures[i].second;
        const char granularity = static_cast<char>(i % 4);
        // As stored; claimed longer (the archive cut short); claimed shorter; with F2.
        seeds.Write("pcx_show_fuzzer", std::string{granularity, 0} + Word16(0) + "\x00" + bytes);
        // The second byte equals the number of filler bytes put before the picture: 3 for "abc"
        // here, 2 for "zz" in the draw seeds, 0 where there is none. Change the two together.
        seeds.Write("pcx_show_fuzzer",
                    std::string{granularity, 3} + Word16(5000) + "\x01" + "abc" + bytes);
        seeds.Write("pcx_show_fuzzer", std::string{granularity, 0} +
                                           Word16(static_cast<uint16_t>(-800)) + "\x00" + bytes);
    }
    for (size_t i = 0; i < pictures.size(); ++i) {
        const std::string& bytes = pictures[i].second;
        const char granularity = static_cast<char>(i % 4);
        // The places include both extreme corners of the 640 by 480 screen. At x 600 a picture
        // wider than 40 pixels runs over the right edge, and at (639, 479) just one pixel fits.
        for (const auto& [x, y] : std::vector<std::pair<uint16_t, uint16_t>>{
                 {0, 0}, {53, 413}, {600, 100}, {639, 479}, {12, 388}, {200, 102}}) {
            seeds.Write("pcx_draw_fuzzer",
                        std::string{granularity, 0} + Word16(0) + Word16(x) + Word16(y) + bytes);
        }
        seeds.Write("pcx_draw_fuzzer", std::string{granularity, 2} + Word16(3000) + Word16(300) +
                                           Word16(200) + "zz" + bytes);
    }
}

void FliSeeds(SeedWriter& seeds) {
    for (uint32_t size : {30000u, 90000u, 200000u}) {
        std::string intro;
        try {
            intro = demo::DemoIntro(size);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "make_fuzz_seeds: no demo intro of %u bytes: %s\n", size,
                         error.what());
            continue;
        }
        // Bytes 126 and 127 are overwritten below, so an intro shorter than the 128-byte header
        // cannot be used.
        if (intro.size() < 128) continue;
        // Byte 126 the repetition, byte 127 the user: nobody, Esc, Space, a mouse button.
        for (int variant = 0; variant < 4; ++variant) {
            std::string seed = intro;
            seed[126] = static_cast<char>(variant == 2 ? 2 : 1);
            seed[127] = static_cast<char>(variant);
            seeds.Write("fli_fuzzer", seed);
        }
    }
    // A header without frames, one that claims frames it lacks, and one frame of each chunk.
    std::string header(128, '\0');
    // The FLI file type 0xAF11, low byte first. The other header bytes stay zero, the frame count
    // at byte 6 among them.
    header[4] = 0x11;
    header[5] = static_cast<char>(0xAF);
    seeds.Write("fli_fuzzer", header);
    std::string claims = header;
    // Forty frames are announced, and the file ends with the header.
    claims[6] = 40;
    seeds.Write("fli_fuzzer", claims);
    auto chunk = [](uint8_t type, const std::string& data) {
        // A chunk's size counts its own 6-byte head, four bytes of size and two of type. The empty
        // chunk of type 13 thus becomes 06 00 00 00 0D 00.
        const uint32_t size = static_cast<uint32_t>(6 + data.size());
        std::string out =
            Word16(static_cast<uint16_t>(size)) + Word16(static_cast<uint16_t>(size >> 16));
        out += Word16(type);
        return out + data;
    };
    std::string chunks = chunk(11, Word16(1) + std::string{0, 2} + "\x3f\x00\x00\x00\x3f\x00") +
                         chunk(13, "") + chunk(15, std::string(1, 1) + std::string{5, 7}) +
                         chunk(12, Word16(3) + Word16(2) +
                                       std::string{1, 4, 2, 9, 9, 1, 1, static_cast<char>(-3), 5}) +
                         chunk(16, std::string(64000, 6));
    // The 16 is the frame's own head: four bytes of size, two of type, two of chunk count and
    // eight zeros. The count of 5 written below has to match the chunks joined above.
    const uint32_t frame_size = static_cast<uint32_t>(16 + chunks.size());
    std::string frame = Word16(static_cast<uint16_t>(frame_size)) +
                        Word16(static_cast<uint16_t>(frame_size >> 16)) + Word16(0xF1FA) +
                        Word16(5) + std::string(8, '\0') + chunks;
    std::string two = header;
    // The count agrees with the two copies of the frame that follow the header.
    two[6] = 2;
    seeds.Write("fli_fuzzer", two + frame + frame);
}

// The 13 bytes that the layout fuzzer reads ahead of the text, in its order: page, size
// difference, page count, eight moves.
std::string LayoutHeader(uint16_t page, uint16_t delta, uint8_t pages, const std::string& moves) {
    std::string moves8 = moves;
    // The moves must fill exactly eight bytes, or the fuzzer would take the start of the text for
    // moves. Shorter lists are padded with zero, which is the move to the next page.
    moves8.resize(8, '\0');
    return Word16(page) + Word16(delta) + std::string(1, static_cast<char>(pages)) + moves8;
}

void TextSeeds(SeedWriter& seeds) {
    std::vector<std::pair<std::string, std::string>> texts;
    for (const char* name : {"FOMENU.TXT", "B2-01.TXT", "PROGRAM.TXT", "KILEP.TXT", "B2-00.TXT",
                             "B2-01-00.TXT", "B2-02-01.TXT", "BOOKMARK.TXT"}) {
        std::string text = DemoEntry(name);
        if (!text.empty()) texts.emplace_back(name, WithSmallPictures(text));
    }
    // The empty name marks a hand-made text. It has no directory record, so it gets the page count
    // 3 below.
    for (const std::string& text : HandMadeTexts()) texts.emplace_back("", text);

    const std::string walk = "\x00\x00\x00\x01\x01\x05\x01\x00";   // on, on, on, back, back, ...
    const std::string jumps = "\x03\x01\x01\x22\x06\x01\x02\x07";  // end, back, back, page 4, ...
    for (const auto& [name, text] : texts) {
        const DirectoryRecord* record = name.empty() ? nullptr : Record(name);
        // The page count travels in one byte, so larger counts are held at 255.
        const uint8_t pages = record ? static_cast<uint8_t>(std::min<int>(record->pages, 255)) : 3;
        seeds.Write("layout_fuzzer", LayoutHeader(0, 0, pages, walk) + text);
        seeds.Write("layout_fuzzer", LayoutHeader(2, 0, pages, jumps) + text);
        // The archive cut inside the entry, and a page beyond its end.
        seeds.Write(
            "layout_fuzzer",
            LayoutHeader(999, static_cast<uint16_t>(-(int)text.size() / 2), pages, walk) + text);
        seeds.Write("export_fuzzer", Word16(0) + text);
        // The minus binds before the division: 1000 bytes give -333, stored as 65203.
        seeds.Write("export_fuzzer", Word16(static_cast<uint16_t>(-(int)text.size() / 3)) + text);
        // The text right at the entry's start, and behind fillers that put it across the
        // window's edges at 20000 and 40000, repeated, cut.
        seeds.Write("markup_window_fuzzer", std::string{0, 0} + Word16(0) + text);
        // The filler is 126 * 157 = 19782 bytes, so the first copy starts 218 bytes before the
        // edge at 20000. The 2 stands for three copies, since the fuzzer adds one.
        seeds.Write("markup_window_fuzzer",
                    std::string{static_cast<char>(126), 2} + Word16(0) + text);
        // Here the filler is 250 * 157 = 39250 bytes, 750 short of the edge at 40000, with eight
        // copies behind it. The claimed size is then half a copy less than the real one.
        seeds.Write("markup_window_fuzzer",
                    std::string{static_cast<char>(250), 7} +
                        Word16(static_cast<uint16_t>(-(int)text.size() / 2)) + text);
    }

    // The search: three texts and a word.
    std::vector<std::string> pool;
    for (const auto& [name, text] : texts) pool.push_back(text);
    const std::vector<std::string> words = {
        "Karvonel", "a", "v\x94lgy", "", "sor", "AAB", std::string(60, 'x'), "\x01'", "\r\n"};
    // The hand-made texts alone put eleven in the pool, so the remainder is never taken by zero,
    // and the steps of 3 and 5 pick three different texts each time.
    for (size_t w = 0; w < words.size(); ++w) {
        const std::string& a = pool[w % pool.size()];
        const std::string& b = pool[(w + 3) % pool.size()];
        const std::string& c = pool[(w + 5) % pool.size()];
        std::string seed(1, static_cast<char>(words[w].size()));
        seed += words[w];
        // Sizes are written for the first two texts; the third has none and runs to the end of the
        // seed.
        seed += Word16(static_cast<uint16_t>(a.size())) + Word16(static_cast<uint16_t>(b.size()));
        seed += std::string{7, 7, 7};
        seeds.Write("search_fuzzer", seed + a + b + c);
    }
    std::string aab = "Title aab\r\n";
    // In "aaab" the word starts one byte in. A search that has matched "aa" and then meets a third
    // "a" must fall back by one byte, not start afresh behind it.
    for (int i = 0; i < 40; ++i) aab += "aab AAB aaab\r\n";
    // The second size is 0, so the second text is empty and the second copy of the text becomes
    // the third.
    seeds.Write("search_fuzzer", std::string(1, 3) + "aab" +
                                     Word16(static_cast<uint16_t>(aab.size())) + Word16(0) +
                                     std::string{1, 0, 9} + aab + aab);
}

// A bookmark slot's 77 bytes: name and title with their lengths, page, link.
std::string Slot(const std::string& name, const std::string& title, uint16_t page, uint8_t link) {
    std::string slot(77, '\0');
    // The length byte takes the full length although the field keeps at most 12 bytes, so a longer
    // name would announce more than the slot holds. The title's length and its 60 bytes work the
    // same way.
    slot[0] = static_cast<char>(name.size());
    slot.replace(1, std::min<size_t>(name.size(), 12), name.substr(0, 12));
    slot[13] = static_cast<char>(title.size());
    slot.replace(14, std::min<size_t>(title.size(), 60), title.substr(0, 60));
    slot[74] = static_cast<char>(page & 0xFF);
    // The page stands low byte first at 74 and 75, behind 1 + 12 + 1 + 60 bytes of name and title;
    // the link takes the last byte.
    slot[75] = static_cast<char>(page >> 8);
    slot[76] = static_cast<char>(link);
    return slot;
}

void SettingsSeeds(SeedWriter& seeds) {
    std::string settings = std::string{1, static_cast<char>(180)};
    settings += Slot("B2-01.TXT", "A cikk", 2, 1);
    settings += Slot("BOOKMARK.TXT", "K\x94nyvjelz\x93k", 1, 3);
    settings += Slot("NOSUCH.TXT", "Nincs ilyen", 1, 1);
    // A page and a link number far beyond the others, on an entry that another slot opens at page
    // 2.
    settings += Slot("B2-01.TXT", "Messze", 999, 200);
    settings += Slot("FOMENU.TXT", "F\x93men\x81", 0, 0);
    settings += Slot("MENUKEP.PCX", "K\x82p", 0, 0);
    settings += Slot("ADAT.BIN", "Adat", 0, 0);
    settings += Slot("SEARCH.TXT", "Keres\x82s", 7, 9);
    // Lengths beyond the fields, and bytes of the markup inside them.
    std::string wild(77, '\'');
    // The other bytes keep the apostrophe, 0x27, so this slot's page reads as 0x2727, or 10023,
    // and its link as 39.
    wild[0] = static_cast<char>(255);
    wild[13] = static_cast<char>(255);
    settings += wild;
    settings += Slot("B2-\x01'X'.TXT", "\x01\x01\r\n\x01\"P.PCX\"", 0xFFFF, 255);
    // Keys: digits (jumps), Alt+digit (store), Backspace, `, Enter, arrows, pages, Esc, I.
    auto key = [](int choice) { return static_cast<char>(choice); };
    const std::vector<std::string> scripts = {
        {key(1), key(4), key(20), key(3), key(2), key(21), key(22), key(30)},
        {key(21), key(23), key(23), key(22), key(20), key(21), key(24), key(22), key(29), key(30)},
        {key(22), key(25), key(25), key(13), key(21), key(23), key(23),
         key(23), key(22), key(26), key(27), key(28), key(20), key(5),
         key(6),  key(7),  key(8),  key(9),  key(0),  key(29), key(31)},
        {key(11), key(12), key(21), key(22), key(20), key(22), key(29), key(30)},
    };
    // Each script meets four forms of the settings: whole, cut short, with 50 bytes too many, and
    // none at all.
    for (const std::string& script : scripts) {
        const std::string head = std::string(1, static_cast<char>(script.size())) + script;
        seeds.Write("settings_fuzzer", head + settings);
        // The cut leaves the two leading bytes, one whole slot of 77 and 21 bytes of the second,
        // so it falls inside the second slot's title.
        seeds.Write("settings_fuzzer", head + settings.substr(0, 100));
        seeds.Write("settings_fuzzer", head + settings + std::string(50, 'x'));
        seeds.Write("settings_fuzzer", head);
    }
}

// The editions' small archive: a main menu with links to every kind of entry the archive
// holds, a text of the demo, an entry under an odd name.
void EditionSeeds(SeedWriter& seeds) {
    const std::string menu =
        "  F\x93men\x81  \r\n" + Link("B.TXT:2", "Egy cikk") + " " + Link("P.PCX", "Egy k\x82p") +
        " " + Link("X.DAT", "Egy f\x87jl") + "\r\n" + Link("SEARCH.TXT", "Keres\x82s") + " " +
        Link("BOOKMARK.TXT", "K\x94nyvjelz\x93k") + " " + Link("NOSUCH.TXT", "Nincs") +
        " \x01\"P.PCX\"\x01\"Q.PCX\"\r\n" + Link("../ODD/\x81.TXT", "Furcsa") + "\r\n\x1A";
    // The head gives the sizes of the main menu and the text and the length of the odd name; the
    // rest has no size and comes last.
    auto seed = [&](uint8_t flags, const std::string& main, const std::string& text,
                    const std::string& name, uint8_t kind, const std::string& rest) {
        std::string bytes(1, static_cast<char>(flags));
        bytes +=
            Word16(static_cast<uint16_t>(main.size())) + Word16(static_cast<uint16_t>(text.size()));
        bytes += std::string(1, static_cast<char>(name.size())) + name;
        bytes += std::string(1, static_cast<char>(kind));
        seeds.Write("edition_fuzzer", bytes + main + text + rest);
    };
    for (const char* name : {"B2-01.TXT", "PROGRAM.TXT", "B2-00.TXT"}) {
        const std::string text = WithSmallPictures(DemoEntry(name));
        // The text's size has to fit the 16 bits it gets in the head, so longer texts are left
        // out.
        if (text.empty() || text.size() > 0xFFFF) continue;
        // The odd name is the target of the menu's last link without its .TXT. The odd entry's own
        // text links back to B.TXT.
        seed(0, menu, text, "../ODD/\x81", 0, "Odd\r\n" + Link("B.TXT", "vissza") + "\r\n");
        seed(1, menu, text, "Q", 1, TinyPicture(3, 2, 0xF0));
        seed(0x06, menu, text, "ODD", 2, "raw bytes");
    }
    for (const std::string& text : HandMadeTexts()) {
        // The roles are turned round: the hand-made text is the main menu and the odd entry's
        // content, and the menu is the text.
        if (text.size() <= 0xFFFF) seed(0, text, menu, "A", 0, text);
    }
}

// Archives for check and scan: the start of the demo's entries where the compiled directory
// puts them, with and without its directory file beside.
void CheckScanSeeds(SeedWriter& seeds) {
    std::string entries;
    // The texts are joined without gaps, so the order of the names matters. An entry without demo
    // content adds nothing, and those behind it move up.
    for (const char* name : {"B2-00.TXT", "B2-01.TXT", "B2-01-00.TXT"}) {
        std::string text = DemoEntry(name);
        // Entries are stored XORed with the key, and the same operation turns them back into text.
        for (char& c : text) c = static_cast<char>(c ^ Compiled().key);
        entries += text;
    }
    seeds.Write("check_scan_fuzzer", std::string(1, 1) + entries.substr(0, 30000));
    seeds.Write("check_scan_fuzzer", std::string(1, 1) + entries.substr(0, 8000));
    const std::string directory = DirectoryFileText(Compiled());
    // The first byte is 3 when a directory file is in the seed, and its size and text then come
    // before the entries. The other seeds have neither.
    seeds.Write("check_scan_fuzzer", std::string(1, 3) +
                                         Word16(static_cast<uint16_t>(directory.size())) +
                                         directory + entries.substr(0, 20000));
    std::string header(128, '\0');
    // The header goes in front as plain bytes, while the entries behind it are already scrambled.
    header[4] = 0x11;
    header[5] = static_cast<char>(0xAF);
    seeds.Write("check_scan_fuzzer", std::string(1, 0) + header + entries.substr(0, 4000));
}

// Scripts with every command, keys by name and by character, Hungarian letters typed.
void ScriptSeeds(SeedWriter& seeds) {
    // Script text is UTF-8, where a Hungarian letter takes two bytes, such as C5 91. The entry
    // texts above use one byte for each.
    const std::string script =
        "# a comment\nkey Space\nkey Esc\nkey Alt+1\nkey F10\nkey \xC5\x91\ntype K\xC3\xA1rvonal "
        "\xC5\xB1z\xC5\x91\nburst\nkey PgDn\nkey Down\nend\nmove 320 240\nclick left\n"
        "click right 10 20\npress left\nrelease left\nwait 500\nsnap a.png\ntextscreen "
        "a.txt\nsignal TERM\nclose\n";
    // The key's length is counted in bytes, so the last seed's single letter is written with
    // length 2.
    auto seed = [&](uint8_t modifiers, const std::string& key, const std::string& rest) {
        seeds.Write(
            "script_fuzzer",
            std::string{static_cast<char>(modifiers), static_cast<char>(key.size())} + key + rest);
    };
    seed(0, "a", script);
    seed(1, "x", "KeyX" + script);
    seed(2, "ArrowUp", script);
    seed(4, "@", "KeyV\nkey @\n");
    seed(3, "Enter", "burst\nkey Enter\n");
    // Not valid UTF-8: it opens with continuation bytes that have no lead byte, and 0xFF cannot
    // occur at all.
    seed(0, "F12", "\x81\x94\x82\xA0\xFF\x01\r\n");
    seed(0, "\xC5\x91", "type \xC5\x91\xC5\xB0\xE2\x98\xBA\n");
}

}  // namespace
}  // namespace karvonel::fuzz

namespace karvonel::fuzz {

// A directory file as scan writes it, and patches over the end marks and line ends of the
// archive the directory fuzzer lays out.
void DirectorySeeds(SeedWriter& seeds) {
    seeds.Write("directory_fuzzer", std::string(1, '\0') + DirectoryFileText(Compiled()));
    // Each of these names has to be in the compiled directory, because its record is used straight
    // away.
    for (const char* name : {"B2-01-05.TXT", "FOMENU.TXT", "MENUKEP.PCX", "SEARCH.TXT"}) {
        const DirectoryRecord* record = Record(name);
        // The place of the entry's last byte, counted from the start of the first entry. It is
        // written in three bytes, low byte first, so it must stay below 16777216.
        const uint32_t place =
            static_cast<uint32_t>(record->offset + record->size - 1 - kFirstEntryOffset);
        std::string seed = {1,
                            static_cast<char>(place & 0xFF),
                            static_cast<char>(place >> 8),
                            static_cast<char>(place >> 16),
                            0,
                            'x'};
        seeds.Write("directory_fuzzer", seed);
        // The second seed of the pair has the same place and differs in this one byte.
        seed[4] = 1;
        seeds.Write("directory_fuzzer", seed);
    }
}

}  // namespace karvonel::fuzz

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds OUT\n");
        return 2;
    }
    karvonel::fuzz::SeedWriter seeds(argv[1]);
    // The order of these calls decides the seed numbers, since they share the writer's count.
    karvonel::fuzz::PcxSeeds(seeds);
    karvonel::fuzz::FliSeeds(seeds);
    karvonel::fuzz::TextSeeds(seeds);
    karvonel::fuzz::SettingsSeeds(seeds);
    karvonel::fuzz::DirectorySeeds(seeds);
    karvonel::fuzz::EditionSeeds(seeds);
    karvonel::fuzz::CheckScanSeeds(seeds);
    karvonel::fuzz::ScriptSeeds(seeds);
    std::printf("make_fuzz_seeds: %d seeds\n", seeds.count());
    return 0;
}
