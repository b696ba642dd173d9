// Each stage can be finished: the recorded runs play back through the sim
// and end on the next stage's intro card, and the closing room on the title,
// each exactly where its end lines say.
#include "scenes/scene.h"
#include "tests/support/run_sim.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StageReplays, EveryStageIsFinishedAndTheNextOneBegins)
{
    // World and stage as the game counts them, from 0: the goal of stage 3
    // of a world leads to its boss room, stage 4.
    const struct {
        const char* file;
        int nextWorld;
        int nextStage;
    } runs[] = {
        {"stage-1-1.txt", 0, 1}, {"stage-1-2.txt", 0, 2}, {"stage-1-3.txt", 0, 3},
        {"stage-2-1.txt", 1, 1}, {"stage-2-2.txt", 1, 2}, {"stage-2-3.txt", 1, 3},
        {"stage-3-1.txt", 2, 1}, {"stage-3-2.txt", 2, 2}, {"stage-3-3.txt", 2, 3},
    };
    for (const auto& r : runs) {
        const SimResult run = RunSim("--expect-end --dump last --input " + ReplayPath(r.file));
        ASSERT_EQ(run.status, 0) << run.out;
        const std::string& dump = run.out;
        EXPECT_EQ(DumpField(dump, "scene"), WorldIntro) << r.file << ": the replay ends on an intro card";
        EXPECT_EQ(DumpField(dump, "world"), r.nextWorld) << r.file;
        EXPECT_EQ(DumpField(dump, "stage"), r.nextStage) << r.file;
        EXPECT_GT(DumpField(dump, "lives"), 0) << r.file;
    }
}

TEST(StageReplays, TheClosingRoomLeadsBackToTheTitle)
{
    const SimResult run = RunSim("--expect-end --dump last --input " + ReplayPath("stage-4-1.txt"));
    ASSERT_EQ(run.status, 0) << run.out;
    const std::string& dump = run.out;
    EXPECT_EQ(DumpField(dump, "scene"), Title) << "the replay ends on the title";
    EXPECT_EQ(DumpField(dump, "world"), 0) << "a fresh run starts from the first world";
}

} // namespace
