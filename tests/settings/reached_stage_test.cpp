// reached.txt: the furthest stage a game has reached, which the practice
// list offers. Read and refused line by line, raised by a whole game's intro
// card only, written whole and read back on the next start.
#include "app/reached_stage.h"
#include "scenes/scene.h"
#include "stage/player_state.h"
#include "stage/run_kind.h"
#include "tests/support/own_home.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

// Checks how the furthest stage is read from text, raised during play and kept on disk. A stage is
// one number, four to a world and counted from 0, so 2-3 is 1 * 4 + 2 = 6 and 4-1 is 12.
// ReadReachedText works on plain strings, while NoteReachedStage and ReadReachedStage share the
// globals ReachedStage and ReachedStageFile.
TEST(ReachedStage, ReadsTheFurthestStageAndRefusesTheRest)
{
    const struct {
        const char* text;
        int32_t reached;
        const char* report;
    } cases[] = {
        {"", 0, ""},
        {"reached = 2-3\n", 6, ""},
        {"# mine\r\nreached = 4-1\r\n", 12, ""},
        {"reached = 1-4\nreached = 1-2\n", 3, ""},
        {"reached = 4-2\n", 0, "r:1: expected 'reached = W-S' (1-1 .. 4-1)\n"},
        {"reached = 0-1\n", 0, "r:1: expected 'reached = W-S' (1-1 .. 4-1)\n"},
        {"reached=2-3\nreached = 1-3\n", 2, "r:1: expected 'reached = W-S' (1-1 .. 4-1)\n"},
        {"\x01\x02\x03", 0, "r:1: expected 'reached = W-S' (1-1 .. 4-1)\n"},
    };
    // The furthest good line wins, not the last: 1-4 and then 1-2 gives 3. A refused line is
    // reported and the lines after it still count.
    for (const auto& c : cases) {
        std::string report;
        EXPECT_EQ(ReadReachedText(c.text, "r", report), c.reached) << c.text;
        EXPECT_EQ(report, c.report) << c.text;
    }
    for (int32_t stage = 0; stage < PracticeStageCount; stage++) {
        std::string report;
        EXPECT_EQ(ReadReachedText(ReachedText(stage), "r", report), stage);
        EXPECT_EQ(report, "");
    }
}

TEST(ReachedStage, AWholeGamesCardRaisesItAndAPracticeDoesNot)
{
    const std::string file = (ThisTest().data / "reached.txt").string();
    ReachedStageFile = file;
    ReadReachedStage();
    EXPECT_EQ(ReachedStage, 0) << "no file: 1-1 alone";
    PlayerState p{};
    p.world = 1;
    p.stage = 1;
    SceneId = Play;
    NoteReachedStage(p);
    EXPECT_EQ(ReachedStage, 0) << "only as the stage's card comes up";
    SceneId = WorldIntro;
    NoteReachedStage(p);
    // World 1, stage 1 is 1 * 4 + 1 = 5, written as 2-2. The file is read straight afterwards, so
    // the raise itself must have saved it.
    EXPECT_EQ(ReachedStage, 5);
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\nreached = 2-2\n"), std::string::npos) << text;

    // World 2, stage 0 is number 8, further than 5, so only the practice can be what holds it
    // back.
    CurrentRunKind.practiceStage = 8;
    p.world = 2;
    p.stage = 0;
    NoteReachedStage(p);
    EXPECT_EQ(ReachedStage, 5) << "a practice reaches nothing";
    // Back to a whole game, so that the next check depends on the earlier stage alone.
    CurrentRunKind = RunKind{};
    p.world = 0;
    NoteReachedStage(p);
    EXPECT_EQ(ReachedStage, 5) << "an earlier stage keeps the furthest";
    // Cleared first, so the 5 must come from the file.
    ReachedStage = 0;
    ReadReachedStage();
    EXPECT_EQ(ReachedStage, 5) << "the next start reads it back";
    // There is no fixture to tidy up, so the test resets these globals itself.
    ReachedStageFile = "";
    ReachedStage = 0;
}

} // namespace
