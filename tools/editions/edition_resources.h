// The scripts the HTML edition ships beside its pages.
#pragma once

namespace karvonel::editions {

// karvonel.js: the theme, the reader's keys on a page, the marks of a search's hits.
extern const char kPageScript[];
// The search page's own script: the reader's search over search-index.js and its shards.
extern const char kSearchScript[];

}  // namespace karvonel::editions
