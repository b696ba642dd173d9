// The personal bests' files: written whole, read back the same, and a
// broken one left out and said, never taken for a best.
#include "app/personal_bests.h"
#include "app/run_timer.h"
#include "tests/support/own_home.h"
#include "tests/support/whole_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Three frames and three ghost places, because reading refuses a ghost whose length differs from
// its frame count. The places reach for the edges: a negative x, pictures -1 and 15 (16 is refused
// further down), and both facings.
PersonalBest SomeBest()
{
    PersonalBest best;
    best.kept = true;
    best.frames = 3;
    best.ghost = {{208, 300, 0, 1}, {-4, 0, 15, 0}, {6380, 999, -1, 1}};
    return best;
}

TEST(PersonalBests, WrittenAndReadBackWithTheirRecordingAndKeptApartByKind)
{
    const std::string place = (ThisTest().data / "koble-pipsa").string();
    const std::string bests = BestsFolder(place, false);
    // The second argument picks the folder, so the same stage name can have a best in each without
    // one replacing the other.
    EXPECT_NE(bests, BestsFolder(place, true));
    EXPECT_FALSE(ReadBest(bests, "1-1").kept) << "none yet";

    ASSERT_EQ(WriteBest(bests, "1-1", SomeBest(), "seed 1\n3 R\n"), 0);
    // A whole-game best carries no ghost, and reading must accept that. At sixty frames a second
    // 38059 frames are 634.3166 seconds, written 10:34.31: the hundredths are cut, where rounding
    // would give .32.
    PersonalBest game;
    game.kept = true;
    game.frames = 38059;
    ASSERT_EQ(WriteBest(bests, GameBestName, game, "seed 1\n"), 0);

    const PersonalBest read = ReadBest(bests, "1-1");
    ASSERT_TRUE(read.kept);
    EXPECT_EQ(read.frames, 3);
    ASSERT_EQ(read.ghost.size(), 3u);
    for (size_t i = 0; i < 3; i++) {
        EXPECT_EQ(read.ghost[i].x, SomeBest().ghost[i].x);
        EXPECT_EQ(read.ghost[i].y, SomeBest().ghost[i].y);
        EXPECT_EQ(read.ghost[i].picture, SomeBest().ghost[i].picture);
        EXPECT_EQ(read.ghost[i].facing, SomeBest().ghost[i].facing);
    }
    EXPECT_EQ(ReadText(fs::path(bests) / "1-1.run.txt"), "seed 1\n3 R\n");
    const std::string gameText = ReadText(fs::path(bests) / "game.best");
    // The line breaks on both sides hold the two lines to exactly this text and order. A longer
    // number or anything after the time would fail.
    EXPECT_NE(gameText.find("\nframes 38059\ntime 10:34.31\n"), std::string::npos) << gameText;
    EXPECT_EQ(ReadBest(bests, GameBestName).frames, 38059);
    EXPECT_FALSE(ReadBest(BestsFolder(place, true), "1-1").kept);
    // Nothing is left beside them from the replacing.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(bests)) files += entry.is_regular_file();
    // Two files for each of the two bests written above, the best itself and its recording. A
    // temporary file left in the folder would raise the count.
    EXPECT_EQ(files, 4);
}

// Each text is judged twice: as bare text, where the reason alone comes back, and as a file, where
// stderr must give the path, the same reason and that the best is left out. The longest time
// allowed is 24 * 60 * 60 * 60 = 5184000 frames, so 5184001 is the first one refused.
TEST(PersonalBests, ABrokenFileIsLeftOutAndSaid)
{
    const struct {
        const char* name;
        const char* text;
        const char* why;
    } cases[] = {
        {"empty", "", "no 'best 1-1' line"},
        {"another stage's", "best 1-2\nframes 10\n", "line 1: the best of 1-2, not of 1-1"},
        {"no frames", "best 1-1\ntime 0:01.00\n", "no frames line"},
        {"no frames at all", "best 1-1\nframes 0\n", "line 2: frames are a count from 1 to a day's"},
        {"frames in words", "best 1-1\nframes many\n", "line 2: frames are a count from 1 to a day's"},
        {"frames past a day", "best 1-1\nframes 5184001\n", "line 2: frames are a count from 1 to a day's"},
        {"a ghost short of its frames", "best 1-1\nframes 2\nghost 1 2 0 1\n", "its ghost has 1 frames, its time 2"},
        {"a ghost's picture out of range", "best 1-1\nframes 1\nghost 1 2 16 1\n",
         "line 3: a ghost line is x, y, picture and facing"},
        {"a ghost line cut short", "best 1-1\nframes 1\nghost 1 2 0\n",
         "line 3: a ghost line is x, y, picture and facing"},
        {"a ghost line too long", "best 1-1\nframes 1\nghost 1 2 0 1 9\n",
         "line 3: a ghost line is x, y, picture and facing"},
        {"a ghost far off", "best 1-1\nframes 1\nghost 99999999 2 0 1\n",
         "line 3: a ghost line is x, y, picture and facing"},
        {"an unknown line", "best 1-1\nframes 1\nrecord 7\n", "line 3: unknown line 'record'"},
        {"binary",
         "\x7f"
         "ELF\x02\x01\x01",
         "line 1: expected a name and one value"},
    };
    const fs::path bests = ThisTest().data / "bests";
    fs::create_directories(bests);
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(ReadBestText(c.text, "1-1", why).kept) << c.name;
        EXPECT_EQ(why, c.why) << c.name;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before ReadBest opens it. Binary mode keeps the bytes as the table has them.
        std::ofstream(bests / "1-1.best", std::ios::binary) << c.text;
        testing::internal::CaptureStderr();
        const PersonalBest read = ReadBest(bests.string(), "1-1");
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(read.kept) << c.name;
        EXPECT_NE(said.find((bests / "1-1.best").string() + ": " + c.why + "; the best is left out"), std::string::npos)
            << c.name << ": " << said;
        // A broken best is no best: any time beats it, and the next is kept.
        EXPECT_TRUE(BeatsBest(5184000, read)) << c.name;
    }
    // Windows line ends and comments are read as the game writes them.
    std::string why;
    // Two ghost lines go with the two frames, so the text is sound apart from what is tried here:
    // a carriage return taken as part of a value, or the # line taken for a name, would lose the
    // best.
    const PersonalBest crlf =
        ReadBestText("# mine\r\nbest 1-1\r\nframes 2\r\nghost 1 2 3 0\r\nghost 1 2 3 1\r\n", "1-1", why);
    EXPECT_TRUE(crlf.kept) << why;
}

TEST(PersonalBests, ABestThatCannotBeWrittenIsSaidAndTheOldOneStands)
{
    const fs::path place = ThisTest().data / "koble-pipsa";
    const std::string bests = BestsFolder(place.string(), false);
    ASSERT_EQ(WriteBest(bests, "2-2", SomeBest(), "run\n"), 0);
    // Its recording's name taken by a folder: the replace cannot happen.
    fs::remove(fs::path(bests) / "2-2.run.txt");
    // Something inside the folder keeps it from being removed as an empty one could be, so the
    // name stays taken whichever way the write tries to replace it.
    fs::create_directories(fs::path(bests) / "2-2.run.txt" / "in");
    PersonalBest better = SomeBest();
    better.frames = 1;
    // The ghost is cut to one place to match the one frame. The best is then valid in itself, and
    // the folder in the way is the only reason left for the write to fail.
    better.ghost.resize(1);
    testing::internal::CaptureStderr();
    EXPECT_NE(WriteBest(bests, "2-2", better, "better run\n"), 0);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cannot keep the best of 2-2 in " + bests), std::string::npos) << said;
    // Still 3 and not 1: the new time may not stand when its recording could not be put beside it.
    EXPECT_EQ(ReadBest(bests, "2-2").frames, 3);
}

// The sign says whether the run is behind (+) or ahead (-), and an even run shows +. 2238 against
// 2313 is 75 frames less, 1.25 seconds. One frame is 1.67 hundredths and shows as .01, since the
// rest is cut, not rounded.
TEST(PersonalBests, DifferencesAgainstABestInHundredthsCut)
{
    const struct {
        long frames, best;
        const char* shown;
    } cases[] = {
        {2238, 2313, "-0:01.25"}, {2268, 2238, "+0:00.50"}, {2238, 2238, "+0:00.00"},
        {2239, 2238, "+0:00.01"}, {38059, 2, "+10:34.28"},
    };
    for (const auto& c : cases) EXPECT_EQ(DifferenceText(c.frames, c.best), c.shown) << c.frames << " " << c.best;
}

} // namespace
