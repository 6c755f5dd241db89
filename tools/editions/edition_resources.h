// The scripts the HTML edition ships beside its pages.
#pragma once

namespace karvonel::editions {

// karvonel.js: the reader's keys on a text page.
extern const char kPageScript[];
// The search page's own script: the reader's search over search-index.js.
extern const char kSearchScript[];

}  // namespace karvonel::editions
