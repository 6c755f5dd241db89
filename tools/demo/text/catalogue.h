// The table of contents of the demo almanac: every text entry with its title, its section
// and the one-line summary that the menus and section pages show; and the generators that
// write the articles of each section.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/demo/text/kit.h"

namespace karvonel::demo::text {

struct Entry {
    const char* name;     // B2-03-07.TXT
    const char* title;    // UTF-8, at most 52 characters
    int section;          // 1..9 for the articles and section pages, 0 for the rest
    const char* summary;  // UTF-8, one line
};

const std::vector<Entry>& Catalogue();
const Entry* FindCatalogueEntry(std::string_view name);
// The articles of a section (B2-0s-nn), in directory order.
std::vector<const Entry*> SectionArticles(int section);
// The number in the name: B2-03-07.TXT gives 7; -1 for a name without one.
int ArticleNumber(std::string_view name);

const char* SectionName(int section);  // "Települések"
std::string SectionMenu(int section);  // MENU3.TXT
// The page that lists the section's articles: B2-03.TXT, or the menu for sections 6 to 9,
// which have no page of their own.
std::string SectionContents(int section);

// The first line of every article: where it sits in the almanac, with links upwards.
void AddBreadcrumb(Article& article, const Entry& entry);
// The last lines: related articles and the way back.
void AddFooter(Article& article, const Entry& entry, const std::vector<std::string>& related);

// Generators, one per section; `index` is the article's number within its section.
Article PlaceArticle(const Entry& entry, int index, uint32_t size);
Article PlacesOverview(const Entry& entry, uint32_t size);
Article HistoryArticle(const Entry& entry, int index, uint32_t size);
Article NatureArticle(const Entry& entry, int index, uint32_t size);
Article PeopleArticle(const Entry& entry, int index, uint32_t size);
Article PublicArticle(const Entry& entry, int index, uint32_t size);
Article SportArticle(const Entry& entry, int index, uint32_t size);
Article KitchenArticle(const Entry& entry, int index, uint32_t size);
Article CultureArticle(const Entry& entry, int index, uint32_t size);
Article ReferenceArticle(const Entry& entry, int index, uint32_t size);
// The contents pages B2-02.TXT to B2-05.TXT.
Article SectionPage(const Entry& entry, int section, uint32_t size);
// The article of an entry of the catalogue, planned for `size` bytes.
Article MakeArticle(const Entry& entry, uint32_t size);
// The pages written by hand: the menus, the help page, the exit text, the foreword and the
// pages of the editors.
Article FixedPage(const Entry& entry);

// The member of the editorial board who edits a section, with the portrait entry.
struct Editor {
    const char* name;
    const char* picture;  // TAG03.PCX
    const char* role;
};
const Editor& SectionEditor(int section);
const std::vector<Editor>& EditorialBoard();

}  // namespace karvonel::demo::text
