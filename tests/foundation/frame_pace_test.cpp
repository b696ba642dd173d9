// The web page's pace: 60 game frames a second whatever the display refreshes at.
#include "app/frame_pace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

// Refresh times of a display at hz, each off by up to jitterMs either way.
struct Display {
    double hz;
    double jitterMs;
    uint32_t seed = 12345;
    double Refresh(int n)
    {
        seed = seed * 1664525u + 1013904223u;
        const double wobble = ((double)(seed >> 8) / (double)(1u << 24) * 2.0 - 1.0) * jitterMs;
        return 1000.0 + n * 1000.0 / hz + wobble;
    }
};

TEST(FramePace, SixtyGameFramesASecondAtEveryRefreshRate)
{
    struct Case {
        double hz;
        double jitterMs;
        int fewest; // the fewest frames one refresh may get
        int most;
    };
    const Case cases[] = {
        {60, 0.0, 1, 1},  {60, 1.5, 1, 1},  {59.94, 0.0, 1, 2}, {59.94, 1.5, 1, 2}, {60.05, 1.5, 0, 1}, {75, 1.0, 0, 1},
        {120, 0.0, 0, 1}, {120, 1.0, 0, 1}, {144, 1.0, 0, 1},   {50, 1.0, 1, 2},    {30, 1.0, 2, 2},    {20, 0.0, 3, 3},
    };
    for (const Case& c : cases) {
        Display display{c.hz, c.jitterMs};
        FramePace pace{};
        const int refreshes = (int)(c.hz * 600); // ten minutes
        int64_t frames = 0;
        int fewest = 99, most = 0;
        for (int n = 0; n < refreshes; n++) {
            const int due = FramesDue(pace, display.Refresh(n));
            frames += due;
            if (n > 0) fewest = std::min(fewest, due);
            most = std::max(most, due);
        }
        EXPECT_NEAR((double)frames, 600 * 60.0, 2.0) << c.hz << " Hz";
        EXPECT_GE(fewest, c.fewest) << c.hz << " Hz";
        EXPECT_LE(most, c.most) << c.hz << " Hz";
    }
}

TEST(FramePace, FirstRefreshRunsOneFrameAndGapsAreNotMadeUp)
{
    FramePace pace{};
    EXPECT_EQ(FramesDue(pace, 5000.0), 1);
    EXPECT_EQ(FramesDue(pace, 5000.0 + GameFrameMs), 1);
    // A tab hidden for ten seconds comes back a few frames on, not 600.
    double now = 5000.0 + GameFrameMs + 10000.0;
    EXPECT_EQ(FramesDue(pace, now), MaxCatchUpFrames);
    now += GameFrameMs;
    EXPECT_EQ(FramesDue(pace, now), 1);
    // A clock that steps back runs nothing and then carries on.
    EXPECT_EQ(FramesDue(pace, now - 500.0), 0);
    EXPECT_EQ(FramesDue(pace, now - 500.0 + GameFrameMs), 1);
}

} // namespace
