// Every text of the frames of every recorded run stands out from what lies
// right round it: each glyph pixel shows the text's colour, and every pixel
// within one glyph pixel of the glyphs (two on screen) differs from it by a
// contrast of at least 4.5 to 1, whatever the world draws behind.
#include "hud/hud.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "platform/kit_tables.h"
#include "platform/paint.h"
#include "platform/raster.h"
#include "scenes/scene.h"
#include "stage/stage_globals.h"
#include "tests/support/recorded_runs.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Relative luminance of an sRGB colour, as contrast ratios are reckoned.
double Luminance(uint32_t rgb)
{
    auto channel = [](uint32_t v) {
        const double c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(rgb >> 16 & 255) + 0.7152 * channel(rgb >> 8 & 255) + 0.0722 * channel(rgb & 255);
}

double Contrast(uint32_t a, uint32_t b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Which glyph pixels of a text are solid, as the font draws it unsmoothed.
struct Glyphs {
    int w = 0, h = 0;
    std::vector<bool> solid;
    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && solid[y * w + x]; }
};

const Glyphs& GlyphsOf(int font, const char* text)
{
    static std::map<std::pair<int, std::string>, Glyphs> known;
    Glyphs& g = known[{font, text}];
    if (g.w) return g;
    SDL_Surface* s = TTF_RenderUTF8_Solid(FontFace(font), text, SDL_Color{255, 255, 255, 255});
    if (!s) return g;
    g.w = s->w, g.h = s->h;
    g.solid.resize(g.w * g.h);
    for (int y = 0; y < g.h; y++)
        for (int x = 0; x < g.w; x++) g.solid[y * g.w + x] = ((const uint8_t*)s->pixels)[y * s->pitch + x] != 0;
    SDL_FreeSurface(s);
    return g;
}

// The worst contrast round the frame's texts, and the glyph pixels that do
// not show their text's colour.
struct Reading {
    double worst = 99;
    int covered = 0;
    int texts = 0;
};

void Read(const std::vector<uint32_t>& picture, Reading& r)
{
    for (int i = 0; i < Frame.count; i++) {
        const KitCall& c = Frame.calls[i];
        if (c.op != OpText) continue;
        r.texts++;
        const Glyphs& g = GlyphsOf(c.handle, RecordedText(c));
        const int k = static_cast<int>(c.scale);
        const uint32_t colour = c.colour & 0xFFFFFF;
        for (int gy = -1; gy <= g.h; gy++)
            for (int gx = -1; gx <= g.w; gx++) {
                const bool glyph = g.at(gx, gy);
                bool ring = false;
                for (int dy = -1; dy <= 1 && !glyph; dy++)
                    for (int dx = -1; dx <= 1; dx++) ring |= g.at(gx + dx, gy + dy);
                if (!glyph && !ring) continue;
                for (int j = 0; j < k; j++)
                    for (int i2 = 0; i2 < k; i2++) {
                        const int x = static_cast<int>(c.x) + gx * k + i2, y = static_cast<int>(c.y) + gy * k + j;
                        if (x < 0 || y < 0 || x >= ScreenWidth || y >= ScreenHeight) continue;
                        const uint32_t shown = picture[y * ScreenWidth + x] & 0xFFFFFF;
                        if (glyph) r.covered += shown != colour;
                        else r.worst = std::min(r.worst, Contrast(colour, shown));
                    }
            }
    }
}

// Every fifth frame and every frame of a shake, to keep the run short; at 1
// it reads every frame.
constexpr size_t FrameStep = 5;

TEST(TextContrast, TheTextsOfRecordedFramesStandOut)
{
    const std::vector<std::string> names = RecordedRunNames();
    ASSERT_GE(names.size(), 13u);
    std::vector<uint32_t> picture(ScreenWidth * ScreenHeight);
    for (const std::string& name : names) {
        Reading reading;
        PlayRecordedRun(name, [&](size_t frame) {
            if (frame % FrameStep != 0 && QuakeOffset == 0) return;
            PaintFrame(picture.data(), ScreenWidth * 4);
            Read(picture, reading);
        });
        EXPECT_GT(reading.texts, 0) << name;
        EXPECT_GE(reading.worst, 4.5) << name;
        EXPECT_EQ(reading.covered, 0) << name;
    }
}

} // namespace
