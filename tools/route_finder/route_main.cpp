// koble-pipsa-route: finds controls that take PIPSA from the start of a
// stage to the intro card of the next one (or, in the closing room, back to
// the title) and writes them as a replay for koble-pipsa-sim. With `full`
// for the stage it plays the whole game from program start instead, stage
// after stage with what she carries, back to the title.
//
//   koble-pipsa-route W-S OUT.txt [--seed N] [--budget SECONDS] [--beam N]
//   koble-pipsa-route full OUT.txt [--seed N] [--budget SECONDS] [--beam N] [--tries DIR]
#include "app/frame_loop.h"
#include "app/savestate.h"
#include "app/top_score.h"
#include "hud/hud.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "recording/replay.h"
#include "scenes/scene.h"
#include "stage/stage_globals.h"
#include "tools/route_finder/beam_search.h"
#include "tools/sim/scratch_folder.h"
#include "tools/sim/whole_number.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Options {
    bool full = false; // the whole game from program start
    int world = 0;
    int stage = 0;
    std::string out;
    uint32_t seed = 1;
    SearchLimits limits;
    std::string tries; // a folder of stage replays tried before searching
};

int Usage(const char* why)
{
    std::fprintf(stderr,
                 "koble-pipsa-route: %s\n"
                 "usage: koble-pipsa-route W-S OUT.txt [--seed N] [--budget SECONDS] [--beam N]\n"
                 "       koble-pipsa-route full OUT.txt [--seed N] [--budget SECONDS] [--beam N] [--tries DIR]\n",
                 why);
    return 2;
}

// The numbers the options take, each whole and in its range, as the sim
// reads its own.
struct NumberOption {
    const char* name;
    unsigned long long least, most;
};
constexpr NumberOption NumberOptions[] = {
    {"--seed", 0, 0xFFFFFFFFull},
    {"--budget", 1, 60 * 60 * 24}, // seconds: a day at most
    {"--beam", 1, 1024},           // games kept a round, each a whole savestate
};

int ParseOptions(int argc, char** argv, Options& o)
{
    if (argc < 3) return Usage("want a stage W-S or full, and an output file");
    o.full = std::string(argv[1]) == "full";
    if (!o.full && !ParseStageName(argv[1], o.world, o.stage)) return Usage("want a stage W-S or full");
    std::error_code noFolder;
    o.out = std::filesystem::absolute(argv[2], noFolder).string();
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--tries") {
            o.tries = std::filesystem::absolute(argv[i + 1], noFolder).string();
            continue;
        }
        const NumberOption* option = nullptr;
        for (const NumberOption& n : NumberOptions)
            if (arg == n.name) option = &n;
        if (!option) return Usage(("unknown option " + arg).c_str());
        unsigned long long value = 0;
        if (!ReadWholeNumber(argv[i + 1], option->least, option->most, value))
            return Usage(
                ("bad " + arg + ", want " + std::to_string(option->least) + " to " + std::to_string(option->most))
                    .c_str());
        if (arg == "--seed") o.seed = (uint32_t)value;
        else if (arg == "--budget") o.limits.seconds = (double)value;
        else o.limits.beamWidth = (int)value;
    }
    if (noFolder) return Usage(("cannot tell the working folder: " + noFolder.message()).c_str());
    return (argc - 3) % 2 != 0 ? Usage("an option without its value") : 0;
}

// Frames run by Step, and the count when the last intro card came up.
size_t StepsRun;
size_t IntroCameAt;

// Runs one frame with the given controls and records them.
void Step(std::vector<uint32_t>& tape, uint32_t bits)
{
    const int scene = SceneId;
    HeadlessPadBits = bits;
    RunFrame();
    tape.push_back(bits);
    StepsRun++;
    if (scene != WorldIntro && SceneId == WorldIntro) IntroCameAt = StepsRun;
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
    if (o.full)
        std::fprintf(f, "# PIPSA plays the whole game from the title: every stage and boss with what she carries, "
                        "the closing room, and back to the title.\n");
    else if (o.world == ClosingRoomWorld)
        std::fprintf(f, "# PIPSA hops in the closing room until its texts have had their time; start leads back "
                        "to the title.\n");
    else
        std::fprintf(f, "# PIPSA goes through WORLD %d-%d to the Kusudama and on to the next intro card.\n",
                     o.world + 1, o.stage + 1);
    if (!finished) std::fprintf(f, "# unfinished: the search stopped before the end\n");
    std::fprintf(f, "seed %u\n", o.seed);
    if (!o.full) std::fprintf(f, "stage %d-%d\n", o.world + 1, o.stage + 1);
    for (size_t i = 0; i < tape.size();) {
        size_t j = i;
        while (j < tape.size() && tape[j] == tape[i]) j++;
        std::fprintf(f, "%zu %s\n", j - i, KeyLetters(tape[i]).c_str());
        i = j;
    }
    return std::fclose(f) == 0;
}

// The recorded run of the stage she is in, from `dir`, when there is one.
bool ReadTry(const std::string& dir, std::vector<uint32_t>& frames)
{
    const char* kind = Player.stage == 3 ? "boss" : "stage";
    const std::string path =
        dir + "/" + kind + "-" + std::to_string(Player.world + 1) + "-" + std::to_string(Player.stage + 1) + ".txt";
    Replay replay;
    std::string error;
    if (!ReadReplayFile(path, replay, error)) return false;
    frames = replay.frames;
    return true;
}

// Plays a stage replay's controls from its first play frame on, from the
// game as it stands; kept only when she reaches the goal without a miss.
// `lead` is how many frames that replay spent before its first play frame.
bool PlayTry(const std::vector<uint32_t>& frames, size_t lead, std::vector<uint32_t>& tape)
{
    GameSnapshot start;
    SaveGame(start);
    const int lives = Player.lives;
    std::vector<uint32_t> played;
    for (size_t i = lead; i < frames.size() && Player.stageClear == 0; i++) {
        Step(played, frames[i]);
        if (Player.missState != 0 || Player.lives < lives) break;
    }
    if (Player.stageClear != 0 && Player.missState == 0 && Player.lives == lives) {
        tape.insert(tape.end(), played.begin(), played.end());
        return true;
    }
    RestoreGame(start);
    return false;
}

// Searches from the game as it stands, keeping more games in each round
// every time a search gives up; the frames found go on the tape.
bool SearchWiderAndWider(SearchLimits limits, std::vector<uint32_t>& tape)
{
    GameSnapshot start;
    SaveGame(start);
    for (int attempt = 0; attempt < 3; attempt++, limits.beamWidth *= 2) {
        RestoreGame(start);
        const SearchResult found = SearchToGoal(limits);
        if (found.reachedGoal) {
            tape.insert(tape.end(), found.frames.begin(), found.frames.end());
            return true;
        }
        std::fprintf(stderr, "searching again, keeping %d games a round\n", 2 * limits.beamWidth);
    }
    return false;
}

// The whole game from program start, picking up from `o.out` when an
// earlier run left it there; written again after every stage, so a long
// search stopped half-way keeps what it found.
bool PlayFullGame(const Options& o)
{
    std::vector<uint32_t> tape;
    {
        Replay earlier;
        std::string error;
        if (ReadReplayFile(o.out, earlier, error) && !earlier.hasStage && earlier.seed == o.seed) {
            for (uint32_t bits : earlier.frames) Step(tape, bits);
            std::fprintf(stderr, "picked up %zu frames: WORLD %d-%d, lives %d, score %d\n", tape.size(),
                         Player.world + 1, Player.stage + 1, Player.lives, Player.score);
        }
    }
    if (tape.empty()) {
        if (!WaitForScene(tape, Title)) return false;
        Step(tape, KeyBits('S'));
    }
    for (;;) {
        if (SceneId != Play) {
            if (SceneId != WorldIntro && !WaitForScene(tape, WorldIntro)) return false;
            while (SceneId != Play) Step(tape, 0);
            WriteReplay(o, tape, false);
        }
        // A stage replay starts with its load frame and its intro card.
        const size_t lead = 1 + StepsRun - IntroCameAt;
        std::fprintf(stderr, "WORLD %d-%d from frame %zu: lives %d, score %d, coins %d, form %d\n", Player.world + 1,
                     Player.stage + 1, tape.size(), Player.lives, Player.score, Player.coins, Player.form);
        if (InClosingRoom(Player)) return LeaveClosingRoom(tape) && WriteReplay(o, tape, true);
        std::vector<uint32_t> recorded;
        if (!o.tries.empty() && ReadTry(o.tries, recorded) && PlayTry(recorded, lead, tape)) {
            std::fprintf(stderr, "the stage's own replay still finishes it\n");
        } else if (!SearchWiderAndWider(o.limits, tape)) {
            return false;
        }
        if (!WaitForScene(tape, WorldIntro) || Player.lives <= 0) return false;
    }
}

} // namespace

int main(int argc, char** argv)
{
    Options o;
    if (const int bad = ParseOptions(argc, argv, o)) return bad;

    // The game runs from its own folder; the best score goes to a scratch
    // folder, so a player's is never touched.
    std::string error;
    if (!UseScratchFolder("route", error)) {
        std::fprintf(stderr, "koble-pipsa-route: %s\n", error.c_str());
        return 1;
    }
    if (chdir(GAME_DIR) != 0) {
        std::fprintf(stderr, "koble-pipsa-route: cannot enter the game folder %s: %s\n", GAME_DIR,
                     std::strerror(errno));
        return 1;
    }
    if (StartGame() != 0) return 1;
    KitSeedRandom(o.seed);

    if (o.full) {
        const bool finished = PlayFullGame(o);
        std::fprintf(stderr, "%s: WORLD %d-%d, lives %d, score %d\n", finished ? "finished" : "not finished",
                     Player.world + 1, Player.stage + 1, Player.lives, Player.score);
        StopGame();
        return finished ? 0 : 1;
    }

    // As the sim does with a stage line: after the first frame, straight to
    // the stage's intro card, then on to its first play frame.
    std::vector<uint32_t> tape;
    Step(tape, 0);
    Player.world = o.world;
    Player.stage = o.stage;
    GoToWorldIntro();
    while (SceneId != Play) Step(tape, 0);

    bool finished = false;
    if (o.world == ClosingRoomWorld) {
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
    return finished && written ? 0 : 1;
}
