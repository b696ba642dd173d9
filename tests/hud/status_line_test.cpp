// The status line and the large texts: every item at its point, font and
// colour, the formats of the numbers, and the turning coin.
#include "app/load_assets.h"
#include "hud/hud.h"
#include "tests/hud/game_driver.h"
#include "tests/support/scene_name.h"

#include <algorithm>

namespace {

// The HUD of one state, drawn alone into an empty frame record.
std::vector<DrawnText> HudTexts(const PlayerState& p)
{
    // NumbersAndStageNamesInTheirFormats calls this once per case with no frame run in between, so
    // calls left from the case before would add to its count of six texts.
    ClearFrameRecord();
    DrawHud(p);
    // FrameTexts skips the image draws and checks that both scales of a text are 2.
    return FrameTexts();
}

// The value initialisation leaves the other fields zero, so world 0 and stage 0 read "1-1" on the
// status line.
PlayerState GameStart()
{
    PlayerState p{};
    p.lives = 5;
    p.form = 1;
    return p;
}

TEST(StatusLine, EveryItemInItsOrderPlaceFontAndColour)
{
    BootGame(NoScoreFile);
    // The handles are compared with these same table entries below, so an image that failed to
    // load could otherwise match itself.
    ASSERT_GT(HeroSmallTiles[0], 0);
    ASSERT_GT(ChipTiles[28], 0);
    SceneId = Play;
    ClearFrameRecord();
    // The coin's tile depends on this clock: the one DrawHud below brings it to 1, which still
    // shows ChipTiles[28].
    HudClock = 0;
    PlayerState p = GameStart();
    p.score = 4321;
    p.coins = 7;
    // World and stage count from 0 here and from 1 on screen: 1 and 2 are drawn as "2-3".
    p.world = 1;
    p.stage = 2;
    DrawHud(p);
    EXPECT_EQ(HudClock, 1);
    // The 0 and "" in the image rows are fillers; colour and text are compared for OpText only.
    struct Item {
        KitOp op;
        int x, y;
        int handle; // font or image
        uint32_t colour;
        const char* text;
    } const expected[] = {
        {OpText, 30, 10, HudFont, Rose, "PIPSA"},    {OpText, 30, 35, HudFont, White, "004321"},
        {OpDraw, 173, 31, HeroSmallTiles[0], 0, ""}, {OpText, 190, 20, HudFont, White, "×05"},
        {OpDraw, 283, 31, ChipTiles[28], 0, ""},     {OpText, 300, 20, HudFont, White, "×07"},
        {OpText, 382, 10, HudFont, Rose, "WORLD"},   {OpText, 407, 35, HudFont, White, "2-3"},
    };
    // Stops the test on a wrong count, so the loop cannot index past the end of expected.
    ASSERT_EQ(Frame.count, (int)std::size(expected));
    for (int i = 0; i < Frame.count; i++) {
        const KitCall& c = Frame.calls[i];
        const Item& e = expected[i];
        EXPECT_EQ(c.op, e.op) << "item " << i;
        EXPECT_EQ(c.x, e.x) << "item " << i;
        EXPECT_EQ(c.y, e.y) << "item " << i;
        EXPECT_EQ(c.handle, e.handle) << "item " << i;
        EXPECT_EQ(c.scale, 2.0) << "item " << i;
        if (e.op == OpText) {
            EXPECT_EQ(c.colour, e.colour) << "item " << i;
            EXPECT_STREQ(RecordedText(c), e.text) << "item " << i;
        } else {
            EXPECT_EQ(c.angle, 0.0) << "item " << i;
            EXPECT_EQ(c.transparent, 1) << "item " << i;
            EXPECT_EQ(c.mirror, 0) << "item " << i;
        }
    }
    // Font handles count from 1, hence the index one lower.
    EXPECT_EQ(Fonts[HudFont - 1].size, 11);
    EXPECT_EQ(Fonts[MessageFont - 1].size, 14);
}

TEST(StatusLine, NumbersAndStageNamesInTheirFormats)
{
    BootGame(NoScoreFile);
    struct Case {
        const char* name;
        int32_t score, lives, coins, world, stage;
        // The widths are minimums: score 15 becomes "000015" and 5 lives "×05", but 100 lives take
        // three digits. World 3, stage 0 reads "3-4", the same as world 2, stage 3.
        const char* texts[4]; // score, lives, coins, world and stage
    } const cases[] = {
        {"game start", 0, 5, 0, 0, 0, {"000000", "×05", "×00", "1-1"}},
        {"top of the counters", 999999, 12, 99, 1, 1, {"999999", "×12", "×99", "2-2"}},
        {"last life, a hundred lives", 15, 100, 3, 2, 2, {"000015", "×100", "×03", "3-3"}},
        {"boss room of the last world", 0, 1, 0, 2, 3, {"000000", "×01", "×00", "3-4"}},
        {"closing room", 123456, 5, 0, 3, 0, {"123456", "×05", "×00", "3-4"}},
    };
    for (const Case& c : cases) {
        PlayerState p = GameStart();
        p.score = c.score;
        p.lives = c.lives;
        p.coins = c.coins;
        p.world = c.world;
        p.stage = c.stage;
        const std::vector<DrawnText> texts = HudTexts(p);
        // Indices 0 and 4 are the labels PIPSA and WORLD, which do not change with the numbers and
        // are not compared here.
        ASSERT_EQ(texts.size(), 6u) << c.name;
        EXPECT_EQ(texts[1].text, c.texts[0]) << c.name;
        EXPECT_EQ(texts[2].text, c.texts[1]) << c.name;
        EXPECT_EQ(texts[3].text, c.texts[2]) << c.name;
        EXPECT_EQ(texts[5].text, c.texts[3]) << c.name;
    }
}

// The large texts one real frame of the scene draws, with the record set as
// the case says; a Play frame runs on the stage the record names.
TEST(StatusLine, LargeTextsShowInTheirStatesOnly)
{
    BootGame(NoScoreFile);
    const DrawnText gameOver{170, 200, MessageFont, Rose, "GAME OVER"};
    const DrawnText pause{212, 184, MessageFont, White, "PAUSE"};
    const DrawnText congratulations{104, 150, MessageFont, White, "CONGRATULATIONS!"};
    const DrawnText questOver{94, 190, MessageFont, White, "YOUR QUEST IS OVER."};
    // Serves as the filter for a frame's texts. DrawnText compares point, font, colour and words
    // together, so a large text that moved or changed colour drops out of shown and fails its
    // case.
    const std::vector<DrawnText> large = {gameOver, pause, congratulations, questOver};
    struct Case {
        const char* name;
        int32_t missState, paused, world, scene;
        std::vector<DrawnText> large;
    } const cases[] = {
        {"playing", Playing, 0, 0, Play, {}},
        {"losing a life", LosingLife, 0, 0, Play, {}},
        {"game over", GameOverShown, 0, 1, Play, {gameOver}},
        {"paused", Playing, 1, 2, Play, {pause}},
        {"closing room", Playing, 0, 3, Play, {congratulations, questOver}},
        {"closing room's black card", Playing, 0, 3, WorldIntro, {}},
        {"title after reaching the closing room", Playing, 0, 3, Title, {}},
    };
    for (const Case& c : cases) {
        // A fresh record for each case, so a pause or game over does not carry into the next one.
        Player = GameStart();
        Player.world = c.world;
        if (c.scene == Play) {
            // One frame of PrepareStage sets up the stage of Player.world before a Play frame runs
            // on it.
            SceneId = PrepareStage;
            Step(0);
        }
        // Set after the preparing frame, which therefore runs with both fields still zero.
        Player.missState = c.missState;
        Player.paused = c.paused;
        SceneId = c.scene;
        Step(0);
        std::vector<DrawnText> shown;
        for (const DrawnText& t : FrameTexts())
            if (std::find(large.begin(), large.end(), t) != large.end()) shown.push_back(t);
        // shown keeps the drawing order, so CONGRATULATIONS! must be drawn before YOUR QUEST IS
        // OVER.
        EXPECT_EQ(shown, c.large) << c.name;
    }
}

TEST(StatusLine, CoinTurnsEverySixteenDrawnFramesAcrossScenes)
{
    BootGame(NoScoreFile);
    // With equal handles a turn of the coin could not be seen.
    ASSERT_NE(ChipTiles[28], ChipTiles[29]);
    EXPECT_EQ(HudClock, 0);
    // EnterTitle draws nothing; then the title with a press in its first
    // frame, then the intro card: 229 status lines, counted without a break.
    std::vector<int> tiles;
    for (int frame = 0; frame < 230; frame++) {
        Step(frame == 1 ? StartBit : 0);
        for (int i = 0; i < Frame.count; i++) {
            const KitCall& c = Frame.calls[i];
            // The coin is known by its point alone; its handle is what gets recorded.
            if (c.op == OpDraw && c.x == 283 && c.y == 31) tiles.push_back(c.handle);
        }
    }
    EXPECT_EQ(CurrentScene(), WorldIntro);
    ASSERT_EQ(tiles.size(), 229u);
    EXPECT_EQ(HudClock, 229);
    // 15 frames of the first tile (the clock counts from 1), then turns of 16.
    std::vector<int> expected(15, ChipTiles[28]);
    // At size 15, 15 / 16 is 0, so sixteen of ChipTiles[29] follow; at 31 the quotient is 1 and
    // ChipTiles[28] returns.
    while (expected.size() < tiles.size())
        expected.insert(expected.end(), 16, expected.size() / 16 % 2 == 0 ? ChipTiles[29] : ChipTiles[28]);
    // Whole turns overshoot: 15 + 14 * 16 is 239, cut back to 229.
    expected.resize(tiles.size());
    EXPECT_EQ(tiles, expected);
}

} // namespace
