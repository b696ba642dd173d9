// The pause: when start toggles it, when it does not, and what the frame
// shows and plays.
#include "app/load_assets.h"
#include "tests/hud/game_driver.h"
#include "tests/support/scene_name.h"

namespace {

// Each row hands TogglePause a fresh player and pad, with no frame stepped, so no row depends on
// the one before.
TEST(Pause, StartTogglesOnlyOnAFreshPressInOrdinaryPlay)
{
    BootGame(NoScoreFile);
    ASSERT_GT(PauseSound, 0);
    struct Case {
        const char* name;
        // Frames held so far: 1 is the press itself, while 2 or 40 is a button still down and must
        // change nothing.
        int32_t startHeld; // PadHold[PadStart]
        // As the rows use them, missState 1 is losing a life and 2 game over; world counts from 0,
        // so 3 is the closing room.
        int32_t missState, stageClear, world, paused;
        int32_t pausedAfter;
    } const cases[] = {
        {"press pauses", 1, 0, 0, 0, 0, 1},  {"press resumes", 1, 0, 0, 2, 1, 0},
        {"start held on", 2, 0, 0, 0, 0, 0}, {"start held while paused", 40, 0, 0, 0, 1, 1},
        {"no start", 0, 0, 0, 1, 0, 0},      {"losing a life", 1, 1, 0, 0, 0, 0},
        {"game over", 1, 2, 0, 0, 0, 0},     {"after the goal or a boss", 1, 0, 1, 1, 0, 0},
        {"closing room", 1, 0, 0, 3, 0, 0},
    };
    for (const Case& c : cases) {
        PlayerState p{};
        p.missState = c.missState;
        p.stageClear = c.stageClear;
        p.world = c.world;
        p.paused = c.paused;
        PadHoldCounters pad{};
        pad.hold[PadStart] = c.startHeld;
        // Without this, a sound recorded for an earlier row could be counted for this one.
        ClearFrameRecord();
        TogglePause(p, pad);
        EXPECT_EQ(p.paused, c.pausedAfter) << c.name;
        // Pausing and resuming both sound once; a refused press is silent.
        EXPECT_EQ(FrameSoundCalls(OpSound, PauseSound), c.paused != c.pausedAfter ? 1 : 0) << c.name;
    }
}

TEST(Pause, PlayFramesShowPauseUntilTheNextPress)
{
    BootGame(NoScoreFile);
    Player.world = 0;
    Player.stage = 0;
    GoToWorldIntro();
    while (SceneId != Play) Step(0);
    // A frame with start up, so that the first StartBit below counts as a fresh press.
    Step(0);
    ASSERT_EQ(CurrentScene(), Play);
    // The pad held in each frame, and whether that frame ends paused.
    const struct {
        uint32_t bits;
        int32_t paused;
    } frames[] = {{StartBit, 1}, {StartBit, 1}, {StartBit, 1}, {0, 1}, {0, 1}, {StartBit, 0}, {StartBit, 0}, {0, 0}};
    int sounds = 0;
    for (const auto& f : frames) {
        Step(f.bits);
        sounds += FrameSoundCalls(OpSound, PauseSound);
        EXPECT_EQ(Player.paused, f.paused);
        EXPECT_EQ(FrameShowsText("PAUSE"), f.paused == 1);
        EXPECT_TRUE(FrameShowsText("PIPSA"));
    }
    // One from the pause on the first frame, one from the resume on the sixth; the held frames add
    // none.
    EXPECT_EQ(sounds, 2);
}

} // namespace
