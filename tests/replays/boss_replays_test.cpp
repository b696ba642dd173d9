// Each boss can be beaten: the recorded fights play back through the sim and
// end on the next world's intro card, exactly where their end lines say.
#include "scenes/scene.h"
#include "tests/support/run_sim.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(BossReplays, EveryBossIsBeatenAndTheNextWorldBegins)
{
    const struct {
        const char* file;
        int nextWorld;
    } fights[] = {{"boss-1-4.txt", 1}, {"boss-2-4.txt", 2}, {"boss-3-4.txt", 3}};
    for (const auto& f : fights) {
        const SimResult run = RunSim("--expect-end --dump last --input " + ReplayPath(f.file));
        ASSERT_EQ(run.status, 0) << run.out;
        const std::string& dump = run.out;
        EXPECT_EQ(DumpField(dump, "scene"), WorldIntro) << f.file << ": the replay ends on an intro card";
        EXPECT_EQ(DumpField(dump, "world"), f.nextWorld) << f.file;
        EXPECT_EQ(DumpField(dump, "stage"), 0) << f.file;
        EXPECT_GT(DumpField(dump, "lives"), 0) << f.file;
    }
}

} // namespace
