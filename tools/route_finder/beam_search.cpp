#include "tools/route_finder/beam_search.h"

#include "app/frame_loop.h"
#include "app/savestate.h"
#include "enemies/enemy_pool.h"
#include "hero/stones.h"
#include "objects/object_pool.h"
#include "platform/headless/headless.h"
#include "recording/replay.h"
#include "stage/stage_globals.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>
#include <memory>
#include <unordered_set>

namespace {

// One short burst of controls: `keys` held every frame, jump held for the
// first `jumpFrames`, at least `frames` long, and for a jump on until she lands.
struct Macro {
    const char* keys;
    int jumpFrames;
    int frames;
};

// The moves tried from every kept game: running and walking, waiting,
// stepping back out from under a stone, and jumps of three heights.
const Macro Macros[] = {
    {"RX", 0, 16}, {"R", 0, 16}, {"", 0, 16},  {"L", 0, 12}, {"LX", 0, 24}, {"RX", 4, 1}, {"RX", 12, 1},
    {"RX", 30, 1}, {"R", 6, 1},  {"R", 30, 1}, {"", 4, 1},   {"", 30, 1},   {"L", 30, 1},
};
constexpr int MacroCount = (int)(sizeof Macros / sizeof Macros[0]);
// A jump that has not landed by then (she fell off a ledge) ends anyway.
constexpr int LongestMacro = 90;
// How many rounds the search goes back when every move loses a life.
constexpr int BackOff = 4;

uint32_t Bits(const char* keys)
{
    uint32_t bits = 0;
    for (const char* k = keys; *k; k++) bits |= KeyBits(*k);
    return bits;
}

// Plays one macro from the current game, appending its pad bits to `out`.
// Stops early once she is losing a life or the goal is hit.
void PlayMacro(const Macro& m, std::vector<uint32_t>& out)
{
    const uint32_t hold = Bits(m.keys), jump = KeyBits('J');
    for (int f = 0; f < LongestMacro; f++) {
        HeadlessPadBits = hold | (f < m.jumpFrames ? jump : 0);
        RunFrame();
        out.push_back(HeadlessPadBits);
        if (Player.missState != 0 || Player.stageClear != 0) return;
        const bool landed = m.jumpFrames == 0 || (f >= m.jumpFrames && Player.airState == OnGround);
        if (f + 1 >= m.frames && landed) return;
    }
}

// How far the fight has come: nothing before the boss shows, then more for
// every point of its gauge gone, far above any step to the right. In the
// dark room stones hurt the boss only with the lights on, so every lamp lit
// counts, and the lights on count more.
double BossProgress()
{
    for (const EnemyRecord& e : EnemyPool) {
        if (e.active != EnemyAlive || e.kind < JumpBoss) continue;
        int lampsLit = 0;
        for (const ObjectRecord& o : ObjectPool) lampsLit += o.active == 1 && o.kind == LampOn;
        const double light = DarkFlag == 0 ? 1500.0 : 300.0 * lampsLit;
        return 100000.0 - 2000.0 * e.hp + light;
    }
    return 0.0;
}

// How far on she is: how far right she stands, until a boss shows; from
// then on how much of its gauge is gone.
double Progress()
{
    const double boss = BossProgress();
    return boss > 0.0 ? boss : Player.x;
}

// How good the current game is: how far on she is, her size (a hit
// shrinks her), and the stones above. A stone waiting away from her will
// open whatever is there, or fall on the boss; one about to drop on her
// head costs more than a step back.
double Value(int livesAtStart)
{
    if (Player.lives < livesAtStart || Player.missState != 0) return -1e18;
    if (Player.stageClear != 0) return 1e12;
    double v = Progress() + 150.0 * (Player.form - 1) - 150.0 * Player.hurt;
    int waiting = 0;
    for (const StoneRecord& s : StonePool) {
        if (s.active != 1 || s.state != 0 || s.thrown != 0) continue;
        const bool overHer = std::fabs(s.x - Player.x) < 48.0;
        if (overHer && s.age > 50) v -= 150.0;
        if (!overHer) waiting++;
    }
    return v + 60.0 * std::min(waiting, 2);
}

// Games that differ only by a few pixels count as one, so the kept few
// spread over different places and different stones in the air.
uint64_t Key()
{
    int waiting = 0;
    for (const StoneRecord& s : StonePool) waiting += s.active == 1 && s.state == StoneFalling;
    return (uint64_t)((int)Player.x / 8) | (uint64_t)((int)Player.y / 8) << 12 |
           (uint64_t)(Player.airState != 0) << 20 | (uint64_t)Player.form << 21 | (uint64_t)std::min(waiting, 3) << 23 |
           (uint64_t)(ScrollX / 32) << 25 | (uint64_t)(DarkFlag != 0) << 40;
}

// The ways on tried from a game to see where it can lead: straight on, or
// first out from under her stones and waiting for them to open the way.
const Macro Continuations[][3] = {
    {{"RX", 0, 60}},
    {{"", 0, 100}, {"RX", 0, 60}},
    {{"LX", 0, 24}, {"", 0, 90}, {"RX", 0, 60}},
};

// The furthest x she reaches unhurt on any of the continuations from `game`.
// Leaves the game wherever the last continuation ended.
double FurthestAhead(const GameSnapshot& game)
{
    double furthest = 0.0;
    for (const auto& way : Continuations) {
        RestoreGame(game);
        furthest = std::max(furthest, Player.x);
        for (const Macro& m : way) {
            if (m.keys == nullptr) break;
            for (int f = 0; f < m.frames && Player.hurt == 0 && Player.missState == Playing; f++) {
                HeadlessPadBits = Bits(m.keys);
                RunFrame();
                if (Player.hurt == 0 && Player.missState == Playing) furthest = std::max(furthest, Player.x);
            }
        }
    }
    return furthest;
}

struct Node {
    std::unique_ptr<GameSnapshot> game;
    std::vector<uint32_t> frames;
    double value;
};

struct Candidate {
    int parent;
    int macro;
    double value;
    uint64_t key;
};

} // namespace

SearchResult SearchToGoal(const SearchLimits& limits)
{
    const auto started = std::chrono::steady_clock::now();
    const int livesAtStart = Player.lives;
    std::vector<Node> beam(1);
    beam[0].game = std::make_unique<GameSnapshot>();
    SaveGame(*beam[0].game);
    beam[0].value = Value(livesAtStart);

    SearchResult result;
    result.bestX = Player.x;
    double bestProgress = Progress();
    int stalled = 0;
    int width = limits.beamWidth;
    std::deque<std::vector<Node>> history; // the beams of the last rounds
    for (int round = 0;; round++) {
        // Try every macro from every kept game and score where it ends.
        std::vector<Candidate> tried;
        std::vector<uint32_t> scratch;
        for (int b = 0; b < (int)beam.size(); b++) {
            for (int m = 0; m < MacroCount; m++) {
                RestoreGame(*beam[b].game);
                scratch.clear();
                PlayMacro(Macros[m], scratch);
                const double v = Value(livesAtStart);
                if (v > -1e17) tried.push_back({b, m, v, Key()});
            }
        }
        // Every move loses a life: go back a few rounds and keep more games.
        if (tried.empty() && (int)history.size() >= BackOff) {
            std::fprintf(stderr, "round %d: every move loses a life near column %d; backing off\n", round,
                         (int)result.bestX / 32);
            beam = std::move(history[history.size() - BackOff]);
            history.resize(history.size() - BackOff);
            width = std::min(2 * width, 4 * limits.beamWidth);
            continue;
        }
        if (tried.empty()) {
            RestoreGame(*beam[0].game);
            break;
        }

        // Keep the best of each kind of place, replaying the chosen macros
        // to save the games they lead to. When she has not got further for a
        // few rounds, a wider choice is weighed by where each game can lead.
        std::stable_sort(tried.begin(), tried.end(),
                         [](const Candidate& a, const Candidate& b) { return a.value > b.value; });
        const bool lookAhead = stalled >= 3;
        const int shortlist = lookAhead ? 3 * width : width;
        std::unordered_set<uint64_t> seen;
        std::vector<Node> next;
        for (const Candidate& c : tried) {
            if ((int)next.size() == shortlist) break;
            if (!seen.insert(c.key).second) continue;
            Node n;
            RestoreGame(*beam[c.parent].game);
            n.frames = beam[c.parent].frames;
            PlayMacro(Macros[c.macro], n.frames);
            n.game = std::make_unique<GameSnapshot>();
            SaveGame(*n.game);
            const double x = Player.x;
            n.value = c.value + (lookAhead ? FurthestAhead(*n.game) - x : 0.0);
            next.push_back(std::move(n));
        }
        std::stable_sort(next.begin(), next.end(), [](const Node& a, const Node& b) { return a.value > b.value; });
        if ((int)next.size() > width) next.resize(width);
        history.push_back(std::move(beam));
        if ((int)history.size() > 2 * BackOff) history.pop_front();
        beam = std::move(next);

        // The best game has touched the goal: its frames are the route.
        RestoreGame(*beam[0].game);
        if (Player.stageClear != 0) {
            result.reachedGoal = true;
            result.frames = beam[0].frames;
            return result;
        }

        // Give up when time runs out or she has not got further for long.
        stalled = Progress() > bestProgress + 1.0 ? 0 : stalled + 1;
        bestProgress = std::max(bestProgress, Progress());
        result.bestX = std::max(result.bestX, Player.x);
        result.frames = beam[0].frames;
        const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (round % 10 == 0)
            std::fprintf(stderr, "round %d: %zu frames, x %.0f (column %d), lives %d, form %d, progress %.0f, %.0f s\n",
                         round, beam[0].frames.size(), Player.x, (int)Player.x / 32, Player.lives, Player.form,
                         Progress(), spent);
        if (spent > limits.seconds || stalled > limits.stallRounds) {
            std::fprintf(stderr, "stuck near x %.0f (column %d, row %d)\n", result.bestX, (int)result.bestX / 32,
                         (int)Player.y / 32);
            break;
        }
    }
    return result;
}
