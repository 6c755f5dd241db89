// Where the reader runs when the current folder holds no almanac: the user's own folder,
// with the installed demo copied into it once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "app/data_folder.h"
#include "support/test_support.h"

namespace karvonel {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

TEST(DataFolder, UserFolderFromTheEnvironment) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* folder;
    };
    const Case cases[] = {
        {"/data", "/home/u", "/data/karvonel"},
        {nullptr, "/home/u", "/home/u/.local/share/karvonel"},
        {"", "/home/u", "/home/u/.local/share/karvonel"},
        // A relative XDG_DATA_HOME is no folder of the user's: the XDG rules ignore it.
        {"data", "/home/u", "/home/u/.local/share/karvonel"},
        {"/data", nullptr, "/data/karvonel"},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UserDataFolder(c.xdg, c.home), fs::path(c.folder))
            << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

TEST(DataFolder, PicturesFolderFromTheUserDirsFile) {
    struct Case {
        const char* name;
        const char* user_dirs;
        const char* folder;
    };
    const Case cases[] = {
        {"as xdg-user-dirs-update writes it",
         "# This file is written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Asztal\"\n"
         "XDG_PICTURES_DIR=\"$HOME/Képek\"\n",
         "/home/u/Képek"},
        {"an absolute folder", "XDG_PICTURES_DIR=\"/srv/photos\"\n", "/srv/photos"},
        {"the last line counts", "XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n",
         "/home/u/B"},
        {"escapes", "XDG_PICTURES_DIR=\"$HOME/My \\\"pics\\\"\"\n", "/home/u/My \"pics\""},
        {"indented", "  XDG_PICTURES_DIR=\"$HOME/P\"", "/home/u/P"},
        {"a trailing slash", "XDG_PICTURES_DIR=\"$HOME/P/\"\n", "/home/u/P"},
        // The home folder itself means no pictures folder to xdg-user-dirs.
        {"the home folder", "XDG_PICTURES_DIR=\"$HOME/\"\n", ""},
        {"the home folder by name", "XDG_PICTURES_DIR=\"/home/u\"\n", ""},
        {"none named", "XDG_MUSIC_DIR=\"$HOME/Music\"\n", ""},
        {"commented out", "#XDG_PICTURES_DIR=\"$HOME/P\"\n", ""},
        {"a relative folder", "XDG_PICTURES_DIR=\"P\"\n", ""},
        {"no closing quote", "XDG_PICTURES_DIR=\"$HOME/P\n", ""},
        {"another variable's name ends alike", "MY_XDG_PICTURES_DIR=\"/x\"\n", ""},
        {"$HOMEWARD is no $HOME", "XDG_PICTURES_DIR=\"$HOMEWARD\"\n", ""},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PicturesFolderFromUserDirs(c.user_dirs, "/home/u"), fs::path(c.folder)) << c.name;
    }
}

// The same files read by xdg-user-dir itself, where it is installed: the folder it prints is
// ours, or it prints the home folder where we take none.
TEST(DataFolder, PicturesFolderAsXdgUserDirFindsIt) {
    KARVONEL_REQUIRE_TOOL(testing::Have("xdg-user-dir"), "xdg-user-dirs");
    const char* files[] = {
        "XDG_PICTURES_DIR=\"$HOME/Képek\"\n",
        "XDG_PICTURES_DIR=\"/srv/photos\"\n",
        "XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n",
        "XDG_PICTURES_DIR=\"$HOME/\"\n",
        "XDG_MUSIC_DIR=\"$HOME/Music\"\n",
        "",
    };
    for (const char* file : files) {
        TempDir home;
        fs::create_directories(home / ".config");
        WriteFile(home / ".config/user-dirs.dirs", file);
        const fs::path printed = home / "printed.txt";
        ASSERT_EQ(testing::Shell("env -u XDG_CONFIG_HOME HOME='" + home.path().string() +
                                 "' xdg-user-dir PICTURES > '" + printed.string() + "'"),
                  0);
        std::string theirs = ReadFile(printed);
        while (!theirs.empty() && (theirs.back() == '\n' || theirs.back() == '/'))
            theirs.pop_back();
        fs::path ours = PicturesFolderFromUserDirs(file, home.path().c_str());
        if (ours.empty()) ours = home.path();
        EXPECT_EQ(fs::path(theirs), ours) << file;
    }
}

TEST(DataFolder, ScreenshotsGoToAKarvonelFolderInThePictures) {
    TempDir home;
    fs::create_directories(home / ".config");
    // No user dirs file, or a pictures folder that is not there: the folder the reader runs in.
    EXPECT_EQ(ScreenshotFolder(nullptr, home.path().c_str()), fs::path());
    WriteFile(home / ".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Képek\"\n");
    EXPECT_EQ(ScreenshotFolder(nullptr, home.path().c_str()), fs::path());
    fs::create_directories(home / "Képek");
    EXPECT_EQ(ScreenshotFolder(nullptr, home.path().c_str()), home / "Képek/Karvonel");
    EXPECT_FALSE(fs::exists(home / "Képek/Karvonel")) << "made only by a screenshot";
    // XDG_CONFIG_HOME, when absolute, holds the file instead.
    TempDir config;
    fs::create_directories(home / "Fotók");
    WriteFile(config / "user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Fotók\"\n");
    EXPECT_EQ(ScreenshotFolder(config.path().c_str(), home.path().c_str()),
              home / "Fotók/Karvonel");
    EXPECT_EQ(ScreenshotFolder("relative", home.path().c_str()), home / "Képek/Karvonel");
    EXPECT_EQ(ScreenshotFolder(nullptr, nullptr), fs::path());
}

TEST(DataFolder, InstalledDemoBesideTheExecutableFirst) {
    std::vector<fs::path> places = InstalledDemoPlaces();
    ASSERT_FALSE(places.empty());
    fs::path self = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(places.front(),
              (self.parent_path().parent_path() / "share" / "karvonel" / "KARVONEL.DAT"));
    for (const fs::path& place : places) {
        EXPECT_TRUE(place.is_absolute()) << place;
        EXPECT_EQ(place.filename(), "KARVONEL.DAT");
    }
}

// A current folder, a user folder (not made yet) and an installed demo of a few bytes.
struct Folders {
    TempDir root;
    fs::path current = root / "current";
    fs::path user = root / "data" / "karvonel";
    fs::path demo = root / "prefix" / "KARVONEL.DAT";
    DataFolderPlaces places{user, {root / "nowhere" / "KARVONEL.DAT", demo}};

    Folders() {
        fs::create_directories(current);
        fs::create_directories(demo.parent_path());
        WriteFile(demo, "the demo almanac");
    }
    fs::path Choose(std::string& said) const { return ChooseRunFolder(current, places, said); }
};

TEST(DataFolder, AnArchiveInTheCurrentFolderKeepsTheReaderThere) {
    for (const char* name : {"KARVONEL.DAT", "karvonel.dat", "Karvonel.Dat"}) {
        Folders f;
        WriteFile(f.current / name, "mine");
        std::string said;
        EXPECT_EQ(f.Choose(said), f.current) << name;
        EXPECT_EQ(said, "");
        EXPECT_FALSE(fs::exists(f.user)) << "nothing made in the user folder";
    }
}

TEST(DataFolder, TheDemoIsCopiedOnceIntoTheUserFolder) {
    Folders f;
    std::string said;
    EXPECT_EQ(f.Choose(said), f.user);
    EXPECT_EQ(ReadFile(f.user / "KARVONEL.DAT"), "the demo almanac");
    EXPECT_EQ(said, "The demo almanac was copied to " + (f.user / "KARVONEL.DAT").string() +
                        " (the almanac, settings and saved pages live in this folder)\n");
    struct stat st {};
    ASSERT_EQ(::stat((f.user / "KARVONEL.DAT").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    // Only the archive: the temporary file of the copy is gone.
    EXPECT_EQ(std::distance(fs::directory_iterator(f.user), fs::directory_iterator()), 1);

    // The next start reads the user's copy, changed by the run, and copies nothing.
    WriteFile(f.user / "KARVONEL.DAT", "the demo almanac, with bookmarks");
    std::string again;
    EXPECT_EQ(f.Choose(again), f.user);
    EXPECT_EQ(again, "");
    EXPECT_EQ(ReadFile(f.user / "KARVONEL.DAT"), "the demo almanac, with bookmarks");
}

TEST(DataFolder, NothingOfTheUsersIsReplaced) {
    // Their own archive under another case, and a link under the archive's name that leads
    // nowhere: both stay as they are, and the reader runs there.
    {
        Folders f;
        fs::create_directories(f.user);
        WriteFile(f.user / "karvonel.dat", "the owner's almanac");
        std::string said;
        EXPECT_EQ(f.Choose(said), f.user);
        EXPECT_EQ(said, "");
        EXPECT_EQ(ReadFile(f.user / "karvonel.dat"), "the owner's almanac");
        EXPECT_FALSE(fs::exists(f.user / "KARVONEL.DAT"));
    }
    {
        Folders f;
        fs::create_directories(f.user);
        fs::create_symlink(f.root / "elsewhere", f.user / "KARVONEL.DAT");
        std::string said;
        EXPECT_EQ(f.Choose(said), f.current);
        EXPECT_NE(said.find("The demo almanac was not copied: " +
                            (f.user / "KARVONEL.DAT").string() + ": File exists"),
                  std::string::npos)
            << said;
        EXPECT_FALSE(fs::exists(f.root / "elsewhere"));
        EXPECT_TRUE(fs::is_symlink(f.user / "KARVONEL.DAT"));
    }
}

TEST(DataFolder, WithoutADemoTheCurrentFolderStays) {
    Folders f;
    f.places.installed_demos = {f.root / "nowhere" / "KARVONEL.DAT", f.root / "prefix"};
    std::string said;
    EXPECT_EQ(f.Choose(said), f.current);
    EXPECT_EQ(said, "");
    EXPECT_FALSE(fs::exists(f.user));

    Folders g;
    g.places.user_folder.clear();  // no HOME, no XDG_DATA_HOME
    EXPECT_EQ(g.Choose(said), g.current);
    EXPECT_EQ(said, "");
}

TEST(DataFolder, AUserFolderThatCannotBeMadeIsSaid) {
    Folders f;
    // A file stands where the folder's parent should be.
    WriteFile(f.root / "data", "");
    std::string said;
    EXPECT_EQ(f.Choose(said), f.current);
    EXPECT_EQ(said,
              "The demo almanac was not copied: cannot make the folder " + f.user.string() + "\n");
}

}  // namespace
}  // namespace karvonel
