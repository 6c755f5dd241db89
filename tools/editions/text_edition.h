// The texts edition: every article as export mode writes it, in UTF-8 with LF line ends, as
// NAME.txt, and the pictures it holds as NAME.png beside it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "archive/reader.h"
#include "tools/editions/editions.h"

namespace karvonel::editions {

// The file names: the entry's name without its kind, bytes outside letters, digits, '.' and
// '-' written as _XX as in the other editions.
std::string ArticleTextFile(std::string_view entry_name);
std::string ArticlePictureFile(std::string_view entry_name);

// Every entry that export mode exports (each "TXT" entry but the bookmarks page), walked by
// the export's own walk, and each distinct picture those articles copy out, as a PNG of the
// picture file (a picture entry the PNG encoder cannot read is left out). The directory's
// rows in `left_out` (those that do not fit the archive) are left out.
Files TextEdition(Archive& archive, const std::vector<int>& left_out = {});

// Why `outdir` cannot take the texts, for the terminal; empty when it can: it is not there,
// or it is a folder (a symbolic link or a file under that name is refused).
std::string TextsTargetProblem(const std::filesystem::path& outdir);

// Writes the files into `root`, which is made when missing, each the one way a file is
// written (pc/replace_file.h): a file that is replaced is replaced whole, and a link
// or anything but a regular file under one of the names is refused. False with `error` set
// on the first failure.
bool WriteTextEdition(const std::filesystem::path& root, const Files& files, std::string& error);

}  // namespace karvonel::editions
