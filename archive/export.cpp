#include "archive/export.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include "archive/directory.h"
#include "archive/page_markup.h"
#include "pc/codepage.h"
#include "pc/dos_files.h"

namespace karvonel {
namespace {

// The inline pictures of one article, copied out once the text is written. The limit is the
// page's picture table's; the copies wait until the end because they need the transfer
// buffer, which holds the text not yet written while the article is being walked.
constexpr size_t kMaxPictures = 50;

struct PictureList {
    std::array<std::string, kMaxPictures> names;
    size_t count = 0;
};

// Gathers the plain text in the transfer buffer and writes it out in whole blocks.
struct OutputBuffer {
    Archive& archive;
    DosFile& file;
    size_t used = 0;

    // `count` bytes, cut into the same blocks as byte by byte.
    void PutRun(const uint8_t* bytes, size_t count) {
        while (count > 0) {
            const size_t n = std::min(count, kTransferSize - used);
            std::copy_n(bytes, n, archive.transfer_buffer.data() + used);
            used += n;
            bytes += n;
            count -= n;
            if (used == kTransferSize) Flush();
        }
    }
    void Flush() {
        file.Write(archive.transfer_buffer.data(), used);
        used = 0;
    }
};

// Runs `write` on a file made for it, which takes its name only when `write` closes it
// whole; when anything fails on the way the new file is dropped before the failure goes on,
// so that no partial copy is left to be taken for a whole one, and an old file of that name
// (an earlier export, maybe edited since) stays as it was.
template <typename Write>
void WriteWhole(Pc& pc, std::string_view name, Write write) {
    DosFile out = DosFile::Create(pc, name);
    try {
        write(out);
    } catch (const IoError&) {
        out.Discard();
        throw;
    }
}

// The article's plain text into `out`, which it closes, then its pictures beside it.
void WriteArticle(Pc& pc, Archive& archive, int number, DosFile& out) {
    OutputBuffer output{archive, out};
    PictureList pictures;
    WalkArticle(
        archive, number,
        [&](std::string_view text) {
            output.PutRun(reinterpret_cast<const uint8_t*>(text.data()), text.size());
        },
        [&](std::string_view name) {
            // Beyond the list's 50 the sequence is still stripped, but its picture is not
            // copied.
            if (pictures.count < kMaxPictures) pictures.names[pictures.count++] = std::string(name);
        });
    output.Flush();
    // The text takes its name, whole, before the pictures are copied: an article that names
    // itself among its pictures is then replaced by its raw copy, as the export has always
    // done, and a picture that cannot be copied leaves the article as written.
    out.Close();

    // Last found first, so that the first picture of the article is the last file written.
    for (size_t i = pictures.count; i-- > 0;) {
        // A name that the directory does not hold has nothing to copy.
        if (FindEntry(archive.directory, pictures.names[i]) != 0) {
            CopyEntryRaw(pc, archive, pictures.names[i]);
        }
    }
}

}  // namespace

void WalkArticle(Archive& archive, int number, const std::function<void(std::string_view)>& text,
                 const std::function<void(std::string_view)>& picture) {
    ReadingPosition position;
    // Every walk stops where the entry's bytes stop: the search region after a normal end
    // holds two bytes although the directory still says 10000, and an entry that the file
    // no longer holds in full must not send the walk into whatever the window holds behind it.
    PageMarkupReader reader(archive, number, position, MarkupReading::kStripped);
    // The title line belongs to the header band, not to the article.
    reader.Next();
    for (const MarkupToken* token = &reader.Next(); token->kind != MarkupKind::kEnd;
         token = &reader.Next()) {
        if (token->kind == MarkupKind::kText) {
            // Plain text goes out a window stretch at a time.
            text(token->text);
        } else if (token->kind == MarkupKind::kPicture) {
            // A name cut off by the entry's end names no picture.
            if (token->closed) picture(token->name);
        }
        // Colours, link starts and link ends are dropped; a link's visible words follow as
        // ordinary text.
    }
}

void ExportArticle(Pc& pc, Archive& archive, std::string_view name) {
    int number = FindEntry(archive.directory, name);
    if (number == 0) return;
    WriteWhole(pc, name, [&](DosFile& out) { WriteArticle(pc, archive, number, out); });
}

void CopyEntryRaw(Pc& pc, Archive& archive, std::string_view name) {
    std::string upper(name);
    UpperCaseName(upper);
    int number = FindEntry(archive.directory, upper);
    if (number == 0) return;
    const DirectoryRecord& record = archive.directory[number];
    const size_t size = static_cast<size_t>(std::max(record.size, 0));
    const size_t blocks = size / kTransferSize;
    const size_t rest = size % kTransferSize;
    archive.file.Seek(static_cast<uint64_t>(std::max(record.offset, 0)));
    WriteWhole(pc, upper, [&](DosFile& out) {
        uint8_t* buffer = archive.transfer_buffer.data();
        // Whatever the archive really gives is written: an entry that the file holds only in
        // part (the search region after a normal end) is copied as far as it goes.
        for (size_t i = 0; i < blocks; ++i) {
            size_t got = archive.file.Read(buffer, kTransferSize);
            out.Write(buffer, got);
        }
        size_t got = archive.file.Read(buffer, rest);
        out.Write(buffer, got);
        out.Close();
    });
}

}  // namespace karvonel
