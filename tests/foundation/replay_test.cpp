// Replay files: what they accept and how they refuse the rest.
#include "tools/sim/replay.h"

#include <gtest/gtest.h>

TEST(Replay, ReadsSeedStageAndCountedKeys)
{
    Replay r;
    std::string error;
    ASSERT_TRUE(ParseReplay("# a walk\nversion 1.0.0\nseed 7\nstage 2-3\n3 R\n2 RJX  # jump\n1 -\n1 UDLS\n", r, error))
        << error;
    EXPECT_TRUE(r.hasSeed);
    EXPECT_EQ(r.seed, 7u);
    EXPECT_TRUE(r.hasStage);
    EXPECT_EQ(r.world, 1);
    EXPECT_EQ(r.stage, 2);
    EXPECT_EQ(r.version, "1.0.0");
    const std::vector<uint32_t> expected = {0x4, 0x4, 0x4, 0x34, 0x34, 0, 0x80B};
    EXPECT_EQ(r.frames, expected);
}

TEST(Replay, RefusesMalformedLinesWithTheirNumber)
{
    const struct {
        std::string text;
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
        {"version 1.0.0-rc1\n", "line 1: bad version '1.0.0-rc1'"},
        {"version .1\n", "line 1: bad version '.1'"},
        {"version 1.0.0.0.0.0.0.0.0\n", "line 1: bad version '1.0.0.0.0.0.0.0.0'"},
        {"99999999999 R\n", "line 1: bad count '99999999999'"},
        // Bytes a terminal would act on are shown escaped, never raw.
        {std::string("2\0 R\n", 5), "line 1: bad count '2\\x00'"},
        {"2 R\x1b[2J\n", "line 1: unknown key '\\x1b'"},
        {"seed 7\x7f\n", "line 1: bad seed '7\\x7f'"},
        {"stage 1-\xc3\xa9\n", "line 1: bad stage '1-\\xc3\\xa9'"},
        // A byte-order mark counts only at the very start of the file.
        {"1 R\n\xEF\xBB\xBF"
         "5 R\n",
         "line 2: bad count '\\xef\\xbb\\xbf5'"},
    };
    for (const auto& c : cases) {
        Replay r;
        std::string error;
        EXPECT_FALSE(ParseReplay(c.text, r, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(Replay, AByteOrderMarkAtTheStartIsSkipped)
{
    Replay r;
    std::string error;
    ASSERT_TRUE(ParseReplay("\xEF\xBB\xBF"
                            "5 R\n",
                            r, error))
        << error;
    EXPECT_EQ(r.frames, std::vector<uint32_t>(5, 0x4));
    ASSERT_TRUE(ParseReplay("\xEF\xBB\xBF"
                            "seed 9\n",
                            r, error))
        << error;
    EXPECT_EQ(r.seed, 9u);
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
