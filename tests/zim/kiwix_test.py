"""The ZIM edition as Kiwix reads it: zimcheck passes every check; kiwix-serve on 127.0.0.1
serves every article of the HTML edition with the same page text and links, its catalogue
shows the metadata, its own full-text search finds the articles that hold a word, and in
headless Chromium the main page shows the main menu, a link opens its target and a picture
loads. Run on the demo and on an owner's almanac (the demo's content in another layout).

    python3 tests/zim/kiwix_test.py KARVONEL_TOOL SOURCE_DIR
"""

import html
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import urllib.parse
import urllib.request
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web"))
import cdp  # noqa: E402

TOOL = None
SOURCE = None


def run(args, **kwargs):
    return subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                          timeout=300, **kwargs)


def read(almanac, article):
    with open(os.path.join(almanac.site, article), encoding="utf-8") as page:
        return page.read()


def main_of(page):
    """The page's <main> element as written: the reader's pages of one entry."""
    start = page.find("<main")
    end = page.find("</main>", start)
    return page[start:end + len("</main>")] if start >= 0 and end >= 0 else None


def visible_text(fragment):
    return html.unescape(re.sub(r"<[^>]*>", "", fragment))


class Almanac:
    """One almanac with its HTML edition and its ZIM file, served by kiwix-serve."""

    def __init__(self, folder, name):
        self.folder = folder
        self.name = name
        self.site = os.path.join(folder, "site")
        self.zim = os.path.join(folder, name + ".zim")
        env = dict(os.environ, SOURCE_DATE_EPOCH="946684800")
        made = run([TOOL, "html", "--dir", folder, self.site], env=env)
        assert made.returncode == 0, made.stderr
        made = run([TOOL, "zim", "--dir", folder, self.zim], env=env)
        assert made.returncode == 0, made.stderr
        self.zim_output = made.stdout
        self.port = cdp.free_port()
        self.server = subprocess.Popen(
            ["kiwix-serve", "--nosearchbar", "--address", "127.0.0.1", "--port",
             str(self.port), self.zim], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.root = "http://127.0.0.1:%d/" % self.port
        cdp.wait_for_http(self.root)
        # kiwix-serve names a book after its file.
        self.book = self.root + name + "/"

    def get(self, url):
        with urllib.request.urlopen(url, timeout=30) as response:
            return response.read().decode("utf-8")

    def articles(self):
        return sorted(f for f in os.listdir(self.site) if f.endswith(".html")
                      and f != "search.html")

    def close(self):
        self.server.terminate()
        self.server.wait(timeout=10)


def make_demo(folder):
    made = run([TOOL, "demo", folder, "--force"])
    assert made.returncode == 0, made.stderr


def make_owner(folder):
    directory = os.path.join(SOURCE, "tests", "data", "owner_directory.txt")
    made = run([TOOL, "demo", folder, "--force", "--directory", directory])
    assert made.returncode == 0, made.stderr
    # No directory file beside it: the ZIM is made with the directory read out of the
    # archive, as the reader takes it.


class KiwixTest(unittest.TestCase):
    almanacs = []

    @classmethod
    def setUpClass(cls):
        for tool in ("zimcheck", "kiwix-serve", "chromium"):
            if shutil.which(tool) is None:
                if os.environ.get("KARVONEL_ALLOW_MISSING_TOOLS") == "1":
                    raise unittest.SkipTest(tool + " is not installed")
                raise AssertionError(tool + " is not installed (scripts/install-deps.sh "
                                     "installs it; KARVONEL_ALLOW_MISSING_TOOLS=1 skips)")
        cls.scratch = tempfile.mkdtemp(prefix="karvonel-zim-")
        demo = os.path.join(cls.scratch, "demo")
        owner = os.path.join(cls.scratch, "owner")
        make_demo(demo)
        make_owner(owner)
        cls.almanacs = [Almanac(demo, "demo"), Almanac(owner, "owner")]

    @classmethod
    def tearDownClass(cls):
        for almanac in cls.almanacs:
            almanac.close()
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def test_zimcheck_passes_every_check(self):
        for almanac in self.almanacs:
            checked = run(["zimcheck", "-A", almanac.zim])
            self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)
            self.assertIn("Overall Test Status: Pass", checked.stdout)

    def test_every_article_is_the_sites(self):
        for almanac in self.almanacs:
            articles = almanac.articles()
            self.assertGreater(len(articles), 100)
            for article in articles:
                with open(os.path.join(almanac.site, article), encoding="utf-8") as page:
                    want = main_of(page.read())
                served = main_of(almanac.get(almanac.book + urllib.parse.quote(article)))
                self.assertIsNotNone(want, article)
                self.assertEqual(served, want, almanac.name + ": " + article)

    def test_every_file_of_the_site_is_in_the_zim(self):
        for almanac in self.almanacs:
            for folder, _, files in os.walk(almanac.site):
                for name in files:
                    # The folder's own mark that it holds a site we made is no page of it.
                    if name.startswith("."):
                        continue
                    path = os.path.relpath(os.path.join(folder, name), almanac.site)
                    with urllib.request.urlopen(almanac.book + urllib.parse.quote(path),
                                                timeout=30) as response:
                        served = response.read()
                    with open(os.path.join(folder, name), "rb") as original:
                        data = original.read()
                    if not name.endswith(".html"):
                        self.assertEqual(served, data, almanac.name + ": " + path)

    def test_the_catalogue_shows_the_metadata(self):
        for almanac in self.almanacs:
            feed = almanac.get(almanac.root + "catalog/v2/entries")
            tree = ElementTree.fromstring(feed)
            ns = {"a": "http://www.w3.org/2005/Atom",
                  "dc": "http://purl.org/dc/terms/"}
            entry = tree.find("a:entry", ns)
            self.assertIsNotNone(entry, feed)
            self.assertTrue(entry.findtext("a:title", "", ns).strip())
            self.assertEqual(entry.findtext("a:language", "", ns), "hun")
            self.assertEqual(entry.findtext("a:name", "", ns), "karvonel_hu_almanac")
            self.assertTrue(entry.findtext("a:summary", "", ns).strip())
            links = [link.get("rel", "") + " " + link.get("type", "")
                     for link in entry.findall("a:link", ns)]
            self.assertTrue(any("image/png" in link for link in links), links)

    def test_kiwix_search_finds_the_articles_that_hold_a_word(self):
        for almanac in self.almanacs:
            texts = {}
            for article in almanac.articles():
                with open(os.path.join(almanac.site, article), encoding="utf-8") as page:
                    texts[article] = visible_text(main_of(page.read()) or "")
            # Debian's kiwix-serve takes a query's accents as they are typed while libzim indexes
            # the words without them, so the accented word is asked for as the index holds it.
            for word, query in (("Boldogasszony", "Boldogasszony"), ("Vízöntő", "vizonto"),
                                ("Karvonel", "Karvonel")):
                holding = {a for a, text in texts.items()
                           if re.search(r"(?<!\w)" + re.escape(word) + r"(?!\w)", text,
                                        re.IGNORECASE)}
                self.assertTrue(holding, word)
                found = almanac.get(almanac.root + "search?content=" + almanac.name +
                                    "&pattern=" + urllib.parse.quote(query) + "&pageLength=500")
                listed = {urllib.parse.unquote(h.split("/", 2)[2])
                          for h in re.findall(r'href="(/' + almanac.name + r'/[^"#?]+)"', found)}
                self.assertTrue(holding <= listed,
                                "%s: %s not found by Kiwix" % (word, sorted(holding - listed)))

    def test_what_stands_under_the_name_is_never_written_through(self):
        demo = self.almanacs[0].folder
        scratch = tempfile.mkdtemp(prefix="karvonel-zim-out-")
        try:
            outside = os.path.join(scratch, "outside")
            with open(outside, "w") as victim:
                victim.write("keep")
            link = os.path.join(scratch, "link.zim")
            os.symlink(outside, link)
            fifo = os.path.join(scratch, "fifo.zim")
            os.mkfifo(fifo)
            folder = os.path.join(scratch, "folder.zim")
            os.mkdir(folder)
            for path in (link, fifo, folder):
                made = run([TOOL, "zim", "--dir", demo, path])
                self.assertNotEqual(made.returncode, 0, path)
            with open(outside) as victim:
                self.assertEqual(victim.read(), "keep")
            self.assertTrue(os.path.islink(link))
            # An existing file is replaced whole, and no temporary file is left beside it.
            existing = os.path.join(scratch, "book.zim")
            with open(existing, "w") as old:
                old.write("old")
            made = run([TOOL, "zim", "--dir", demo, existing])
            self.assertEqual(made.returncode, 0, made.stderr)
            with open(existing, "rb") as new, open(self.almanacs[0].zim, "rb") as first:
                self.assertEqual(new.read(8), first.read(8))
            self.assertEqual(sorted(os.listdir(scratch)),
                             ["book.zim", "fifo.zim", "folder.zim", "link.zim", "outside"])
        finally:
            shutil.rmtree(scratch, ignore_errors=True)

    def test_in_chromium_the_main_menu_links_and_pictures_work(self):
        almanac = self.almanacs[0]
        with open(os.path.join(almanac.site, "index.html"), encoding="utf-8") as page:
            menu = main_of(page.read())
        items = [visible_text(a) for a in re.findall(r"<a [^>]*>(.*?)</a>", menu)]
        self.assertTrue(items)
        browser = cdp.Browser()
        try:
            browser.navigate(almanac.book)
            browser.wait_until("document.querySelector('main a') !== null", what="main page")
            shown = browser.evaluate(
                "Array.from(document.querySelectorAll('main a')).map(a => a.textContent)")
            self.assertEqual(shown, items)
            # A link of the menu opens its target page.
            target = browser.evaluate(
                "(() => { const a = document.querySelector('main a[href$=\"#p-1\"]');"
                " const t = a.getAttribute('data-target'); a.click(); return t; })()")
            browser.wait_until(
                "document.querySelector('main') && document.querySelector('main')"
                ".getAttribute('data-entry') === %r" % target, what="the link's target")
            # A page with an inline picture: the picture loads.
            with_picture = next(a for a in almanac.articles() if "<img" in read(almanac, a))
            browser.navigate(almanac.book + urllib.parse.quote(with_picture))
            browser.wait_until(
                "(() => { const i = document.querySelector('main img');"
                " return i && i.complete && i.naturalWidth > 0; })()", what="a picture")
        finally:
            browser.close()


if __name__ == "__main__":
    TOOL = os.path.abspath(sys.argv.pop(1))
    SOURCE = os.path.abspath(sys.argv.pop(1))
    unittest.main()
