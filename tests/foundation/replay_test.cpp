// Replay files: what they accept and how they refuse the rest.
#include "recording/replay.h"

#include <gtest/gtest.h>

TEST(Replay, ReadsSeedStageAndCountedKeys)
{
    Replay r;
    std::string error;
    // The counts 3, 2, 1 and 1 make seven frames. The comment line and the text after a # on a
    // line add none.
    ASSERT_TRUE(ParseReplay("# a walk\nversion 1.0.0\nseed 7\nstage 2-3\n3 R\n2 RJX  # jump\n1 -\n1 UDLS\n", r, error))
        << error;
    EXPECT_TRUE(r.hasSeed);
    EXPECT_EQ(r.seed, 7u);
    EXPECT_TRUE(r.hasStage);
    // The text counts worlds and stages from one and the fields from zero, so 2-3 is world 1,
    // stage 2.
    EXPECT_EQ(r.world, 1);
    EXPECT_EQ(r.stage, 2);
    EXPECT_EQ(r.version, "1.0.0");
    // The letters of one field are ORed together: R 0x4, J 0x10 and X 0x20 give 0x34, and U 0x8, D
    // 0x1, L 0x2 and S 0x800 give 0x80B. A lone - is a frame with nothing held.
    const std::vector<uint32_t> expected = {0x4, 0x4, 0x4, 0x34, 0x34, 0, 0x80B};
    EXPECT_EQ(r.frames, expected);
}

// Blank lines count towards the line number, and keys held together must be one field: "3 R J" on
// the third line is refused there as having too many fields.
TEST(Replay, RefusesMalformedLinesWithTheirNumber)
{
    // The text is a std::string, not a char pointer, so that the case with a zero byte keeps its
    // whole length of five. The byte-order mark is a literal of its own because a hex escape runs
    // on through following hex digits and would take the 5 into it.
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
        // The whole message is compared, so a change of wording in the parser has to be made here
        // too.
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(Replay, AByteOrderMarkAtTheStartIsSkipped)
{
    Replay r;
    std::string error;
    // The mark must not become part of the first field, or the count would be refused. The literal
    // is split for the same reason as in the refusal table.
    ASSERT_TRUE(ParseReplay("\xEF\xBB\xBF"
                            "5 R\n",
                            r, error))
        << error;
    EXPECT_EQ(r.frames, std::vector<uint32_t>(5, 0x4));
    // A setting line after the mark is tried as well as a count line, since the first field is a
    // word there and not a number.
    ASSERT_TRUE(ParseReplay("\xEF\xBB\xBF"
                            "seed 9\n",
                            r, error))
        << error;
    EXPECT_EQ(r.seed, 9u);
}

TEST(Replay, StageNamesCountFromOne)
{
    // Starting from -1 shows that the zeros expected for 1-1 were written by the call.
    int world = -1, stage = -1;
    EXPECT_TRUE(ParseStageName("1-1", world, stage));
    EXPECT_EQ(world, 0);
    EXPECT_EQ(stage, 0);
    EXPECT_TRUE(ParseStageName("4-1", world, stage));
    EXPECT_EQ(world, 3);
    // World 4 has a single stage, so 4-1 is taken and 4-2 is not, though 1-2 would be.
    EXPECT_FALSE(ParseStageName("4-2", world, stage));
    EXPECT_FALSE(ParseStageName("0-1", world, stage));
    EXPECT_FALSE(ParseStageName("1-1x", world, stage));
}

// The run's kind in the header: each switch and a practice read back as the
// header text writes them, and a plain run's header says nothing at all.
TEST(Replay, HeaderCarriesTheRunsKind)
{
    // A practice is numbered 4 * world + stage, both from zero: 2-3 is 4 * 1 + 2 = 6 and 4-1 is
    // 12. Number 0 is the practice of 1-1, so WholeGame has to be a different value.
    const struct {
        RunKind kind;
        const char* header;
    } cases[] = {
        {RunKind{}, ""},
        {RunKind{4 * 1 + 2, FullSpeedPercent, false, false}, "practice 2-3\n"},
        {RunKind{4 * 3, FullSpeedPercent, false, false}, "practice 4-1\n"},
        {RunKind{WholeGame, 50, false, false}, "assist speed 50\n"},
        {RunKind{WholeGame, FullSpeedPercent, true, false}, "assist invincible\n"},
        {RunKind{WholeGame, FullSpeedPercent, false, true}, "assist infinite-lives\n"},
        {RunKind{0, 70, true, true}, "practice 1-1\nassist speed 70\nassist invincible\nassist infinite-lives\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RunKindHeaderText(c.kind), c.header);
        Replay r;
        std::string error;
        // The header text goes between the seed and the first frames, because the same lines after
        // a frame would be read as changes during the run and not as the run's kind.
        ASSERT_TRUE(ParseReplay(std::string("seed 3\n") + c.header + "4 R\n", r, error)) << c.header << error;
        EXPECT_EQ(r.kind, c.kind) << c.header;
        // A practice alone does not make a run assisted; a speed other than 100 or either of the
        // two switches does.
        EXPECT_EQ(RunIsAssisted(r.kind), c.kind.assistSpeedPercent != 100 || c.kind.invincible || c.kind.infiniteLives);
        EXPECT_EQ(r.frames.size(), 4u);
    }
}

TEST(Replay, RefusesABrokenRunKind)
{
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {"assist speed 40\n", "line 1: bad assist speed '40' (50 to 100 in steps of 10)"},
        {"assist speed 75\n", "line 1: bad assist speed '75' (50 to 100 in steps of 10)"},
        {"assist speed 110\n", "line 1: bad assist speed '110' (50 to 100 in steps of 10)"},
        {"assist speed\n", "line 1: bad assist speed '' (50 to 100 in steps of 10)"},
        {"assist speed -60\n", "line 1: bad assist speed '-60' (50 to 100 in steps of 10)"},
        {"assist speed 60\nassist speed 70\n", "line 2: assist speed given twice"},
        {"assist invincible\nassist invincible\n", "line 2: assist invincible given twice"},
        {"assist invincible yes\n", "line 1: expected assist invincible, on or off"},
        {"10 R\nassist speed 55\n", "line 2: bad assist speed '55' (50 to 100 in steps of 10)"},
        {"10 R\npractice 5-1\n", "line 2: bad practice '5-1'"},
        {"assist flying\n", "line 1: unknown assist 'flying' (speed, invincible or infinite-lives)"},
        {"assist\n", "line 1: expected assist and a switch"},
        {"assist speed 60 70\n", "line 1: expected assist and a switch"},
        {"practice 4-2\n", "line 1: bad practice '4-2'"},
        {"practice\n", "line 1: expected two fields"},
        {"practice 1-1\npractice 1-2\n", "line 2: practice given twice"},
        {"stage 1-1\npractice 1-2\n", "line 2: a practice starts at its own stage, without a stage line"},
        {"practice 1-2\nstage 1-1\n", "line 2: a practice starts at its own stage, without a stage line"},
    };
    for (const auto& c : cases) {
        Replay r;
        std::string error;
        EXPECT_FALSE(ParseReplay(c.text, r, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// After the first frame, a practice chosen and the switches changed are
// carried out before the next frame; the lines the window writes for each
// change read back as that change.
TEST(Replay, ChangesOfTheKindBeforeTheirFrames)
{
    Replay r;
    std::string error;
    // Frames count from one. Ten frames put the practice before frame 11, five more put the next
    // two lines before frame 16, and three more put the last before frame 19. The speed of 70
    // stands ahead of all frames, so it belongs to r.kind and is not among the four kindLines.
    ASSERT_TRUE(ParseReplay("seed 1\nassist speed 70\n10 R\npractice 2-1\n5 -\nassist invincible on\nassist speed "
                            "100\n3 J\nassist invincible off\n1 -\n",
                            r, error))
        << error;
    EXPECT_EQ(r.kind, (RunKind{WholeGame, 70, false, false}));
    ASSERT_EQ(r.kindLines.size(), 4u);
    EXPECT_EQ(r.kindLines[0].beforeFrame, 11u);
    EXPECT_TRUE(r.kindLines[0].startsPractice);
    // Each entry holds the complete kind after its line, not just the difference: practice 2-1 is
    // number 4, and the speed of 70 is carried over from the header.
    EXPECT_EQ(r.kindLines[0].kind, (RunKind{4, 70, false, false}));
    EXPECT_EQ(r.kindLines[1].beforeFrame, 16u);
    EXPECT_EQ(r.kindLines[1].kind, (RunKind{4, 70, true, false}));
    // Two lines before one frame stay two entries, the second built on the first, so invincible is
    // still on here.
    EXPECT_EQ(r.kindLines[2].beforeFrame, 16u);
    EXPECT_EQ(r.kindLines[2].kind, (RunKind{4, 100, true, false}));
    EXPECT_FALSE(r.kindLines[2].startsPractice);
    EXPECT_EQ(r.kindLines[3].beforeFrame, 19u);
    EXPECT_EQ(r.kindLines[3].kind, (RunKind{4, 100, false, false}));

    // Each step differs from the one before in exactly two settings, which gives two lines a step
    // and eight in all. Stage 7 is 4 * 1 + 3, or 2-4.
    const RunKind steps[] = {{WholeGame, 100, false, false},
                             {WholeGame, 50, true, false},
                             {7, 50, true, true},
                             {7, 90, false, true},
                             {7, 100, false, false}};
    std::string text = "1 -\n";
    // Step i is written after i single frames, so its lines belong before frame i + 1. The flag
    // for starting a practice is true only for step 2, where the stage goes from WholeGame to 7.
    for (size_t i = 1; i < std::size(steps); i++)
        text +=
            RunKindChangeText(steps[i - 1], steps[i], steps[i].practiceStage != steps[i - 1].practiceStage) + "1 -\n";
    ASSERT_TRUE(ParseReplay(text, r, error)) << text << error;
    // The same r held four entries from the first parse; eight here means that a parse replaces
    // them and does not add to them.
    ASSERT_EQ(r.kindLines.size(), 8u) << text;
    for (size_t i = 1; i < std::size(steps); i++) {
        // The lines of one step are applied one by one, so only the last entry before the frame
        // has the whole of the step.
        const KindLine* last = nullptr;
        for (const KindLine& line : r.kindLines)
            if (line.beforeFrame == i + 1) last = &line;
        ASSERT_NE(last, nullptr) << text;
        EXPECT_EQ(last->kind, steps[i]) << text;
    }
}
