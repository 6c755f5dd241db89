/*
 * Compares an archive's bytes with a directory and gathers one line for each mismatch.
 * CheckArchive tests the start and the total length, then walks the rows in directory order,
 * undoing the key on texts before CheckText sees them and handing pictures to CheckPicture as
 * stored. CheckText gets a text's links and inline pictures from CollectMarkup and looks them up
 * in the same directory. All of them append to one problems vector, so a finding in one entry does
 * not keep the later entries from being checked.
 */
#include "tools/archive_check.h"

#include <span>

#include "archive/entries.h"
#include "archive/page_markup.h"
#include "gfx/pcx_format.h"
#include "pc/messages.h"

namespace karvonel {
namespace {

struct Link {
    std::string target;
    int page = 0;
};

// Link targets and inline pictures of a text, read through the markup reader as the viewer
// reads its pages. Problems come in the order of the text; whether a link is ever closed is
// known only at a later link end, so its line is held open until then.
void CollectMarkup(const std::string& text, std::vector<Link>& links,
                   std::vector<std::string>& pictures, std::vector<std::string>& problems,
                   const std::string& name) {
    std::vector<std::string> found;
    std::vector<size_t> unclosed;  // lines of `found` for links no end has followed yet
    PageMarkupReader reader(text, MarkupReading::kPages);
    for (bool done = false; !done;) {
        const MarkupToken& token = reader.Next();
        switch (token.kind) {
            case MarkupKind::kPicture:
                if (!token.closed) {
                    found.push_back(Tr("{1}: inline picture without its closing quote", {name}));
                    done = true;
                    break;
                }
                pictures.emplace_back(token.name);
                break;
            case MarkupKind::kLinkStart:
                if (!token.closed) {
                    found.push_back(Tr("{1}: link without its closing apostrophe", {name}));
                    done = true;
                    break;
                }
                links.push_back(Link{std::string(token.name), token.link_page});
                // The index is taken before the line is pushed, so it names the line about to be
                // added: with two lines already in `found`, this link's line becomes found[2].
                unclosed.push_back(found.size());
                found.push_back(
                    Tr("{1}: link to {2} is never closed", {name, links.back().target}));
                break;
            case MarkupKind::kLinkEnd:
                // One link end settles every link still open. The lines are blanked, not erased,
                // because erasing would shift the rest and spoil the stored indices; the loop at
                // the end drops the blanks.
                for (size_t line : unclosed) found[line].clear();
                unclosed.clear();
                break;
            case MarkupKind::kEnd: done = true; break;
            default: break;
        }
    }
    for (std::string& problem : found) {
        if (!problem.empty()) problems.push_back(std::move(problem));
    }
}

// A picture reached by a link is shown full screen, which takes rows of 640 pixels.
bool FullScreenWide(const std::string& archive, const DirectoryRecord& record) {
    size_t offset = static_cast<size_t>(record.offset);
    // Keeps the span below inside the archive. A picture whose header is cut off counts as not
    // wide enough.
    if (offset + kPcxHeaderSize > archive.size()) return false;
    std::optional<PcxInfo> info = ReadPcxHeader(
        std::span(reinterpret_cast<const uint8_t*>(archive.data() + offset), kPcxHeaderSize));
    return info && info->Width() == 640;
}

void CheckText(const std::string& text, const DirectoryRecord& record, const Directory& directory,
               const std::string& archive_bytes, std::vector<std::string>& problems) {
    const std::string& name = record.name;
    size_t title_end = text.find('\r');
    if (title_end == std::string::npos || title_end + 1 >= text.size() ||
        text[title_end + 1] != '\n') {
        problems.push_back(Tr("{1}: no title line ending in CR LF", {name}));
        return;
    }
    // Past this loop every CR has its LF and every LF its CR. The first break ends the check of
    // this text, so pages and links are judged only on whole lines. Byte positions are reported
    // counting from 1.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')) {
            problems.push_back(Tr("{1}: CR without LF at byte {2}", {name, std::to_string(i + 1)}));
            return;
        }
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) {
            problems.push_back(Tr("{1}: LF without CR at byte {2}", {name, std::to_string(i + 1)}));
            return;
        }
    }
    int pages = CountPages(text);
    if (pages != record.pages) {
        problems.push_back(Tr("{1}: {2} pages, the directory says {3}",
                              {name, std::to_string(pages), std::to_string(record.pages)}));
    }
    std::vector<Link> links;
    std::vector<std::string> pictures;
    CollectMarkup(text, links, pictures, problems, name);
    for (const Link& link : links) {
        // Rows count from 1, so 0 means the name was not found. That case has to be ruled out
        // first, because the branches below use n as a row number.
        int n = FindEntry(directory, link.target);
        if (n == 0) {
            problems.push_back(
                Tr("{1}: link to {2}, which is not in the directory", {name, link.target}));
        } else if (EntryExtension(link.target) == "PCX" &&
                   !FullScreenWide(archive_bytes, directory[n])) {
            problems.push_back(
                Tr("{1}: link to {2}, which is not 640 pixels wide and cannot be "
                   "shown full screen",
                   {name, link.target}));
        } else if (EntryExtension(link.target) == "TXT" && !IsRegion(link.target) &&
                   link.page > directory[n].pages) {
            // Only a page past the target's last one is reported: for a text of 3 pages, a link to
            // page 4 is, a link to page 3 is not.
            problems.push_back(Tr("{1}: link to page {2} of {3}, which has {4}",
                                  {name, std::to_string(link.page), link.target,
                                   std::to_string(directory[n].pages)}));
        }
    }
    for (const std::string& picture : pictures) {
        // A name the directory does hold is still a problem when it is not a PCX entry, for
        // instance a text.
        if (FindEntry(directory, picture) == 0 || EntryExtension(picture) != "PCX") {
            problems.push_back(
                Tr("{1}: inline picture {2} is not a picture of the directory", {name, picture}));
        }
    }
}

void CheckPicture(std::span<const uint8_t> entry, const DirectoryRecord& record,
                  std::vector<std::string>& problems) {
    const std::string& name = record.name;
    std::optional<PcxInfo> info = ReadPcxHeader(entry);
    // An entry shorter than header and palette trailer together ends the check, since the fixed
    // positions read below could lie outside it.
    if (!info || entry.size() < kPcxHeaderSize + kPcxPaletteTrailer) {
        problems.push_back(Tr("{1}: too short for a picture", {name}));
        return;
    }
    if (entry[0] != 0x0A || entry[2] != 1 || entry[3] != 8 || entry[65] != 1) {
        problems.push_back(Tr("{1}: not an 8-bit single-plane run-length PCX", {name}));
    }
    // A size off the screen returns, so the decoder is only asked for 1 to 640 by 1 to 480 pixels.
    // The format and palette findings do not return, so one picture can collect several lines.
    if (info->Width() < 1 || info->Width() > 640 || info->Height() < 1 || info->Height() > 480) {
        problems.push_back(
            Tr("{1}: size {2}x{3} does not fit the screen",
               {name, std::to_string(info->Width()), std::to_string(info->Height())}));
        return;
    }
    if (!HasPaletteMarker(entry))
        problems.push_back(Tr("{1}: no palette marker 769 bytes before the end", {name}));
    PcxDecodeResult decoded = DecodePcxStream(PcxStream(entry), info->Width(), info->Height());
    if (!decoded.Exact()) {
        problems.push_back(
            Tr("{1}: its stream does not decode to exactly {2}x{3} pixels",
               {name, std::to_string(info->Width()), std::to_string(info->Height())}));
    }
}

}  // namespace

int CountPages(const std::string& text) { return CountMarkupPages(text); }

std::vector<std::string> CheckArchive(const std::string& archive, const Directory& directory) {
    std::vector<std::string> problems;
    // The length is tested first so that bytes 4 and 5 exist when they are read. The magic number
    // is stored low byte first, 0x11 then 0xAF. Without the casts, a signed char would give -81
    // for 0xAF and never match.
    if (archive.size() < 128 || static_cast<uint8_t>(archive[4]) != 0x11 ||
        static_cast<uint8_t>(archive[5]) != 0xAF) {
        problems.push_back(Tr("the animation's magic number 0xAF11 is missing at byte 4"));
    }
    const DirectoryRecord& last = directory[directory.Count()];
    size_t full = static_cast<size_t>(last.offset) + static_cast<size_t>(last.size);
    // Two lengths are accepted: up to the end of the last entry, or two bytes into it. With a last
    // entry of 500 bytes at offset 1000, those are 1500 and 1002.
    bool cut_back = archive.size() == static_cast<size_t>(last.offset) + 2;
    if (archive.size() != full && !cut_back) {
        problems.push_back(Tr("the file is {1} bytes long; the directory ends at {2}",
                              {std::to_string(archive.size()), std::to_string(full)}));
    }
    for (int n = 1; n <= directory.Count(); ++n) {
        const DirectoryRecord& record = directory[n];
        size_t offset = static_cast<size_t>(record.offset), size = static_cast<size_t>(record.size);
        if (offset + size > archive.size()) {
            // A row reaching past the end is skipped, as the view below would leave the archive.
            // In a cut-back file the last row does so as expected and is not reported.
            if (!(cut_back && n == directory.Count()))
                problems.push_back(Tr("{1}: the file ends inside it", {record.name}));
            continue;
        }
        std::string_view bytes(archive.data() + offset, size);
        std::string kind = EntryExtension(record.name);
        if (kind == "TXT") {
            if (IsRegion(record.name)) continue;  // written by the reader itself
            std::string text(bytes);
            // XOR with the same key undoes itself. It is applied to a copy, because CheckText also
            // needs the archive as stored to read the headers of linked pictures.
            for (char& c : text) c = static_cast<char>(c ^ directory.key);
            CheckText(text, record, directory, archive, problems);
        } else if (kind == "PCX") {
            CheckPicture(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
                         record, problems);
        }
    }
    return problems;
}

}  // namespace karvonel
