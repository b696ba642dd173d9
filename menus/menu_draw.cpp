// What every menu draws with: the game's own fonts and their outline, white
// with the chosen row in the heroine's rose, over the game picture dimmed.
#include "menus/menu_parts.h"

#include "hud/hud.h"
#include "platform/kit.h"
#include "stage/stage_assets.h"

#include <cstdio>
#include <string>

namespace {

// Dark enough for white text to read over the brightest stage.
constexpr int DimOpacity = 216;

uint32_t RowColour(bool chosen) { return chosen ? KitColourValue(231, 0, 90) : KitColourValue(255, 255, 255); }

} // namespace

void DimPicture()
{
    KitSetAlphaBlend(DimOpacity);
    KitDrawImageCentred(256, 240, 2.0, 0.0, BlackImage, 0, 0);
    KitBlendOff();
}

void DrawHeading(const char* text, int y)
{
    // The message font's glyphs come to about 20 pixels a letter at scale 2.
    const int x = 256 - (int)std::string(text).size() * 10;
    KitDrawFormattedText(x, y, 2, 2, KitColourValue(255, 255, 255), MessageFont, "%s", text);
}

void DrawRow(int x, int y, bool chosen, const char* text)
{
    KitDrawFormattedText(x, y, 2, 2, RowColour(chosen), HudFont, "%s", text);
}

void DrawSmall(int x, int y, bool chosen, const char* text)
{
    KitDrawFormattedText(x, y, 1, 1, RowColour(chosen), HudFont, "%s", text);
}

void ControlNamesText(int control, char* text, int size)
{
    char keys[160], buttons[160];
    KitControlNames(control, keys, sizeof keys, buttons, sizeof buttons);
    std::snprintf(text, (size_t)size, "%s%s%s", keys, keys[0] && buttons[0] ? "  /  " : "", buttons);
}
