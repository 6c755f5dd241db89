#!/usr/bin/env python3
"""The HTML edition in headless Chromium, as readers with different screens and needs meet it.
Driven through the DevTools protocol (cdp.py); the site is opened from file://.

    edition_check.py overflow SITE SHOTS      every page at 390x844 and 1280x900: a screenshot
                                              in SHOTS, and no page wider than the window
    edition_check.py axe SITE AXE.JS PAGE...  axe-core on each page, light and dark: no
                                              violation of WCAG 2.0/2.1 level A or AA
    edition_check.py search SITE WORD         search.html?q=WORD: one tab-separated line per
                                              result: entry, page, hits, href, before, mark,
                                              after, the number of <mark> in the line
    edition_check.py marks SITE PAGE?q=WORD   the opened page: one line per <mark>: the page
                                              (section) it stands in, its text
    edition_check.py keys SITE PAGE           which keys the page takes and which it leaves
    edition_check.py theme SITE PAGE          light and dark from the system, with and
                                              without the script; the reader's choice kept

Prints what it found; exits 1 on a failed check (overflow, axe, keys, theme)."""

import json
import os
import sys
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402

SIZES = [(390, 844, True), (1280, 900, False)]
TAGS = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa"]


def file_url(path):
    """The file's URL; a query after '?' is kept as one."""
    name, mark, query = path.partition("?")
    return "file://" + urllib.parse.quote(os.path.abspath(name)) + mark + query


def open_page(browser, url):
    browser.evaluate("window.__leaving = 1")
    browser.navigate(url)
    browser.wait_until("!window.__leaving && document.readyState === 'complete'", 60,
                       "loading " + url)


def pages_of(site):
    found = []
    for folder, _, names in os.walk(site):
        for name in names:
            if name.endswith(".html"):
                found.append(os.path.join(folder, name))
    return sorted(found)


def overflow(site, shots):
    browser = cdp.Browser()
    failed = 0
    checked = 0
    try:
        pages = pages_of(site)
        for width, height, mobile in SIZES:
            browser.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                         deviceScaleFactor=1, mobile=mobile)
            folder = os.path.join(shots, "%dx%d" % (width, height))
            os.makedirs(folder, exist_ok=True)
            for page in pages:
                open_page(browser, file_url(page))
                sizes = browser.evaluate(
                    "[document.documentElement.scrollWidth, window.innerWidth]")
                name = os.path.relpath(page, site).replace("/", "_")
                with open(os.path.join(folder, name + ".png"), "wb") as out:
                    out.write(browser.screenshot_png())
                checked += 1
                if sizes[0] > sizes[1]:
                    failed += 1
                    print("OVERFLOW %dx%d %s scrollWidth %d > %d" %
                          (width, height, os.path.relpath(page, site), sizes[0], sizes[1]))
    finally:
        browser.close()
    print("CHECKED %d" % checked)
    return 1 if failed else 0


def emulate_scheme(browser, scheme):
    browser.call("Emulation.setEmulatedMedia",
                 features=[{"name": "prefers-color-scheme", "value": scheme}])


def axe(site, axe_js, pages):
    with open(axe_js, encoding="utf-8") as f:
        source = f.read()
    browser = cdp.Browser()
    failed = 0
    try:
        for width, height, mobile in SIZES:
            browser.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                         deviceScaleFactor=1, mobile=mobile)
            for scheme in ("light", "dark"):
                emulate_scheme(browser, scheme)
                for page in pages:
                    open_page(browser, file_url(os.path.join(site, page)))
                    # The search page searches first, so that its results are checked too.
                    if "?q=" in page:
                        browser.wait_until(
                            "document.getElementById('results').hasAttribute('data-done')",
                            60, "the search")
                    browser.evaluate(source + "\n;true")
                    found = json.loads(browser.evaluate(
                        "axe.run(document, {runOnly: {type: 'tag', values: %s}})"
                        ".then(function (r) { return JSON.stringify({v: r.violations.map("
                        "function (v) { return {id: v.id, impact: v.impact, nodes: v.nodes.map("
                        "function (n) { return n.target.join(' ') + ': ' + n.failureSummary; })"
                        "}; }), passes: r.passes.length, incomplete: r.incomplete.map(function (v) { return v.id; })}); })" % json.dumps(TAGS)))
                    where = "%s %s %dx%d" % (page, scheme, width, height)
                    for violation in found["v"]:
                        failed += 1
                        print("VIOLATION %s %s (%s)" % (where, violation["id"],
                                                         violation["impact"]))
                        for node in violation["nodes"][:5]:
                            print("    " + node.replace("\n", " "))
                    print("PASSES %s %d, incomplete: %s" % (where, found["passes"], " ".join(found["incomplete"]) or "none"))
    finally:
        browser.close()
    return 1 if failed else 0


def search(site, word):
    browser = cdp.Browser()
    try:
        open_page(browser, file_url(os.path.join(site, "search.html")) + "?q=" +
                  urllib.parse.quote(word))
        browser.wait_until("document.getElementById('results').hasAttribute('data-done')", 120,
                           "the search")
        lines = browser.evaluate("""Array.prototype.map.call(
            document.querySelectorAll('#results li'), function (li) {
              var snippet = li.querySelector('.snippet');
              var mark = snippet ? snippet.querySelector('mark') : null;
              var before = '', after = '', seen = false;
              if (snippet) snippet.childNodes.forEach(function (n) {
                if (n === mark) { seen = true; return; }
                if (seen) after += n.textContent; else before += n.textContent;
              });
              var a = li.querySelector('a');
              return [li.getAttribute('data-entry'), li.getAttribute('data-page'),
                      li.getAttribute('data-hits'), a ? a.getAttribute('href') : '',
                      before, mark ? mark.textContent : '', after,
                      String(li.querySelectorAll('mark').length)];
            })""")
    finally:
        browser.close()
    for fields in lines:
        print("\t".join(f.replace("\t", " ") for f in fields))
    return 0


def marks(site, page):
    browser = cdp.Browser()
    try:
        open_page(browser, file_url(os.path.join(site, page)))
        browser.wait_until("document.documentElement.hasAttribute('data-marked')", 60,
                           "the marks")
        found = browser.evaluate("""Array.prototype.map.call(
            document.querySelectorAll('.grid mark'), function (m) {
              var section = m.closest('section');
              return [section ? section.id : '', m.textContent];
            })""")
    finally:
        browser.close()
    for section, text in found:
        print("%s\t%s" % (section, text))
    return 0


def keys(site, page):
    """The page takes PgDn, PgUp, Home, End (and the letters while they are on); it leaves the
    arrow keys to scrolling, and every key pressed with a modifier or in a field."""
    browser = cdp.Browser()
    failed = 0

    def press(key, code, key_code, modifiers=0, text=None):
        browser.evaluate("window.__prevented = null")
        browser.key(key, code, text, key_code, modifiers)
        return browser.evaluate("window.__prevented")

    def expect(condition, what):
        nonlocal failed
        print(("ok   " if condition else "FAIL ") + what)
        if not condition:
            failed += 1

    try:
        browser.call("Emulation.setDeviceMetricsOverride", width=1280, height=900,
                     deviceScaleFactor=1, mobile=False)
        open_page(browser, file_url(os.path.join(site, page)))
        browser.evaluate("window.addEventListener('keydown', function (e) {"
                         " window.__prevented = e.defaultPrevented; }); true")
        expect(press("PageDown", "PageDown", 34) is True, "PgDn turns the page")
        expect(browser.evaluate("location.hash") == "#p-2", "PgDn shows page 2")
        expect(press("PageUp", "PageUp", 33) is True, "PgUp turns back")
        expect(browser.evaluate("location.hash") == "#p-1", "PgUp shows page 1")
        for key, code in (("ArrowDown", 40), ("ArrowUp", 38), ("ArrowRight", 39),
                          ("ArrowLeft", 37)):
            expect(press(key, key, code) is False, key + " is left to scrolling")
        expect(press("End", "End", 35, modifiers=4) is False, "Shift+End is left alone")
        expect(press("k", "KeyK", 75, modifiers=2, text=None) is False, "Ctrl+K is left alone")
        y = browser.evaluate("window.scrollY")
        press("ArrowDown", "ArrowDown", 40)
        browser.wait_until("window.scrollY > %d" % y, 10, "ArrowDown to scroll")
        expect(True, "ArrowDown scrolls")
        keys_note = browser.evaluate("!document.getElementById('keys').hidden && "
                                     "document.getElementById('keys').textContent")
        expect(bool(keys_note) and "PgDn" in keys_note, "the page lists its keys")
        # The letter keys off: K stays the browser's.
        browser.evaluate("document.querySelector('button.letter-keys').click(); true")
        expect(press("k", "KeyK", 75, text="k") is False, "K is left alone when turned off")
        browser.evaluate("document.querySelector('button.letter-keys').click(); true")
    finally:
        browser.close()
    return 1 if failed else 0


def theme(site, page, paper_dark, paper_light):
    """The page's paper from the system's scheme, with and without the script, and after the
    reader's choice, which a reload keeps."""
    browser = cdp.Browser()
    failed = 0

    def expect(condition, what):
        nonlocal failed
        print(("ok   " if condition else "FAIL ") + what)
        if not condition:
            failed += 1

    paper = "getComputedStyle(document.querySelector('section.page')).backgroundColor"
    try:
        url = file_url(os.path.join(site, page))
        for scripts in (False, True):
            browser.call("Emulation.setScriptExecutionDisabled", value=not scripts)
            for scheme, want in (("dark", paper_dark), ("light", paper_light)):
                emulate_scheme(browser, scheme)
                open_page(browser, url)
                got = browser.evaluate(paper)
                expect(got == want, "%s system, script %s: paper %s (want %s)" %
                       (scheme, "on" if scripts else "off", got, want))
        emulate_scheme(browser, "light")
        open_page(browser, url)
        browser.evaluate("document.querySelector('button.theme').click(); true")
        expect(browser.evaluate(paper) == paper_dark, "the switch gives dark")
        open_page(browser, url)
        expect(browser.evaluate(paper) == paper_dark, "the choice is kept")
        browser.evaluate("document.querySelector('button.theme').click(); true")
        open_page(browser, url)
        expect(browser.evaluate(paper) == paper_light, "and switched back")
    finally:
        browser.close()
    return 1 if failed else 0


def main(args):
    if len(args) >= 3 and args[0] == "overflow":
        return overflow(args[1], args[2])
    if len(args) >= 4 and args[0] == "axe":
        return axe(args[1], args[2], args[3:])
    if len(args) == 3 and args[0] == "search":
        return search(args[1], args[2])
    if len(args) == 3 and args[0] == "marks":
        return marks(args[1], args[2])
    if len(args) == 3 and args[0] == "keys":
        return keys(args[1], args[2])
    if len(args) == 5 and args[0] == "theme":
        return theme(args[1], args[2], args[3], args[4])
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
