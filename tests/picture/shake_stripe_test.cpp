// A shake moves the ground, the things and the heroine down by up to 16
// pixels while the backdrop stays: in no shaken frame of any recorded run may
// the backdrop show its dark band (what a pit shows) just above the ground.
#include "platform/kit_tables.h"
#include "platform/paint.h"
#include "stage/stage_globals.h"
#include "stage/stage_map.h"
#include "tests/support/recorded_runs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Picture = std::vector<uint32_t>;

double Luminance(uint32_t rgb)
{
    auto channel = [](uint32_t v) {
        const double c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(rgb >> 16 & 255) + 0.7152 * channel(rgb >> 8 & 255) + 0.0722 * channel(rgb & 255);
}

// The frame as drawn, and the backdrop's copies alone (the frame's first
// pictures): where the two agree, the backdrop shows.
void PaintWithBackdropAlone(Picture& frame, Picture& backdrop)
{
    PaintFrame(frame.data(), ScreenWidth * 4);
    const int32_t count = Frame.count;
    int32_t first = 0;
    while (first < count && (Frame.calls[first].op != OpDraw || Frame.calls[first].handle == StageBackground)) first++;
    Frame.count = first;
    PaintFrame(backdrop.data(), ScreenWidth * 4);
    Frame.count = count;
}

TEST(ShakeStripe, NoShakenFrameShowsTheBackdropsDarkBandAboveTheGround)
{
    // The ground's top in the screen at rest, and the band a shake uncovers
    // above it, with the rows just over it where a stripe would start.
    const int groundTop = 384, uncovered = 16, above = 16;
    const std::vector<std::string> names = RecordedRunNames();
    ASSERT_GE(names.size(), 13u);
    Picture frame(ScreenWidth * ScreenHeight), backdrop(ScreenWidth * ScreenHeight);
    int shaken = 0;
    for (const std::string& name : names) {
        int stripes = 0;
        PlayRecordedRun(name, [&](size_t) {
            if (QuakeOffset <= 0) return;
            shaken++;
            PaintWithBackdropAlone(frame, backdrop);
            int dark = 0;
            for (int y = groundTop - above; y < groundTop + uncovered; y++)
                for (int x = 0; x < ScreenWidth; x++) {
                    const uint32_t shown = frame[y * ScreenWidth + x];
                    dark += shown == backdrop[y * ScreenWidth + x] && Luminance(shown) <= 0.01;
                }
            stripes += dark > 0;
        });
        EXPECT_EQ(stripes, 0) << name << ": shaken frames with a dark stripe over the ground";
    }
    EXPECT_GT(shaken, 100);
}

} // namespace
