// What the scripts install on a machine that has nothing: reading needs only what building
// and running the reader takes, the tests everything. The real scripts run with dpkg-query,
// apt-get, sudo and cmake of the test's own on PATH: every package seems missing, apt-get
// writes down what it was asked, and cmake stops a script before anything is built.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "support/test_support.h"

namespace karvonel {
namespace {

using testing::ReadFile;
using testing::Shell;
using testing::TempDir;
using testing::WriteFile;

// The packages `command` (run in the source folder) asked apt-get to install, or the error.
std::set<std::string> AskedToInstall(const std::string& command, int& status) {
    TempDir dir;
    const std::string bin = (dir / "bin").string();
    const std::string log = (dir / "apt.log").string();
    std::filesystem::create_directories(bin);
    auto tool = [&](const char* name, const std::string& body) {
        WriteFile(dir / "bin" / name, "#!/bin/sh\n" + body);
        std::filesystem::permissions(dir / "bin" / name, std::filesystem::perms::owner_all);
    };
    tool("dpkg-query", "exit 1\n");
    tool("apt-get", "echo \"$@\" >> '" + log + "'\n");
    tool("sudo", "exec \"$@\"\n");
    // The locale is there already: nothing of the system is changed.
    tool("locale", "echo hu_HU.utf8\n");
    tool("cmake", "exit 3\n");
    // The npm packages of the web tests are not fetched for this.
    tool("npm", "exit 0\n");
    status = Shell("cd '" KARVONEL_SOURCE_DIR "' && PATH='" + bin + "':\"$PATH\" " + command +
                   " > '" + (dir / "out.txt").string() + "' 2>&1 < /dev/null");
    std::set<std::string> packages;
    std::istringstream lines(ReadFile(log));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word != "install") continue;
        while (words >> word) {
            if (word[0] != '-') packages.insert(word);
        }
    }
    return packages;
}

TEST(InstallDeps, EachScriptAsksForWhatItsTaskTakes) {
    struct Case {
        const char* command;
        int status;  // 3: stopped by cmake after the install step
        std::set<std::string> wanted;
        std::set<std::string> unwanted;
    };
    const std::set<std::string> toolchain = {"build-essential", "cmake",       "ninja-build",
                                             "pkg-config",      "libsdl2-dev", "libpng-dev",
                                             "gettext"};
    const std::set<std::string> test_only = {
        "chromium", "emscripten", "lintian",      "epubcheck", "clang",      "libgtest-dev",
        "ffmpeg",   "xvfb",       "clang-format", "openbox",   "libzim-dev", "kiwix-tools"};
    const Case cases[] = {
        {"scripts/run.sh", 3, toolchain, test_only},
        {"scripts/run.sh /KIMENT", 3, toolchain, test_only},
        {"scripts/install-deps.sh reader", 0, toolchain, test_only},
        {"scripts/install-deps.sh web",
         0,
         {"emscripten", "node-acorn", "bzip2", "cmake"},
         {"chromium", "lintian", "epubcheck", "clang", "libgtest-dev"}},
        {"scripts/install-deps.sh test", 0, test_only, {}},
        {"scripts/install-deps.sh", 0, test_only, {}},
        {"scripts/install-deps.sh test",
         0,
         {"shared-mime-info", "xdg-utils", "xdg-user-dirs", "locales", "desktop-file-utils",
          "gettext", "libsdl2-dev", "strace", "util-linux", "libzim-dev", "zim-tools",
          "kiwix-tools", "bzip2"},
         {}},
    };
    for (const Case& c : cases) {
        int status = 0;
        const std::set<std::string> asked = AskedToInstall(c.command, status);
        EXPECT_EQ(status, c.status) << c.command;
        for (const std::string& p : c.wanted) EXPECT_TRUE(asked.count(p)) << c.command << ": " << p;
        for (const std::string& p : c.unwanted) {
            EXPECT_FALSE(asked.count(p)) << c.command << " asks for " << p;
        }
    }
}

TEST(InstallDeps, AnUnknownGroupIsRefused) {
    int status = 0;
    EXPECT_TRUE(AskedToInstall("scripts/install-deps.sh everything", status).empty());
    EXPECT_EQ(status, 2);
}

}  // namespace
}  // namespace karvonel
