#!/usr/bin/env python3
"""The reader in a real browser: the site that scripts/web.sh builds, served on 127.0.0.1 and
opened in headless Chromium, driven through the DevTools protocol with the keys a user types;
then the one-file reader (karvonel.html) opened from disk, with no server, in Chromium or in
Firefox (driven through WebDriver BiDi). The canvas is compared pixel for pixel with the
scripted host's snapshots after the same keys (karvonel-tool replay on the page's own demo
almanac), and what the page makes with karvonel-tool's output.

    browser_test.py SITE KARVONEL-TOOL [chromium|firefox]

chromium (also what no third argument runs): the site, then the one file; firefox: the one
file. The one file in a browser that gives it storage and in one that gives it none. Prints one line per
case and a closing 'N passed, N failed'; exits non-zero on a failure, 77 when SITE has not
been built."""

import io
import os
import shutil
import subprocess
import sys
import tempfile
import time
import traceback
import zipfile

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bidi  # noqa: E402
import cdp  # noqa: E402

# The keys as a keyboard delivers them: key value, physical key, text, Windows key code.
KEYS = {
    "Space": (" ", "Space", " ", 32),
    "Esc": ("Escape", "Escape", None, 27),
    "Enter": ("Enter", "Enter", "\r", 13),
    "Backspace": ("Backspace", "Backspace", None, 8),
    "Down": ("ArrowDown", "ArrowDown", None, 40),
    "F2": ("F2", "F2", None, 113),
    "F10": ("F10", "F10", None, 121),
    "F12": ("F12", "F12", None, 123),
    "PgDn": ("PageDown", "PageDown", None, 34),
    "PgUp": ("PageUp", "PageUp", None, 33),
}

# One walk through the demo, as the replay script and as the browser's keys. A "type" line is
# typed a character at a time.
TOUR = """snap title.png
key Space
key Esc
key Space
snap menu.png
key k
type őshonos
key Enter
snap results.png
key Backspace
key Down
key Down
key Down
key Down
key Down
key Down
key Down
key Down
key Down
key Down
key Enter
key Down
key Down
key Enter
snap article.png
key F2
key Alt+0
key Backspace
key 0
snap bookmark.png
"""

# The pointer: a click on the main menu's first section, back, a click on the second.
POINTER_TOUR = """key Space
key Esc
key Space
click left 100 205
snap click.png
key Backspace
click left 100 221
snap tap.png
"""


# The language the browser tells the page its user prefers: the page's own lines are checked
# in Hungarian.
LANGUAGE = "hu"


# The page's run is marked as the one before: a new page, and a run the page starts again in
# itself, have a state without the mark.
MARK_OLD = "window.karvonel && (window.karvonel.old = true)"
FRESH = "window.karvonel && !window.karvonel.old"


class Failure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def pixels(png_bytes):
    image = Image.open(io.BytesIO(png_bytes)).convert("RGB")
    return image.size, image.tobytes()


def same_picture(browser_png, reference_path, what):
    size, got = pixels(browser_png)
    with open(reference_path, "rb") as f:
        want_size, want = pixels(f.read())
    check(size == want_size, "%s: canvas is %s, the replay's screen %s" % (what, size, want_size))
    if got != want:
        differing = sum(1 for i in range(0, len(got), 3) if got[i:i + 3] != want[i:i + 3])
        first = next(i for i in range(0, len(got), 3) if got[i:i + 3] != want[i:i + 3]) // 3
        raise Failure("%s: %d pixels differ from the replay's, the first at (%d, %d)"
                      % (what, differing, first % size[0], first // size[0]))


class Reader:
    """The page in the browser, with the waits a user would make: each key is typed when
    the program waits for input, as the replay gives them."""

    def __init__(self, browser):
        self.browser = browser

    def state(self, field):
        return self.browser.evaluate("window.karvonel && window.karvonel.%s" % field)

    def open(self, url):
        self.browser.evaluate(MARK_OLD)
        self.browser.navigate(url)
        self.wait_idle_after(0, "the first screen", fresh_page=True)

    def reload(self):
        self.browser.evaluate(MARK_OLD)
        self.browser.reload()
        self.wait_idle_after(0, "the first screen after the reload", fresh_page=True)

    def wait_idle_after(self, count, what, fresh_page=False, timeout=60):
        condition = "window.karvonel && window.karvonel.idleCount > %d" % count
        if fresh_page:
            condition = FRESH + " && " + condition
        self.browser.wait_until(condition, timeout, what)

    def press(self, name, wait=True):
        before = self.state("idleCount")
        if name in KEYS:
            key, code, text, key_code = KEYS[name]
            self.browser.key(key, code, text, key_code)
        elif name.startswith("Alt+"):
            c = name[4:]
            code = ("Digit" if c.isdigit() else "Key") + c.upper()
            self.browser.key(c.lower(), code, None, ord(c.upper()), modifiers=1)
        else:
            code = ("Digit" + name) if name.isdigit() else (
                "Key" + name.upper() if name.isascii() and name.isalpha() else "")
            key_code = ord(name.upper()) if name.isascii() else 0
            self.browser.key(name, code, name, key_code)
        if wait:
            self.wait_idle_after(before, "the program to take " + name)

    def canvas_point(self, x, y):
        """Where the canvas pixel (x, y) is on the page, in CSS pixels."""
        return self.browser.evaluate(
            "(() => { const c = document.getElementById('screen');"
            " const r = c.getBoundingClientRect();"
            " return [r.left + (%d + 0.5) * r.width / c.width,"
            " r.top + (%d + 0.5) * r.height / c.height]; })()" % (x, y))

    def wait_quiet_at(self, page, what):
        """Until the program has laid out `page` and waits for input with nothing queued."""
        self.browser.wait_until(
            "window.karvonel.trace[window.karvonel.trace.length - 1].startsWith('page %s')"
            " && window.karvonel.waiting" % page, 30, what)

    def click(self, x, y):
        """A left click as a mouse gives it: a move, a press, a release, each taken."""
        px, py = self.canvas_point(x, y)
        for kind, button, buttons in [("mouseMoved", "none", 0), ("mousePressed", "left", 1),
                                      ("mouseReleased", "left", 0)]:
            before = self.state("idleCount")
            self.browser.mouse(kind, px, py, button, buttons)
            self.wait_idle_after(before, "the program to take a " + kind)

    def tap(self, x, y):
        px, py = self.canvas_point(x, y)
        self.browser.call("Input.dispatchTouchEvent", type="touchStart",
                          touchPoints=[{"x": px, "y": py}])
        self.browser.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def type(self, text):
        for c in text:
            self.press(c)


def make_references(tool, archive, work):
    folder = os.path.join(work, "replay")
    os.makedirs(folder)
    for name, tour in [("tour", TOUR), ("pointer", POINTER_TOUR)]:
        # Each walk from a first start: no settings file yet.
        shutil.copy(archive, folder)
        if os.path.exists(os.path.join(folder, "KARVONEL.CFG")):
            os.remove(os.path.join(folder, "KARVONEL.CFG"))
        script = os.path.join(work, name + ".script")
        with open(script, "w", encoding="utf-8") as f:
            f.write(tour)
        result = subprocess.run([tool, "replay", script, "-C", folder], capture_output=True)
        # 99: the script used up while the reader waits for more, as it ends here.
        check(result.returncode == 99,
              "replay exited %d: %s" % (result.returncode, result.stderr))
    return folder


def walk_to_menu(reader, references):
    same_picture(reader.browser.canvas_png(), os.path.join(references, "title.png"),
                 "the title picture")
    check("picture OB-VT.PCX" in reader.state("trace"), "no title picture in the trace")
    reader.press("Space", wait=False)
    # The intro runs in the 320x200 mode; Esc ends it.
    reader.browser.wait_until("document.getElementById('screen').width == 320", 30, "the intro")
    before = reader.state("idleCount")
    reader.press("Esc", wait=False)
    reader.wait_idle_after(before, "the picture after the intro")
    check(reader.state("trace")[-1] == "picture TILOS.PCX", "not at the notice picture")
    reader.press("Space")
    check(reader.state("trace")[-1].startswith("page FOMENU.TXT"), "not at the main menu")


def walk_from_menu_to_article(reader):
    """From the main menu to the article with a picture, by the keys of the replay's tour."""
    for _ in range(10):
        reader.press("Down")
    reader.press("Enter")
    reader.press("Down")
    reader.press("Down")
    reader.press("Enter")


def check_tools_demo(ctx, almanac, what):
    """`almanac` is, byte for byte, the demo the tool under test makes (made once)."""
    if "tool_demo" not in ctx:
        folder = os.path.join(ctx["work"], "tool-demo")
        made = subprocess.run([ctx["tool"], "demo", folder, "--force"], capture_output=True)
        check(made.returncode == 0, "demo exited %d: %s" % (made.returncode, made.stderr))
        with open(os.path.join(folder, "KARVONEL.DAT"), "rb") as f:
            ctx["tool_demo"] = f.read()
    ours = ctx["tool_demo"]
    check(len(almanac) == len(ours), "%s has %d bytes, the tool's demo %d"
          % (what, len(almanac), len(ours)))
    first = next((i for i, (a, b) in enumerate(zip(almanac, ours)) if a != b), None)
    check(first is None, "%s differs from the tool's demo at byte %s" % (what, first))


def test_site_almanac_is_the_tools_demo(ctx):
    """The almanac the site serves is, byte for byte, the demo the tool under test makes: the
    site's copy may come from a tool built by another compiler, and the demo is the same file
    whatever built it."""
    with open(os.path.join(ctx["site"], "KARVONEL.DAT"), "rb") as f:
        check_tools_demo(ctx, f.read(), "the site's almanac")


def test_title_and_main_menu(ctx):
    """The page loads, the title picture appears, Space, Esc, Space reach the main menu,
    and the canvas is the replay's screen there, pixel for pixel."""
    reader = ctx["reader"]
    reader.open(ctx["server"].url)
    walk_to_menu(reader, ctx["references"])
    same_picture(reader.browser.canvas_png(), os.path.join(ctx["references"], "menu.png"),
                 "the main menu")


def wait_for_download(ctx, name):
    path = os.path.join(ctx["downloads"], name)
    deadline = time.time() + 20
    while not ctx["browser"].downloaded(path):
        check(time.time() < deadline,
              "no %s downloaded: %s" % (name, os.listdir(ctx["downloads"])))
        time.sleep(0.1)
    return path


def test_f12_downloads_the_screen(ctx):
    """F12 downloads karvonel-001.png, the screen's pixels; the program never sees the key."""
    reader = ctx["reader"]
    before = reader.state("idleCount")
    reader.press("F12", wait=False)
    path = wait_for_download(ctx, "karvonel-001.png")
    with open(path, "rb") as f:
        same_picture(f.read(), os.path.join(ctx["references"], "menu.png"), "the screenshot")
    check(reader.state("idleCount") == before, "the program was woken by F12")
    # Alt+Enter is the page's too: full screen, and the program is not woken either.
    reader.browser.key("Enter", "Enter", None, 13, modifiers=1)
    reader.browser.wait_until("document.fullscreenElement !== null", 10, "full screen")
    reader.browser.key("Enter", "Enter", None, 13, modifiers=1)
    reader.browser.wait_until("document.fullscreenElement === null", 10, "full screen ended")
    time.sleep(0.3)
    check(reader.state("idleCount") == before, "the program was woken by Alt+Enter")


def test_search_with_hungarian_letters(ctx):
    """A search typed with Hungarian letters gives the replay's results page."""
    reader = ctx["reader"]
    reader.press("k")
    reader.type("őshonos")
    reader.press("Enter")
    check(reader.state("trace")[-1].startswith("page SEARCH.TXT"), "no results page")
    same_picture(reader.browser.canvas_png(), os.path.join(ctx["references"], "results.png"),
                 "the results page")


def test_text_from_an_on_screen_keyboard(ctx):
    """Text that comes without key presses (a phone's on-screen keyboard, an input method)
    types the same search: the same results page."""
    reader = ctx["reader"]
    reader.press("Backspace")
    reader.press("k")
    reader.browser.evaluate("document.getElementById('keyboard').focus()")
    for c in "őshonos":
        before = reader.state("idleCount")
        reader.browser.call("Input.insertText", text=c)
        reader.wait_idle_after(before, "the program to take " + c)
    reader.browser.evaluate("document.getElementById('screen').focus()")
    reader.press("Enter")
    check(reader.state("trace")[-1].startswith("page SEARCH.TXT"), "no results page")
    same_picture(reader.browser.canvas_png(), os.path.join(ctx["references"], "results.png"),
                 "the results page")


def test_save_downloads_the_article_and_its_picture(ctx):
    """F2 on an article with a picture: one zip download holding exactly the files the native
    reader writes, byte for byte (Python's zipfile reads it)."""
    reader = ctx["reader"]
    reader.press("Backspace")
    walk_from_menu_to_article(reader)
    same_picture(reader.browser.canvas_png(), os.path.join(ctx["references"], "article.png"),
                 "the article")
    reader.press("F2")
    path = wait_for_download(ctx, "OBRINA.zip")
    with zipfile.ZipFile(path) as bundle:
        check(bundle.testzip() is None, "a member's CRC is wrong")
        names = bundle.namelist()
        check(names == ["OBRINA.TXT", "TAG02.PCX"], "members: %s" % names)
        for name in names:
            with open(os.path.join(ctx["references"], name), "rb") as f:
                check(bundle.read(name) == f.read(), name + " differs from the native export")


def test_bookmark_survives_reload(ctx):
    """A bookmark set with Alt+0 is in the page's storage; after a reload, 0 on the main menu
    opens the bookmarked page as the replay shows it."""
    reader = ctx["reader"]
    before = reader.state("persisted")
    reader.press("Alt+0")
    reader.browser.wait_until("window.karvonel.persisted > %d" % before, 20, "the settings kept")
    stored = reader.browser.evaluate("Array.from(FS.readFile('/store/KARVONEL.CFG'))")
    check(len(stored) == 772, "the stored settings file has %d bytes" % len(stored))
    name = bytes(stored[3:3 + stored[2]]).decode("ascii")
    check(name == "OBRINA.TXT", "bookmark slot 0 holds %r" % name)
    reader.reload()
    walk_to_menu(reader, ctx["references"])
    reader.press("0")
    check(reader.state("trace")[-1].startswith("page OBRINA.TXT"), "the bookmark did not open")
    same_picture(reader.browser.canvas_png(), os.path.join(ctx["references"], "bookmark.png"),
                 "the bookmarked page")


def test_mouse_click_and_touch_tap_follow_links(ctx):
    """A mouse click on a link of the main menu, and a finger's tap on another after Backspace,
    open their pages as the replay's clicks at the same pixels do."""
    reader = ctx["reader"]
    reader.open(ctx["server"].url)
    walk_to_menu(reader, ctx["references"])
    reader.click(100, 205)
    reader.wait_quiet_at("MENU1.TXT", "the first section")
    same_picture(reader.browser.canvas_png(), os.path.join(ctx["references"], "click.png"),
                 "the page the click opened")
    reader.press("Backspace")
    reader.browser.call("Emulation.setTouchEmulationEnabled", enabled=True)
    reader.tap(100, 221)
    reader.wait_quiet_at("MENU2.TXT", "the second section")
    reader.browser.call("Emulation.setTouchEmulationEnabled", enabled=False)
    same_picture(reader.browser.canvas_png(), os.path.join(ctx["references"], "tap.png"),
                 "the page the tap opened")


def test_leaving_shows_the_farewell_and_keeps_the_settings(ctx):
    """Esc and I on the confirmation: the program ends with 0 through its shutdown; the page
    shows what it printed on its way out, as the replay's terminal has it, and the settings
    it saved last are in the page's storage, as the replay saved them from the same start."""
    reader = ctx["reader"]
    folder = os.path.join(ctx["work"], "leave")
    os.makedirs(folder)
    shutil.copy(os.path.join(ctx["site"], "KARVONEL.DAT"), folder)
    # The replay starts from the settings this page started with (the bookmark set before).
    with open(os.path.join(folder, "KARVONEL.CFG"), "wb") as f:
        f.write(bytes(reader.browser.evaluate("Array.from(FS.readFile('/run/KARVONEL.CFG'))")))
    script = os.path.join(ctx["work"], "leave.script")
    with open(script, "w") as f:
        f.write(POINTER_TOUR + "key Esc\nkey i\n")
    result = subprocess.run([ctx["tool"], "replay", script, "-C", folder], capture_output=True)
    check(result.returncode == 0, "replay exited %d" % result.returncode)

    reader.press("Esc")
    reader.press("i", wait=False)
    reader.browser.wait_until("window.karvonel.ended !== null", 30, "the end")
    check(reader.state("ended") == 0, "the program ended with %s" % reader.state("ended"))
    shown = reader.browser.evaluate("document.getElementById('terminal').textContent")
    check(shown == result.stdout.decode("utf-8"),
          "the page shows %r, the replay printed %r" % (shown[-200:], result.stdout[-200:]))
    stored = reader.browser.evaluate("Array.from(FS.readFile('/store/KARVONEL.CFG'))")
    with open(os.path.join(folder, "KARVONEL.CFG"), "rb") as f:
        check(bytes(stored) == f.read(), "the stored settings differ from the replay's")


def native_export(ctx, archive, folder):
    """Export mode of the tool under test on `archive` (bytes) in a new `folder`: the names of
    the files it wrote beside the archive."""
    os.makedirs(folder)
    with open(os.path.join(folder, "KARVONEL.DAT"), "wb") as f:
        f.write(archive)
    script = os.path.join(folder, "empty.script")
    open(script, "w").close()
    result = subprocess.run([ctx["tool"], "replay", script, "-C", folder, "--", "/KIMENT"],
                            capture_output=True)
    os.remove(script)
    check(result.returncode == 0, "native export mode exited %d" % result.returncode)
    return sorted(n for n in os.listdir(folder) if n != "KARVONEL.DAT")


def check_export_zip(path, folder, written):
    """The page's export zip at `path` holds exactly the files `written` in `folder`, byte for
    byte."""
    with zipfile.ZipFile(path) as bundle:
        check(bundle.testzip() is None, "a member's CRC is wrong")
        check(sorted(bundle.namelist()) == written, "the zip's members differ from the files")
        for name in written:
            with open(os.path.join(folder, name), "rb") as f:
                check(bundle.read(name) == f.read(), name + " differs from the native export")


def test_export_mode_downloads_one_zip(ctx):
    """Export mode in the browser: one zip download with exactly the files, byte for byte,
    that export mode writes on a PC."""
    native = os.path.join(ctx["work"], "export")
    with open(os.path.join(ctx["site"], "KARVONEL.DAT"), "rb") as f:
        written = native_export(ctx, f.read(), native)
    check(len(written) > 145, "native export mode wrote %d files" % len(written))

    browser = ctx["browser"]
    browser.evaluate(MARK_OLD)
    browser.navigate(ctx["server"].url + "?kiment")
    browser.wait_until(FRESH + " && window.karvonel.ended !== null", 60, "the end")
    check(browser.evaluate("window.karvonel.ended") == 0, "export mode did not end with 0")
    check_export_zip(wait_for_download(ctx, "KARVONEL-KIMENT.zip"), native, written)


def test_own_almanac_from_disk(ctx):
    """"Open your own almanac" with an archive and a settings file picked from disk: both are
    copied into the page's storage byte for byte and the reader starts again on them (the
    intro already watched: the title picture instead; the text darker), as the replay does
    in a folder holding the two files."""
    own = os.path.join(ctx["work"], "own")
    os.makedirs(own)
    shutil.copy(os.path.join(ctx["site"], "KARVONEL.DAT"), os.path.join(own, "karvonel.dat"))
    settings = bytes([1, 100]) + bytes(770)
    with open(os.path.join(own, "KARVONEL.CFG"), "wb") as f:
        f.write(settings)
    reference = os.path.join(ctx["work"], "own-replay")
    os.makedirs(reference)
    shutil.copy(os.path.join(ctx["site"], "KARVONEL.DAT"), reference)
    shutil.copy(os.path.join(own, "KARVONEL.CFG"), reference)
    script = os.path.join(ctx["work"], "own.script")
    with open(script, "w") as f:
        f.write("key Space\nkey Space\nkey Space\nsnap menu.png\n")
    result = subprocess.run([ctx["tool"], "replay", script, "-C", reference], capture_output=True)
    check(result.returncode == 99, "replay exited %d" % result.returncode)

    reader = ctx["reader"]
    browser = reader.browser
    reader.open(ctx["server"].url)
    browser.evaluate(MARK_OLD)
    browser.set_files("#file", [os.path.join(own, "karvonel.dat"),
                                os.path.join(own, "KARVONEL.CFG")])
    reader.wait_idle_after(0, "the reader on the picked almanac", fresh_page=True)
    for name, path in [("KARVONEL.DAT", os.path.join(own, "karvonel.dat")),
                       ("KARVONEL.CFG", os.path.join(own, "KARVONEL.CFG"))]:
        stored = browser.evaluate("Array.from(FS.readFile('/store/%s'))" % name)
        with open(path, "rb") as f:
            check(bytes(stored) == f.read(), name + " in the storage is not the picked file")
    reader.press("Space")
    check(reader.state("trace")[-1] == "picture ZKARV.PCX", "no title picture in the intro's place")
    reader.press("Space")
    reader.press("Space")
    check(reader.state("trace")[-1].startswith("page FOMENU.TXT"), "not at the main menu")
    same_picture(browser.canvas_png(), os.path.join(reference, "menu.png"),
                 "the main menu with the picked settings")


OWNER_DIRECTORY = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "data",
                               "owner_directory.txt")
# Where the first entry of every archive of the almanac starts; the rows follow one another.
FIRST_ENTRY_OFFSET = 1222587


def owner_archive(ctx):
    """An owner's almanac: the demo's content laid out by a directory the build has never seen
    (another key, other sizes), made by the tool."""
    folder = os.path.join(ctx["work"], "owner-made")
    path = os.path.join(folder, "KARVONEL.DAT")
    if not os.path.exists(path):
        os.makedirs(folder, exist_ok=True)
        made = subprocess.run([ctx["tool"], "demo", folder, "--force", "--directory",
                               OWNER_DIRECTORY], capture_output=True)
        check(made.returncode == 0, "demo --directory exited %d: %s"
              % (made.returncode, made.stderr))
    with open(path, "rb") as f:
        return f.read()


def owner_end_mark(name):
    """The key of the owner's directory and where the end mark of entry `name` lies."""
    key, offset = None, FIRST_ENTRY_OFFSET
    with open(OWNER_DIRECTORY, encoding="utf-8") as f:
        for line in f:
            fields = line.split()
            if not fields or fields[0].startswith("#"):
                continue
            if fields[0] == "key":
                key = int(fields[1], 16)
                continue
            if fields[0] == name:
                return key, offset + int(fields[1]) - 1
            offset += int(fields[1])
    raise Failure(name + " is not in " + OWNER_DIRECTORY)


def native_run(ctx, name, files, script_text):
    """The scripted host's run in a folder holding `files` (name: bytes): its exit code and
    the lines it gave the terminal's error stream."""
    folder = os.path.join(ctx["work"], name)
    os.makedirs(folder)
    for file_name, data in files.items():
        with open(os.path.join(folder, file_name), "wb") as f:
            f.write(data)
    script = os.path.join(ctx["work"], name + ".script")
    with open(script, "w", encoding="utf-8") as f:
        f.write(script_text)
    result = subprocess.run([ctx["tool"], "replay", script, "-C", folder], capture_output=True)
    lines = [line for line in result.stderr.decode("utf-8").splitlines()
             if line.startswith("karvonel: ")]
    return result.returncode, lines, folder


def pick_own_almanac(ctx, files):
    """"Open your own almanac" with `files` (name: bytes) picked from disk; the page starts
    again on them. What the browser's console says from then on is in browser.console."""
    folder = tempfile.mkdtemp(prefix="picked-", dir=ctx["work"])
    paths = []
    for file_name, data in files.items():
        paths.append(os.path.join(folder, file_name))
        with open(paths[-1], "wb") as f:
            f.write(data)
    browser = ctx["browser"]
    browser.evaluate(MARK_OLD)
    browser.console = []
    browser.set_files("#file", paths)


def page_error_lines(browser):
    return browser.evaluate("document.getElementById('errors').textContent").splitlines()


def check_console_has(browser, level, lines):
    said = [text for kind, text in browser.console if kind == level]
    for line in lines:
        check(any(line in text for text in said),
              "the console (%s) lacks %r: %r" % (level, line, said))


def test_owners_almanac_with_another_directory(ctx):
    """An owner's almanac built against another directory, picked with "open your own
    almanac": the directory read out of it serves it (the main menu and a search's results
    as the native reader shows them), and the page shows, below the canvas and in the
    console, the lines the native reader gives its terminal: the directory in use, the
    untouched copy kept before the first write."""
    archive = owner_archive(ctx)
    settings = bytes([1, 100]) + bytes(770)
    files = {"KARVONEL.DAT": archive, "KARVONEL.CFG": settings}
    status, native_lines, folder = native_run(
        ctx, "owner-replay", files,
        "key Space\nkey Space\nkey Space\nsnap menu.png\nkey k\ntype őshonos\nkey Enter\n"
        "snap results.png\n")
    check(status == 99, "replay exited %d" % status)
    check(any("in use (key 0x5A" in line for line in native_lines),
          "the native reader named no directory: %r" % native_lines)
    check(any("untouched copy" in line for line in native_lines),
          "the native reader kept no untouched copy: %r" % native_lines)

    reader = ctx["reader"]
    browser = reader.browser
    pick_own_almanac(ctx, files)
    reader.wait_idle_after(0, "the reader on the owner's almanac", fresh_page=True)
    directory_line = native_lines[0]
    check(page_error_lines(browser) == [directory_line],
          "the page shows %r before the first write, not %r"
          % (page_error_lines(browser), directory_line))
    for key in ["Space", "Space", "Space"]:
        reader.press(key)
    check(reader.state("trace")[-1].startswith("page FOMENU.TXT"), "not at the main menu")
    same_picture(browser.canvas_png(), os.path.join(folder, "menu.png"),
                 "the owner's main menu")
    reader.press("k")
    reader.type("őshonos")
    reader.press("Enter")
    check(reader.state("trace")[-1].startswith("page SEARCH.TXT"), "no results page")
    same_picture(browser.canvas_png(), os.path.join(folder, "results.png"),
                 "the results page of the owner's almanac")
    check(page_error_lines(browser) == native_lines,
          "the page shows %r, the native reader printed %r"
          % (page_error_lines(browser), native_lines))
    check_console_has(browser, "warning", native_lines)
    check(browser.evaluate("document.getElementById('fatal').hidden"), "a fatal error shown")


def test_damaged_owners_almanac_shows_fatal_error_1(ctx):
    """The same almanac with the end mark of one article inside the texts gone: no directory
    describes it, the program ends with fatal error 1 before anything is shown or written,
    and the page shows its message with the reason, the native reader's terminal lines, in
    the console too; the stored archive is the picked one, byte for byte."""
    damaged = bytearray(owner_archive(ctx))
    key, mark = owner_end_mark("B2-01-05.TXT")
    check(damaged[mark] ^ key == 0x1A, "no end mark at byte %d" % mark)
    damaged[mark] = ord(" ") ^ key
    damaged = bytes(damaged)
    files = {"KARVONEL.DAT": damaged}
    status, native_lines, _ = native_run(ctx, "damaged-replay", files, "")
    check(status == 1, "the native reader exited %d" % status)
    check(native_lines and "no directory describes KARVONEL.DAT" in native_lines[-1],
          "the native reader's reason: %r" % native_lines)

    browser = ctx["browser"]
    pick_own_almanac(ctx, files)
    browser.wait_until(FRESH + " && window.karvonel.ended !== null", 60, "the end")
    check(browser.evaluate("window.karvonel.ended") == 1,
          "the program ended with %s" % browser.evaluate("window.karvonel.ended"))
    check(browser.evaluate("window.karvonel.trace") == [], "something was shown")
    terminal = browser.evaluate("document.getElementById('terminal').textContent")
    check("   Hiba a .DAT file-ban!" in terminal, "message not on the page: %r" % terminal)
    check(page_error_lines(browser) == native_lines,
          "the page shows %r, the native reader printed %r"
          % (page_error_lines(browser), native_lines))
    for row in ["7 B2-01-04.TXT", "8 B2-01-05.TXT", "9 B2-01-06.TXT"]:
        check(row in native_lines[-1], "row %s not named: %r" % (row, native_lines[-1]))
    reason = native_lines[-1][len("karvonel: "):]
    check(not browser.evaluate("document.getElementById('fatal').hidden"), "no fatal box")
    shown = browser.evaluate("document.getElementById('fatal-text').textContent")
    check(shown == "Hiba a .DAT file-ban!\n\n" + reason,
          "the fatal box shows %r" % shown)
    check_console_has(browser, "warning", native_lines)
    check_console_has(browser, "error", ["Hiba a .DAT file-ban!", reason])
    size, _ = pixels(browser.canvas_png())
    check(size == (640, 400), "the canvas is %s, not the text screen" % (size,))
    check(sorted(browser.evaluate("FS.readdir('/run')")) == [".", "..", "KARVONEL.DAT"],
          "files written: %r" % browser.evaluate("FS.readdir('/run')"))
    stored = browser.evaluate("Array.from(FS.readFile('/store/KARVONEL.DAT'))")
    check(bytes(stored) == damaged, "the stored archive is not the picked one")


def test_missing_archive_is_shown_on_the_page(ctx):
    """Without an archive the fatal error's text screen is on the canvas and its message on
    the page, with the exit code."""
    site = os.path.join(ctx["work"], "site-without-archive")
    shutil.copytree(ctx["site"], site,
                    ignore=shutil.ignore_patterns("KARVONEL.DAT", "KARVONEL.DAT.gz"))
    server = cdp.StaticServer(site)
    browser = cdp.Browser(language=LANGUAGE)
    try:
        browser.navigate(server.url)
        browser.wait_until("window.karvonel && window.karvonel.ended !== null", 60, "the end")
        check(browser.evaluate("window.karvonel.ended") == 3, "exit code is not 3")
        text = browser.evaluate("document.getElementById('terminal').textContent")
        check("Hiba: Hiányzik a .DAT file!!!" in text, "message not on the page: %r" % text)
        size, _ = pixels(browser.canvas_png())
        check(size == (640, 400), "the canvas is %s, not the text screen" % (size,))
    finally:
        browser.close()
        server.close()


def test_page_lines_follow_the_browsers_language(ctx):
    """The page's own lines are in the language the browser prefers of the two it speaks:
    Hungarian for Hungarian (then English), English for English and for a language it lacks;
    the canvas is the program's, the same in each."""
    cases = [("hu,en", "hu", "Bemutató évkönyv", "Bemutató évkönyv", "Teljes képernyő"),
             ("en-GB,hu", "en", "Demo almanac", "Demo almanac", "Full screen"),
             ("de-DE,hu", "hu", "Bemutató évkönyv", "Bemutató évkönyv", "Teljes képernyő"),
             ("fr", "en", "Demo almanac", "Demo almanac", "Full screen")]
    for accept, lang, button, status, fullscreen in cases:
        browser = cdp.Browser(language=accept)
        try:
            reader = Reader(browser)
            reader.open(ctx["server"].url)
            shown = browser.evaluate(
                "[document.documentElement.lang, document.getElementById('demo').textContent,"
                " document.getElementById('status').textContent,"
                " document.getElementById('fullscreen').textContent]")
            check(shown == [lang, button, status, fullscreen],
                  "with %s the page reads %r" % (accept, shown))
            same_picture(browser.canvas_png(), os.path.join(ctx["references"], "title.png"),
                         "the title picture with " + accept)
        finally:
            browser.close()


# The one-file reader ------------------------------------------------------------------------

# The size the one file may have at most.
ONE_FILE_BUDGET = 2_000_000
# The text code page of the almanac: code page 437, with the Hungarian letters that it lacks
# in eight of its places.
CWI_LETTERS = {0x8D: "Í", 0x8F: "Á", 0x93: "ő", 0x95: "Ó", 0x96: "ű", 0x97: "Ú", 0x98: "Ű",
               0xA7: "Ő"}
SOURCE_DATE_EPOCH = 1700000000


def cwi_lines(data):
    """The non-blank lines of a text in the almanac's code page, in Unicode, without the blanks
    at their ends."""
    text = "".join(CWI_LETTERS.get(b) or bytes([b]).decode("cp437") for b in data)
    return [line.strip() for line in text.replace("\x1a", "").split("\r\n") if line.strip()]


def screen_lines(reader):
    return [line for line in reader.state("screenText").split("\n") if line]


def one_file_url(ctx):
    return "file://" + os.path.join(ctx["site"], "karvonel.html")


def test_one_file_within_its_budget(ctx):
    """karvonel.html is at most 2 MB and loads nothing beside it: the program is inside."""
    path = os.path.join(ctx["site"], "karvonel.html")
    size = os.path.getsize(path)
    check(size <= ONE_FILE_BUDGET, "karvonel.html has %d bytes" % size)
    with open(path, encoding="utf-8") as f:
        page = f.read()
    check("<script src=" not in page and "<link " not in page,
          "karvonel.html loads a file beside it")
    for element in ["karvonel-wasm", "karvonel-code"]:
        check('<script id="%s"' % element in page, "karvonel.html lacks its %s" % element)


# The page's one line where the browser gives it no storage.
NO_STORAGE_LINE = ("A böngésző nem ad tárhelyet ennek a lapnak: a beállítások és a könyvjelzők "
                   "nem maradnak meg.")


def stored_demo(reader):
    """The demo almanac the one file made and stored, and how many workers made it."""
    return (bytes(reader.browser.evaluate("Array.from(FS.readFile('/store/KARVONEL.DAT'))")),
            reader.state("demoWorkers"))


def test_one_file_title_and_main_menu(ctx):
    """karvonel.html opened from disk in a fresh browser: it makes the demo almanac itself, in
    workers side by side where the machine has the cores, the tool's demo byte for byte, and
    keeps it in the page's storage (where the browser gives it none, the page says so in its
    one line and runs all the same); the title picture, then Space, Esc, Space to the main
    menu, each the replay's screen on that almanac, pixel for pixel; the live region beside
    the canvas holds the main menu's lines as export mode writes the menu."""
    one = ctx["one"]
    reader = one["reader"]
    reader.open(one_file_url(ctx))
    status = reader.browser.evaluate("document.getElementById('status').textContent")
    check(reader.state("storage") == one["storage"],
          "storage %s, the line reads %r" % (reader.state("storage"), status))
    check(status == (NO_STORAGE_LINE if not one["storage"] else "Bemutató évkönyv"),
          "the page's line reads %r" % status)
    archive, workers = stored_demo(reader)
    cores = reader.browser.evaluate("navigator.hardwareConcurrency")
    check(workers == (min(cores, 4) if cores >= 2 else 0),
          "the demo was made by %d workers on %d cores" % (workers, cores))
    check_tools_demo(ctx, archive, "the one file's demo")
    folder = os.path.join(ctx["work"], "one-file")
    os.makedirs(folder)
    one["archive"] = os.path.join(folder, "KARVONEL.DAT")
    with open(one["archive"], "wb") as f:
        f.write(archive)
    one["references"] = make_references(ctx["tool"], one["archive"], folder)
    # Export mode on the same almanac: every article as the plain text the page's lines say.
    exported = os.path.join(folder, "export")
    native_export(ctx, archive, exported)
    one["exported"] = exported

    walk_to_menu(reader, one["references"])
    same_picture(reader.browser.canvas_png(), os.path.join(one["references"], "menu.png"),
                 "the main menu")
    with open(os.path.join(exported, "FOMENU.TXT"), "rb") as f:
        menu = cwi_lines(f.read())
    shown = screen_lines(reader)
    check(len(menu) > 10, "the exported menu has %d lines" % len(menu))
    for line in menu:
        check(line in shown, "the live region lacks the menu's line %r: %r" % (line, shown))
    check(shown[0].startswith("KARVONEL '98 - Főmenü"), "the title band: %r" % shown[0])
    selected = reader.state("selectedText")
    check(selected and menu[2].startswith(selected), "the selected link is %r" % selected)
    check(reader.browser.evaluate("document.getElementById('selected-text').textContent")
          == "Kijelölve: " + selected, "the selected link is not in its live region")
    region = reader.browser.evaluate(
        "(() => { const r = document.getElementById('screen-text');"
        " return [r.getAttribute('aria-live'), Array.from(r.children, (p) => p.textContent)]; })()")
    check(region == ["polite", shown], "the live region: %r" % (region,))


def test_one_file_article_in_words_and_downloads(ctx):
    """On to an article with a picture: the live region holds the title band and the page's
    rows, each a line of the article as export mode writes it; F2 downloads the article and its
    picture as the native reader writes them, F12 the screen."""
    one = ctx["one"]
    reader = one["reader"]
    walk_from_menu_to_article(reader)
    check(reader.state("trace")[-1].startswith("page OBRINA.TXT"), "not at the article")
    same_picture(reader.browser.canvas_png(), os.path.join(one["references"], "article.png"),
                 "the article")
    with open(os.path.join(one["exported"], "OBRINA.TXT"), "rb") as f:
        article = cwi_lines(f.read())
    shown = screen_lines(reader)
    # The title band: the entry's title, then the page counter.
    title, counter = shown[0].rsplit(None, 1)
    words = " ".join(article).split()
    check(all(word in words for word in title.split()) and counter == "001/004",
          "the title band %r is not the article's title and page" % shown[0])
    rows = shown[1:]
    check(len(rows) >= 5, "the live region has %d rows: %r" % (len(rows), shown))
    for row in rows:
        check(row in article, "the row %r is no line of the article" % row)
    reader.press("F2")
    path = wait_for_download(one, "OBRINA.zip")
    with zipfile.ZipFile(path) as bundle:
        check(bundle.namelist() == ["OBRINA.TXT", "TAG02.PCX"], "members: %s" % bundle.namelist())
        for name in bundle.namelist():
            with open(os.path.join(one["references"], name), "rb") as f:
                check(bundle.read(name) == f.read(), name + " differs from the native export")
    reader.press("F12", wait=False)
    path = wait_for_download(one, "karvonel-001.png")
    with open(path, "rb") as f:
        same_picture(f.read(), os.path.join(one["references"], "article.png"), "the screenshot")


def test_one_file_keeps_its_settings(ctx):
    """A bookmark set with Alt+0 on the article: kept in the page's storage, so that after a
    reload 0 on the main menu opens the article as the replay shows it. Where the browser
    stores nothing the bookmark lasts as long as the page (Backspace, then 0 opens it) and a
    reload starts afresh: 0 on the main menu is what it is on a first start."""
    one = ctx["one"]
    reader = one["reader"]
    references = one["references"]
    before = reader.state("persisted")
    reader.press("Alt+0")
    reader.browser.wait_until("window.karvonel.persisted > %d" % before, 20, "the settings kept")
    settings = bytes(reader.browser.evaluate("Array.from(FS.readFile('/store/KARVONEL.CFG'))"))
    check(len(settings) == 772, "the settings file has %d bytes" % len(settings))
    name = settings[3:3 + settings[2]].decode("ascii")
    check(name == "OBRINA.TXT", "bookmark slot 0 holds %r" % name)
    if not one["storage"]:
        reader.press("Backspace")
        reader.press("0")
        check(reader.state("trace")[-1].startswith("page OBRINA.TXT"),
              "the bookmark did not open")
        same_picture(reader.browser.canvas_png(), os.path.join(references, "bookmark.png"),
                     "the bookmarked page")
    reader.reload()
    walk_to_menu(reader, references)
    reader.press("0")
    if one["storage"]:
        check(reader.state("trace")[-1].startswith("page OBRINA.TXT"),
              "the bookmark did not open after the reload")
        same_picture(reader.browser.canvas_png(), os.path.join(references, "bookmark.png"),
                     "the bookmarked page after the reload")
    else:
        check(not reader.browser.evaluate("FS.analyzePath('/store/KARVONEL.CFG').exists"),
              "settings kept across the reload")
        with open(one["archive"], "rb") as f:
            files = {"KARVONEL.DAT": f.read()}
        status, _, folder = native_run(ctx, "one-file-no-bookmark", files,
                                       "key Space\nkey Esc\nkey Space\nkey 0\nsnap menu.png\n")
        check(status == 99, "replay exited %d" % status)
        same_picture(reader.browser.canvas_png(), os.path.join(folder, "menu.png"),
                     "0 on the main menu after the reload")


def tool_edition(ctx, kind, archive, name):
    """What karvonel-tool KIND makes of `archive`, with the test's SOURCE_DATE_EPOCH: name to
    bytes for a folder, the bytes for a file."""
    folder = tempfile.mkdtemp(prefix="tool-%s-" % kind, dir=ctx["work"])
    shutil.copy(archive, os.path.join(folder, "KARVONEL.DAT"))
    out = os.path.join(folder, name)
    env = dict(os.environ, SOURCE_DATE_EPOCH=str(SOURCE_DATE_EPOCH))
    result = subprocess.run([ctx["tool"], kind, "--dir", folder, out], capture_output=True,
                            env=env)
    check(result.returncode == 0, "karvonel-tool %s exited %d: %s"
          % (kind, result.returncode, result.stderr))
    if not os.path.isdir(out):
        with open(out, "rb") as f:
            return f.read()
    files = {}
    for top, _, names in os.walk(out):
        for file_name in names:
            path = os.path.join(top, file_name)
            with open(path, "rb") as f:
                files[os.path.relpath(path, out).replace(os.sep, "/")] = f.read()
    return files


def page_edition(ctx, kind, download):
    """The page's button for the edition KIND, and its download's bytes."""
    one = ctx["one"]
    browser = one["reader"].browser
    browser.evaluate("window.karvonelSourceDateEpoch = %d" % SOURCE_DATE_EPOCH)
    made = browser.evaluate("window.karvonel.editions.length")
    browser.evaluate("document.querySelector('#bar [data-edition=%s]').click()" % kind)
    browser.wait_until("window.karvonel.editions.length > %d" % made, 120, "the " + kind)
    status = browser.evaluate("window.karvonel.editions[%d].status" % made)
    messages = browser.evaluate("window.karvonel.editions[%d].messages" % made)
    check(status == 0, "the page's %s ended with %s: %s" % (kind, status, "\n".join(messages)))
    check(browser.evaluate("document.getElementById('progress').hidden"), "progress still shown")
    path = wait_for_download(one, download)
    with open(path, "rb") as f:
        data = f.read()
    os.remove(path)
    return data


def zipped_folder(data, top):
    with zipfile.ZipFile(io.BytesIO(data)) as bundle:
        check(bundle.testzip() is None, "a member's CRC is wrong")
        names = bundle.namelist()
        check(all(n.startswith(top + "/") for n in names), "members outside %s/" % top)
        return {n[len(top) + 1:]: bundle.read(n) for n in names}


def check_editions(ctx, archive, what):
    book = page_edition(ctx, "epub", "KARVONEL.epub")
    check(book == tool_edition(ctx, "epub", archive, "book.epub"),
          "the page's EPUB of %s differs from karvonel-tool epub's" % what)
    site = zipped_folder(page_edition(ctx, "html", "KARVONEL-HTML.zip"), "KARVONEL-HTML")
    want = tool_edition(ctx, "html", archive, "site")
    check(sorted(site) == sorted(want), "the page's site of %s has other files" % what)
    for name in want:
        check(site[name] == want[name], "%s of the page's site of %s differs" % (name, what))
    texts = zipped_folder(page_edition(ctx, "text", "KARVONEL-SZOVEG.zip"), "KARVONEL-SZOVEG")
    want = tool_edition(ctx, "text", archive, "texts")
    check(sorted(texts) == sorted(want), "the page's texts of %s are other files" % what)
    for name in want:
        check(texts[name] == want[name], "%s of the page's texts of %s differs" % (name, what))


def test_one_file_makes_the_editions(ctx):
    """The buttons make the EPUB, the site and the UTF-8 texts of the almanac in use, byte for
    byte what karvonel-tool epub, html and text make of the same archive with the same
    SOURCE_DATE_EPOCH; the reader goes on as it was."""
    one = ctx["one"]
    check_editions(ctx, one["archive"], "the demo")
    reader = one["reader"]
    reader.press("Backspace")
    check(reader.state("trace")[-1].startswith("page "), "the reader did not go on")


def test_one_file_own_almanac(ctx):
    """An owner's almanac picked from disk in the one-file reader: stored byte for byte, its
    main menu as the native reader shows it, and its editions made in the page as the tool
    makes them of it."""
    archive = owner_archive(ctx)
    settings = bytes([1, 100]) + bytes(770)
    files = {"KARVONEL.DAT": archive, "KARVONEL.CFG": settings}
    status, _, folder = native_run(ctx, "one-file-owner", files,
                                   "key Space\nkey Space\nkey Space\nsnap menu.png\n")
    check(status == 99, "replay exited %d" % status)
    one = ctx["one"]
    reader = one["reader"]
    pick_own_almanac(one, files)
    reader.wait_idle_after(0, "the reader on the owner's almanac", fresh_page=True)
    stored = reader.browser.evaluate("Array.from(FS.readFile('/store/KARVONEL.DAT'))")
    check(bytes(stored) == archive, "the stored archive is not the picked one")
    for key in ["Space", "Space", "Space"]:
        reader.press(key)
    same_picture(reader.browser.canvas_png(), os.path.join(folder, "menu.png"),
                 "the owner's main menu")
    owner = os.path.join(ctx["work"], "owner-made", "KARVONEL.DAT")
    check_editions(ctx, owner, "the owner's almanac")


def test_one_file_starts_over_in_the_page(ctx):
    """Where the browser stores nothing, the owner's almanac stays in use when the reader starts
    again, in the same page: after the program's end the restart button starts it on that
    almanac and the settings it saved on its way out; the export button runs export mode on
    it, whose zip holds what export mode writes of it on a PC."""
    one = ctx["one"]
    reader = one["reader"]
    browser = reader.browser
    archive = owner_archive(ctx)
    reader.press("Esc")
    reader.press("i", wait=False)
    browser.wait_until("window.karvonel.ended !== null", 30, "the end")
    check(reader.state("ended") == 0, "the program ended with %s" % reader.state("ended"))
    settings = bytes(browser.evaluate("Array.from(FS.readFile('/store/KARVONEL.CFG'))"))
    browser.evaluate(MARK_OLD)
    browser.evaluate("Array.from(document.querySelectorAll('#bar button'))"
                     ".find((b) => b.textContent === 'Újraindítás').click()")
    reader.wait_idle_after(0, "the reader started again", fresh_page=True)
    for name, data in [("KARVONEL.DAT", archive), ("KARVONEL.CFG", settings)]:
        stored = bytes(browser.evaluate("Array.from(FS.readFile('/store/%s'))" % name))
        check(stored == data, name + " is not the one of the run before")
    check(not browser.evaluate("Array.from(document.querySelectorAll('#bar button'))"
                               ".some((b) => b.textContent === 'Újraindítás')"),
          "the restart button of the run before is still there")

    native = os.path.join(ctx["work"], "owner-export")
    written = native_export(ctx, archive, native)
    browser.evaluate(MARK_OLD)
    browser.evaluate("document.getElementById('export').click()")
    browser.wait_until(FRESH + " && window.karvonel.ended !== null", 60, "the export's end")
    check(reader.state("ended") == 0, "export mode ended with %s" % reader.state("ended"))
    stored = bytes(browser.evaluate("Array.from(FS.readFile('/store/KARVONEL.DAT'))"))
    check(stored == archive, "export mode ran on another almanac")
    check_export_zip(wait_for_download(one, "KARVONEL-KIMENT.zip"), native, written)


def test_one_file_demo_on_one_core(ctx):
    """On a machine of one core the one file makes the demo by itself, with no workers: the
    same almanac, and the reader starts on it."""
    browser = cdp.Browser(language=LANGUAGE)
    try:
        browser.call("Emulation.setHardwareConcurrencyOverride", hardwareConcurrency=1)
        reader = Reader(browser)
        reader.open(one_file_url(ctx))
        archive, workers = stored_demo(reader)
        check(workers == 0, "the demo was made by %d workers on one core" % workers)
        check_tools_demo(ctx, archive, "the one file's demo made without workers")
        check(reader.state("trace") and reader.state("fatal") is None,
              "the reader did not start: %r" % reader.state("errors"))
    finally:
        browser.close()


# The one file where the browser gives it storage, and where it gives none.
ONE_FILE_CASES = [
    test_one_file_title_and_main_menu,
    test_one_file_article_in_words_and_downloads,
    test_one_file_keeps_its_settings,
    test_one_file_makes_the_editions,
    test_one_file_own_almanac,
]
NO_STORAGE_CASES = [
    test_one_file_title_and_main_menu,
    test_one_file_article_in_words_and_downloads,
    test_one_file_keeps_its_settings,
    test_one_file_own_almanac,
    test_one_file_starts_over_in_the_page,
]


CASES = [
    test_site_almanac_is_the_tools_demo,
    test_title_and_main_menu,
    test_f12_downloads_the_screen,
    test_search_with_hungarian_letters,
    test_text_from_an_on_screen_keyboard,
    test_save_downloads_the_article_and_its_picture,
    test_bookmark_survives_reload,
    test_mouse_click_and_touch_tap_follow_links,
    test_leaving_shows_the_farewell_and_keeps_the_settings,
    test_export_mode_downloads_one_zip,
    test_own_almanac_from_disk,
    test_owners_almanac_with_another_directory,
    test_damaged_owners_almanac_shows_fatal_error_1,
    test_missing_archive_is_shown_on_the_page,
    test_page_lines_follow_the_browsers_language,
]


def run_cases(cases, ctx, passed, failed):
    """Runs each case in turn, each walking on from where the one before left the reader; the
    counts of those passed and failed, added to."""
    for case in cases:
        try:
            case(ctx)
            passed += 1
            print("PASS", case.__name__, flush=True)
        except Exception:
            failed += 1
            print("FAIL", case.__name__, flush=True)
            traceback.print_exc()
    return passed, failed


def run_one_file(ctx, browser_class, label, cases, storage=True):
    """The one file's cases in a browser of its own (with storage, or with none), its downloads
    and work in folders of their own; the counts of those passed and failed."""
    work = os.path.join(ctx["work"], label)
    downloads = os.path.join(work, "downloads")
    os.makedirs(downloads)
    browser = browser_class(downloads=downloads, language=LANGUAGE, storage=storage)
    one = {"browser": browser, "reader": Reader(browser), "downloads": downloads,
           "work": work, "storage": storage}
    try:
        print("--", label, flush=True)
        return run_cases(cases, dict(ctx, work=work, one=one), 0, 0)
    finally:
        browser.close()


def main():
    if len(sys.argv) not in (3, 4) or (len(sys.argv) == 4
                                        and sys.argv[3] not in ("chromium", "firefox")):
        print(__doc__)
        return 2
    site, tool = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    which = sys.argv[3] if len(sys.argv) == 4 else "chromium"
    if not os.path.exists(os.path.join(site, "karvonel.html")):
        # 77: skipped, for ctest, until scripts/web.sh has built the site.
        print("no web build in %s (scripts/web.sh makes it)" % site, file=sys.stderr)
        return 77
    work = tempfile.mkdtemp(prefix="karvonel-web-test-")
    downloads = os.path.join(work, "downloads")
    os.makedirs(downloads)
    ctx = {"site": site, "tool": tool, "work": work, "downloads": downloads}
    passed = failed = 0
    expected = 0
    server = browser = None
    try:
        if which == "chromium":
            ctx["references"] = make_references(tool, os.path.join(site, "KARVONEL.DAT"), work)
            server = cdp.StaticServer(site)
            browser = cdp.Browser(downloads=downloads, language=LANGUAGE)
            ctx.update(server=server, browser=browser, reader=Reader(browser))
            # The cases walk on from where the one before left the reader.
            runs = [(CASES, None),
                    ([test_one_file_within_its_budget, test_one_file_demo_on_one_core], None),
                    (ONE_FILE_CASES, ("chromium", True)),
                    (NO_STORAGE_CASES, ("chromium-without-storage", False))]
        else:
            runs = [(ONE_FILE_CASES, ("firefox", True)),
                    (NO_STORAGE_CASES, ("firefox-without-storage", False))]
        browser_class = cdp.Browser if which == "chromium" else bidi.Browser
        for cases, one_file in runs:
            expected += len(cases)
            if one_file is None:
                got = run_cases(cases, ctx, 0, 0)
            else:
                got = run_one_file(ctx, browser_class, one_file[0], cases, storage=one_file[1])
            passed, failed = passed + got[0], failed + got[1]
    finally:
        if browser:
            browser.close()
        if server:
            server.close()
        shutil.rmtree(work, ignore_errors=True)
    print("web (%s): %d passed, %d failed" % (which, passed, failed))
    return 0 if failed == 0 and passed == expected else 1


if __name__ == "__main__":
    sys.exit(main())
