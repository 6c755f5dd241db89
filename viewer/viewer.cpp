/*
 * Carries one entry from opening to leaving. ViewTextEntry makes a short-lived EntryViewer, whose
 * Run opens the entry, lays out its current page and feeds commands to Handle until one finishes
 * the page. A finished page is laid out again, perhaps after a page turn, unless the command has
 * also named a next entry, which ends Run and goes back to the caller. History, buttons and the
 * link selection live in ViewerState and outlast the visit; the page and link to open at travel
 * both ways through the caller's two variables.
 */
#include "viewer/viewer.h"

#include "archive/entries.h"
#include "archive/export.h"
#include "boss/boss_screen.h"
#include "gfx/font.h"
#include "gfx/pcx.h"
#include "gfx/pointer.h"
#include "pc/codepage.h"
#include "pc/host.h"
#include "pc/keys.h"
#include "viewer/bookmarks_page.h"
#include "viewer/picture_wait.h"
#include "viewer/search.h"

namespace karvonel {
namespace {

// What one command did to the page on screen.
struct Outcome {
    bool page_done = false;
};

// One visit to one entry. It keeps references to the name, page and link it was given, so those
// must outlive it.
class EntryViewer {
  public:
    EntryViewer(Session& run, ViewerState& viewer, const std::string& name, uint16_t& page,
                uint16_t& link)
        : run_(run), v_(viewer), name_(name), page_(page), link_(link) {}

    std::string Run();

  private:
    PageState& Page() { return v_.page; }
    // Stores where the reader is now, from the page state and the selection. page_ and link_ still
    // hold the place the entry was opened at, which may be several pages back.
    void PushCurrent() { PushHistory(v_.history, name_, Page().current_page, v_.selected_link); }
    // Fills the result as well as the place, so a pop by itself is enough to end Run's loop.
    void PopIntoResult() { PopHistory(v_.history, result_, page_, link_); }
    // The push comes first so that Back returns to the page being left. The name must not be
    // empty, since an empty result_ means the visit goes on.
    void Leave(const std::string& name, uint16_t page, uint16_t link) {
        PushCurrent();
        result_ = name;
        page_ = page;
        link_ = link;
    }
    // A name the directory does not hold leaves the reader where it is.
    bool Reachable(const std::string& name) const {
        // "_EXIT" is let through because it is a signal to the caller and not looked up as an
        // entry; for other names FindEntry's 0 means not found.
        return name == "_EXIT" || FindEntry(run_.archive.directory, name) != 0;
    }
    // For this and the handlers below, true means the page on screen is finished: Run then leaves
    // if result_ is set and lays out again if it is not. False keeps the page as it stands and
    // waits for the next command.
    bool Handle(const Command& command);
    bool HandleExtended(uint8_t scan_code);
    bool HandleCharacter(uint8_t character);
    void SearchPrompt(bool& done);
    bool GoToPagePrompt();
    uint8_t PromptKey();
    void Trace();

    Session& run_;
    ViewerState& v_;
    const std::string& name_;
    // In: the place to open the entry at. Out: the place to open the returned entry at.
    uint16_t& page_;
    uint16_t& link_;
    // Empty as long as the reader stays in this entry; setting it is what ends Run.
    std::string result_;
};

// Run calls this after the selection has been corrected, so the link shown is the one in effect,
// for example "page NAME 2/5 link 3 history 1".
void EntryViewer::Trace() {
    TraceLine(run_.pc, "page " + name_ + " " + std::to_string(Page().current_page) + "/" +
                           std::to_string(Page().page_count) + " link " +
                           std::to_string(v_.selected_link) + " history " +
                           std::to_string(v_.history.depth));
}

std::string EntryViewer::Run() {
    // The bookmarks entry is generated from the settings at each visit, and has to be built before
    // OpenEntry looks for it.
    if (name_ == kBookmarksEntry) BuildBookmarksPage(run_.archive, run_.settings.bookmarks);
    v_.select_last = false;
    v_.selected_link = 1;
    if (!OpenEntry(run_, Page(), name_, page_)) {
        // An entry the directory lacks (a bookmark from another archive's settings): back to
        // where the reader came from.
        if (v_.history.depth > 0) {
            PopIntoResult();
            return result_;
        }
        // A main menu that cannot be opened ends the program; naming it again here would send the
        // caller round without end.
        return name_ == kMainMenuEntry ? "_EXIT" : kMainMenuEntry;
    }
    // Link 0 means no particular link and keeps the 1 set above. Only the low byte is used, so 256
    // becomes 0 and is raised to 1 once the page is laid out.
    if (link_ > 0) v_.selected_link = static_cast<uint8_t>(link_ & 0xFF);
    ButtonDevices devices = Devices(run_);
    while (result_.empty()) {
        HidePointer(run_.pc, run_.screen, run_.pointer);
        // The three flags mark commands with nowhere to go: an entry of a single page sets both
        // previous and next, and an empty history sets back.
        SetPrevButton(devices, v_.buttons, Page().current_page == 1);
        SetNextButton(devices, v_.buttons, Page().current_page == Page().page_count);
        SetBackButton(devices, v_.buttons, v_.history.depth == 0);
        LayoutPage(run_, Page());
        uint8_t count = Page().link_table.count;
        // The last link's number is known only after LayoutPage has filled the table, so paging
        // backwards leaves this flag instead of a number. With 4 links the selection becomes 4.
        if (v_.select_last) {
            v_.selected_link = count;
            v_.select_last = false;
        }
        // A link asked for by the history or a bookmark that this page no longer has (the
        // generated pages change between visits): the last link there is.
        if (count > 0 && v_.selected_link > count) v_.selected_link = count;
        if (count > 0 && v_.selected_link == 0) v_.selected_link = 1;
        Trace();
        bool done = false;
        while (!done) done = Handle(NextCommand(run_, v_));
    }
    return result_;
}

// A character of 0 marks a key that has only a scan code, such as an arrow or function key.
bool EntryViewer::Handle(const Command& command) {
    return command.character == 0 ? HandleExtended(command.scan)
                                  : HandleCharacter(command.character);
}

bool EntryViewer::HandleExtended(uint8_t scan_code) {
    Pc& pc = run_.pc;
    ButtonDevices devices = Devices(run_);
    switch (scan_code) {
        case scan::kPgDn:
        case scan::kRight:
            if (!NextPageAllowed(run_.archive, Page())) return false;
            v_.selected_link = 1;
            NextPage(run_.archive, Page());
            PauseMs(pc, 50);
            return true;
        case scan::kPgUp:
        case scan::kLeft:
            if (Page().current_page < 2) return false;
            // From page 3 on, one step back still leaves an earlier page. From page 2 the step
            // lands on page 1, which is reached through FirstPage with the button drawn set for
            // the length of the pause. Both ways select the last link, so moving backwards goes on
            // from the bottom of the page.
            if (Page().current_page >= 3) {
                v_.select_last = true;
                PreviousPage(run_.archive, Page());
                PauseMs(pc, 50);
            } else {
                SetPrevButton(devices, v_.buttons, true);
                v_.select_last = true;
                FirstPage(run_.archive, Page());
                PauseMs(pc, 50);
                SetPrevButton(devices, v_.buttons, false);
            }
            return true;
        case scan::kHome:
            if (Page().current_page == 1) return false;
            FirstPage(run_.archive, Page());
            v_.selected_link = 1;
            PauseMs(pc, 50);
            return true;
        case scan::kEnd:
            if (Page().current_page == Page().page_count) return false;
            // The same entry again at its last page, without a push.
            result_ = name_;
            page_ = Page().page_count;
            link_ = 0;
            return true;
        case scan::kF1:
            if (name_ == kHelpEntry) return false;
            Leave(kHelpEntry, 0, 0);
            return true;
        case scan::kF2:
            SetSaveButton(devices, v_.buttons, true);
            // Pushing before the export and popping after it makes this entry its own result: Run
            // returns, and the entry is opened again at the same page and link.
            PushCurrent();
            ExportArticle(pc, run_.archive, name_);
            PopIntoResult();
            SetSaveButton(devices, v_.buttons, false);
            return true;
        case scan::kF10:
            // The same push and pop as for F2 brings the reader back here. In between the screen
            // goes to text mode, so graphics mode, mouse, background picture and button states are
            // all set up anew before the entry is reopened.
            PushCurrent();
            HidePointer(pc, run_.screen, run_.pointer);
            EnterTextMode(pc);
            ShowBossScreen(pc, run_.console);
            EnterGraphicsMode(pc, run_.screen);
            SetUpMouse(pc, run_.pointer, true);
            ShowPicture(pc, run_.screen, run_.console, run_.pointer, run_.archive, "MENUKEP.PCX",
                        false);
            ResetButtons(v_.buttons);
            PopIntoResult();
            PauseMs(pc, 50);
            return true;
        default:
            if (scan_code >= scan::kAlt1 && scan_code <= scan::kAlt0) {
                // Alt+1 has scan code 0x78 and gives slot 1; Alt+0 has 0x81 and gives 10, which is
                // folded to slot 0. The slots thus match the digit keys that open them in
                // HandleCharacter. An earlier bookmark in the slot is overwritten, and the page is
                // not laid out again.
                int slot = scan_code - 0x77;
                if (slot == 10) slot = 0;
                BookmarkRecord& bookmark = run_.settings.bookmarks[static_cast<size_t>(slot)];
                bookmark.SetName(name_);
                bookmark.SetTitle(Page().header_text);
                bookmark.SetPage(Page().current_page);
                bookmark.SetLink(v_.selected_link);
            }
            return false;
    }
}

bool EntryViewer::HandleCharacter(uint8_t character) {
    Pc& pc = run_.pc;
    ButtonDevices devices = Devices(run_);
    switch (character) {
        case character::kBackspace:
            if (v_.history.depth == 0) return false;
            SetBackButton(devices, v_.buttons, true);
            PopIntoResult();
            PauseMs(pc, 50);
            return true;
        case character::kEnter: {
            if (Page().link_table.count == 0) return false;
            // Link numbers start at 1, and Run keeps the selection within the table whenever the
            // page has links, so the check for an empty table is the only one needed here.
            const LinkRecord& link = Page().link_table[v_.selected_link];
            if (!Reachable(link.target)) return false;
            Leave(link.target, link.target_page, 0);
            return true;
        }
        case character::kEsc:
            SetExitButton(devices, v_.buttons, true);
            // page_ and link_ are passed by value and come back unchanged; the place worth keeping
            // goes into the history through Leave.
            Leave("_EXIT", page_, link_);
            PauseMs(pc, 100);
            SetExitButton(devices, v_.buttons, false);
            return true;
        case 'K':
        case 'k': {
            bool done = false;
            // done stays false when the prompt is escaped, because the page below the header was
            // not touched and needs no new layout.
            SearchPrompt(done);
            return done;
        }
        case 'U':
        case 'u': return GoToPagePrompt();
        case 'F':
        case 'f':
            if (name_ == kMainMenuEntry) return false;
            SetMenuButton(devices, v_.buttons, true);
            Leave(kMainMenuEntry, 0, 0);
            PauseMs(pc, 50);
            SetMenuButton(devices, v_.buttons, false);
            return true;
        case '`':
            if (name_ == kBookmarksEntry) return false;
            Leave(kBookmarksEntry, 0, 0);
            return true;
        default:
            if (character >= '0' && character <= '9') {
                const BookmarkRecord& bookmark = run_.settings.bookmarks[character - '0'];
                if (bookmark.Empty()) return false;
                std::string target = bookmark.Name();
                // A bookmark for the page already on screen does nothing, even if it holds another
                // link. One for another page of this entry leaves through the history, so Back
                // returns here.
                if (target == name_ && bookmark.Page() == Page().current_page) return false;
                if (!Reachable(target)) return false;
                Leave(target, bookmark.Page(), bookmark.Link());
                return true;
            }
            return false;
    }
}

// Waits in a loop without handling the mouse. Answering Esc when the program is to quit lets both
// prompts end by their normal cancel path.
uint8_t EntryViewer::PromptKey() {
    // A prompt waits for keys only; a closed window answers as Esc would.
    while (!KeyWaiting(run_.pc, run_.console)) {
        if (run_.pc.quit_requested) return character::kEsc;
    }
    return NextKey(run_.pc, run_.console);
}

// Uses the page header as the input line. Esc puts the old title back; Enter, even on an empty
// query, runs the search and leaves for the results entry.
void EntryViewer::SearchPrompt(bool& done) {
    Pc& pc = run_.pc;
    HidePointer(pc, run_.screen, run_.pointer);
    std::string query;
    std::string title = Page().header_text;
    uint8_t key = 0;
    do {
        DrawHeader(pc, run_.screen, Page(), query);
        key = PromptKey();
        if (key == character::kBackspace) {
            if (!query.empty()) query.pop_back();
        } else if (key >= 32) {
            // Each key adds one code page byte, so the backspace above removes exactly one
            // character. Keys beyond the maximum length are dropped.
            if (query.size() < kSearchWordMax) query += static_cast<char>(key);
        }
    } while (key != character::kEnter && key != character::kEsc);
    if (key == character::kEsc) {
        DrawHeader(pc, run_.screen, Page(), title);
    } else {
        // The query is already in the code page, so only the UTF-8 label is converted before the
        // two are joined.
        DrawHeader(pc, run_.screen, Page(), Utf8ToCodePage("Keresés: ") + query);
        PushCurrent();
        TextColoursOff(pc);
        BlankTextGrid(pc, run_.screen);
        // The notice must be on screen before SearchArchive is called, since the search runs to
        // its end inside that call.
        DrawText(pc, run_.screen, 270, 220, kTextInk, kPagePaper, "Keresem.....");
        TextColoursOn(pc, run_.palette);
        SearchArchive(run_.archive, query);
        result_ = kResultsEntry;
        page_ = 0;
        link_ = 0;
        done = true;
    }
    ShowPointer(pc, run_.screen, run_.pointer);
}

bool EntryViewer::GoToPagePrompt() {
    Pc& pc = run_.pc;
    std::string digits;
    uint16_t old_page = Page().current_page;
    // current_page is borrowed for the number being typed, which the padding below reads. The real
    // page is kept in old_page and must be put back if the prompt is cancelled.
    Page().current_page = 0;
    bool done = false;
    bool escaped = false;
    while (!done && !escaped) {
        std::string shown = digits;
        // Pads on the left to the counter's three places: "7" gets two spaces, "42" gets one, and
        // an empty input becomes three spaces that wipe the old number.
        if (Page().current_page < 100) shown = " " + shown;
        if (Page().current_page < 10) shown = " " + shown;
        if (Page().current_page == 0) shown = " " + shown;
        HidePointer(pc, run_.screen, run_.pointer);
        DrawText(pc, run_.screen, kPageCounterX, kPageCounterY, kHeaderInk, kPagePaper, shown);
        uint8_t key = PromptKey();
        if (key >= '0' && key <= '9') {
            if (digits.size() < 3) digits += static_cast<char>(key);
        } else if (key == character::kBackspace) {
            if (!digits.empty()) digits.pop_back();
        } else if (key == character::kEnter) {
            int n = digits.empty() ? 0 : std::stoi(digits);
            // A number above the page count is ignored and stays on screen to be corrected. The
            // page already shown counts as a cancel; another number reopens this entry there
            // without a push, and no digits at all count as 0.
            if (n <= Page().page_count) {
                if (n == old_page) {
                    escaped = true;
                } else {
                    result_ = name_;
                    page_ = static_cast<uint16_t>(n);
                    link_ = 0;
                    done = true;
                }
            }
        } else if (key == character::kEsc) {
            escaped = true;
        }
        // Three digits at most keep the value at 999 or below, well inside 16 bits.
        Page().current_page = static_cast<uint16_t>(digits.empty() ? 0 : std::stoi(digits));
    }
    // This has to follow the loop, because the line above overwrites current_page after the final
    // key too.
    if (escaped) Page().current_page = old_page;
    // Keys typed ahead would otherwise be taken as commands; a spare digit would open a bookmark.
    DiscardWaitingKeys(pc, run_.console);
    ShowPointer(pc, run_.screen, run_.pointer);
    DrawPageCounter(pc, run_.screen, run_.pointer, Page());
    return done;
}

}  // namespace

// Each call starts with an empty result, while the history and button states carry over in viewer
// from one entry to the next.
std::string ViewTextEntry(Session& run, ViewerState& viewer, const std::string& name,
                          uint16_t& page, uint16_t& link) {
    EntryViewer entry(run, viewer, name, page, link);
    return entry.Run();
}

}  // namespace karvonel
