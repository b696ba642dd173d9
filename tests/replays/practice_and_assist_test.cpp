// Runs whose header names their kind: a practice of one stage, and the
// assist switches. Each is played by the sim from its header alone, and
// the recorded runs show what each changes and what it leaves as it was.
#include "tests/replays/digest_compare.h"
#include "tests/support/run_sim.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReadText(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A recorded run with its `stage` line swapped for other header lines and
// its end lines left out (they are where the run ended as recorded).
std::string WithHeader(const std::string& name, const std::string& stageLine, const std::string& header)
{
    std::istringstream in(ReadText(ReplayPath(name)));
    std::string out;
    bool swapped = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("end ", 0) == 0) continue;
        if (line == stageLine) {
            out += header;
            swapped = true;
            continue;
        }
        out += line + "\n";
    }
    EXPECT_TRUE(swapped) << name << " has no line '" << stageLine << "'";
    return out;
}

std::string WriteRun(const std::string& name, const std::string& text)
{
    const std::string path = testing::TempDir() + name;
    std::ofstream(path) << text;
    return path;
}

// The --scenes lines' fields, one record a scene change.
struct SceneLine {
    int frame, scene, world, stage, lives, score, form;
};

std::vector<SceneLine> SceneLines(const std::string& out)
{
    std::vector<SceneLine> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("{\"frame\"", 0) != 0 || line.find("\"player\"") != std::string::npos) continue;
        lines.push_back({DumpField(line, "frame"), DumpField(line, "scene"), DumpField(line, "world"),
                         DumpField(line, "stage"), DumpField(line, "lives"), DumpField(line, "score"),
                         DumpField(line, "form")});
    }
    return lines;
}

// The digest's lines among the sim's other output.
std::vector<DigestStretchLine> DigestLinesOf(const std::string& out)
{
    std::vector<DigestStretchLine> lines;
    for (const DigestStretchLine& line : ReadDigestLines(out))
        if (line.first != 0) lines.push_back(line);
    return lines;
}

TEST(PracticeRuns, EachStageStartsFromItsStartWithFiveLivesAndTheFirstForm)
{
    const struct {
        const char* name;
        int world, stage;
        int playFrame; // the first play frame: the closing room's card is half as long
    } stages[] = {
        {"1-1", 0, 0, 123}, {"1-2", 0, 1, 123}, {"1-3", 0, 2, 123}, {"1-4", 0, 3, 123}, {"2-1", 1, 0, 123},
        {"2-2", 1, 1, 123}, {"2-3", 1, 2, 123}, {"2-4", 1, 3, 123}, {"3-1", 2, 0, 123}, {"3-2", 2, 1, 123},
        {"3-3", 2, 2, 123}, {"3-4", 2, 3, 123}, {"4-1", 3, 0, 63},
    };
    for (const auto& s : stages) {
        const std::string run =
            WriteRun(std::string("practice-") + s.name + ".txt",
                     std::string("seed 1\npractice ") + s.name + "\n" + std::to_string(s.playFrame) + " -\n");
        const SimResult sim = RunSim("--scenes --dump last --input " + run);
        ASSERT_EQ(sim.status, 0) << s.name << ": " << sim.out;
        const std::vector<SceneLine> scenes = SceneLines(sim.out);
        ASSERT_EQ(scenes.size(), 3u) << s.name << ": the card, the stage start, play\n" << sim.out;
        EXPECT_EQ(scenes[0].frame, 1) << s.name << ": the card follows the Load frame";
        EXPECT_EQ(scenes[0].scene, 98) << s.name;
        EXPECT_EQ(scenes[2].frame, s.playFrame) << s.name;
        EXPECT_EQ(scenes[2].scene, 100) << s.name;
        const std::string dump = sim.out.substr(sim.out.find("\"player\""));
        EXPECT_EQ(DumpField(dump, "world"), s.world) << s.name;
        EXPECT_EQ(DumpField(dump, "stage"), s.stage) << s.name;
        EXPECT_EQ(DumpField(dump, "lives"), 5) << s.name;
        EXPECT_EQ(DumpField(dump, "form"), 1) << s.name;
        EXPECT_EQ(DumpField(dump, "startX"), 146) << s.name << ": from the stage's start, no checkpoint";
        // Where a game's run reaching the stage starts her.
        const std::string inGame =
            WriteRun(std::string("stage-") + s.name + ".txt",
                     std::string("seed 1\nstage ") + s.name + "\n" + std::to_string(s.playFrame) + " -\n");
        const SimResult game = RunSim("--dump last --input " + inGame);
        ASSERT_EQ(game.status, 0) << game.out;
        EXPECT_EQ(DumpField(dump, "x"), DumpField(game.out, "x")) << s.name;
        EXPECT_EQ(DumpField(dump, "y"), DumpField(game.out, "y")) << s.name;
        EXPECT_EQ(DumpField(dump, "score"), 0) << s.name;
        EXPECT_EQ(DumpField(dump, "coins"), 0) << s.name;
    }
}

// The recorded runs of single stages played as practices: every frame's
// state the same as the stage's in a game up to the end of the goal's (or
// the boss's) sequence, the same stage time, and then the title instead of
// the next stage's card.
TEST(PracticeRuns, APracticePlaysItsStageAsAGameDoesAndEndsOnTheTitle)
{
    const struct {
        const char* file;
        const char* stage;
        const char* split;
    } runs[] = {
        {"stage-1-1.txt", "1-1", "stage 1-1 2238 frames 0:37.30\n"},
        {"boss-2-4.txt", "2-4", "stage 2-4 1673 frames 0:27.88\n"},
        {"stage-3-3.txt", "3-3", "stage 3-3 3762 frames 1:02.70\n"},
    };
    for (const auto& r : runs) {
        const std::string practice =
            WriteRun(std::string("practice-of-") + r.file,
                     WithHeader(r.file, std::string("stage ") + r.stage, std::string("practice ") + r.stage + "\n"));
        const SimResult game = RunSim("--digest --input " + ReplayPath(r.file));
        const SimResult played = RunSim("--digest --splits --scenes --input " + practice);
        ASSERT_EQ(game.status, 0) << game.out;
        ASSERT_EQ(played.status, 0) << played.out;
        EXPECT_NE(played.out.find(r.split), std::string::npos) << r.file << ": the stage's time as in a game\n"
                                                               << played.out;

        const std::vector<SceneLine> scenes = SceneLines(played.out);
        ASSERT_GE(scenes.size(), 5u) << played.out;
        const SceneLine& out = scenes[scenes.size() - 2];
        const SceneLine& title = scenes.back();
        EXPECT_EQ(out.scene, 1) << r.file << ": the title, not the next stage's card";
        EXPECT_EQ(title.scene, 10) << r.file;
        EXPECT_EQ(title.world * 4 + title.stage, 0) << r.file << ": the game's own stage again, 1-1 at its start";
        EXPECT_EQ(title.lives, 5) << r.file;
        EXPECT_EQ(title.score, 0) << r.file;

        // Frame by frame, the states agree until the frame that leaves the
        // stage for the title.
        const std::vector<DigestStretchLine> a = DigestLinesOf(game.out);
        const std::vector<DigestStretchLine> b = DigestLinesOf(played.out);
        long agreed = 0;
        for (size_t i = 0; i < a.size() && i < b.size() && a[i].first == b[i].first; i++)
            for (size_t at = 0; at + 6 <= a[i].frames.size() && at + 6 <= b[i].frames.size(); at += 6) {
                if (a[i].frames.compare(at, 3, b[i].frames, at, 3) != 0) goto parted;
                agreed = a[i].first + (long)(at / 6);
            }
    parted:
        EXPECT_EQ(agreed, out.frame - 1) << r.file << ": the states part only where the practice ends";
    }
}

// A practice chosen on the title part-way through a recording: the stage
// from its card at that frame, timed as in a game, and the title again after.
TEST(PracticeRuns, APracticeChosenPartWayStartsBeforeItsFrame)
{
    std::string run = WithHeader("stage-1-1.txt", "stage 1-1", "");
    const size_t wait = run.find("\n123 -\n");
    ASSERT_NE(wait, std::string::npos);
    run.replace(wait, 7, "\n100 -\npractice 1-1\n122 -\n");
    const SimResult sim = RunSim("--splits --scenes --input " + WriteRun("practice-part-way.txt", run));
    ASSERT_EQ(sim.status, 0) << sim.out;
    EXPECT_NE(sim.out.find("stage 1-1 2238 frames 0:37.30\n"), std::string::npos) << sim.out;
    const std::vector<SceneLine> scenes = SceneLines(sim.out);
    ASSERT_GE(scenes.size(), 6u) << sim.out;
    EXPECT_EQ(scenes[2].frame, 101) << "the card of 1-1 before frame 101\n" << sim.out;
    EXPECT_EQ(scenes[2].scene, 98) << sim.out;
    EXPECT_EQ(scenes.back().scene, 10) << "the title after the goal\n" << sim.out;
}

// Game over as recorded: five stones on her head. The switches that keep
// her lives and that keep her from harm each change that run, and the game
// speed, which is the window's pace alone, changes none of its frames.
TEST(AssistRuns, TheSwitchesChangeWhatHurtsHerAndWhatALifeCosts)
{
    const struct {
        const char* what;
        const char* header;
        int cards;     // intro cards shown
        int lowest;    // the fewest lives a card showed
        int lastScene; // where the run ended
    } cases[] = {
        {"as recorded", "", 5, 1, 10},
        {"at half speed", "assist speed 50\n", 5, 1, 10},
        {"with infinite lives", "assist infinite-lives\n", 6, 5, 100},
        {"invincible", "assist invincible\n", 1, 5, 100},
        {"with both", "assist invincible\nassist infinite-lives\n", 1, 5, 100},
    };
    for (const auto& c : cases) {
        const std::string run = WriteRun(
            "game-over-assisted.txt", WithHeader("game-over.txt", "stage 1-1", std::string("stage 1-1\n") + c.header));
        const SimResult sim = RunSim("--scenes --end-lines --input " + run);
        ASSERT_EQ(sim.status, 0) << c.what << ": " << sim.out;
        int cards = 0, lowest = 99;
        for (const SceneLine& s : SceneLines(sim.out)) {
            if (s.scene != 98) continue;
            cards++;
            lowest = std::min(lowest, s.lives);
        }
        EXPECT_EQ(cards, c.cards) << c.what << "\n" << sim.out;
        EXPECT_EQ(lowest, c.lowest) << c.what << "\n" << sim.out;
        EXPECT_NE(sim.out.find("end scene " + std::to_string(c.lastScene) + "\n"), std::string::npos) << c.what << "\n"
                                                                                                      << sim.out;
    }
}

TEST(AssistRuns, TheGameSpeedChangesNoFrame)
{
    const std::string run =
        WriteRun("stage-1-1-slow.txt", WithHeader("stage-1-1.txt", "stage 1-1", "stage 1-1\nassist speed 60\n"));
    const SimResult sim = RunSim("--digest --input " + run);
    ASSERT_EQ(sim.status, 0) << sim.out;
    EXPECT_EQ(sim.out, ReadText(ReplayPath("stage-1-1.digest")));
}

} // namespace
