// koble-pipsa-route: finds controls that take PIPSA from the start of a
// stage to the intro card of the next one (or, in the closing room, back to
// the title) and writes them as a replay for koble-pipsa-sim.
//
//   koble-pipsa-route W-S OUT.txt [--seed N] [--budget SECONDS] [--beam N]
#include "app/frame_loop.h"
#include "app/scene.h"
#include "app/title.h"
#include "hud/hud.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "stage/stage_globals.h"
#include "tools/route_finder/beam_search.h"
#include "tools/sim/replay.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Options {
    int world = 0;
    int stage = 0;
    std::string out;
    uint32_t seed = 1;
    SearchLimits limits;
};

int Usage(const char* why)
{
    std::fprintf(stderr,
                 "koble-pipsa-route: %s\n"
                 "usage: koble-pipsa-route W-S OUT.txt [--seed N] [--budget SECONDS] [--beam N]\n",
                 why);
    return 2;
}

int ParseOptions(int argc, char** argv, Options& o)
{
    if (argc < 3 || !ParseStageName(argv[1], o.world, o.stage)) return Usage("want a stage W-S and an output file");
    o.out = std::filesystem::absolute(argv[2]).string();
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        const long value = std::strtol(argv[i + 1], nullptr, 10);
        if (value <= 0) return Usage(("bad value for " + arg).c_str());
        if (arg == "--seed") o.seed = (uint32_t)value;
        else if (arg == "--budget") o.limits.seconds = (double)value;
        else if (arg == "--beam") o.limits.beamWidth = (int)value;
        else return Usage(("unknown option " + arg).c_str());
    }
    return (argc - 3) % 2 != 0 ? Usage("an option without its value") : 0;
}

// Runs one frame with the given controls and records them.
void Step(std::vector<uint32_t>& tape, uint32_t bits)
{
    HeadlessPadBits = bits;
    RunFrame();
    tape.push_back(bits);
}

// Runs frames with nothing held until the scene is `scene`, then one more,
// so the replay's last frame starts in it. False if it never comes.
bool WaitForScene(std::vector<uint32_t>& tape, int scene)
{
    for (int f = 0; f < 2000 && SceneId != scene; f++) Step(tape, 0);
    if (SceneId != scene) return false;
    Step(tape, 0);
    return true;
}

// The closing room: she hops by herself; once its texts have had their
// time, a fresh press of start leads back to the title.
bool LeaveClosingRoom(std::vector<uint32_t>& tape)
{
    while (StageClock <= 840) Step(tape, 0);
    Step(tape, KeyBits('S'));
    return WaitForScene(tape, Title);
}

// A replay line per run of equal frames, keys in the order U D L R J X S.
std::string KeyLetters(uint32_t bits)
{
    std::string keys;
    for (char k : std::string("UDLRJXS"))
        if (bits & KeyBits(k)) keys += k;
    return keys.empty() ? "-" : keys;
}

bool WriteReplay(const Options& o, const std::vector<uint32_t>& tape, bool finished)
{
    std::FILE* f = std::fopen(o.out.c_str(), "w");
    if (!f) return false;
    if (o.world == 3)
        std::fprintf(f, "# PIPSA hops in the closing room until its texts have had their time; start leads back "
                        "to the title.\n");
    else
        std::fprintf(f, "# PIPSA goes through WORLD %d-%d to the goal ball and on to the next intro card.\n",
                     o.world + 1, o.stage + 1);
    if (!finished) std::fprintf(f, "# unfinished: the search stopped before the end\n");
    std::fprintf(f, "seed %u\nstage %d-%d\n", o.seed, o.world + 1, o.stage + 1);
    for (size_t i = 0; i < tape.size();) {
        size_t j = i;
        while (j < tape.size() && tape[j] == tape[i]) j++;
        std::fprintf(f, "%zu %s\n", j - i, KeyLetters(tape[i]).c_str());
        i = j;
    }
    return std::fclose(f) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    Options o;
    if (const int bad = ParseOptions(argc, argv, o)) return bad;

    // The game runs from its own folder; the best score goes to a scratch file
    // so a player's is never touched.
    char scratch[] = "/tmp/koble-pipsa-route-XXXXXX";
    if (!mkdtemp(scratch) || chdir(GAME_DIR) != 0) {
        std::fprintf(stderr, "koble-pipsa-route: cannot prepare the game folder %s\n", GAME_DIR);
        return 1;
    }
    const std::string scoreFile = std::string(scratch) + "/SaveData.dat";
    TopScoreFile = scoreFile.c_str();
    if (StartGame() != 0) return 1;
    KitSeedRandom(o.seed);

    // As the sim does with a stage line: after the first frame, straight to
    // the stage's intro card, then on to its first play frame.
    std::vector<uint32_t> tape;
    Step(tape, 0);
    Player.world = o.world;
    Player.stage = o.stage;
    IntroClock = 0;
    SceneId = WorldIntro;
    while (SceneId != Play) Step(tape, 0);

    bool finished = false;
    if (o.world == 3) {
        finished = LeaveClosingRoom(tape);
    } else {
        const SearchResult found = SearchToGoal(o.limits);
        tape.insert(tape.end(), found.frames.begin(), found.frames.end());
        finished = found.reachedGoal && WaitForScene(tape, WorldIntro) && Player.lives > 0;
    }
    std::fprintf(stderr, "%s: %zu frames, lives %d\n", finished ? "finished" : "not finished", tape.size(),
                 Player.lives);
    const bool written = WriteReplay(o, tape, finished);
    StopGame();
    std::filesystem::remove_all(scratch);
    return finished && written ? 0 : 1;
}
