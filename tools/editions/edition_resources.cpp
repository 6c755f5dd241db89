#include "tools/editions/edition_resources.h"

namespace karvonel::editions {

// karvonel.js, loaded in each page's head. At once it sets the theme the reader chose
// (remembered in localStorage; without a choice, or without the script, the system's light or
// dark holds). Once the page is read: the controls for the theme and the letter keys, the note
// of the keys, the marks of a search (PAGE.html?q=WORD), and the reader's keys: PgDn and PgUp
// turn the pages, Home and End go to the first and last, Backspace goes back, F opens the main
// menu and K the search. The arrow keys stay the browser's (they scroll), and no key is taken
// with a modifier, in a form field, or once another handler has taken it.
const char kPageScript[] = R"JS((function () {
  "use strict";
  var root = document.documentElement;
  function stored(name) {
    try { return window.localStorage.getItem(name); } catch (e) { return null; }
  }
  function store(name, value) {
    try { window.localStorage.setItem(name, value); } catch (e) { /* not kept */ }
  }
  var theme = stored("karvonel-theme");
  if (theme === "light" || theme === "dark") root.setAttribute("data-theme", theme);

  function dark() {
    var chosen = root.getAttribute("data-theme");
    if (chosen) return chosen === "dark";
    return !!(window.matchMedia && window.matchMedia("(prefers-color-scheme: dark)").matches);
  }
  function lettersOn() { return stored("karvonel-letter-keys") !== "off"; }

  function sections() {
    return Array.prototype.slice.call(document.querySelectorAll("main > section.page"));
  }
  // The page on screen: the last one whose top has reached the top of the window.
  function current(all) {
    var at = 0;
    for (var i = 0; i < all.length; i++) {
      if (all[i].getBoundingClientRect().top <= 8) at = i;
    }
    var hash = location.hash.match(/^#p-(\d+)$/);
    if (hash && window.scrollY === 0) at = Math.min(all.length - 1, Math.max(0, +hash[1] - 1));
    return at;
  }
  function show(all, i) {
    if (i < 0 || i >= all.length) return;
    // A page turn is no new place: Backspace goes back to the place before, as in the reader.
    history.replaceState(null, "", location.search + "#" + all[i].id);
    all[i].scrollIntoView();
  }

  // The search's rule on the page's text: letters a to z match without regard to case, every
  // other character only itself; a match that breaks starts again with the next character.
  var LOOK_ALIKES = { "\u00f5": "\u0151", "\u00fb": "\u0171", "\u00d5": "\u0150", "\u00db": "\u0170" };
  function fold(ch) {
    var code = ch.charCodeAt(0);
    return code >= 97 && code <= 122 ? String.fromCharCode(code - 32) : ch;
  }
  function wordOf(typed) {
    var word = [];
    for (var ch of typed) {
      if (ch.codePointAt(0) < 32) continue;
      if (word.length < 50) word.push(fold(LOOK_ALIKES[ch] || ch));
    }
    return word;
  }
  function matches(text, word) {
    var found = [], k = 0, n = word.length;
    if (n === 0) return found;
    for (var i = 0; i < text.length; i++) {
      if (fold(text[i]) === word[k]) {
        if (++k === n) { found.push(i + 1 - n); k = 0; }
      } else {
        k = 0;
      }
    }
    return found;
  }
  // Every hit on every row, wrapped in <mark>; a hit may run over several elements of a row.
  function markHits(typed) {
    var word = wordOf(typed);
    var marked = 0;
    var rows = document.querySelectorAll(".grid .row");
    for (var r = 0; r < rows.length; r++) {
      var walker = document.createTreeWalker(rows[r], NodeFilter.SHOW_TEXT);
      var nodes = [], text = "";
      for (var node = walker.nextNode(); node; node = walker.nextNode()) {
        nodes.push({ node: node, from: text.length });
        text += node.data;
      }
      var hits = matches(text, word);
      // From the last hit back, so that splitting a text node keeps earlier offsets true.
      for (var h = hits.length - 1; h >= 0; h--) {
        var from = hits[h], to = from + word.length;
        for (var j = nodes.length - 1; j >= 0; j--) {
          var start = Math.max(from, nodes[j].from) - nodes[j].from;
          var end = Math.min(to, nodes[j].from + nodes[j].node.data.length) - nodes[j].from;
          if (start >= end) continue;
          var range = document.createRange();
          range.setStart(nodes[j].node, start);
          range.setEnd(nodes[j].node, end);
          var mark = document.createElement("mark");
          range.surroundContents(mark);
        }
        marked++;
      }
    }
    return marked;
  }

  function button(label, pressed, onClick) {
    var b = document.createElement("button");
    b.type = "button";
    b.textContent = label;
    if (pressed !== null) b.setAttribute("aria-pressed", pressed ? "true" : "false");
    b.addEventListener("click", onClick);
    return b;
  }
  function controls() {
    var bar = document.createElement("div");
    bar.className = "tools";
    var themeButton = button("", null, function () {
      var next = dark() ? "light" : "dark";
      root.setAttribute("data-theme", next);
      store("karvonel-theme", next);
      label();
    });
    themeButton.className = "theme";
    function label() { themeButton.textContent = dark() ? "Világos téma" : "Sötét téma"; }
    label();
    bar.appendChild(themeButton);
    if (document.getElementById("keys")) {
      var keysButton = button("Betűbillentyűk", lettersOn(), function () {
        var on = !lettersOn();
        store("karvonel-letter-keys", on ? "on" : "off");
        keysButton.setAttribute("aria-pressed", on ? "true" : "false");
      });
      keysButton.className = "letter-keys";
      bar.appendChild(keysButton);
      document.getElementById("keys").hidden = false;
    }
    document.body.insertBefore(bar, document.body.firstChild);
  }

  function ready() {
    controls();
    var q = new URLSearchParams(location.search).get("q");
    if (q !== null && document.querySelector(".grid")) {
      root.setAttribute("data-marked", String(markHits(q)));
      var at = location.hash && document.getElementById(location.hash.slice(1));
      if (at) at.scrollIntoView();
    }
  }
  if (document.readyState === "loading") {
    document.addEventListener("DOMContentLoaded", ready);
  } else {
    ready();
  }

  document.addEventListener("keydown", function (event) {
    if (event.defaultPrevented) return;
    if (event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return;
    var target = event.target;
    if (target && (target.isContentEditable ||
                   /^(INPUT|TEXTAREA|SELECT|BUTTON)$/.test(target.tagName))) return;
    // The search page's keys are its form's.
    if (document.querySelector(".search-page")) return;
    var all = sections();
    if (all.length === 0) return;
    var menu = document.querySelector("a.menu");
    switch (event.key) {
      case "PageDown": show(all, current(all) + 1); break;
      case "PageUp": show(all, current(all) - 1); break;
      case "Home": show(all, 0); break;
      case "End": show(all, all.length - 1); break;
      case "Backspace": history.back(); break;
      case "f": case "F":
        if (!lettersOn() || !menu) return;
        location.href = menu.href;
        break;
      case "k": case "K":
        if (!lettersOn()) return;
        location.href = "search.html";
        break;
      default: return;
    }
    event.preventDefault();
  });
  document.addEventListener("click", function (event) {
    var link = event.target.closest ? event.target.closest("a.back") : null;
    if (link && history.length > 1) {
      event.preventDefault();
      history.back();
    }
  });
})();
)JS";

// The reader's search over the index the tool wrote: each entry's bytes as the reader walks
// them (one character per byte), searched with the reader's own rule. Letters a to z match
// without regard to case, every other byte only itself; a match that breaks restarts with the
// next byte; a hit belongs to the page of its last byte, and hits on the title line count for
// no page; every page with hits, up to the page count of the entry's record, gives one line.
// The entries come in shards, each loaded (as a script, which file:// allows) when the search
// reaches it, so the first results show while the rest is still on its way. Each line shows
// the words around the page's first hit with the hit marked, and opens the page with every
// hit marked (PAGE.html?q=WORD#p-N).
const char kSearchScript[] = R"JS((function () {
  "use strict";
  var index = window.KARVONEL_SEARCH;
  var WORD_MAX = 50, LINES = 18, TABLE_PAGES = 1000, COUNT_MAX = 65535, AROUND = 40;
  var texts = [];   // entry index to its text, once its shard is in
  var loading = {}; // shard number to the promise of its arrival
  var offsets = []; // shard number to the index of its first entry
  for (var e = 0; e < index.entries.length; e++) {
    var s = index.entries[e].shard;
    if (offsets[s] === undefined) offsets[s] = e;
  }
  window.KARVONEL_SEARCH_SHARD = function (shard, list) {
    for (var i = 0; i < list.length; i++) texts[offsets[shard] + i] = list[i];
  };
  function load(shard) {
    if (!loading[shard]) {
      loading[shard] = new Promise(function (resolve, reject) {
        var script = document.createElement("script");
        script.src = "search-index-" + shard + ".js";
        script.onload = resolve;
        script.onerror = function () {
          delete loading[shard];
          reject(new Error(script.src));
        };
        document.head.appendChild(script);
      });
    }
    return loading[shard];
  }

  // The bytes the reader's prompt would hold for the typed word: keys below 32 are not taken,
  // at most 50 are kept. A character the code page lacks cannot be typed there: null.
  function promptBytes(word) {
    var bytes = [];
    for (var ch of word) {
      var code = ch.codePointAt(0);
      var byte = code < 128 ? code : index.codePage[code];
      if (byte === undefined) return null;
      if (byte < 32) continue;
      if (bytes.length < WORD_MAX) bytes.push(byte);
    }
    return bytes;
  }

  function upper(bytes) {
    return bytes.map(function (b) { return b >= 97 && b <= 122 ? b - 32 : b; });
  }

  // One entry's pages with hits: the count and where the first hit of the page ends.
  function searchEntry(entry, text, word) {
    var results = [];
    var n = word.length;
    var hits = new Uint16Array(TABLE_PAGES + 1);
    var firstEnd = new Int32Array(TABLE_PAGES + 1).fill(-1);
    var lines = 0, k = 0;
    for (var i = 0; i < text.length; i++) {
      var c = text.charCodeAt(i);
      if (c >= 97 && c <= 122) c -= 32;
      if (c === 13) lines++;
      if (c === word[k]) {
        if (k + 1 === n) {
          var page = Math.ceil(lines / LINES);
          if (page >= 1 && page <= TABLE_PAGES) {
            if (hits[page] < COUNT_MAX) hits[page]++;
            if (firstEnd[page] < 0) firstEnd[page] = i;
          }
          k = 0;
        } else {
          k++;
        }
      } else {
        k = 0;
      }
    }
    var last = Math.min(entry.pages, TABLE_PAGES);
    for (var p = 1; p <= last; p++) {
      if (hits[p] !== 0) {
        results.push({ entry: entry, page: p, hits: hits[p],
                       from: firstEnd[p] + 1 - n, to: firstEnd[p] + 1, text: text });
      }
    }
    return results;
  }

  // The visible characters of text[from, to): the markup's sequences left out (colours, a
  // link's end, a link's target, a picture's name), line ends and other control bytes as
  // spaces, runs of spaces made one.
  function visible(text, from, to) {
    var out = "";
    for (var i = from; i < to; i++) {
      var c = text.charCodeAt(i);
      if (c === 1 && i + 1 < to) {
        var next = text.charCodeAt(i + 1);
        if (next === 1 || (next >= 48 && next <= 52)) { i++; continue; }
        if (next === 39 || next === 34) {
          var close = text.indexOf(String.fromCharCode(next), i + 2);
          i = close < 0 || close >= to ? to : close;
          continue;
        }
        continue;
      }
      var glyph = index.glyphs[c] || " ";
      if (glyph === " " && (out === "" || out[out.length - 1] === " ")) continue;
      out += glyph;
    }
    return out;
  }
  function snippet(result) {
    var text = result.text;
    var lineStart = text.lastIndexOf("\n", result.from) + 1;
    var lineEnd = text.indexOf("\r", result.to);
    if (lineEnd < 0) lineEnd = text.length;
    var before = visible(text, lineStart, result.from).replace(/^ /, "");
    var after = visible(text, result.to, lineEnd).replace(/ $/, "");
    if (before.length > AROUND) before = "\u2026" + before.slice(before.length - AROUND);
    if (after.length > AROUND) after = after.slice(0, AROUND) + "\u2026";
    var hit = "";
    for (var i = result.from; i < result.to; i++) hit += index.glyphs[text.charCodeAt(i)];
    var span = document.createElement("span");
    span.className = "snippet";
    span.appendChild(document.createTextNode(before));
    var mark = document.createElement("mark");
    mark.textContent = hit;
    span.appendChild(mark);
    span.appendChild(document.createTextNode(after));
    return span;
  }

  function line(result, typed) {
    var item = document.createElement("li");
    item.setAttribute("data-entry", result.entry.name);
    item.setAttribute("data-page", String(result.page));
    item.setAttribute("data-hits", String(result.hits));
    var label = result.entry.title + "  " + result.page + ".OLDAL";
    var link;
    if (result.entry.last > 0) {
      link = document.createElement("a");
      link.href = result.entry.file + "?q=" + encodeURIComponent(typed) + "#p-" +
                  Math.min(result.page, result.entry.last);
    } else {
      link = document.createElement("span");
    }
    link.textContent = label;
    item.appendChild(link);
    item.appendChild(document.createTextNode(": " + result.hits + " találat"));
    item.appendChild(snippet(result));
    return item;
  }

  var run = 0;
  function show(typed) {
    var mine = ++run;
    var list = document.getElementById("results");
    var heading = document.getElementById("heading");
    var note = document.getElementById("note");
    list.textContent = "";
    list.removeAttribute("data-done");
    heading.textContent = "Keresés: " + typed;
    heading.hidden = false;
    document.title = "Keresés: " + typed;
    var bytes = promptBytes(typed);
    if (bytes === null) {
      note.textContent = "A szóban olyan betű van, amely az almanach betűi között nincs: nincs találat.";
      list.setAttribute("data-done", "1");
      return;
    }
    var word = upper(bytes);
    var count = 0;
    note.textContent = "Keresem.....";
    function finish() {
      note.textContent = count === 0 ? "Nincs találat." : count + " oldalon van találat.";
      list.setAttribute("data-done", "1");
    }
    if (word.length === 0) { finish(); return; }
    var shard = 1;
    function next() {
      if (mine !== run) return;
      if (shard > index.shards) { finish(); return; }
      load(shard).then(function () {
        if (mine !== run) return;
        for (var e = offsets[shard]; e < index.entries.length && index.entries[e].shard === shard; e++) {
          searchEntry(index.entries[e], texts[e], word).forEach(function (result) {
            list.appendChild(line(result, typed));
            count++;
          });
        }
        list.setAttribute("data-shards", String(shard));
        shard++;
        next();
      }, function () {
        note.textContent = "A keresés adatai nem tölthetők be.";
      });
    }
    next();
  }

  var input = document.getElementById("q");
  var q = new URLSearchParams(location.search).get("q");
  if (q !== null) {
    input.value = q;
    show(q);
  }
  // A new word searches at once, with the shards already in; the address keeps the word.
  input.form.addEventListener("submit", function (event) {
    event.preventDefault();
    history.pushState(null, "", "search.html?q=" + encodeURIComponent(input.value));
    show(input.value);
  });
  window.addEventListener("popstate", function () {
    var again = new URLSearchParams(location.search).get("q");
    input.value = again || "";
    if (again !== null) show(again);
  });
  input.focus();
})();
)JS";

}  // namespace karvonel::editions
