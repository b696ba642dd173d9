// How long one frame of the game takes without a window: the title, a
// stage being played with the heroine running right and jumping, the three
// recorded boss fights, and the worst case of every pool full on screen.
#include "app/frame_loop.h"
#include "app/load_assets.h"
#include "app/savestate.h"
#include "enemies/enemy_pool.h"
#include "hud/hud.h"
#include "objects/object_pool.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "recording/replay.h"
#include "scenes/scene.h"
#include "stage/player_state.h"
#include "stage/stage_globals.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <string>

namespace {

// The pictures and sounds live in the game folder beside the executables.
void EnterGameFolder()
{
    static const bool entered = chdir(GAME_FOLDER) == 0;
    (void)entered;
}

// Starts the game and walks it through the intro card into the first play
// frame of 1-1, with no control held.
void StartInPlay()
{
    EnterGameFolder();
    StartGame();
    HeadlessPadBits = 0;
    RunFrame();
    GoToWorldIntro();
    while (SceneId != Play) RunFrame();
}

void TitleFrame(benchmark::State& state)
{
    EnterGameFolder();
    StartGame();
    HeadlessPadBits = 0;
    for (int f = 0; f < 3; f++) RunFrame();
    for (auto _ : state) RunFrame();
    StopGame();
}
BENCHMARK(TitleFrame);

void PlayFrame(benchmark::State& state)
{
    StartInPlay();
    long frame = 0;
    for (auto _ : state) {
        // Run right, with a jump every second; a lost life or a finished
        // stage simply goes round through the intro card again.
        HeadlessPadBits = 0x24 | (frame % 60 < 20 ? 0x10 : 0);
        RunFrame();
        frame++;
    }
    StopGame();
}
BENCHMARK(PlayFrame);

Replay ReadReplay(const char* name)
{
    Replay replay;
    std::string error;
    ReadReplayFile(std::string(SOURCE_FOLDER) + "/tests/replays/" + name, replay, error);
    return replay;
}

// As the sim starts a replay: the Load frame, then the intro card of its stage.
void StartReplay(const Replay& replay)
{
    EnterGameFolder();
    StartGame();
    KitSeedRandom(replay.seed);
    HeadlessPadBits = replay.frames.empty() ? 0 : replay.frames[0];
    RunFrame();
    if (replay.hasStage) {
        Player.world = replay.world;
        Player.stage = replay.stage;
        GoToWorldIntro();
    }
}

// The boss fights as recorded, from the intro card to the end of each
// replay and round again; every frame of a fight counts, the restarts not.
void BossFightFrame(benchmark::State& state)
{
    const Replay fights[] = {ReadReplay("boss-1-4.txt"), ReadReplay("boss-2-4.txt"), ReadReplay("boss-3-4.txt")};
    int fight = 0;
    size_t frame = 1;
    StartReplay(fights[0]);
    for (auto _ : state) {
        if (frame == fights[fight].frames.size()) {
            state.PauseTiming();
            StopGame();
            fight = (fight + 1) % 3;
            frame = 1;
            StartReplay(fights[fight]);
            state.ResumeTiming();
        }
        HeadlessPadBits = fights[fight].frames[frame++];
        RunFrame();
    }
    StopGame();
}
BENCHMARK(BossFightFrame);

// Every object and every enemy alive on screen at once: the most a frame
// can be asked to step and draw. The full pools are put back every 30
// frames, before the falling pieces leave the screen.
void FullPoolsFrame(benchmark::State& state)
{
    StartInPlay();
    for (int i = 0; i < ObjectPoolSize; i++) {
        ObjectRecord& o = ObjectPool[i];
        o = ObjectRecord{};
        o.active = 1;
        o.kind = i % 2 ? Debris : Coin;
        o.image = ChipTiles[i % 2 ? 5 : 28];
        o.x = ScrollX + 16 + (i * 37) % 480;
        o.y = ScrollY + 16 + (i * 53) % 400;
        o.vy = -4;
        o.gravity = 0.4;
        o.dir = i % 4 < 2;
    }
    for (int i = 0; i < EnemyPoolSize; i++) {
        EnemyRecord& e = EnemyPool[i];
        e = EnemyRecord{};
        e.active = 1;
        e.kind = i % 3 == 0 ? Walker : i % 3 == 1 ? Hopper : Flyer;
        e.image = ChipTiles[64 + i % 16];
        e.x = ScrollX + 24 + (i * 41) % 464;
        e.y = ScrollY + 24 + (i * 29) % 380;
        e.dir = i % 2;
        e.gravity = 0.4;
    }
    GameSnapshot full;
    SaveGame(full);
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 30 == 0) {
            state.PauseTiming();
            RestoreGame(full);
            state.ResumeTiming();
        }
        RunFrame();
    }
    StopGame();
}
BENCHMARK(FullPoolsFrame);

} // namespace
