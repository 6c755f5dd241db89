// The settings file: its 772-byte layout, short files and defaults.
#include <gtest/gtest.h>

#include "app/settings.h"
#include "pc/dos_files.h"
#include "support/test_support.h"

namespace karvonel {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// Pins the byte positions inside a settings record, then takes records through loading and saving.
// The layout tests work in memory alone. The file tests point a Pc's current directory at a
// TempDir, so KARVONEL.CFG is looked for there, and they judge a save by the bytes left on disk.
// The loading test reuses one settings object, so each load works on what the one before left in
// it.
TEST(Settings, LayoutOfTheRecord) {
    SettingsRecord settings;
    settings.intro_flag = 1;
    settings.text_brightness = 170;
    settings.bookmarks[0].SetName("B2-01.TXT");
    settings.bookmarks[0].SetTitle("Title");
    settings.bookmarks[0].SetPage(0x1234);
    settings.bookmarks[0].SetLink(7);
    settings.bookmarks[9].SetName("FOMENU.TXT");
    auto bytes = SettingsBytes(settings);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[1], 170);
    // A slot takes 77 bytes: a length and 12 name bytes, a length and 60 title bytes, two for the
    // page with the low byte first, and one for the link. Slot 9 therefore begins at 2 + 9 * 77 =
    // 695, and ten slots end at 772.
    EXPECT_EQ(bytes[2], 9);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[3]), 9), "B2-01.TXT");
    EXPECT_EQ(bytes[2 + 13], 5);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[2 + 14]), 5), "Title");
    EXPECT_EQ(bytes[2 + 74], 0x34);
    EXPECT_EQ(bytes[2 + 75], 0x12);
    EXPECT_EQ(bytes[2 + 76], 7);
    EXPECT_EQ(bytes[695], 10) << "slot 9 starts at 695";
}

TEST(Settings, LeftoverCharactersSurviveAShorterValue) {
    BookmarkRecord slot;
    slot.SetName("LONGNAME.TXT");
    slot.SetName("A.TXT");
    EXPECT_EQ(slot.Name(), "A.TXT");
    // The second SetName replaces five characters, so the AME.TXT of the longer name stays behind
    // them.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&slot.bytes[1]), 12), "A.TXTAME.TXT");
}

TEST(Settings, LoadingShortMissingAndOddFiles) {
    TempDir dir;
    auto pc = std::make_unique<Pc>();
    pc->current_directory = dir.path();
    SettingsRecord settings;
    LoadSettings(*pc, settings, 180);
    EXPECT_EQ(settings.intro_flag, 0);
    EXPECT_EQ(settings.text_brightness, 180);
    for (const BookmarkRecord& b : settings.bookmarks) EXPECT_TRUE(b.Empty());

    // The length is passed because the string would otherwise end before the zero byte.
    WriteFile(dir / "KARVONEL.CFG", std::string("\x01\x00", 2));
    LoadSettings(*pc, settings, 180);
    EXPECT_EQ(settings.intro_flag, 1);
    EXPECT_EQ(settings.text_brightness, 0) << "a brightness of 0 is used as it is";
    for (const BookmarkRecord& b : settings.bookmarks) EXPECT_TRUE(b.Empty());

    // Lengths beyond their fields are read only as far as the fields go.
    std::string odd(772, '\0');
    odd[0] = 7;
    odd[2] = static_cast<char>(200);
    odd[2 + 13] = static_cast<char>(255);
    WriteFile(dir / "KARVONEL.CFG", odd);
    LoadSettings(*pc, settings, 180);
    EXPECT_EQ(settings.intro_flag, 7);
    EXPECT_EQ(settings.bookmarks[0].Name().size(), 12u);
    EXPECT_EQ(settings.bookmarks[0].Title().size(), 60u);
    SaveSettings(*pc, settings);
    // Name and Title cut the lengths 200 and 255 to 12 and 60 only in what they return; the record
    // keeps the raw bytes.
    EXPECT_EQ(ReadFile(dir / "KARVONEL.CFG"), odd) << "saved as it was read";
}

}  // namespace
}  // namespace karvonel

namespace karvonel {
namespace {

TEST(Settings, AFailedSaveKeepsTheOldFile) {
    TempDir dir;
    auto pc = std::make_unique<Pc>();
    pc->current_directory = dir.path();
    std::string old(772, '\x05');
    WriteFile(dir / "KARVONEL.CFG", old);
    // The new record cannot be written (a directory stands where it would go).
    std::filesystem::create_directory(dir / "KARVONEL.$$$");
    SettingsRecord settings;
    settings.text_brightness = 99;
    EXPECT_THROW(SaveSettings(*pc, settings), IoError);
    EXPECT_EQ(ReadFile(dir / "KARVONEL.CFG"), old);
    // With the directory gone the same record is saved, which shows that nothing else stood in the
    // way.
    std::filesystem::remove(dir / "KARVONEL.$$$");
    SaveSettings(*pc, settings);
    EXPECT_EQ(static_cast<uint8_t>(ReadFile(dir / "KARVONEL.CFG")[1]), 99);
    EXPECT_FALSE(std::filesystem::exists(dir / "KARVONEL.$$$"));
}

TEST(Settings, SavedOverALowerCaseFile) {
    TempDir dir;
    auto pc = std::make_unique<Pc>();
    pc->current_directory = dir.path();
    WriteFile(dir / "karvonel.cfg", std::string(772, '\0'));
    SettingsRecord settings;
    settings.intro_flag = 1;
    SaveSettings(*pc, settings);
    EXPECT_EQ(ReadFile(dir / "karvonel.cfg")[0], 1);
    // This can tell the two names apart only on a case-sensitive file system.
    EXPECT_FALSE(std::filesystem::exists(dir / "KARVONEL.CFG"));
}

}  // namespace
}  // namespace karvonel
