// The title scene driven through the frame loop: the start press, the blinking
// prompt, the 180-frame wait and the best score shown.
#include "app/load_assets.h"
#include "hud/hud.h"
#include "tests/hud/game_driver.h"
#include "tests/support/own_home.h"
#include "tests/support/scene_name.h"

#include <cstdio>
#include <filesystem>

namespace {

// Boots and runs the EnterTitle frame; the next frame is the first title frame.
void BootToTitle(uint32_t bitsInEnterTitle = 0)
{
    BootGame(NoScoreFile);
    Step(bitsInEnterTitle);
    ASSERT_EQ(CurrentScene(), Title);
}

// Where the prompt is lit once the press is taken, clock by clock.
bool PromptLitAt(int clock)
{
    return (clock >= 30 && clock <= 59) || (clock >= 90 && clock <= 119) || (clock >= 150 && clock <= 179);
}

TEST(TitleScreen, PressBlinkAndSwitchToTheIntroOnTheRightFrames)
{
    BootToTitle();
    Player.score = 1234;
    Player.coins = 42;
    Player.world = 1;
    Player.stage = 2;
    Player.lives = 0;
    Player.form = 2;
    for (int i = 0; i < 5; i++) {
        Step(0);
        EXPECT_TRUE(FrameShowsText("PUSH START BUTTON")) << "waiting frame " << i;
        EXPECT_EQ(TitleClock, 0);
    }
    int startSounds = 0;
    for (int clock = 1; clock <= 181; clock++) {
        // The press, then further presses of both buttons along the wait.
        Step(clock == 1 || clock % 20 == 0 ? JumpBit | StartBit : 0);
        startSounds += FrameSoundCalls(OpSound, StartSound);
        ASSERT_EQ(TitleClock, clock);
        EXPECT_EQ(FrameShowsText("PUSH START BUTTON"), PromptLitAt(clock)) << "clock " << clock;
        EXPECT_TRUE(FrameShowsText("TOP- 000000")) << "clock " << clock;
        EXPECT_EQ(CurrentScene(), clock <= 180 ? Title : WorldIntro) << "clock " << clock;
    }
    ASSERT_GT(StartSound, 0);
    EXPECT_EQ(startSounds, 1);
    EXPECT_EQ(IntroClock, 0);
    // A new run: lives and form anew; score, coins, world and stage as they were.
    EXPECT_EQ(Player.lives, 5);
    EXPECT_EQ(Player.form, 1);
    EXPECT_EQ(Player.startX, 146.0);
    EXPECT_EQ(Player.score, 1234);
    EXPECT_EQ(Player.coins, 42);
    EXPECT_EQ(Player.world, 1);
    EXPECT_EQ(Player.stage, 2);
    Step(0);
    EXPECT_TRUE(FrameShowsText("WORLD 2-3"));
}

struct PressCase {
    const char* name;
    uint32_t inEnterTitle; // held in the frame before the first title frame
    std::vector<uint32_t> titleFrames;
    int clockAfter; // 0: no game started
};

TEST(TitleScreen, OnlyAFreshPressOfJumpOrStartStartsOneGame)
{
    const PressCase cases[] = {
        {"jump", 0, {JumpBit}, 1},
        {"start", 0, {StartBit}, 1},
        {"jump and start together", 0, {JumpBit | StartBit}, 1},
        {"start pressed while jump is held", 0, {0, JumpBit, JumpBit | StartBit, JumpBit}, 3},
        {"run and the directions", 0, {RunBit, 0x1 | 0x2 | 0x4 | 0x8, 0}, 0},
        {"jump still held from before the title", JumpBit, {JumpBit, JumpBit, JumpBit}, 0},
        {"jump released and pressed again", JumpBit, {JumpBit, 0, JumpBit, 0}, 2},
    };
    for (const PressCase& c : cases) {
        BootToTitle(c.inEnterTitle);
        const int titleMusic = TitleMusic;
        int startSounds = 0;
        int musicStops = 0;
        for (uint32_t bits : c.titleFrames) {
            Step(bits);
            startSounds += FrameSoundCalls(OpSound, StartSound);
            musicStops += FrameSoundCalls(OpStop, titleMusic);
        }
        EXPECT_EQ(TitleClock, c.clockAfter) << c.name;
        EXPECT_EQ(TitlePhase, c.clockAfter > 0 ? 1 : 0) << c.name;
        const int started = c.clockAfter > 0 ? 1 : 0;
        EXPECT_EQ(startSounds, started) << c.name;
        if (titleMusic > 0) {
            EXPECT_EQ(musicStops, started) << c.name;
        }
    }
}

TEST(TitleScreen, DrawsTheBestScoreReadAtLoadingAtItsPlace)
{
    const std::string file = (ThisTest().root / "SaveData.dat").string();
    struct Case {
        int32_t stored;
        const char* shown;
    } const cases[] = {{700, "TOP- 000700"}, {999999, "TOP- 999999"}, {-12, "TOP- -00012"}, {1234567, "TOP- 1234567"}};
    for (const Case& c : cases) {
        std::FILE* out = std::fopen(file.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        const unsigned char bytes[4] = {(unsigned char)c.stored, (unsigned char)(c.stored >> 8),
                                        (unsigned char)(c.stored >> 16), (unsigned char)(c.stored >> 24)};
        std::fwrite(bytes, 1, 4, out);
        std::fclose(out);
        BootGame(file.c_str());
        Step(0);
        Step(0);
        const std::vector<DrawnText> texts = FrameTexts();
        const DrawnText prompt{122, 310, TitleFont, White, "PUSH START BUTTON"};
        const DrawnText best{170, 352, TitleFont, White, c.shown};
        if (TitleImage > 0) {
            ASSERT_GT(Frame.count, 0);
            EXPECT_EQ(Frame.calls[0].op, OpDraw);
            EXPECT_EQ(Frame.calls[0].handle, TitleImage);
            EXPECT_EQ(Frame.calls[0].x, 256.0);
            EXPECT_EQ(Frame.calls[0].y, 224.0);
            EXPECT_EQ(Frame.calls[0].scale, 2.0);
        }
        // The title's two texts come first; the status line follows them.
        ASSERT_GE(texts.size(), 2u) << c.shown;
        EXPECT_EQ(texts[0], prompt) << c.shown;
        EXPECT_EQ(texts[1], best) << c.shown;
    }
}

} // namespace
