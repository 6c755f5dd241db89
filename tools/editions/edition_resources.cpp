#include "tools/editions/edition_resources.h"

namespace karvonel::editions {

// The keys a reader of the almanac knows, on a page that works without them: PgDn / Right
// and PgUp / Left turn the pages, Home and End go to the first and last, Up and Down move
// from link to link on the page, Backspace goes back, F opens the main menu and K the search.
const char kPageScript[] = R"JS((function () {
  "use strict";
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
    history.replaceState(null, "", "#" + all[i].id);
    all[i].scrollIntoView();
  }
  function moveLink(all, step) {
    var section = all[current(all)];
    if (!section) return;
    var links = Array.prototype.slice.call(section.querySelectorAll(".grid a[href]"));
    if (links.length === 0) return;
    var at = links.indexOf(document.activeElement);
    at = at < 0 ? (step > 0 ? 0 : links.length - 1) : at + step;
    if (at < 0 || at >= links.length) {
      show(all, current(all) + step);
      return;
    }
    links[at].focus();
  }
  document.addEventListener("keydown", function (event) {
    if (event.altKey || event.ctrlKey || event.metaKey) return;
    var target = event.target;
    if (target && /^(INPUT|TEXTAREA|SELECT|BUTTON)$/.test(target.tagName)) return;
    var all = sections();
    var menu = document.querySelector("a.menu");
    switch (event.key) {
      case "PageDown": case "ArrowRight": show(all, current(all) + 1); break;
      case "PageUp": case "ArrowLeft": show(all, current(all) - 1); break;
      case "Home": show(all, 0); break;
      case "End": show(all, all.length - 1); break;
      case "ArrowDown": moveLink(all, 1); break;
      case "ArrowUp": moveLink(all, -1); break;
      case "Backspace": history.back(); break;
      case "f": case "F": if (menu) location.href = menu.href; else return; break;
      case "k": case "K": location.href = "search.html"; break;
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
const char kSearchScript[] = R"JS((function () {
  "use strict";
  var index = window.KARVONEL_SEARCH;
  var WORD_MAX = 50, LINES = 18, TABLE_PAGES = 1000, COUNT_MAX = 65535;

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

  function search(word) {
    var results = [];
    var n = word.length;
    if (n === 0) return results;
    for (var e = 0; e < index.entries.length; e++) {
      var entry = index.entries[e], text = entry.text;
      var hits = new Uint16Array(TABLE_PAGES + 1);
      var lines = 0, k = 0;
      for (var i = 0; i < text.length; i++) {
        var c = text.charCodeAt(i);
        if (c >= 97 && c <= 122) c -= 32;
        if (c === 13) lines++;
        if (c === word[k]) {
          if (k + 1 === n) {
            var page = Math.ceil(lines / LINES);
            if (page >= 1 && page <= TABLE_PAGES && hits[page] < COUNT_MAX) hits[page]++;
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
        if (hits[p] !== 0) results.push({ entry: entry, page: p, hits: hits[p] });
      }
    }
    return results;
  }

  function show(typed) {
    var list = document.getElementById("results");
    var heading = document.getElementById("heading");
    var note = document.getElementById("note");
    list.textContent = "";
    heading.textContent = "Keresés: " + typed;
    var bytes = promptBytes(typed);
    if (bytes === null) {
      note.textContent = "A szóban olyan betű van, amely az almanach betűi között nincs: nincs találat.";
      return;
    }
    var results = search(upper(bytes));
    note.textContent = results.length === 0 ? "Nincs találat." : results.length + " oldalon van találat.";
    results.forEach(function (result) {
      var item = document.createElement("li");
      item.setAttribute("data-entry", result.entry.name);
      item.setAttribute("data-page", String(result.page));
      item.setAttribute("data-hits", String(result.hits));
      var label = result.entry.title + "  " + result.page + ".OLDAL";
      var link;
      if (result.entry.last > 0) {
        link = document.createElement("a");
        link.href = result.entry.file + "#p-" + Math.min(result.page, result.entry.last);
      } else {
        link = document.createElement("span");
      }
      link.textContent = label;
      item.appendChild(link);
      item.appendChild(document.createTextNode(": " + result.hits + " találat"));
      list.appendChild(item);
    });
  }

  var q = new URLSearchParams(location.search).get("q");
  var input = document.getElementById("q");
  if (q !== null) {
    input.value = q;
    show(q);
  }
  input.focus();
})();
)JS";

}  // namespace karvonel::editions
