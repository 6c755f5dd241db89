#include "viewer/picture_wait.h"

#include "archive/export.h"
#include "gfx/pcx.h"
#include "pc/keys.h"

namespace karvonel {

void ShowPicture(Pc& pc, Screen& screen, Console& console, const Pointer& pointer, Archive& archive,
                 std::string_view name, bool wait) {
    const std::optional<std::string> shown = ShowPicture(pc, screen, archive, name);
    if (shown && wait) WaitAfterPicture(pc, console, pointer, archive, *shown);
}

void WaitAfterPicture(Pc& pc, Console& console, const Pointer& pointer, Archive& archive,
                      std::string_view name) {
    // Keys typed while the picture was being drawn do not answer it.
    DiscardWaitingKeys(pc, console);
    // A closed window ends the wait like any answer.
    while (!pc.quit_requested) {
        bool answered = false;
        bool key_read = false;
        uint8_t key = 0;
        if (KeyWaiting(pc, console)) {
            key = NextKey(pc, console);
            key_read = true;
            answered = true;
        }
        // A button counts while it is down; its release is not waited for.
        if (MouseRightDown(pc, pointer) || MouseLeftDown(pc, pointer)) answered = true;
        if (key_read && key == 0 && NextKey(pc, console) == scan::kF2) {
            // The copy moves its blocks through the transfer buffer, which a picture shown
            // outside the reader's run may not have yet.
            if (archive.transfer_buffer.size() < kTransferSize)
                archive.transfer_buffer.resize(kTransferSize);
            CopyEntryRaw(pc, archive, name);
        }
        if (answered) return;
    }
}

}  // namespace karvonel
