// Replay files: what they accept and how they refuse the rest.
#include "tools/sim/replay.h"

#include <gtest/gtest.h>

TEST(Replay, ReadsSeedStageAndCountedKeys)
{
    Replay r;
    std::string error;
    ASSERT_TRUE(ParseReplay("# a walk\nseed 7\nstage 2-3\n3 R\n2 RJX  # jump\n1 -\n1 UDLS\n", r, error)) << error;
    EXPECT_TRUE(r.hasSeed);
    EXPECT_EQ(r.seed, 7u);
    EXPECT_TRUE(r.hasStage);
    EXPECT_EQ(r.world, 1);
    EXPECT_EQ(r.stage, 2);
    const std::vector<uint32_t> expected = {0x4, 0x4, 0x4, 0x34, 0x34, 0, 0x80B};
    EXPECT_EQ(r.frames, expected);
}

TEST(Replay, RefusesMalformedLinesWithTheirNumber)
{
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"3 R\n2 Q\n", "line 2: unknown key 'Q'"},
        {"R 3\n", "line 1: bad count 'R'"},
        {"0 R\n", "line 1: bad count '0'"},
        {"-4 R\n", "line 1: bad count '-4'"},
        {"3\n", "line 1: expected two fields"},
        {"\n\n3 R J\n", "line 3: expected two fields"},
        {"seed -1\n", "line 1: bad seed '-1'"},
        {"stage 4-2\n", "line 1: bad stage '4-2'"},
        {"stage 1-5\n", "line 1: bad stage '1-5'"},
        {"99999999999 R\n", "line 1: bad count '99999999999'"},
    };
    for (const auto& c : cases) {
        Replay r;
        std::string error;
        EXPECT_FALSE(ParseReplay(c.text, r, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(Replay, StageNamesCountFromOne)
{
    int world = -1, stage = -1;
    EXPECT_TRUE(ParseStageName("1-1", world, stage));
    EXPECT_EQ(world, 0);
    EXPECT_EQ(stage, 0);
    EXPECT_TRUE(ParseStageName("4-1", world, stage));
    EXPECT_EQ(world, 3);
    EXPECT_FALSE(ParseStageName("4-2", world, stage));
    EXPECT_FALSE(ParseStageName("0-1", world, stage));
    EXPECT_FALSE(ParseStageName("1-1x", world, stage));
}
