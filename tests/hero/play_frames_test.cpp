// The heroine inside the real frame loop on world 1-1: a hand-made power-up
// (there are no power-up objects yet) makes her big, her own stone shrinks
// her, and she blinks. With KOBLE_SHOTS set to a folder, the frames are also
// written there as pictures.
#include "app/frame_loop.h"
#include "app/load_assets.h"
#include "app/top_score.h"
#include "hero/stones.h"
#include "hud/hud.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "platform/kit_tables.h"
#include "scenes/scene.h"
#include "scenes/scene_steps.h"
#include "stage/player_state.h"
#include "stage/stage_globals.h"
#include "tests/support/boot_game.h"
#include "tests/support/own_home.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

void Frames(uint32_t keys, int count)
{
    for (int i = 0; i < count; i++) {
        HeadlessPadBits = keys;
        RunFrame();
    }
}

void Shot(const char* name)
{
    const char* folder = std::getenv("KOBLE_SHOTS");
    if (!folder) return;
    EXPECT_EQ(HeadlessScreenshot((std::string(folder) + "/" + name + ".png").c_str()), 0);
}

// Where this frame drew her, or nullptr when it did not. The status line's
// lives icon, high on the screen, is not her.
const KitCall* HerDraw()
{
    for (int i = 0; i < Frame.count; i++) {
        const KitCall& c = Frame.calls[i];
        if (c.op != OpDraw || c.y < 100) continue;
        for (int t = 0; t < 12; t++)
            if (c.handle == HeroBigTiles[t]) return &c;
        for (int t = 0; t < 4; t++)
            if (c.handle == HeroSmallTiles[t]) return &c;
    }
    return nullptr;
}

int StoneDrawsBefore(const KitCall* call)
{
    int n = 0;
    for (const KitCall* c = Frame.calls; c != call; c++) n += c->op == OpDraw && c->handle == StoneImage;
    return n;
}

TEST(HeroinePlay, BigThenShrunkByHerOwnStoneThenBlinking)
{
    const std::string scoreFile = (ThisTest().root / "SaveData.dat").string();
    PlayIntoStage(scoreFile.c_str(), 0, 0, StageStartX);

    Player.growing = 1;
    Player.growClock = 0;
    Frames(0x4, 45);
    ASSERT_EQ(Player.form, 2);
    EXPECT_EQ(Player.y, 480.0);
    Frames(0x4, 20);
    Shot("big_walking");
    ASSERT_NE(HerDraw(), nullptr);
    EXPECT_GE(HerDraw()->handle, HeroBigTiles[6]);

    Frames(0x10, 10);
    Shot("big_in_the_air");
    EXPECT_EQ(HerDraw()->handle, HeroBigTiles[2]);
    while (Player.airState != OnGround) Frames(0x10, 1);
    const double landedX = Player.x;
    ASSERT_EQ(StonePool[0].active, 1);

    // She waits under her stone; when it strikes, the world stands still
    // for 45 frames while she shrinks.
    int waited = 0;
    while (Player.hurt == 0 && waited++ < 200) Frames(0, 1);
    EXPECT_EQ(waited, 101); // big, her head meets the stone one frame sooner
    const StoneRecord frozen = StonePool[0];
    Frames(0x4, 44);
    Shot("shrinking");
    EXPECT_EQ(StonePool[0].age, frozen.age);
    EXPECT_EQ(StonePool[0].y, frozen.y);
    EXPECT_EQ(Player.x, landedX);
    Frames(0, 1);
    EXPECT_EQ(Player.form, 1);
    EXPECT_EQ(Player.invincible, 1);

    // Blinking: the stone goes on and she shows four frames in ten, always
    // over the stones.
    int shown = 0;
    for (int f = 0; f < 20; f++) {
        Frames(0, 1);
        const KitCall* her = HerDraw();
        EXPECT_EQ(her != nullptr, Player.invincibleClock % 10 >= 6) << Player.invincibleClock;
        if (her) {
            EXPECT_EQ(StoneDrawsBefore(her), 1);
            if (shown++ == 0) Shot("blinking_shown");
        }
    }
    EXPECT_EQ(shown, 8);
    EXPECT_EQ(Player.missState, Playing);
    StopGame();
    TopScoreFile = "SaveData.dat";
}

} // namespace
