// The demo almanac's pictures as pixels, before encoding. The reader draws the toolbar
// buttons, the portraits and the exit confirmation in the palette of the menu background,
// so those share one palette; the title pictures bring their own.
#pragma once

#include "tools/demo/demo_picture_art.h"
#include "tools/demo/pcx_encoder.h"

namespace karvonel::demo {

struct Picture {
    art::Canvas canvas;
    PcxPalette palette{};
};

// The palette of MENUKEP.PCX, and so of everything drawn over it.
PcxPalette ReaderPalette();

// Colour roles every palette keeps, since the reader takes them from whatever full-screen
// picture was shown last: page paper, header ink (also the hand pointer's fill), the
// pointer's outline and arrow fill. 224 to 230 are the text colours, loaded over whatever
// the picture holds there, so no picture uses them.
inline constexpr uint8_t kPaper = 0;
inline constexpr uint8_t kHeaderInk = 1;
inline constexpr uint8_t kPointerOutline = 231;
inline constexpr uint8_t kPointerFill = 255;
inline constexpr int kFirstTextColour = 224;
inline constexpr int kLastTextColour = 230;
// Writes the roles above (and the text colours' start values) into a palette.
void SetRoleColours(PcxPalette& palette);

// The ramps of the reader's palette. Pixels from C0h up cost two bytes each in a PCX stream
// when they stand alone, so the ramps that get dithered lie below it.
namespace reader {
inline constexpr art::Ramp kNavy{16, 16};
inline constexpr art::Ramp kGold{32, 16};
inline constexpr art::Ramp kWood{48, 16};
inline constexpr art::Ramp kSkin{64, 16};
inline constexpr art::Ramp kHair{80, 16};
inline constexpr art::Ramp kGrey{96, 16};
inline constexpr art::Ramp kRed{112, 16};
inline constexpr art::Ramp kGreen{128, 16};
inline constexpr art::Ramp kTeal{144, 16};
inline constexpr art::Ramp kParchment{160, 16};
inline constexpr art::Ramp kViolet{176, 16};
inline constexpr art::Ramp kSky{192, 16};
inline constexpr art::Ramp kDarkSkin{208, 16};
inline constexpr art::Ramp kRose{232, 16};
inline constexpr art::Ramp kBlond{248, 7};
}  // namespace reader

// The six toolbar buttons in table order (1 back, 2 main menu, 3 previous page, 4 next page,
// 5 save, 6 exit), where each lands on the screen and how large it is.
struct ButtonPlace {
    const char* up_name;
    const char* down_name;
    int x;  // screen position of the top-left pixel, 4 right of the position drawn at
    int y;
    int width;
    int height;
};
inline constexpr ButtonPlace kButtonPlaces[6] = {
    {"KVISSZA.PCX", "BVISSZA.PCX", 28, 410, 118, 61},
    {"KMENU.PCX", "BMENU.PCX", 150, 410, 101, 61},
    {"KBAL.PCX", "BBAL.PCX", 270, 420, 46, 46},
    {"KJOBB.PCX", "BJOBB.PCX", 325, 420, 41, 46},
    {"KMENTES.PCX", "BMENTES.PCX", 390, 410, 116, 61},
    {"KDOS.PCX", "BDOS.PCX", 520, 416, 71, 55},
};

// Button `number` (1 to 6), up or down.
art::Canvas ButtonPicture(int number, bool down);
// MENUKEP.PCX: the reader's background with the six buttons up.
Picture MenuBackground();
// BIZTOS.PCX: the exit confirmation.
art::Canvas ConfirmationPicture();
inline constexpr int kConfirmationX = 201;  // where BIZTOS.PCX lands, drawn at (200, 200)
inline constexpr int kConfirmationY = 200;

// TAG01.PCX to TAG10.PCX: the editorial team, `member` 1 to 10.
art::Canvas Portrait(int member);
inline constexpr int kPortraitWidth = 104;
inline constexpr int kPortraitHeight = 128;

// OB-VT.PCX, ZKARV.PCX and TILOS.PCX, full screen.
Picture PublisherTitle();
Picture AlmanacTitle();
Picture CopyrightNotice();

}  // namespace karvonel::demo
