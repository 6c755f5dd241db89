// The demo almanac's 27 pictures, drawn by code and encoded to the sizes the directory gives.
#include <stdexcept>
#include <string>

#include "tools/demo/demo.h"
#include "tools/demo/demo_picture_set.h"
#include "tools/demo/pcx_encoder.h"

namespace karvonel::demo {
namespace {

// Unpacks the canvas into the arguments EncodePcx takes. The size asked for goes through
// unchanged, so meeting it is the encoder's job.
std::string Encode(const art::Canvas& canvas, const PcxPalette& palette, uint32_t size) {
    return EncodePcx(canvas.pixels, canvas.width, canvas.height, palette, size);
}

// The number of a portrait name TAG01.PCX to TAG10.PCX, else 0.
int PortraitNumber(std::string_view name) {
    // The length test has to come first: substr(5) throws on a name shorter than five characters,
    // and the digits are read by index below.
    if (name.size() != 9 || name.substr(0, 3) != "TAG" || name.substr(5) != ".PCX") return 0;
    const char tens = name[3];
    const char ones = name[4];
    if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return 0;
    const int n = (tens - '0') * 10 + (ones - '0');
    // TAG10.PCX gives 10, while TAG00.PCX and TAG11.PCX parse but fall outside the range and give
    // 0.
    return n >= 1 && n <= 10 ? n : 0;
}

}  // namespace

std::string DemoPicture(std::string_view name, uint32_t size) {
    if (name == "MENUKEP.PCX") {
        const Picture pic = MenuBackground();
        return Encode(pic.canvas, pic.palette, size);
    }
    for (int i = 0; i < 6; ++i) {
        const ButtonPlace& place = kButtonPlaces[i];
        if (name == place.up_name || name == place.down_name) {
            // Buttons are numbered from 1 and the table from 0, hence i + 1. The second argument
            // is true when the pressed picture was asked for.
            return Encode(ButtonPicture(i + 1, name == place.down_name), ReaderPalette(), size);
        }
    }
    if (name == "BIZTOS.PCX") return Encode(ConfirmationPicture(), ReaderPalette(), size);
    if (const int member = PortraitNumber(name); member != 0) {
        return Encode(Portrait(member), ReaderPalette(), size);
    }
    // An empty canvas to be overwritten below. These three pictures bring their own palettes, as
    // the menu background does.
    Picture pic{art::Canvas(0, 0)};
    if (name == "OB-VT.PCX") {
        pic = PublisherTitle();
    } else if (name == "ZKARV.PCX") {
        pic = AlmanacTitle();
    } else if (name == "TILOS.PCX") {
        pic = CopyrightNotice();
    } else {
        throw std::invalid_argument("the demo almanac has no picture named " + std::string(name));
    }
    return Encode(pic.canvas, pic.palette, size);
}

}  // namespace karvonel::demo
