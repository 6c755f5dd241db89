/*
 * Splits an entry, or a text held in memory, into a title token followed by body tokens such as
 * text runs, ink changes, links, pictures and row or page ends. Next() hands out one token per
 * call and moves a reading position shared with the caller, which counts from 1 in both the entry
 * and the loaded window. The same token object is refilled on each call, and text tokens point
 * straight into the window, so a caller must use or copy what it needs before calling again. The
 * seek functions at the end move such a position by lines without making tokens.
 */
#include "archive/page_markup.h"

#include <algorithm>
#include <cstring>

namespace karvonel {
namespace {

// Inks of the colour sequences 0x01 '0' to 0x01 '4'.
constexpr std::array<uint8_t, 5> kColourInks = {markup_ink::kText, markup_ink::kRed,
                                                markup_ink::kGreen, markup_ink::kBlue,
                                                markup_ink::kYellow};

// The bytes that end a text run of the page reading, all below 32: 0x01, CR and 0x1A.
constexpr uint32_t kPageRunStops =
    (1u << kControlByte) | (1u << kCarriageReturn) | (1u << kEndOfText);

// Only a to z change; bytes of 128 and above, such as accented letters, pass through unchanged.
uint8_t UpperCaseNameByte(uint8_t byte) {
    return byte >= 'a' && byte <= 'z' ? static_cast<uint8_t>(byte - 'a' + 'A') : byte;
}

}  // namespace

void AppendNameByte(EntryName& name, uint8_t byte) {
    if (name.size >= kEntryNameMax) return;
    name.bytes[name.size++] = static_cast<char>(UpperCaseNameByte(byte));
}

void AppendNameByte(std::string& name, uint8_t byte) {
    if (name.size() >= kEntryNameMax) return;
    name.push_back(static_cast<char>(UpperCaseNameByte(byte)));
}

void PageNumberReader::Add(uint8_t byte) {
    if (!valid_) return;
    // Spaces are skipped only before the first digit: " 12" reads as 12, while "1 2" is invalid.
    if (byte == ' ' && digits_ == 0) return;
    if (byte < '0' || byte > '9') {
        valid_ = false;
        return;
    }
    ++digits_;
    // Once invalid, nothing more is added, so the value stops at 655359 at most and cannot
    // overflow: 65535 is accepted, 65536 is not.
    value_ = value_ * 10 + (byte - '0');
    // Leading zeros may run on; only the value has to fit the 16-bit page.
    if (value_ > 0xFFFF) valid_ = false;
}

// The first separator after at least one target byte switches to the page number. A leading
// separator belongs to the name, and a second one reaches the page reader, which rejects it.
void LinkTargetReader::Add(uint8_t byte) {
    if (in_page_) {
        page_.Add(byte);
    } else if (byte == kPageSeparator && target_begun_) {
        in_page_ = true;
    } else {
        // Bytes past the 12th are dropped, but still count as target bytes for the colon.
        AppendNameByte(target_, byte);
        target_begun_ = true;
    }
}

ParsedLinkTarget ParseLinkTarget(std::string_view between_apostrophes) {
    LinkTargetReader reader;
    for (char c : between_apostrophes) reader.Add(static_cast<uint8_t>(c));
    return ParsedLinkTarget{std::string(reader.Target()), reader.Page()};
}

PageMarkupReader::PageMarkupReader(Archive& archive, int number, ReadingPosition& position,
                                   MarkupReading reading)
    : archive_(&archive), position_(&position), reading_(reading), phase_(Phase::kTitle) {
    LoadFirstWindow(archive, number, position);
    window_ = archive.entry_window.data();
    end_ = AvailableSize(archive, number);
}

// Resumes inside an entry with the inks and page the caller kept. Nothing is loaded here, so the
// archive's window must already hold the bytes at the position.
PageMarkupReader::PageMarkupReader(Archive& archive, ReadingPosition& position, int32_t end,
                                   uint8_t ink, uint8_t saved_ink, int32_t page)
    : archive_(&archive),
      position_(&position),
      window_(archive.entry_window.data()),
      end_(end),
      page_(page),
      ink_(ink),
      saved_ink_(saved_ink) {}

// The text is not copied and must outlive the reader and its text tokens.
PageMarkupReader::PageMarkupReader(std::string_view text, MarkupReading reading)
    : window_(reinterpret_cast<const uint8_t*>(text.data())),
      window_size_(static_cast<int32_t>(text.size())),
      end_(static_cast<int32_t>(text.size())),
      reading_(reading),
      phase_(Phase::kTitle) {}

void PageMarkupReader::Refill() {
    // A text in memory is one window; stepping past its end needs nothing.
    if (archive_ != nullptr) RefillWindow(*archive_, position_->entry, position_->window);
}

// At the entry's end, the stripped reading still steps once for the absent closing quote, while
// the page reading stays put.
void PageMarkupReader::StepOverClose() {
    if (reading_ == MarkupReading::kStripped || !AtEnd()) Step();
}

void PageMarkupReader::ReadTitle() {
    title_size_ = 0;
    // An entry without any CR is all title.
    while (!AtEnd() && Byte() != kCarriageReturn) {
        // The title is copied because stepping may refill the window under it. Bytes beyond the
        // limit are walked over but not kept.
        if (title_size_ < kTitleLineMax) title_[title_size_++] = static_cast<char>(Byte());
        Step();
    }
    // The byte after the CR is taken for the LF without being looked at.
    if (reading_ == MarkupReading::kStripped || !AtEnd()) {
        Step();
        Step();
    }
}

// Text, name and link page are not reset here, so they are meaningful only for the kinds that set
// them afterwards.
const MarkupToken& PageMarkupReader::Emit(MarkupKind kind) {
    token_.kind = kind;
    token_.page = page_;
    token_.row = row_;
    token_.column = column_;
    token_.ink = ink_;
    token_.closed = true;
    return token_;
}

const MarkupToken& PageMarkupReader::Next() {
    // The previous text run is stepped over only now, because refilling the window earlier would
    // overwrite the bytes its token points to.
    if (pending_run_ > 0) {
        position_->entry += pending_run_;
        position_->window += pending_run_;
        column_ += pending_run_;
        pending_run_ = 0;
        if (position_->window > window_size_) Refill();
    }
    if (phase_ != Phase::kBody) {
        if (phase_ == Phase::kTitle) {
            phase_ = Phase::kBody;
            ReadTitle();
            Emit(MarkupKind::kTitle);
            token_.text = std::string_view(title_.data(), title_size_);
            return token_;
        }
        if (phase_ == Phase::kAfterPageEnd) {
            // The viewer's next page: at least one byte behind the CR LF that ended row 18.
            if (int64_t{position_->entry} + 1 < int64_t{end_}) {
                // The position still stands on the CR. With the CR at 100 and the LF at 101, an
                // entry ending at 102 gets a new page, and one ending at 101 does not.
                Step();
                Step();
                ++page_;
                row_ = 1;
                column_ = 0;
                phase_ = Phase::kBody;
            } else {
                phase_ = Phase::kFinished;
            }
        }
        if (phase_ == Phase::kFinished) return Emit(MarkupKind::kEnd);
    }

    const bool pages = reading_ == MarkupReading::kPages;
    while (!AtEnd()) {
        const uint8_t b = Byte();
        if (b == kControlByte) {
            Step();
            if (AtEnd()) break;
            const uint8_t c = Byte();
            if (c == kControlByte) {
                Step();
                // Colours set inside the link are dropped in favour of the ink saved at its start.
                ink_ = saved_ink_;
                return Emit(MarkupKind::kLinkEnd);
            }
            if (c >= '0' && c <= '4') {
                ink_ = kColourInks[c - '0'];
                Step();
                return Emit(MarkupKind::kInk);
            }
            if (c == kPictureQuote) {
                Step();
                name_.Clear();
                while (!AtEnd() && Byte() != kPictureQuote) {
                    AppendNameByte(name_, Byte());
                    Step();
                }
                // This must be asked before stepping over the quote, since a quote that is the
                // entry's last byte would then look missing.
                const bool closed = !AtEnd();
                StepOverClose();
                Emit(MarkupKind::kPicture);
                token_.closed = closed;
                token_.name = name_.View();
                return token_;
            }
            if (c == kLinkQuote) {
                Step();
                LinkTargetReader target;
                while (!AtEnd() && Byte() != kLinkQuote) {
                    target.Add(Byte());
                    Step();
                }
                const bool closed = !AtEnd();
                if (closed) {
                    // An unclosed link start leaves both inks untouched.
                    saved_ink_ = ink_;
                    ink_ = markup_ink::kLink;
                }
                StepOverClose();
                name_.Clear();
                // The copy fits because the target was already cut to the entry name limit, and it
                // outlives the local reader.
                for (char t : target.Target()) name_.bytes[name_.size++] = t;
                Emit(MarkupKind::kLinkStart);
                token_.closed = closed;
                token_.link_page = target.Page();
                token_.name = name_.View();
                return token_;
            }
            // Any other byte after 0x01 is read as if the 0x01 were not there.
            continue;
        }
        if (pages) {
            if (b == kCarriageReturn) {
                if (row_ == kRowsPerPage) {
                    // The CR is left unread, so the position stays on this page until the next
                    // call.
                    phase_ = Phase::kAfterPageEnd;
                    return Emit(MarkupKind::kPageEnd);
                }
                // Emitted before the row advances, so the token carries the number of the row it
                // ends.
                Emit(MarkupKind::kRowEnd);
                Step();
                Step();
                ++row_;
                column_ = 0;
                return token_;
            }
            if (b == kEndOfText) {
                // The mark does not finish the reading; only the entry's size does.
                Emit(MarkupKind::kEndMark);
                Step();
                return token_;
            }
        }
        // A run of text up to the next markup byte, the window's end or the entry's end.
        const int32_t ahead =
            std::min(window_size_ - position_->window + 1, end_ - position_->entry + 1);
        const uint8_t* from = window_ + (position_->window - 1);
        // The first byte was examined above, so a run is never empty and the loop always advances.
        int32_t length = 1;
        if (pages) {
            while (length < ahead) {
                const uint8_t next = from[length];
                // The test against 32 must come first, as shifting a 32-bit value by 32 or more is
                // undefined.
                if (next < 32 && ((kPageRunStops >> next) & 1u) != 0) break;
                ++length;
            }
        } else {
            const void* markup =
                std::memchr(from + 1, kControlByte, static_cast<size_t>(ahead - 1));
            length =
                markup ? static_cast<int32_t>(static_cast<const uint8_t*>(markup) - from) : ahead;
        }
        pending_run_ = length;
        Emit(MarkupKind::kText);
        token_.text =
            std::string_view(reinterpret_cast<const char*>(from), static_cast<size_t>(length));
        return token_;
    }
    phase_ = Phase::kFinished;
    return Emit(MarkupKind::kEnd);
}

int32_t CountMarkupPages(std::string_view text) {
    PageMarkupReader reader(text, MarkupReading::kPages);
    while (reader.Next().kind != MarkupKind::kEnd) {
    }
    // The end token carries the last page reached, so a text without a full page counts as 1.
    return reader.Token().page;
}

// Each text byte counts as one column; colour, link and picture sequences add nothing.
int32_t MarkupLineWidth(std::string_view line) {
    int32_t width = 0;
    VisitMarkupLine(line, [&width](const MarkupToken& token, size_t) {
        if (token.kind == MarkupKind::kText) width += static_cast<int32_t>(token.text.size());
    });
    return width;
}

// From entry 1 of "ab" CR LF "cd" CR LF "ef", two lines lead to 9, the "e". The byte after a CR is
// skipped unseen.
void SeekLinesForward(Archive& archive, ReadingPosition& position, int32_t end, int lines) {
    auto at_end = [&] { return position.entry > end; };
    for (int line = 0; line < lines && !at_end(); ++line) {
        while (!at_end() && CurrentByte(archive, position) != kCarriageReturn) {
            StepForward(archive, position);
        }
        if (!at_end()) {
            StepForward(archive, position);
            StepForward(archive, position);
        }
    }
}

// One line feed finds the start of the current line, two that of the line before: from the "e" at
// 9 in "ab" CR LF "cd" CR LF "ef", they give 9 and 5. The count must be at least 1, since the
// closing step forward makes up for a step back.
void SeekBackOverLineFeeds(Archive& archive, ReadingPosition& position, int32_t body_start,
                           int32_t end, int line_feeds) {
    int seen = 0;
    while (seen < line_feeds && position.entry > body_start - 1) {
        StepBack(archive, position);
        // The position may start past the end or reach 0 when the body starts at 1, and neither
        // place has a byte to read.
        if (position.entry >= 1 && position.entry <= end &&
            CurrentByte(archive, position) == kLineFeed) {
            ++seen;
        }
    }
    StepForward(archive, position);
}

}  // namespace karvonel
