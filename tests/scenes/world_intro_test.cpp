// The world intro card: its length, what it shows, and the black card of the
// closing room.
#include "app/load_assets.h"
#include "hud/hud.h"
#include "tests/hud/game_driver.h"
#include "tests/support/scene_name.h"

namespace {

TEST(WorldIntro, CardLengthAndContents)
{
    struct Case {
        const char* name;
        int32_t world, stage, lives;
        int frames;
        const char* card; // nullptr: a black card
        const char* livesText;
    } const cases[] = {
        {"first stage", 0, 0, 5, 121, "WORLD 1-1", "×5"},
        {"after a lost life", 1, 2, 3, 121, "WORLD 2-3", "×3"},
        {"last boss room", 2, 3, 1, 121, "WORLD 3-4", "×1"},
        {"closing room", 3, 0, 4, 61, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        BootGame(NoScoreFile);
        Player.world = c.world;
        Player.stage = c.stage;
        Player.lives = c.lives;
        GoToWorldIntro();
        int frames = 0;
        while (SceneId == WorldIntro && frames < 500) {
            Step(0);
            frames++;
            std::vector<DrawnText> texts = FrameTexts();
            // The status line (6 texts) is drawn after the card.
            ASSERT_EQ(texts.size(), c.card ? 8u : 6u) << c.name << " frame " << frames;
            EXPECT_EQ(texts[c.card ? 2 : 0].text, "PIPSA") << c.name;
            if (!c.card) continue;
            EXPECT_EQ(texts[0], (DrawnText{174, 134, HudFont, White, c.card})) << c.name;
            EXPECT_EQ(texts[1], (DrawnText{250, 214, HudFont, White, c.livesText})) << c.name;
            const KitCall& icon = Frame.calls[1];
            EXPECT_EQ(icon.op, OpDraw) << c.name;
            EXPECT_EQ(icon.handle, HeroSmallTiles[0]) << c.name;
            EXPECT_EQ(icon.x, 228.0) << c.name;
            EXPECT_EQ(icon.y, 224.0) << c.name;
            EXPECT_EQ(icon.scale, 2.0) << c.name;
        }
        EXPECT_EQ(frames, c.frames) << c.name;
        EXPECT_EQ(CurrentScene(), PrepareStage) << c.name;
        EXPECT_EQ(IntroClock, 0) << c.name;
        // Then one black frame while the stage is prepared.
        Step(0);
        EXPECT_EQ(FrameTexts().size(), 0u) << c.name;
        EXPECT_EQ(CurrentScene(), Play) << c.name;
    }
}

} // namespace
