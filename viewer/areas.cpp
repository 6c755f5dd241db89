/*
 * Turns a pointer position into the key command it stands for, by looking it up in one table of
 * rectangles, and checks the page strips with the same bounds test.
 */
#include "viewer/areas.h"

#include "pc/keys.h"

namespace karvonel {
namespace {

// Both x bounds come before the y bounds, the order Inside takes them in.
struct Area {
    uint16_t x1, x2, y1, y2;
    std::optional<Button> button;  // counts only while this button is up
    Command left, right;
};

// Only kPrev and kNext tell the clicks apart: left gives PgUp or PgDn, right gives Home or End.
const Area kAreas[] = {
    {28, 145, 410, 470, Button::kBack, {8, 0}, {8, 0}},
    {150, 250, 410, 470, Button::kMenu, {'F', 0}, {'F', 0}},
    {270, 315, 420, 465, Button::kPrev, {0, scan::kPgUp}, {0, scan::kHome}},
    {325, 365, 420, 465, Button::kNext, {0, scan::kPgDn}, {0, scan::kEnd}},
    {390, 505, 410, 470, Button::kSave, {0, scan::kF2}, {0, scan::kF2}},
    {520, 590, 410, 470, Button::kExit, {27, 0}, {27, 0}},
    {525, 576, 80, 96, std::nullopt, {'U', 0}, {'U', 0}},
    {41, 457, 80, 96, std::nullopt, {'K', 0}, {'K', 0}},
};

// Both edges count, so 28 to 145 spans 118 pixels.
bool Inside(uint16_t x, uint16_t y, uint16_t x1, uint16_t x2, uint16_t y1, uint16_t y2) {
    return x >= x1 && x <= x2 && y >= y1 && y <= y2;
}

}  // namespace

std::optional<Command> ToolbarHit(uint16_t x, uint16_t y, bool left_click, const Buttons& buttons) {
    std::optional<Command> hit;
    // Tested in order, a later match replacing an earlier one; the areas do not overlap.
    for (const Area& area : kAreas) {
        // An area without a button skips this test and always reacts.
        if (area.button && buttons.button_down[static_cast<size_t>(*area.button)]) continue;
        if (Inside(x, y, area.x1, area.x2, area.y1, area.y2))
            hit = left_click ? area.left : area.right;
    }
    return hit;
}

// Rows 100 to 400 lie between the header band (to 96) and the toolbar (from 410), so no point hits
// both a strip and an area.
bool InLeftStrip(uint16_t x, uint16_t y) { return Inside(x, y, 0, 40, 100, 400); }

bool InRightStrip(uint16_t x, uint16_t y) { return Inside(x, y, 600, 640, 100, 400); }

}  // namespace karvonel
