// The documents both editions share: a text entry as one page of HTML (or of XHTML for the
// EPUB), its reader pages as sections, and a picture opened full size.
#pragma once

#include <string>
#include <string_view>

#include "tools/editions/edition_model.h"

namespace karvonel::editions {

// What differs between the site and the book.
struct Flavour {
    bool xhtml = false;               // the EPUB's XHTML: an XML declaration, namespaces, no script
    std::string_view extension;       // ".html" or ".xhtml"
    bool main_menu_is_index = false;  // the site's main menu is its index.html
    bool copies = false;              // entries of other kinds are linked as files beside it
    bool search = false;              // the site's search page
};

// The file (relative to the edition's root) that holds entry `name`'s text or, for a picture,
// its full-size page. Bytes outside letters, digits, '.' and '-' are written as _XX, so any
// name the directory holds gives a file name of its own that stays in the edition's folder.
std::string DocumentFile(std::string_view name, const Flavour& flavour);
// The PNG of a picture inline (in the page's colours) and full size (in its own).
std::string InlinePictureFile(std::string_view name);
std::string FullPictureFile(std::string_view name);
// The raw copy of an entry of another kind.
std::string CopyFile(std::string_view name);
inline constexpr char kStyleFile[] = "karvonel.css";
inline constexpr char kScriptFile[] = "karvonel.js";
inline constexpr char kSearchFile[] = "search.html";
inline constexpr char kSearchIndexFile[] = "search-index.js";

// UTF-8 of code-page bytes, escaped for HTML text and attributes.
std::string EscapedText(std::string_view code_page);
// UTF-8 text escaped for HTML.
std::string Escaped(std::string_view utf8);

// The title of an entry for the browser's tab and the book's contents: its title line
// without the spaces around it, or its name when the line is empty.
std::string DisplayTitle(const TextEntry& entry);

// A picture's alternative text: the visible text of a link that opens it, else the caption on
// its row before it (unless it is the entry's title or the title's first words: the page's heading), else
// the text on the row under it, else "Kép: " and its name.
std::string PictureAlt(const Edition& edition, const TextEntry& entry, const Page& page,
                       const Picture& picture);
// The visible text of the first link of the edition that opens picture `name` (UTF-8, spaces
// around it taken off), or empty.
std::string PictureLinkText(const Edition& edition, std::string_view name);

std::string TextDocument(const Edition& edition, const TextEntry& entry, const Flavour& flavour);
std::string PictureDocument(const Edition& edition, std::string_view name, int width, int height,
                            const Flavour& flavour);

// The style sheet: inks, paper and band colours from the edition's palette.
std::string StyleSheet(const Edition& edition, const Flavour& flavour);

// The href of a link in a page, empty for a link that leads nowhere in the edition.
std::string LinkHref(const Edition& edition, const Link& link, const Flavour& flavour);

}  // namespace karvonel::editions
