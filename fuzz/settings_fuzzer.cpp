// LoadSettings on any settings file, then the bookmark and history commands of the viewer
// that it feeds: bookmark jumps to whatever the slots name (any name, page and link), the
// bookmarks page built from the slots' raw bytes and its links followed, bookmarks stored,
// Back, page moves, the exit confirmation, all through ViewTextEntry and the navigation
// loop's dispatch of entries by kind.
//
// Input: the number of keys (0 to 63), one byte per key (chosen from the commands above),
// then the settings file's bytes; an empty rest means no settings file at all.
// Checks: the shell's navigation loop ends (on leaving, or when the keys run out); no byte of the
// archive outside the bookmarks region changes; only the settings and the copied entry are written;
// at a normal end the saved settings hold every slot that no Alt key stored exactly as it was
// loaded, and the flag and brightness unchanged.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "app/settings.h"
#include "app/shell.h"
#include "fuzz/fuzz_support.h"
#include "pc/exit.h"
#include "pc/keys.h"
#include "viewer/viewer.h"

namespace karvonel::fuzz {
namespace {

constexpr uint8_t kKey = 0xC3;
constexpr int kBookmarkRegion = 9;
constexpr int kSearchRegion = 10;

std::string Link(const std::string& target, const std::string& text) {
    return "\x01'" + target + "'" + text + "\x01\x01";
}

std::string Lines(const std::string& prefix, int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += prefix + std::to_string(i) + "\r\n";
    return text;
}

KeyStroke KeyOf(uint8_t choice) {
    choice %= 32;
    if (choice < 10) return CharacterKey(static_cast<uint8_t>('0' + choice));
    if (choice < 20) return *AltKey(static_cast<char>('0' + choice - 10));
    switch (choice) {
        case 20: return *KeyByName("Backspace");
        case 21: return CharacterKey('`');
        case 22: return *KeyByName("Enter");
        case 23: return *KeyByName("Down");
        case 24: return *KeyByName("Up");
        case 25: return *KeyByName("PgDn");
        case 26: return *KeyByName("PgUp");
        case 27: return *KeyByName("End");
        case 28: return *KeyByName("Home");
        case 29: return *KeyByName("Esc");
        case 30: return CharacterKey('i');
        default: return CharacterKey('n');
    }
}

// The slot an Alt key stores into: Alt+1 to Alt+9 slots 1 to 9, Alt+0 slot 0.
int StoredSlot(uint8_t choice) {
    choice %= 32;
    return choice >= 10 && choice < 20 ? choice - 10 : -1;
}

const BuiltArchive& Almanac() {
    static const BuiltArchive built = BuildArchive(
        {Entry("FOMENU.TXT",
               "F\x93men\x81\r\n" + Link("B2-01.TXT", "Cikk") + " " +
                   Link("B2-01.TXT:3", "Harmadik") + " " + Link("PROGRAM.TXT", "S\x82g\x82ly") +
                   "\r\n" + Link("NOSUCH.TXT", "Nincs") + " " + Link("MENUKEP.PCX", "K\x82p") +
                   " " + Link("ADAT.BIN", "Adat") + "\r\n\x1A",
               -1, 1),
         Entry("B2-01.TXT",
               "A cikk\r\n" + Lines("sor ", 20) + Link("FOMENU.TXT", "Vissza") + "\r\n" +
                   Lines("sor ", 40) + Link("B2-01.TXT:1", "Eleje") + "\r\n\x1A",
               -1, 4),
         Entry("PROGRAM.TXT", "S\x82g\x82ly\r\n" + Lines("seg ", 10) + "\x1A", -1, 1),
         Entry("KILEP.TXT", "Viszl\xA0t\r\n", -1, 1), Entry("MENUKEP.PCX", TinyPicture(4, 2, 3)),
         Entry("BIZTOS.PCX", TinyPicture(5, 3, 7)), Entry("ADAT.BIN", "adatok"),
         Entry("B2-02.TXT", "Egy oldal\r\negy sor\r\n\x1A", -1, 1),
         Entry("BOOKMARK.TXT", "K\x94nyvjelz\x93k\r\n\x1A" + std::string(10000 - 16, '\0'), 10000),
         Entry("SEARCH.TXT", "Keres\x82s\r\n\x1A" + std::string(10000 - 11, '\0'), 10000)},
        kKey);
    return built;
}

void Run(std::span<const uint8_t> data) {
    InputReader input(data);
    const std::string choices = input.Bytes(input.Byte() % 64);
    const std::string settings_file = input.Rest();

    ClearScratchDirectory();
    const BuiltArchive& built = Almanac();
    if (!settings_file.empty()) WriteScratchFile(kSettingsName, settings_file);
    std::vector<KeyStroke> keys;
    std::array<bool, 10> stored{};
    for (const char c : choices) {
        keys.push_back(KeyOf(static_cast<uint8_t>(c)));
        const int slot = StoredSlot(static_cast<uint8_t>(c));
        if (slot >= 0) stored[static_cast<size_t>(slot)] = true;
    }

    Pc& pc = FreshPc();
    FuzzHost host(keys);
    pc.host = &host;
    auto session = std::make_unique<Session>(pc);
    // The shell's own start-up opens the archive by name.
    WriteScratchFile(kArchiveName, built.file_bytes);
    StartUp(*session, false);
    // It is the fuzzer's own almanac: its directory is the one built with it, and it needs no
    // untouched copy kept before the bookmarks page is written into it.
    session->archive.directory = built.directory;
    session->archive.untouched.pending = false;
    EnterGraphicsMode(pc, session->screen);
    const uint8_t default_brightness = session->palette.text_colour_table[0][0];
    LoadSettings(pc, session->settings, default_brightness);
    const std::array<uint8_t, kSettingsSize> loaded = SettingsBytes(session->settings);
    auto viewer = std::make_unique<ViewerState>();
    bool normal_end = true;
    try {
        session->current_entry = "FOMENU.TXT";
        NavigationLoop(*session, *viewer);
    } catch (const ProgramExit& exit) {
        Check(exit.code == FuzzHost::kExhaustedStatus, "the viewer ended the program");
        normal_end = false;
    }
    pc.host = nullptr;
    if (normal_end) SaveSettings(pc, session->settings);
    session->archive.file.Close();

    // The file as loaded: its first 772 bytes, zeros behind a short one, defaults without it.
    std::array<uint8_t, kSettingsSize> expected_loaded{};
    if (settings_file.empty()) {
        expected_loaded[1] = default_brightness;
    } else {
        std::copy_n(settings_file.begin(), std::min(settings_file.size(), kSettingsSize),
                    expected_loaded.begin());
    }
    Check(loaded == expected_loaded, "the settings were not loaded as the file holds them");

    std::vector<std::string> allowed = {"ADAT.BIN", kArchiveName, kSettingsName};
    for (const std::string& name : ScratchFiles()) {
        Check(std::find(allowed.begin(), allowed.end(), name) != allowed.end(),
              "a file was written that should not be");
    }
    if (normal_end) {
        const std::string saved_file = ReadScratchFile(kSettingsName);
        Check(saved_file.size() == kSettingsSize, "the saved settings are not 772 bytes");
        const std::vector<uint8_t> saved(saved_file.begin(), saved_file.end());
        Check(saved[0] == loaded[0] && saved[1] == loaded[1],
              "the intro flag or the brightness changed");
        for (size_t slot = 0; slot < 10; ++slot) {
            if (stored[slot]) continue;
            const size_t at = 2 + BookmarkRecord::kSize * slot;
            Check(
                std::equal(loaded.begin() + static_cast<std::ptrdiff_t>(at),
                           loaded.begin() + static_cast<std::ptrdiff_t>(at + BookmarkRecord::kSize),
                           saved.begin() + static_cast<std::ptrdiff_t>(at)),
                "a bookmark slot changed that no key stored");
        }
    } else if (!settings_file.empty()) {
        Check(ReadScratchFile(kSettingsName) == settings_file, "the settings file changed");
    }

    const std::string after = ReadScratchFile(kArchiveName);
    const size_t bookmarks = static_cast<size_t>(built.directory[kBookmarkRegion].offset);
    const size_t search = static_cast<size_t>(built.directory[kSearchRegion].offset);
    Check(after.size() >= search, "the archive was cut");
    Check(after.compare(0, bookmarks, built.file_bytes, 0, bookmarks) == 0,
          "the archive changed in front of the bookmarks region");
    // No search runs here: the bookmarks page is all that is written, and it is short.
    const size_t behind = bookmarks + static_cast<size_t>(built.directory[kBookmarkRegion].size);
    Check(
        after.compare(behind, std::string::npos, built.file_bytes, behind, std::string::npos) == 0,
        "the archive changed behind the bookmarks region");
}

}  // namespace
}  // namespace karvonel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    karvonel::fuzz::Run(std::span<const uint8_t>(data, size));
    return 0;
}
