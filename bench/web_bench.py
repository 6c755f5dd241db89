#!/usr/bin/env python3
"""The web version's size and speed, measured in headless Chromium on the site scripts/web.sh
built: the gzipped .wasm and .js against their budget, the one-file reader's size, what a
first visit of the site transfers, the time to the title picture's first frame (the site's
first visit, the one file's first visit, which makes the demo, in workers side by side where
the browser gives them, and its next, which finds it stored), each against its budget of 1 s,
and for comparison the one file's first visit on a browser told it has one core, which makes
the demo in the page alone; the page turns of a four-page article
(from the key's event to the program's next wait for input, and its own work: that less the
reader's fixed 50 ms pause), and the CPU the browser takes while the reader waits.

    web_bench.py SITE [NATIVE-PAGE-US]

NATIVE-PAGE-US, the native reader's own work for a page in microseconds (scripts/bench-web.sh
takes it from the LayoutPage benchmark), sets the budget of a page turn: one frame more.
Exits non-zero when the size or a page turn is over its budget."""

import gzip
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import browser_test  # noqa: E402
import cdp  # noqa: E402

SIZE_BUDGET = 1_500_000
ONE_FILE_BUDGET = 2_000_000
FIRST_VISIT_BUDGET = 2_500_000
FIRST_FRAME_BUDGET_MS = 1000
VISITS = 3
FRAME_MS = 1000 / 60
TURNS = 30


def gzipped(path):
    with open(path, "rb") as f:
        return len(gzip.compress(f.read(), 9))


def cpu_seconds(root_pid):
    """User and system time of a process and all its descendants."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/stat" % entry) as f:
                    fields = f.read().rsplit(")", 1)[1].split()
                children.setdefault(int(fields[1]), []).append(int(entry))
            except OSError:
                pass
    total, todo = 0, [root_pid]
    tick = os.sysconf("SC_CLK_TCK")
    while todo:
        pid = todo.pop()
        try:
            with open("/proc/%d/stat" % pid) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            total += (int(fields[11]) + int(fields[12])) / tick
        except OSError:
            pass
        todo.extend(children.get(pid, []))
    return total


def visit(browser, url, fresh):
    """Opens `url` and waits for the reader's first wait for input: the milliseconds from the
    page's start to its first picture, to the demo's making (None when it was not made), the
    bytes transferred for the page and what it fetched, and the workers that made the demo."""
    if not fresh:
        browser.evaluate("window.karvonelOldPage = true")
    browser.navigate(url)
    browser.wait_until("!window.karvonelOldPage && window.karvonel && window.karvonel.idleCount > 0",
                       60, "the first screen")
    return browser.evaluate(
        "[window.karvonel.firstPresentMs, window.karvonel.demoMs,"
        " performance.getEntriesByType('navigation').concat("
        "   performance.getEntriesByType('resource')).reduce((n, e) => n + e.transferSize, 0),"
        " window.karvonel.demoWorkers]")


def first_frames(site_url, file_url):
    """The first frames of VISITS fresh browsers each, and what a first visit transfers."""
    ok = True
    rows = {"site, first visit": [], "one file, first visit": [], "one file, next visit": []}
    demo, transferred, workers = [], [], []
    for _ in range(VISITS):
        for url, first, later in [(site_url, "site, first visit", None),
                                  (file_url, "one file, first visit", "one file, next visit")]:
            browser = cdp.Browser()
            try:
                ms, demo_ms, size, demo_workers = visit(browser, url, True)
                rows[first].append(ms)
                if url == site_url:
                    transferred.append(size)
                else:
                    demo.append(demo_ms)
                    workers.append(demo_workers)
                if later:
                    rows[later].append(visit(browser, url, False)[0])
            finally:
                browser.close()
    size = max(transferred)
    within = size <= FIRST_VISIT_BUDGET
    ok &= within
    print("first visit of the site: %d bytes transferred (budget %d): %s"
          % (size, FIRST_VISIT_BUDGET, "ok" if within else "OVER"))
    for name, times in rows.items():
        within = statistics.median(times) <= FIRST_FRAME_BUDGET_MS
        ok &= within
        print("first frame, %s: median %.0f ms, max %.0f ms over %d (budget %d ms): %s"
              % (name, statistics.median(times), max(times), len(times), FIRST_FRAME_BUDGET_MS,
                 "ok" if within else "OVER"))
    print("  of which the one file's making of the demo: median %.0f ms, by %s"
          % (statistics.median(demo), " ".join(sorted(
              {"%d workers" % n if n else "the page itself" for n in workers}))))
    alone, alone_demo = [], []
    for _ in range(VISITS):
        browser = cdp.Browser()
        try:
            browser.call("Emulation.setHardwareConcurrencyOverride", hardwareConcurrency=1)
            ms, demo_ms, _, demo_workers = visit(browser, file_url, True)
            if demo_workers:
                print("one core: the demo was made by %d workers" % demo_workers)
                return False
            alone.append(ms)
            alone_demo.append(demo_ms)
        finally:
            browser.close()
    print("first frame, one file, first visit on one core: median %.0f ms, max %.0f ms over %d"
          " (the demo made in the page alone: median %.0f ms; for comparison, no budget)"
          % (statistics.median(alone), max(alone), len(alone), statistics.median(alone_demo)))
    return ok


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__)
        return 2
    site = os.path.abspath(sys.argv[1])
    native_ms = float(sys.argv[2]) / 1000 if len(sys.argv) == 3 else None
    if native_ms is None:
        print("(no native page time given: page turns are measured without a budget)")
    ok = True

    wasm = gzipped(os.path.join(site, "karvonel.wasm"))
    js = gzipped(os.path.join(site, "karvonel.js"))
    within = wasm + js <= SIZE_BUDGET
    ok &= within
    print("size: karvonel.wasm %d + karvonel.js %d = %d bytes gzipped (budget %d): %s"
          % (wasm, js, wasm + js, SIZE_BUDGET, "ok" if within else "OVER"))

    one_file = os.path.getsize(os.path.join(site, "karvonel.html"))
    within = one_file <= ONE_FILE_BUDGET
    ok &= within
    print("size: karvonel.html %d bytes (budget %d): %s"
          % (one_file, ONE_FILE_BUDGET, "ok" if within else "OVER"))

    server = cdp.StaticServer(site)
    ok &= first_frames(server.url, "file://" + os.path.join(site, "karvonel.html"))
    browser = cdp.Browser()
    try:
        # What the browser itself takes on an empty page, once it has settled, for comparison.
        time.sleep(5)
        start_cpu, start = cpu_seconds(browser.process.pid), time.time()
        time.sleep(10)
        blank_percent = 100 * (cpu_seconds(browser.process.pid) - start_cpu) / (time.time() - start)
        reader = browser_test.Reader(browser)
        reader.open(server.url)
        reader.press("Space", wait=False)
        browser.wait_until("document.getElementById('screen').width == 320", 30, "the intro")
        before = reader.state("idleCount")
        reader.press("Esc", wait=False)
        reader.wait_idle_after(before, "the notice")
        reader.press("Space")
        # The CPU of the whole browser over 10 s while the reader waits at the main menu.
        start_cpu, start = cpu_seconds(browser.process.pid), time.time()
        time.sleep(10)
        idle_percent = 100 * (cpu_seconds(browser.process.pid) - start_cpu) / (time.time() - start)
        print("idle: the browser takes %.2f%% of one core over 10 s at the main menu "
              "(%.2f%% on an empty page)" % (idle_percent, blank_percent))

        for name in ["Down"] * 10 + ["Enter", "Down", "Down", "Enter"]:
            reader.press(name)
        browser.evaluate("window.karvonel.keyTimes.length = 0")
        for turn in range(TURNS):
            reader.press("PgDn" if (turn // 3) % 2 == 0 else "PgUp")
        times = browser.evaluate("window.karvonel.keyTimes")
        check_pages = [line for line in reader.state("trace") if line.startswith("page OBRINA.TXT")]
        if len(times) != TURNS or len(check_pages) < TURNS:
            print("page turns: %d timings, %d pages laid out" % (len(times), len(check_pages)))
            return 1
        total = [t["idle"] for t in times]
        own = [t["idle"] - t["paused"] for t in times]
        print("page turn: min %.1f ms, median %.1f ms, max %.1f ms over %d turns, from the key to "
              "the next wait for input" % (min(total), statistics.median(total), max(total), TURNS))
        print("  its own work (less the reader's pause): min %.1f, median %.1f, max %.1f ms"
              % (min(own), statistics.median(own), max(own)))
        if native_ms is not None:
            budget = native_ms + FRAME_MS
            within = statistics.median(own) <= budget
            ok &= within
            print("  native page work %.2f ms + one frame = budget %.1f ms: %s"
                  % (native_ms, budget, "ok" if within else "OVER"))
    finally:
        browser.close()
        server.close()
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
