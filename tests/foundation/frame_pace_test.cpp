// The web page's pace: 60 game frames a second whatever the display refreshes at.
#include "platform/frame_pace.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// The window's pace against a fake present clock: a present either comes
// back at the display's next refresh, or at once when the vertical blank is
// not waited for (and then, once the pace has seen it, the limiter sleeps to
// its next deadline). Over a
// minute: game frames a second, how long each picture stayed on the display,
// and game frames whose picture was never shown.
struct PacedMinute {
    double framesPerSecond;
    double shortestStayMs, longestStayMs;
    int dropped;
};

PacedMinute PaceAMinute(double hz, double reportedHz, bool waits, double jitterMs)
{
    constexpr double PaintMs = 0.3;
    Display display{hz, jitterMs};
    DisplayPace pace = StartDisplayPace(reportedHz);
    PacedMinute out{0, 1e9, 0, 0};
    int64_t frames = 0, shownFrame = -1, latest = 0;
    double now = 1000.0, shownAt = 0, deadline = 0;
    for (int n = 0; now < 61000.0; n++) {
        now = waits ? display.Refresh(n) : now + PaintMs;
        // Leaving out the first second: the pace is still measuring the display.
        if (latest != shownFrame) {
            if (shownFrame >= 0 && shownAt > 2000.0) {
                out.shortestStayMs = std::min(out.shortestStayMs, now - shownAt);
                out.longestStayMs = std::max(out.longestStayMs, now - shownAt);
            }
            shownFrame = latest;
            shownAt = now;
        }
        const int due = FramesAfterPresent(pace, now);
        if (pace.limiter) {
            deadline = std::max(deadline, now);
            now = deadline;
            deadline += GameFrameMs;
        }
        if (now >= 2000.0) {
            frames += due;
            out.dropped += std::max(0, due - 1);
        }
        latest += due;
    }
    out.framesPerSecond = frames / 59.0;
    return out;
}

TEST(DisplayPace, SixtyGameFramesASecondEachPictureForWholeRefreshes)
{
    struct Case {
        const char* name;
        double hz, reportedHz;
        bool waits;
        double framesPerSecond;
        int shortestStay, longestStay; // in refreshes, or in game frames without vsync
        int droppedPerSecond;
    };
    const Case cases[] = {
        {"50 Hz", 50, 50, true, 60, 1, 1, 10},
        {"60 Hz", 60, 60, true, 60, 1, 1, 0},
        {"59.94 Hz keeps the display's time", 59.94, 60, true, 59.94, 1, 1, 0},
        {"75 Hz", 75, 75, true, 60, 1, 2, 0},
        {"90 Hz", 90, 90, true, 60, 1, 2, 0},
        {"120 Hz", 120, 120, true, 60, 2, 2, 0},
        {"144 Hz", 144, 144, true, 60, 2, 3, 0},
        {"165 Hz", 165, 165, true, 60, 2, 3, 0},
        {"165 Hz, rate unknown", 165, 0, true, 60, 2, 3, 0},
        {"vsync refused at 60 Hz", 60, 60, false, 60, 1, 1, 0},
        {"vsync refused at 144 Hz", 144, 144, false, 60, 1, 1, 0},
    };
    for (const Case& c : cases) {
        const PacedMinute m = PaceAMinute(c.hz, c.reportedHz, c.waits, 0.4);
        const double unit = c.waits ? 1000.0 / c.hz : GameFrameMs;
        EXPECT_NEAR(m.framesPerSecond, c.framesPerSecond, 0.05) << c.name;
        EXPECT_NEAR(m.shortestStayMs, c.shortestStay * unit, 1.0) << c.name;
        EXPECT_NEAR(m.longestStayMs, c.longestStay * unit, 1.0) << c.name;
        EXPECT_NEAR(m.dropped / 59.0, c.droppedPerSecond, 0.05) << c.name;
    }
}

// The assist's slower game: fewer game frames a second, never two to one
// refresh, on a 60 Hz display and a faster one, in the window and the page.
TEST(DisplayPace, TheAssistsSpeedRunsFewerFramesASecond)
{
    const struct {
        int32_t percent;
        double hz;
    } cases[] = {{50, 60}, {70, 60}, {90, 60}, {50, 144}, {80, 144}};
    for (const auto& c : cases) {
        PaceSpeedPercent = c.percent;
        const PacedMinute m = PaceAMinute(c.hz, c.hz, true, 0.4);
        EXPECT_NEAR(m.framesPerSecond, 0.6 * c.percent, 0.05) << c.percent << " % at " << c.hz << " Hz";
        EXPECT_EQ(m.dropped, 0) << c.percent << " % at " << c.hz << " Hz: a picture passed over";
        Display display{c.hz, 1.0};
        FramePace page{};
        int64_t frames = 0;
        int most = 0;
        for (int n = 0; n < (int)(c.hz * 60); n++) {
            const int due = FramesDue(page, display.Refresh(n));
            frames += due;
            most = std::max(most, due);
        }
        EXPECT_NEAR((double)frames, 60 * 0.6 * c.percent, 2.0) << c.percent << " % in the page at " << c.hz << " Hz";
        EXPECT_EQ(most, 1) << c.percent << " % in the page at " << c.hz << " Hz";
    }
    PaceSpeedPercent = 100;
}

TEST(DisplayPace, PresentsThatDoNotWaitHandThePaceToTheLimiter)
{
    DisplayPace pace = StartDisplayPace(60);
    double now = 1000.0;
    // A few quick presents while the driver fills its queue are not a refusal.
    for (int i = 0; i < QuickPresentsForLimiter - 1; i++) FramesAfterPresent(pace, now += 1.0);
    FramesAfterPresent(pace, now += GameFrameMs);
    EXPECT_EQ(pace.limiter, 0);
    for (int i = 0; i < QuickPresentsForLimiter; i++) EXPECT_EQ(FramesAfterPresent(pace, now += 1.0), 1);
    EXPECT_EQ(pace.limiter, 1);
}
