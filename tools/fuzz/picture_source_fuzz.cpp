// Fuzzes the picture sources of the asset generator: the same bytes read as
// a palette and as a picture over the game's own palette; a fault is a
// refusal with a reason, and a picture read is whole.
#include "assets/images/picture_source.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Palette game;
    static const bool ready = [] {
        std::string text, error;
        return ReadTextFile(ASSET_SOURCE_DIR "/palette.txt", text) && ParsePalette(text, "palette", game, error);
    }();
    if (!ready) std::abort();
    const std::string text((const char*)data, size);
    std::string error;
    Palette palette;
    if (!ParsePalette(text, "fuzz", palette, error) && error.empty()) std::abort();
    Picture picture;
    error.clear();
    if (ParsePicture(text, "fuzz", game, picture, error)) {
        if ((size_t)picture.width * (size_t)picture.height != picture.cells.size()) std::abort();
    } else if (error.empty()) {
        std::abort();
    }
    return 0;
}
