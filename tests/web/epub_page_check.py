"""Pages of the EPUB edition on an e-reader's screen, in headless Chromium: each page document
is opened as a fixed-layout reader opens it, its viewport (the page's size, from its viewport
meta) scaled to fit a 600 by 800 screen, and measured: the page must fit the screen whole,
every element's box must lie within the page, every run of text within its own cells, and
every picture must be loaded. With an axe-core script, the page is also checked by axe-core
for the rules of WCAG 2.1 levels A and AA.

    epub_page_check.py BOOK_DIR [--axe AXE.JS] PAGE.xhtml...

Prints one line per fault and a closing "N pages" line; exits 1 when anything is wrong.
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402

SCREEN_WIDTH, SCREEN_HEIGHT = 600, 800

MEASURE = r"""(function () {
  var meta = document.querySelector('meta[name=viewport]');
  var size = {};
  (meta ? meta.content : '').split(',').forEach(function (part) {
    var kv = part.split('=');
    if (kv.length === 2) size[kv[0].trim()] = parseFloat(kv[1]);
  });
  var faults = [];
  var width = size.width, height = size.height;
  if (!(width > 0 && height > 0)) return {faults: ['no viewport size'], scale: 0};
  var scale = window.visualViewport.scale;
  // The body is the page; what overflows it makes its scroll size larger.
  var body = document.body;
  if (body.scrollWidth > width + 0.5) faults.push('wider than the page: ' + body.scrollWidth);
  if (body.scrollHeight > height + 0.5) faults.push('taller than the page: ' + body.scrollHeight);
  function describe(el) {
    return el.tagName.toLowerCase() + (el.className ? '.' + el.className : '') + ' "' +
      (el.textContent || el.getAttribute('alt') || '').slice(0, 30) + '"';
  }
  var all = document.body.querySelectorAll('*');
  for (var i = 0; i < all.length; i++) {
    var el = all[i];
    var box = el.getBoundingClientRect();
    if (box.width === 0 && box.height === 0) continue;
    if (el.classList.contains('hidden')) continue;
    if (box.left < -0.5 || box.top < -0.5 || box.right > width + 0.5 || box.bottom > height + 0.5)
      faults.push('outside the page: ' + describe(el) + ' ' + JSON.stringify(
        [box.left, box.top, box.right, box.bottom]));
  }
  // A run of text stands at its first cell and must end within its last: 8 pixels a cell.
  var runs = document.querySelectorAll('.row > *');
  for (var j = 0; j < runs.length; j++) {
    var run = runs[j];
    var range = document.createRange();
    range.selectNodeContents(run);
    var text = range.getBoundingClientRect();
    var cells = Array.from(run.textContent).length;
    if (text.width > 8 * cells + 0.5)
      faults.push('wider than its ' + cells + ' cells: ' + describe(run) + ' ' + text.width);
  }
  var images = document.images;
  for (var k = 0; k < images.length; k++) {
    if (!images[k].complete || images[k].naturalWidth === 0)
      faults.push('picture not shown: ' + images[k].getAttribute('src'));
  }
  return {faults: faults, scale: scale, width: width, height: height,
          images: images.length, runs: runs.length};
})()"""

# WCAG 2.1 levels A and AA, as the site's checks take them (tests/web/edition_check.py): the
# reader's rows are 16 pixels apart, which no link of a faithful page can widen to the 24 of
# WCAG 2.2's target size.
AXE = r"""axe.run(document, {runOnly: {type: 'tag',
    values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa']}})
  .then(function (r) { return r.violations.map(function (v) {
    return v.id + ': ' + v.nodes.map(function (n) { return n.target.join(' '); }).join(', ');
  }); })"""


def main(args):
    book = args[0]
    rest = args[1:]
    axe = None
    if rest[:1] == ["--axe"]:
        with open(rest[1], encoding="utf-8") as f:
            axe = f.read()
        rest = rest[2:]
    browser = cdp.Browser()
    faults = 0
    try:
        browser.call("Emulation.setDeviceMetricsOverride", width=SCREEN_WIDTH,
                     height=SCREEN_HEIGHT, deviceScaleFactor=1, mobile=True)
        for page in rest:
            if not os.path.isfile(os.path.join(book, page)):
                print("%s: no such page" % page)
                faults += 1
                continue
            url = "file://" + os.path.abspath(os.path.join(book, page))
            browser.navigate(url)
            browser.wait_until("document.readyState === 'complete' && "
                               "location.href === %s" % json.dumps(url), what=page)
            result = browser.evaluate(MEASURE)
            problems = list(result["faults"])
            # The whole page on the screen at once: the scale the viewport was given.
            scale = result["scale"]
            if (result["width"] * scale > SCREEN_WIDTH + 0.5 or
                    result["height"] * scale > SCREEN_HEIGHT + 0.5):
                problems.append("the page does not fit the screen at scale %.3f" % scale)
            if axe is not None:
                browser.evaluate(axe + "\n;0")
                problems += ["axe " + v for v in browser.evaluate(AXE)]
            for problem in problems:
                print("%s: %s" % (page, problem))
            faults += len(problems)
            print("%s: scale %.3f, %d runs, %d pictures" %
                  (page, scale, result["runs"], result["images"]))
    finally:
        browser.close()
    print("%d pages" % len(rest))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
