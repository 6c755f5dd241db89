// Where `karvonel-tool html` and `epub` write, tried as a careful or hostile user would set up
// the place: links, hard links and FIFOs under the names and inside an earlier site, other
// files, leftovers of a killed run; a disk that fails a write or fills up; a directory that
// does not fit the archive; a SOURCE_DATE_EPOCH that gives no date. Always through the real
// tool, each run under `timeout`, so that a hang fails the test instead of stopping it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/test_support.h"

namespace karvonel {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

constexpr char kBookDate[] = "1700000000";

struct ToolRun {
    int status = -1;
    std::string errors;
    std::string output;
};

// karvonel-tool with `args` in `dir`, with `environment` (VAR=value words) and a fixed book
// date unless it gives its own; `wrapper` goes before the tool (strace). Stopped after two
// minutes: a hang gives status 124.
ToolRun Tool(const std::string& args, const fs::path& dir, const std::string& environment = "",
             const std::string& wrapper = "") {
    TempDir logs;
    const std::string command =
        "cd " + testing::ShellQuoted(dir.string()) + " && env SOURCE_DATE_EPOCH=" + kBookDate +
        " " + environment + " timeout 120 " + wrapper + " " + testing::ShellQuoted(KARVONEL_TOOL) +
        " " + args + " > " + testing::ShellQuoted((logs / "out.txt").string()) + " 2> " +
        testing::ShellQuoted((logs / "err.txt").string()) + " < /dev/null";
    ToolRun run;
    run.status = testing::Shell(command);
    run.errors = ReadFile(logs / "err.txt");
    run.output = ReadFile(logs / "out.txt");
    return run;
}

fs::path DemoDir() { return testing::DemoArchivePath().parent_path(); }

// Everything under `root` as it stands, links not followed: each path with what it is (a
// file with its bytes, a link with its target, a folder, a FIFO).
using Tree = std::map<std::string, std::string>;
Tree TreeOf(const fs::path& root) {
    Tree tree;
    std::error_code code;
    if (!fs::exists(fs::symlink_status(root, code))) return tree;
    auto describe = [](const fs::path& path) -> std::string {
        const fs::file_status status = fs::symlink_status(path);
        switch (status.type()) {
            case fs::file_type::regular: return "file " + ReadFile(path);
            case fs::file_type::symlink: return "link " + fs::read_symlink(path).string();
            case fs::file_type::directory: return "folder";
            case fs::file_type::fifo: return "fifo";
            default: return "other";
        }
    };
    tree["."] = describe(root);
    if (!fs::is_directory(fs::symlink_status(root))) return tree;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        tree[fs::relative(it->path(), root).string()] = describe(it->path());
    }
    return tree;
}

std::set<std::string> NamesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& item : fs::directory_iterator(dir)) names.insert(item.path().filename());
    return names;
}

// The demo's site and book as a plain run makes them, once for the whole test run.
struct Reference {
    TempDir dir;
    Tree site;
    std::string book;
    Reference() {
        const ToolRun html =
            Tool("html --dir " + testing::ShellQuoted(DemoDir().string()) + " site", dir.path());
        const ToolRun epub = Tool(
            "epub --dir " + testing::ShellQuoted(DemoDir().string()) + " book.epub", dir.path());
        EXPECT_EQ(html.status, 0) << html.errors;
        EXPECT_EQ(epub.status, 0) << epub.errors;
        site = TreeOf(dir / "site");
        book = ReadFile(dir / "book.epub");
    }
};
const Reference& Demo() {
    static const Reference* reference = new Reference();
    return *reference;
}

// An earlier site of ours under `site`: the demo's, with a page changed and a file of its own,
// so that it cannot be taken for the new one.
void PlaceEarlierSite(const fs::path& site) {
    fs::copy(Demo().dir / "site", site, fs::copy_options::recursive);
    WriteFile(site / "index.html", "an earlier main menu");
    WriteFile(site / "earlier-only.html", "a page the new site does not have");
}

// The place a case sets up: `out` holds the edition's name, `outside` what no edition may
// touch (a file, an empty folder, an earlier site elsewhere).
struct Place {
    TempDir root;
    fs::path out = root / "out";
    fs::path outside = root / "outside";
    Place() {
        fs::create_directory(out);
        fs::create_directory(outside);
        WriteFile(outside / "victim.txt", "the owner's own file");
        fs::create_directory(outside / "folder");
    }
};

struct TargetCase {
    const char* what;
    const char* command;  // "html" or "epub"
    const char* name;     // the edition's name as given, in `out`
    // Sets the place up; what it returns is held during the run (a lock).
    std::function<std::shared_ptr<void>(const Place&)> setup;
    int status;
    // The name given holds the new edition afterwards; else it is as it was.
    bool replaced;
    // A line of the terminal's error stream says this.
    const char* says;
};

std::shared_ptr<void> Nothing() { return nullptr; }

const std::vector<TargetCase>& TargetCases() {
    static const std::vector<TargetCase> cases = {
        {"no site yet", "html", "site", [](const Place&) { return Nothing(); }, 0, true, ""},
        {"an empty folder", "html", "site",
         [](const Place& p) {
             fs::create_directory(p.out / "site");
             return Nothing();
         },
         0, true, ""},
        {"an earlier site", "html", "site",
         [](const Place& p) {
             PlaceEarlierSite(p.out / "site");
             return Nothing();
         },
         0, true, ""},
        {"an earlier site, named with a slash behind", "html", "site/",
         [](const Place& p) {
             PlaceEarlierSite(p.out / "site");
             return Nothing();
         },
         0, true, ""},
        {"an earlier site whose index.html is a link to a file outside", "html", "site",
         [](const Place& p) {
             PlaceEarlierSite(p.out / "site");
             fs::remove(p.out / "site" / "index.html");
             fs::create_symlink(p.outside / "victim.txt", p.out / "site" / "index.html");
             return Nothing();
         },
         0, true, ""},
        {"an earlier site whose style sheet is a hard link to a file outside", "html", "site",
         [](const Place& p) {
             PlaceEarlierSite(p.out / "site");
             fs::remove(p.out / "site" / "karvonel.css");
             fs::create_hard_link(p.outside / "victim.txt", p.out / "site" / "karvonel.css");
             return Nothing();
         },
         0, true, ""},
        {"an earlier site whose img is a link to a folder outside", "html", "site",
         [](const Place& p) {
             PlaceEarlierSite(p.out / "site");
             fs::remove_all(p.out / "site" / "img");
             fs::create_directory_symlink(p.outside / "folder", p.out / "site" / "img");
             return Nothing();
         },
         0, true, ""},
        {"an earlier site with FIFOs under the names of its files", "html", "site",
         [](const Place& p) {
             PlaceEarlierSite(p.out / "site");
             for (const char* name : {"index.html", "search.html", "img/TAG07.PCX.png"}) {
                 fs::remove(p.out / "site" / name);
                 EXPECT_EQ(::mkfifo((p.out / "site" / name).c_str(), 0644), 0);
             }
             return Nothing();
         },
         0, true, ""},
        {"a leftover of a killed run beside it", "html", "site",
         [](const Place& p) {
             PlaceEarlierSite(p.out / "site");
             fs::create_directories(p.out / ".karvonel-tmp-4000000-site.site.Ab12Cd" / "img");
             WriteFile(p.out / ".karvonel-tmp-4000000-site.site.Ab12Cd" / "img" / "half.png",
                       "half");
             return Nothing();
         },
         0, true, "removed "},
        {"OUTDIR a link to a folder outside", "html", "site",
         [](const Place& p) {
             fs::create_directory_symlink(p.outside / "folder", p.out / "site");
             return Nothing();
         },
         1, false, "is a symbolic link"},
        {"OUTDIR a link to an earlier site outside", "html", "site",
         [](const Place& p) {
             PlaceEarlierSite(p.outside / "site");
             fs::create_directory_symlink(p.outside / "site", p.out / "site");
             return Nothing();
         },
         1, false, "is a symbolic link"},
        {"OUTDIR a FIFO", "html", "site",
         [](const Place& p) {
             EXPECT_EQ(::mkfifo((p.out / "site").c_str(), 0644), 0);
             return Nothing();
         },
         1, false, "is not a folder"},
        {"OUTDIR a file", "html", "site",
         [](const Place& p) {
             WriteFile(p.out / "site", "notes");
             return Nothing();
         },
         1, false, "is not a folder"},
        {"OUTDIR a folder of other files", "html", "site",
         [](const Place& p) {
             fs::create_directory(p.out / "site");
             WriteFile(p.out / "site" / "index.html", "the owner's own home page");
             WriteFile(p.out / "site" / ".karvonel-site", "no mark of ours");
             return Nothing();
         },
         1, false, "holds files that are no site"},
        {"OUTDIR the folder itself", "html", "site/.",
         [](const Place& p) {
             PlaceEarlierSite(p.out / "site");
             return Nothing();
         },
         1, false, "names no folder of its own"},
        {"a temporary folder that another run is filling", "html", "site",
         [](const Place& p) -> std::shared_ptr<void> {
             const fs::path busy = p.out / ".karvonel-tmp-4000001-site.site.Busy12";
             fs::create_directory(busy);
             WriteFile(busy / "index.html", "being written");
             const int fd = ::open(busy.c_str(), O_RDONLY | O_DIRECTORY);
             EXPECT_EQ(::flock(fd, LOCK_EX), 0);
             return std::shared_ptr<void>(new int(fd), [](void* held) {
                 ::close(*static_cast<int*>(held));
                 delete static_cast<int*>(held);
             });
         },
         0, true, ""},

        {"no book yet", "epub", "book.epub", [](const Place&) { return Nothing(); }, 0, true, ""},
        {"an earlier book", "epub", "book.epub",
         [](const Place& p) {
             WriteFile(p.out / "book.epub", "an earlier book");
             return Nothing();
         },
         0, true, ""},
        {"a book that is a hard link to a file outside", "epub", "book.epub",
         [](const Place& p) {
             fs::create_hard_link(p.outside / "victim.txt", p.out / "book.epub");
             return Nothing();
         },
         0, true, ""},
        {"a book that is a link to a file outside", "epub", "book.epub",
         [](const Place& p) {
             fs::create_symlink(p.outside / "victim.txt", p.out / "book.epub");
             return Nothing();
         },
         1, false, "is a symbolic link"},
        {"a book that is a link to no file yet", "epub", "book.epub",
         [](const Place& p) {
             fs::create_symlink(p.outside / "new.epub", p.out / "book.epub");
             return Nothing();
         },
         1, false, "is a symbolic link"},
        {"a book that is a FIFO", "epub", "book.epub",
         [](const Place& p) {
             EXPECT_EQ(::mkfifo((p.out / "book.epub").c_str(), 0644), 0);
             return Nothing();
         },
         1, false, "is not a regular file"},
        {"a book that is a folder", "epub", "book.epub",
         [](const Place& p) {
             fs::create_directory(p.out / "book.epub");
             WriteFile(p.out / "book.epub" / "notes.txt", "notes");
             return Nothing();
         },
         1, false, "is not a regular file"},
    };
    return cases;
}

struct TargetResult {
    ToolRun run;
    Tree outside_before, outside_after;
    Tree out_before, out_after;
    std::set<std::string> names_before, names_after;
    Tree edition;
    uintmax_t victim_links = 0;
};

TargetResult RunTargetCase(const TargetCase& c) {
    Place place;
    const std::shared_ptr<void> held = c.setup(place);
    TargetResult result;
    result.outside_before = TreeOf(place.outside);
    result.out_before = TreeOf(place.out);
    result.names_before = NamesIn(place.out);
    result.run =
        Tool(std::string(c.command) + " --dir " + testing::ShellQuoted(DemoDir().string()) + " " +
                 testing::ShellQuoted(c.name),
             place.out);
    result.outside_after = TreeOf(place.outside);
    result.out_after = TreeOf(place.out);
    result.names_after = NamesIn(place.out);
    result.edition = TreeOf(place.out / fs::path(c.name).parent_path() /
                            fs::path(std::string(c.name)).filename());
    result.victim_links = fs::hard_link_count(place.outside / "victim.txt");
    return result;
}

TEST(EditionTargets, NothingOutsideChangesNothingHangsAndAnEditionIsReplacedOnlyWhole) {
    const Reference& demo = Demo();
    ASSERT_GT(demo.site.size(), 100u);
    ASSERT_GT(demo.book.size(), 1000u);
    const std::vector<TargetCase>& cases = TargetCases();
    // The runs are independent (a place each): a few at a time.
    const size_t at_once = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
    for (size_t first = 0; first < cases.size(); first += at_once) {
        std::vector<std::future<TargetResult>> runs;
        const size_t last = std::min(cases.size(), first + at_once);
        for (size_t i = first; i < last; ++i)
            runs.push_back(std::async(std::launch::async, RunTargetCase, std::cref(cases[i])));
        for (size_t i = first; i < last; ++i) {
            const TargetCase& c = cases[i];
            SCOPED_TRACE(std::string(c.command) + ": " + c.what);
            const TargetResult r = runs[i - first].get();
            EXPECT_EQ(r.run.status, c.status) << r.run.errors;
            EXPECT_TRUE(r.outside_after == r.outside_before) << "a file outside changed";
            EXPECT_EQ(r.victim_links, 1u) << "the outside file is still linked from the edition";
            if (*c.says) {
                EXPECT_NE(r.run.errors.find(c.says), std::string::npos) << r.run.errors;
            }
            if (c.status != 0) {
                EXPECT_NE(r.run.errors.find("nothing written"), std::string::npos) << r.run.errors;
            }
            if (c.replaced) {
                // The new edition, whole, and of the earlier one nothing (a leftover of a killed
                // run removed too).
                if (std::string(c.command) == "html") {
                    EXPECT_TRUE(r.edition == demo.site) << "the site is not the new one";
                } else {
                    ASSERT_EQ(r.edition.count("."), 1u);
                    EXPECT_TRUE(r.edition.at(".") == "file " + demo.book)
                        << "the book is not the new one";
                }
                std::set<std::string> names = r.names_before;
                names.erase(".karvonel-tmp-4000000-site.site.Ab12Cd");
                names.insert(fs::path(std::string(c.name)).parent_path().empty()
                                 ? std::string(c.name)
                                 : fs::path(std::string(c.name)).parent_path().string());
                EXPECT_EQ(r.names_after, names);
            } else {
                EXPECT_TRUE(r.out_after == r.out_before) << "the place changed";
            }
        }
    }
}

// ---- A disk that fails.

// The place of the fault runs: an earlier site and an earlier book under the names.
struct FaultPlace {
    Place place;
    explicit FaultPlace(bool html) {
        if (html) {
            PlaceEarlierSite(place.out / "site");
        } else {
            WriteFile(place.out / "book.epub", "an earlier book");
        }
    }
};

struct FaultResult {
    ToolRun run;
    Tree edition;
    Tree earlier;
    std::set<std::string> names;
    Tree outside_before, outside_after;
};

// Runs the edition with the system calls `inject` (strace's -e inject) failing.
FaultResult RunWithFault(bool html, const std::string& inject) {
    FaultPlace fault(html);
    const fs::path name = fault.place.out / (html ? "site" : "book.epub");
    FaultResult result;
    result.earlier = TreeOf(name);
    result.outside_before = TreeOf(fault.place.outside);
    // LeakSanitizer cannot work under ptrace; the leak checks are the other tests' business.
    result.run = Tool(std::string(html ? "html" : "epub") + " --dir " +
                          testing::ShellQuoted(DemoDir().string()) + " " + name.filename().string(),
                      fault.place.out, "ASAN_OPTIONS=detect_leaks=0",
                      "strace -f -qq -o /dev/null -e signal=none -e inject=" + inject);
    result.edition = TreeOf(name);
    result.names = NamesIn(fault.place.out);
    result.outside_after = TreeOf(fault.place.outside);
    return result;
}

// How many times the plain run calls `call`, counted by strace.
size_t CountCalls(bool html, const std::string& call) {
    FaultPlace fault(html);
    TempDir logs;
    const fs::path log = logs / "calls.txt";
    const ToolRun run =
        Tool(std::string(html ? "html" : "epub") + " --dir " +
                 testing::ShellQuoted(DemoDir().string()) + " " + (html ? "site" : "book.epub"),
             fault.place.out, "ASAN_OPTIONS=detect_leaks=0",
             "strace -f -qq -e signal=none -e trace=" + call + " -o " +
                 testing::ShellQuoted(log.string()));
    EXPECT_EQ(run.status, 0) << run.errors;
    const std::string calls = ReadFile(log);
    return static_cast<size_t>(std::count(calls.begin(), calls.end(), '\n'));
}

// Every write failing once (a full disk at that write, or from there on), a sync and a
// rename failing at the first, middle and last of theirs: the old edition stays whole, or
// the new one stands whole; no temporary file or folder is left, nothing outside changes.
TEST(EditionFaults, EveryFailingWriteKeepsTheEarlierEditionWhole) {
    ASSERT_TRUE(testing::Have("strace")) << "scripts/install-deps.sh installs strace";
    const Reference& demo = Demo();
    for (const bool html : {true, false}) {
        SCOPED_TRACE(html ? "html" : "epub");
        std::vector<std::string> injections;
        const size_t writes = CountCalls(html, "write");
        ASSERT_GE(writes, html ? 100u : 1u) << "every file is written";
        for (size_t n = 1; n <= writes; ++n) {
            injections.push_back("write:error=ENOSPC:when=" + std::to_string(n));
        }
        for (size_t n : {size_t{1}, writes / 2 + 1}) {
            injections.push_back("write:error=ENOSPC:when=" + std::to_string(n) + "+");
        }
        for (const std::string call : {"fsync", "rename,renameat,renameat2"}) {
            const size_t count = CountCalls(html, call);
            ASSERT_GE(count, 1u) << call;
            std::set<size_t> chosen = {1, count / 2 + 1, count};
            for (size_t n : chosen) {
                injections.push_back(call + ":error=EIO:when=" + std::to_string(n));
            }
        }
        const size_t at_once = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 6);
        size_t failed = 0;
        for (size_t first = 0; first < injections.size(); first += at_once) {
            std::vector<std::future<FaultResult>> runs;
            const size_t last = std::min(injections.size(), first + at_once);
            for (size_t i = first; i < last; ++i)
                runs.push_back(std::async(std::launch::async, RunWithFault, html, injections[i]));
            for (size_t i = first; i < last; ++i) {
                SCOPED_TRACE(injections[i]);
                const FaultResult r = runs[i - first].get();
                EXPECT_NE(r.run.status, 124) << "a hang";
                EXPECT_TRUE(r.outside_after == r.outside_before);
                const std::string name = html ? "site" : "book.epub";
                EXPECT_EQ(r.names, std::set<std::string>{name}) << "a temporary name is left";
                const bool new_one =
                    html ? r.edition == demo.site
                         : r.edition.count(".") && r.edition.at(".") == "file " + demo.book;
                if (r.run.status == 0) {
                    EXPECT_TRUE(new_one) << "exit 0 without the whole new edition";
                } else {
                    ++failed;
                    EXPECT_EQ(r.run.status, 1) << r.run.errors;
                    // On a disk full from there on the line cannot be written either.
                    if (injections[i].back() != '+') {
                        EXPECT_NE(r.run.errors.find("nothing written"), std::string::npos)
                            << r.run.errors;
                    }
                    EXPECT_TRUE(r.edition == r.earlier) << "the earlier edition is not whole";
                }
            }
        }
        // The writes of the files themselves failed the runs (only a line for the terminal
        // may fail and leave the new edition).
        EXPECT_GE(failed + 2, writes);
    }
}

// ---- A directory that does not fit, and what --force makes of it.

// The demo's directory file as `scan` writes it, with `change` applied to the row named.
std::string DirectoryFile(const std::string& row, const std::function<std::string(long)>& change) {
    TempDir dir;
    const ToolRun scan =
        Tool("scan " + testing::ShellQuoted(testing::DemoArchivePath().string()), dir.path());
    EXPECT_EQ(scan.status, 0) << scan.errors;
    std::string text = scan.output;
    if (row.empty()) return text;
    const size_t at = text.find("\n" + row + "\t");
    EXPECT_NE(at, std::string::npos) << row;
    const size_t tab = text.find('\t', at + 1);
    const size_t digits = text.find_first_not_of(" \t", tab);
    const size_t end = text.find_first_of(" \t", digits);
    const long size = std::stol(text.substr(digits, end - digits));
    text.replace(digits, end - digits, change(size));
    return text;
}

TEST(EditionDirectory, ADirectoryThatDoesNotFitIsRefusedAndForceMakesWhatFits) {
    const Reference& demo = Demo();
    struct Case {
        const char* what;
        std::string directory_file;  // beside the archive; empty: none
        size_t cut;                  // the archive cut to this many bytes; 0: whole
        // When not empty, the texts that fit (as the site's files), as the case sees them.
        std::set<std::string> texts;
        const char* refusal;  // a line says this without --force
    };
    const std::string eight_megabytes =
        DirectoryFile("B2-01.TXT", [](long) { return std::string("8000000"); });
    const std::string digit_dropped =
        DirectoryFile("B2-09-03.TXT", [](long size) { return std::to_string(size / 10); });
    // The rows of the directory by number (the compiled one, which the demo's scan repeats):
    // `ls` prints number, name, offset, size and pages between tabs.
    std::map<int, std::string> rows;
    {
        TempDir dir;
        const ToolRun ls = Tool("ls", dir.path());
        for (size_t at = ls.output.find('\n') + 1; at < ls.output.size();
             at = ls.output.find('\n', at) + 1) {
            const size_t name = ls.output.find('\t', at) + 1;
            rows[std::stoi(ls.output.substr(at, name - at))] =
                ls.output.substr(name, ls.output.find('\t', name) - name);
        }
    }
    ASSERT_EQ(rows.size(), 173u);
    // The files of the texts that fit: every text row but the two generated regions and those
    // the line "... do not fit ...: 120 B2-09-03.TXT, 121 B2-09-04.TXT, ..." names.
    auto fitting_texts = [&](const std::string& errors) {
        std::set<std::string> texts;
        const size_t line = errors.find(" do not fit ");
        const std::string named = errors.substr(line, errors.find('\n', line) - line) + ",";
        for (const auto& [number, name] : rows) {
            if (name.size() < 4 || name.substr(name.size() - 4) != ".TXT" ||
                name == "BOOKMARK.TXT" || name == "SEARCH.TXT" ||
                named.find(" " + std::to_string(number) + " " + name + ",") != std::string::npos)
                continue;
            // The main menu is the site's index.
            texts.insert(name == "FOMENU.TXT" ? "index.html" : name + ".html");
        }
        return texts;
    };
    const Case cases[] = {
        {"one text 8 MB long",
         eight_megabytes,
         0,
         {"B2-00.TXT.html"},
         "rows of KARVONEL.DIR do not fit"},
        {"one digit dropped from a size", digit_dropped, 0, {}, "rows of KARVONEL.DIR do not fit"},
        {"an archive cut short", "", 6000000, {}, "is damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir almanac, out;
        testing::CopyDemoArchive(almanac.path());
        if (!c.directory_file.empty()) WriteFile(almanac / "KARVONEL.DIR", c.directory_file);
        if (c.cut) fs::resize_file(almanac / "KARVONEL.DAT", c.cut);
        for (const char* command : {"html", "epub", "text"}) {
            SCOPED_TRACE(command);
            const bool html = std::string(command) == "html";
            const bool text = std::string(command) == "text";
            const std::string name = html ? "site" : text ? "texts" : "book.epub";
            const std::string args = std::string(command) + " --dir " +
                                     testing::ShellQuoted(almanac.path().string()) + " ";
            ToolRun run = Tool(args + name, out.path());
            EXPECT_EQ(run.status, 1) << run.errors;
            EXPECT_NE(run.errors.find(c.refusal), std::string::npos) << run.errors;
            EXPECT_NE(run.errors.find("--force makes an edition of the rows that fit"),
                      std::string::npos)
                << run.errors;
            EXPECT_TRUE(NamesIn(out.path()).empty()) << "nothing written";
            const std::set<std::string> fitting = fitting_texts(run.errors);

            run = Tool(args + "--force " + name, out.path());
            EXPECT_EQ(run.status, 0) << run.errors;
            EXPECT_NE(run.errors.find("--force: the "), std::string::npos) << run.errors;
            if (html) {
                // The texts that fit and nothing else; never more bytes than the demo's site.
                std::set<std::string> texts;
                uintmax_t bytes = 0;
                for (const auto& item : fs::recursive_directory_iterator(out / "site")) {
                    const std::string file = item.path().filename();
                    if (file.find(".TXT.html") != std::string::npos || file == "index.html")
                        texts.insert(file);
                    if (item.is_regular_file()) bytes += item.file_size();
                }
                EXPECT_EQ(texts, fitting);
                if (!c.texts.empty()) {
                    EXPECT_EQ(texts, c.texts);
                }
                uintmax_t demo_bytes = 0;
                for (const auto& [path, what] : demo.site) demo_bytes += what.size();
                EXPECT_LT(bytes, demo_bytes);
            } else if (text) {
                // The texts that fit, as export mode writes them: the results region too
                // (when it fits), never the bookmarks page.
                std::set<std::string> texts, want;
                for (const auto& item : fs::directory_iterator(out / "texts")) {
                    const std::string file = item.path().filename();
                    if (file.size() > 4 && file.substr(file.size() - 4) == ".txt")
                        texts.insert(file);
                }
                for (const std::string& file : fitting) {
                    want.insert((file == "index.html" ? std::string("FOMENU")
                                                      : file.substr(0, file.find(".TXT"))) +
                                ".txt");
                }
                const int search = 173;
                if (run.errors.find(" " + std::to_string(search) + " SEARCH.TXT") ==
                    std::string::npos)
                    want.insert("SEARCH.txt");
                EXPECT_EQ(texts, want);
            } else {
                EXPECT_LT(fs::file_size(out / name), demo.book.size());
            }
            fs::remove_all(out / name);
        }
    }

    // A directory file that fits (the scan's own) makes the same editions as the compiled one.
    TempDir almanac, out;
    testing::CopyDemoArchive(almanac.path());
    WriteFile(almanac / "KARVONEL.DIR", DirectoryFile("", nullptr));
    const std::string dir = " --dir " + testing::ShellQuoted(almanac.path().string());
    ToolRun run = Tool("html" + dir + " site", out.path());
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(TreeOf(out / "site") == demo.site);
    run = Tool("epub" + dir + " book.epub", out.path());
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(ReadFile(out / "book.epub") == demo.book);
}

// ---- The book's date.

TEST(EditionDate, ASourceDateEpochThatGivesNoDateIsRefused) {
    struct Case {
        const char* value;
        const char* modified;  // the book's date; empty: refused
    };
    const Case cases[] = {
        {"0", "1970-01-01T00:00:00Z"},
        {"1700000000", "2023-11-14T22:13:20Z"},
        {"253402300799", "9999-12-31T23:59:59Z"},
        {"253402300800", ""},          // year 10000
        {"18446744073709551616", ""},  // beyond 64 bits
        {"99999999999999999999999", ""},
        {"-1", ""},
        {"+5", ""},
        {" 5", ""},
        {"5 ", ""},
        {"1e9", ""},
        {"12.5", ""},
        {"yesterday", ""},
        {"", ""},
        {"\x1b[2J", ""},
    };
    for (const char* command : {"epub", "html"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(command) + " SOURCE_DATE_EPOCH=\"" + c.value + "\"");
            const bool html = std::string(command) == "html";
            // The site states no date: one accepted value is enough to see it made.
            if (html && *c.modified && std::string(c.value) != "0") continue;
            TempDir out;
            const ToolRun run =
                Tool(std::string(command) + " --dir " + testing::ShellQuoted(DemoDir().string()) +
                         " edition",
                     out.path(), "SOURCE_DATE_EPOCH=" + testing::ShellQuoted(c.value));
            if (!*c.modified) {
                EXPECT_EQ(run.status, 1) << run.errors;
                EXPECT_NE(run.errors.find("SOURCE_DATE_EPOCH"), std::string::npos) << run.errors;
                EXPECT_EQ(run.errors.find('\x1b'), std::string::npos) << "echoed raw";
                EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
                EXPECT_TRUE(NamesIn(out.path()).empty());
                continue;
            }
            EXPECT_EQ(run.status, 0) << run.errors;
            if (html) continue;
            // The package document is stored, not compressed: its text is in the file.
            const std::string book = ReadFile(out / "edition");
            EXPECT_NE(book.find(std::string("<meta property=\"dcterms:modified\">") + c.modified +
                                "</meta>"),
                      std::string::npos);
        }
    }
}

}  // namespace
}  // namespace karvonel
